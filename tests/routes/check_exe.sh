#!/usr/bin/env bash
# Static checks of a built tandrel-routes.exe that need no Windows to run (the
# only checks possible for the 32-bit build on a machine that cannot execute
# 32-bit code): machine type, a console program, and no dependency on mingw
# runtime DLLs.
#   check_exe.sh TRIPLE EXE EXPECTED_FORMAT
set -uo pipefail
triple=$1 exe=$2 format=$3
passed=0 failed=0
check() {
  if eval "$2"; then echo "ok   - $1"; passed=$((passed + 1)); else echo "FAIL - $1"; failed=$((failed + 1)); fi
}

headers=$("$triple-objdump" -p "$exe")
check "file format is $format" '"$triple-objdump" -f "$exe" | grep -q "file format $format"'
check "a console program" 'grep -q "Subsystem.*(Windows CUI)" <<<"$headers"'
check "no mingw runtime DLL needed" \
  '! echo "$headers" | grep -iqE "DLL Name: (libstdc|libgcc|libwinpthread)"'
echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
