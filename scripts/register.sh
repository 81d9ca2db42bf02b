#!/usr/bin/env bash
# Registers the stand-in host's DLL (type library DMXCTypeLib and the
# ModuleDescription class, as a real host installation has them) and
# tandrel.dll in the private Wine prefix, as regsvr32 does on Windows.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
log=$here/build/wine/register.log
mkdir -p "$here/build/wine"
for dll in host/dmxchost.dll plugin/tandrel.dll; do
  path=$(echo "Z:$here/build/win64/$dll" | tr / '\\')
  "$here/scripts/wine.sh" regsvr32 /s "$path" >>"$log" 2>&1 ||
    { echo "register: regsvr32 $dll failed (see build/wine/register.log)"; exit 1; }
done
