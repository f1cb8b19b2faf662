# Shared by the tools: the build trees, the Wine prefixes, a private X display, the first
# painted frame of a program and the program tour. Functions that fail say why on stderr and
# return non-zero.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
builds=${ZUV_BUILD_DIR:-$root/build}
export ZUV_BUILD_DIR=$builds
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
# The name the messages start with: the script's.
zuv_tool=$(basename "$0")

# Can this host run 32-bit Wine? Some kernels cannot execute 32-bit Linux programs at all;
# there the same sources are tested as 64-bit Windows code under wine64.
wine_arch() {
  if /usr/lib/wine/wine --version >/dev/null 2>&1; then echo i686; else echo x86_64; fi
}

# configure_and_build ARCH [TARGET...]: the tree build/ARCH, configured when new, with the
# targets named (every target unless named). On a terminal the build tool shows its own
# progress line; elsewhere only what it says besides progress.
configure_and_build() {
  local arch=$1 dir=$builds/$1 out
  shift
  local targets=() t
  for t in "$@"; do targets+=(--target "$t"); done
  if [ ! -f "$dir/build.ninja" ]; then
    echo "$zuv_tool: configuring $dir" >&2
    if ! out=$(cmake -S "$root" -B "$dir" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-$arch.cmake" \
      -DZUV_DEPS_DIR="$builds/_deps" \
      -DCMAKE_BUILD_TYPE="${ZUV_BUILD_TYPE:-RelWithDebInfo}" 2>&1); then
      printf '%s\n' "$out" >&2
      echo "$zuv_tool: configuring $dir failed (see above)" >&2
      return 1
    fi
  fi
  local ok=1
  if [ -t 2 ]; then
    cmake --build "$dir" "${targets[@]}" >&2 || ok=0
  else
    local status
    status=$(mktemp)
    { cmake --build "$dir" "${targets[@]}" 2>&1 && echo 0 >"$status" || echo $? >"$status"; } |
      { grep -v -E '^\[[0-9]+/[0-9]+\] |^ninja: no work to do|^-- ' >&2 || true; }
    [ "$(cat "$status")" = 0 ] || ok=0
    rm -f "$status"
  fi
  if [ "$ok" -eq 0 ]; then
    echo "$zuv_tool: the build in $dir failed (see the errors above)" >&2
    return 1
  fi
}

# use_prefix ARCH [NAME]: a Wine prefix of that width: the tests' (build/ARCH/wineprefix), or
# the one named (build/ARCH/wineprefix-NAME) for a tool whose programs must not meet others:
# each prefix has its own wineserver, files and registry, so a program started with "-x" in
# one ends no copy in another. The layouts' font names are replaced by the installed CJK font
# so that Chinese text renders.
use_prefix() {
  local arch=$1 name=${2:-}
  export WINEPREFIX=$builds/$arch/wineprefix${name:+-$name}
  if [ "$arch" = i686 ]; then
    export WINEARCH=win32 ZUV_WINE=/usr/lib/wine/wine ZUV_WINESERVER=/usr/lib/wine/wineserver
  else
    export WINEARCH=win64 ZUV_WINE=/usr/lib/wine/wine64 ZUV_WINESERVER=/usr/lib/wine/wineserver
  fi
  # Windows unmanaged by X: no window manager runs on the test display, and hiding a managed
  # window (every closed dialog or message box) waits two seconds for one.
  local settings
  settings=$(cat <<'REG'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"微软雅黑"="WenQuanYi Micro Hei"
"新宋体"="WenQuanYi Micro Hei"
"宋体"="WenQuanYi Micro Hei"
"Microsoft YaHei"="WenQuanYi Micro Hei"
"SimSun"="WenQuanYi Micro Hei"
"NSimSun"="WenQuanYi Micro Hei"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"
REG
)
  # The marker holds a digest of the settings, so a prefix made before a change gets it too.
  local digest
  digest=$(printf '%s' "$settings" | md5sum | cut -d' ' -f1)
  [ "$(cat "$WINEPREFIX/.zuv-ready" 2>/dev/null)" = "$digest" ] && return 0
  mkdir -p "$WINEPREFIX"
  echo "$zuv_tool: preparing the Wine prefix $WINEPREFIX" >&2
  # Two tools starting at once make the prefix once.
  (
    flock 9
    [ "$(cat "$WINEPREFIX/.zuv-ready" 2>/dev/null)" = "$digest" ] && exit 0
    [ -f "$WINEPREFIX/system.reg" ] || "$ZUV_WINE" wineboot -i >/dev/null 2>&1 || true
    reg=$(mktemp --suffix=.reg)
    { printf '\xff\xfe'; printf '%s\n' "$settings" | iconv -f UTF-8 -t UTF-16LE; } >"$reg"
    "$ZUV_WINE" regedit /S "$(WINEDEBUG=-all "$ZUV_WINE" winepath -w "$reg" 2>/dev/null)" >/dev/null 2>&1
    "$ZUV_WINESERVER" -w
    rm -f "$reg"
    [ -f "$WINEPREFIX/system.reg" ] || exit 1
    echo "$digest" >"$WINEPREFIX/.zuv-ready"
  ) 9>"$WINEPREFIX/.zuv-lock" || { echo "$zuv_tool: could not make the Wine prefix $WINEPREFIX" >&2; return 1; }
}

# start_xvfb: a private Xvfb display, exported as DISPLAY (its process in $xvfb_pid). The X
# server picks a free display number itself, so displays started at once never collide.
xvfb_pid=""
start_xvfb() {
  local tmp n=""
  tmp=$(mktemp -d "${TMPDIR:-/tmp}/zuv-display.XXXXXX")
  mkfifo -m 600 "$tmp/number"
  # The number is written once the server takes connections.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/number" </dev/null >"$tmp/log" 2>&1 &
  xvfb_pid=$!
  read -r -t 30 n <"$tmp/number" || true
  if ! [[ $n =~ ^[0-9]+$ ]]; then
    sed 's/^/  Xvfb: /' "$tmp/log" | tail -n 5 >&2
    rm -rf "$tmp"
    kill "$xvfb_pid" >/dev/null 2>&1 || true
    xvfb_pid=""
    echo "$zuv_tool: the X display (Xvfb) did not start" >&2
    return 1
  fi
  rm -rf "$tmp"
  export DISPLAY=":$n"
}

# start_display: a private display with a warm wineserver of the current prefix.
start_display() {
  start_xvfb || return 1
  # A warm wineserver: every later Wine process starts in a fraction of a second.
  "$ZUV_WINESERVER" -p >/dev/null 2>&1 || true
  "$ZUV_WINE" cmd /c exit >/dev/null 2>&1 || true
  # A Wine process for as long as the display: Wine's own services then stay up with their
  # output on /dev/null. Started inside a test they would keep its output pipe open, and ctest
  # waiting, until the last Wine process of the run ends.
  "$ZUV_WINE" ping -n 1000000 127.0.0.1 </dev/null >/dev/null 2>&1 &
}

stop_display() {
  "$ZUV_WINESERVER" -k >/dev/null 2>&1 || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" >/dev/null 2>&1 || true
  wait >/dev/null 2>&1 || true
}

# build_firstframe: the native first-frame watcher (tools/firstframe.c) as $firstframe, built
# with the host's compiler. Every first-frame wait goes through it.
build_firstframe() {
  firstframe=$builds/firstframe
  if [ ! -x "$firstframe" ] || [ "$root/tools/firstframe.c" -nt "$firstframe" ]; then
    mkdir -p "$builds"
    cc -O2 -Wall -Wextra -Werror -o "$firstframe" "$root/tools/firstframe.c" -lX11 ||
      { echo "$zuv_tool: could not build tools/firstframe.c" >&2; return 1; }
  fi
}

# first_frame_ms COMMAND...: the milliseconds from the command's start to its first painted
# window ("timeout" when none came within 60 s); the command is ended then.
first_frame_ms() {
  "$firstframe" "$@"
}

# start_watched COMMAND...: starts the command in the background ($watched_pid, which ends
# with the command's exit code) for wait_first_frame.
watched_pid=""
start_watched() {
  watched_report=$(mktemp)
  "$firstframe" -k "$watched_report" "$@" &
  watched_pid=$!
}

# wait_first_frame [FILE]: waits until a new window of the command of start_watched, of at
# least 100 by 100, shows a picture (more than a handful of colours), prints the milliseconds
# since its start and saves the window as a PNG in FILE when given. Fails when the command
# ended first or no picture came within 60 s.
wait_first_frame() {
  local file=${1:-} ms="" geometry=""
  while [ ! -s "$watched_report" ] && kill -0 "$watched_pid" 2>/dev/null; do
    sleep 0.01
  done
  read -r ms geometry <"$watched_report" || true
  rm -f "$watched_report"
  [[ $ms =~ ^[0-9]+$ ]] || return 1
  if [ -n "$file" ]; then
    import -silent -window root -crop "$geometry" +repage "$file" 2>/dev/null || return 1
  fi
  echo "$ms"
}

# run_tour EXE MODE [ARGS...]: program_tour in its folder, its lines on stdout without the
# carriage returns. Fails, saying so, when the program ended before the tour did: the tour
# says "EARLY", or its last line "EXIT" never came (a crashed Wine process ends quietly).
run_tour() {
  local exe=$1 mode=$2
  shift
  (cd "$(dirname "$exe")" && exec "$ZUV_WINE" "$exe" "$@") | {
    early="" exited=0 last=""
    while IFS= read -r line; do
      line=${line%$'\r'}
      case $line in
        EXIT*) exited=1 ;;
        EARLY*) early=${line#EARLY } ;;
      esac
      printf '%s\n' "$line"
      last=$line
    done
    if [ -n "$early" ]; then
      echo "$zuv_tool: program_tour $mode stopped: $early" >&2
      exit 1
    fi
    if [ "$exited" -eq 0 ]; then
      echo "$zuv_tool: program_tour $mode ended before the tour did (its last line: \"$last\")" >&2
      exit 1
    fi
  }
}
