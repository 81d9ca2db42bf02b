#!/usr/bin/env bash
# Static checks of a built tandrel.dll that need no Windows to run (the only
# checks possible for the 32-bit build on a machine that cannot execute
# 32-bit code): machine type, the four COM exports under their plain names,
# the embedded type library, the version block with the self-registration
# marker, and no dependency on mingw runtime DLLs.
#   check_dll.sh TRIPLE DLL EXPECTED_FORMAT
set -uo pipefail
triple=$1 dll=$2 format=$3
passed=0 failed=0
check() {
  if eval "$2"; then echo "ok   - $1"; passed=$((passed + 1)); else echo "FAIL - $1"; failed=$((failed + 1)); fi
}

headers=$("$triple-objdump" -p "$dll")
resources=$("$triple-windres" -i "$dll" -O rc 2>/dev/null)
exports=$(echo "$headers" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | grep -P '^\t\[' |
  sed 's/.*\] //' | sort | tr '\n' ' ')

check "file format is $format" '"$triple-objdump" -f "$dll" | grep -q "file format $format"'
check "exports are the four COM entry points, undecorated" \
  '[ "$exports" = "DllCanUnloadNow DllGetClassObject DllRegisterServer DllUnregisterServer " ]'
check "type library embedded as resource 1" 'grep -q "^1 \"TYPELIB\"" <<<"$resources"'
check "icon embedded as resource 1" 'grep -q "^1 14 /\* RT_GROUP_ICON" <<<"$resources"'
check "file version 2.09" 'grep -q "VALUE \"FileVersion\", \"2.09\"" <<<"$resources"'
check "product version 2.09" 'grep -q "VALUE \"ProductVersion\", \"2.09\"" <<<"$resources"'
check "self-registration marker" 'grep -q "VALUE \"OLESelfRegister\"" <<<"$resources"'
check "no mingw runtime DLL needed" \
  '! echo "$headers" | grep -iqE "DLL Name: (libstdc|libgcc|libwinpthread)"'
echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
