#!/bin/sh
# Runs one test program under Wine (the arguments: the loader, the program, its arguments)
# and prints its output once it has ended. Wine's own services (the desktop, the device
# services) that a test happens to start would inherit an output pipe and keep ctest waiting,
# past the test's end, until the last Wine process of the run ends; a file they may keep.
out=$(mktemp) || exit 1
"$@" >"$out" 2>&1
status=$?
cat "$out"
rm -f "$out"
exit "$status"
