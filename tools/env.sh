# Shared by tools/test and tools/run: the build trees, the Wine prefix and a private X display.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
builds=${ZUV_BUILD_DIR:-$root/build}
export ZUV_BUILD_DIR=$builds
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="

# Can this host run 32-bit Wine? Some kernels cannot execute 32-bit Linux programs at all;
# there the same sources are tested as 64-bit Windows code under wine64.
wine_arch() {
  if /usr/lib/wine/wine --version >/dev/null 2>&1; then echo i686; else echo x86_64; fi
}

# configure_and_build ARCH: the tree build/ARCH, with every target.
configure_and_build() {
  local arch=$1 dir=$builds/$1
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$root" -B "$dir" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-$arch.cmake" \
      -DZUV_DEPS_DIR="$builds/_deps" \
      -DCMAKE_BUILD_TYPE="${ZUV_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
  fi
  cmake --build "$dir" | grep -v -E '^\[[0-9]+/[0-9]+\]' || true
  cmake --build "$dir" >/dev/null
}

# use_prefix ARCH: the project's own Wine prefix of that width, with the layouts' font
# names replaced by the installed CJK font so that Chinese text renders.
use_prefix() {
  local arch=$1
  export WINEPREFIX=$builds/$arch/wineprefix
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
  [ -f "$WINEPREFIX/system.reg" ] || "$ZUV_WINE" wineboot -i >/dev/null 2>&1 || true
  local reg
  reg=$(mktemp --suffix=.reg)
  { printf '\xff\xfe'; printf '%s\n' "$settings" | iconv -f UTF-8 -t UTF-16LE; } > "$reg"
  "$ZUV_WINE" regedit /S "$(WINEDEBUG=-all "$ZUV_WINE" winepath -w "$reg" 2>/dev/null)" >/dev/null 2>&1
  "$ZUV_WINESERVER" -w
  rm -f "$reg"
  echo "$digest" > "$WINEPREFIX/.zuv-ready"
}

xvfb_pid=""
start_display() {
  local n=90
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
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
