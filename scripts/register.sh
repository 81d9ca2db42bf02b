#!/usr/bin/env bash
# Registers the stand-in host's DLL (type library DMXCTypeLib and the
# ModuleDescription class, as a real host installation has them) and
# tandrel.dll of one build in its private Wine prefix, as regsvr32 does on
# Windows:
#   scripts/register.sh [64|32]   build/win64 (default) in build/wine/prefix, or
#                                 build/win32 in build/wine/prefix32 with the
#                                 32-bit regsvr32 from syswow64, as on 64-bit
#                                 Windows (only where 32-bit code runs).
#   scripts/register.sh --prefix DIR [--shown] [64|32]
#                                 the same in another prefix (scripts/wine.sh's
#                                 --prefix and --shown), e.g. scripts/try.sh's
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
prefix_args=()
while true; do
  case "${1:-}" in
    --prefix) prefix_args+=(--prefix "$2"); shift 2 ;;
    --shown) prefix_args+=(--shown); shift ;;
    *) break ;;
  esac
done
bits=${1:-64}
check_bits "$bits" || exit 2
# As on 64-bit Windows: the 32-bit regsvr32 is the one in syswow64.
regsvr32='C:\windows\system32\regsvr32.exe'
[ "$bits" = 64 ] || regsvr32='C:\windows\syswow64\regsvr32.exe'
log=$here/build/wine/register$bits.log
mkdir -p "$here/build/wine"
for dll in host/dmxchost.dll plugin/tandrel.dll; do
  path=$(echo "Z:$(build_dir "$bits")/$dll" | tr / '\\')
  "$here/scripts/wine.sh" --bits "$bits" ${prefix_args[@]+"${prefix_args[@]}"} "$regsvr32" /s "$path" >>"$log" 2>&1 ||
    { echo "register: regsvr32 $dll ($bits-bit) failed (see build/wine/register$bits.log)"; exit 1; }
done
