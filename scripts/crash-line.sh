#!/usr/bin/env bash
# Turns an address in tandrel.dll, as a crash report gives it (Windows'
# "Fault offset": the distance from the DLL's start), into the function and
# the source file and line, with the DLL's symbols file (tandrel.dll.debug,
# shipped beside the setup program):
#   scripts/crash-line.sh DLL SYMBOLS OFFSET      e.g. ... tandrel.dll tandrel.dll.debug 0x1a2b3
#   scripts/crash-line.sh DLL SYMBOLS --export NAME   the start of an exported function
# Prints "FUNCTION at FILE:LINE". Refuses symbols of another build: the DLL
# links to its symbols by their CRC-32 (.gnu_debuglink). Exit status 1 when
# the address does not resolve, 2 when the files cannot be used.
set -euo pipefail
if [ $# -ne 3 ] && { [ $# -ne 4 ] || [ "$3" != --export ]; }; then
  echo "usage: $0 DLL SYMBOLS OFFSET | $0 DLL SYMBOLS --export NAME" >&2
  exit 2
fi
dll=$1 symbols=$2
format=$(x86_64-w64-mingw32-objdump -f "$dll" 2>/dev/null | sed -n 's/.*file format //p')
case $format in
  pei-i386) triple=i686-w64-mingw32 ;;
  pei-x86-64) triple=x86_64-w64-mingw32 ;;
  *) echo "crash-line: $dll is no Windows DLL" >&2; exit 2 ;;
esac
headers=$("$triple-objdump" -p "$dll")

if [ "$3" = --export ]; then
  # The name's index in the name table is its index in the address table.
  index=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers" |
    awk -v name="$4" '$NF == name { gsub(/[][]/, " "); print $1 + 0; exit }')
  [ -n "$index" ] || { echo "crash-line: $dll exports no $4" >&2; exit 2; }
  offset=0x$(sed -n '/^Export Address Table/,/^$/p' <<<"$headers" |
    awk -v i="$index" '{ gsub(/[][]/, " ") } $1 == i && /Export RVA/ { print $4; exit }')
else
  offset=$3
fi

# The link: the symbols file's name, padding, then its CRC-32 (the section's
# last four bytes). gzip's trailer holds the same CRC-32 of what it packed.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$triple-objcopy" --dump-section .gnu_debuglink="$work/link" "$dll" "$work/copy" 2>/dev/null || true
[ -s "$work/link" ] || { echo "crash-line: $dll has no link to a symbols file" >&2; exit 2; }
linked=$(tail -c 4 "$work/link" | od -An -tx4 | tr -d ' ')
actual=$(gzip -c "$symbols" | tail -c 8 | head -c 4 | od -An -tx4 | tr -d ' ')
if [ "$linked" != "$actual" ]; then
  echo "crash-line: $symbols are not the symbols of $dll (CRC-32 $actual, the DLL links to $linked)" >&2
  exit 2
fi

base=$(awk '$1 == "ImageBase" { print $2 }' <<<"$headers")
address=$(printf '0x%x' $((0x$base + offset)))
mapfile -t found < <("$triple-addr2line" -f -C -e "$symbols" "$address")
if [ "${#found[@]}" -lt 2 ] || [[ ${found[1]} == \?\?* ]]; then
  echo "crash-line: $offset ($address) is in no function of $symbols" >&2
  exit 1
fi
echo "${found[0]} at ${found[1]}"
