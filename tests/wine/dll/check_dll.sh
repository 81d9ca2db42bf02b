#!/usr/bin/env bash
# Static checks of a built tandrel.dll that need no Windows to run (the only
# checks possible for the 32-bit build on a machine that cannot execute
# 32-bit code): machine type, the four COM exports under their plain names,
# the embedded type library and the platform it is marked for, the version
# block with the version and the self-registration marker, no dependency on
# mingw runtime DLLs, and no debug information: that is in DLL.debug beside
# it, to which the DLL links, and an address in the DLL resolves with it to a
# source file and line (scripts/crash-line.sh).
#   check_dll.sh TRIPLE DLL EXPECTED_FORMAT EXPECTED_SYSKIND VERSION
# EXPECTED_SYSKIND is SYS_WIN32 or SYS_WIN64: a type library marked for the
# other platform registers under the wrong platform key, where the host's
# type library look-ups do not find it.
set -uo pipefail
triple=$1 dll=$2 format=$3 syskind=$4 version=$5
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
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
# The type library's SYSKIND is the low nibble of the flags word, the sixth
# 32-bit word of its MSFT header (after the magic "MSFT", the format version,
# the library id's offset and two locale ids); windres prints the resource's
# data as 32-bit words, the header's first line first.
declare -A syskind_value=([SYS_WIN16]=0 [SYS_WIN32]=1 [SYS_MAC]=2 [SYS_WIN64]=3)
typelib_header=$(awk '/^1 "TYPELIB"/ { found = 1; next }
  found && /^  0x/ { gsub(/[L,]/, " "); print $1, $6; exit }' <<<"$resources")
read -r typelib_magic typelib_flags <<<"$typelib_header"
check "type library marked $syskind" \
  '[ "${typelib_magic:-}" = 0x5446534d ] && [ -n "${syskind_value[$syskind]:-}" ] &&
   [ $((typelib_flags & 0xf)) -eq "${syskind_value[$syskind]}" ]'
check "icon embedded as resource 1" 'grep -q "^1 14 /\* RT_GROUP_ICON" <<<"$resources"'
check "file version $version" 'grep -q "VALUE \"FileVersion\", \"$version\"" <<<"$resources"'
check "product version $version" 'grep -q "VALUE \"ProductVersion\", \"$version\"" <<<"$resources"'
check "self-registration marker" 'grep -q "VALUE \"OLESelfRegister\"" <<<"$resources"'
check "no mingw runtime DLL needed" \
  '! echo "$headers" | grep -iqE "DLL Name: (libstdc|libgcc|libwinpthread)"'
check "no debug information in the DLL" '! "$triple-objdump" -h "$dll" | grep -q " \.debug_"'
check "it links to its symbols file, $(basename "$dll").debug" \
  '"$triple-objdump" -s -j .gnu_debuglink "$dll" | grep -qF "$(basename "$dll").debu"'
# What a crash report gives: an offset into the DLL, here the start of an
# exported function, taken from the stripped DLL's own export table.
line=$("$here/scripts/crash-line.sh" "$dll" "$dll.debug" --export DllGetClassObject 2>&1)
check "an address in it resolves to a source line with the symbols ($line)" \
  '[[ $line =~ ^DllGetClassObject(@[0-9]+)?\ at\ .*plugin/DllMain\.cpp:[0-9]+$ ]]'
echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
