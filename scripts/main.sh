#!/usr/bin/env bash
# The main job: sets the machine up if needed, builds, registers the DLLs in
# the private Wine prefix and runs tandrel.dll in the stand-in host,
# headless: it prints the host contract it sees, enters routes through the
# configuration window and the route editor, switches mirroring on and
# reports channel changes, printing what each made the plug-in mirror.
# Pictures of the windows go to build/pictures/.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
"$here/scripts/register.sh"
mkdir -p "$here/build/pictures"
pictures=$(echo "Z:$here/build/pictures" | tr / '\\')
# Routes entered in the configuration window as a user would: 5 feeds 9 at
# half level plus 10 and 12 inverted; 9 feeds 20 (a chain); 7 feeds 8; the
# route editor refuses 20 -> 5, whose target is already a source.
"$here/scripts/wine.sh" "$here/build/win64/host/standin-host.exe" --headless \
  --route 5:9:50:10 --route 5:12:100:0:inv --route 9:20 --route 7:8:200:-128 \
  --route 20:5 \
  --report 5=200 --report 7=100 --report 9=17 --report 3=255 \
  --pictures "$pictures" 2>"$here/build/wine/main-stderr.log" | tr -d '\r'
echo "pictures: $(cd "$here/build/pictures" && ls | tr '\n' ' ')"
