#!/usr/bin/env bash
# The main job: sets the machine up if needed, builds, registers the DLLs in
# the private Wine prefix and runs tandrel.dll in the stand-in host,
# headless, printing the host contract it sees and what each reported channel
# change made the plug-in do. Pictures of the windows go to build/pictures/.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
"$here/scripts/register.sh"
mkdir -p "$here/build/pictures"
pictures=$(echo "Z:$here/build/pictures" | tr / '\\')
"$here/scripts/wine.sh" "$here/build/win64/host/standin-host.exe" --headless --trace \
  --pictures "$pictures" --report 5=200 --report 9=17 2>"$here/build/wine/main-stderr.log" | tr -d '\r'
echo "pictures: $(cd "$here/build/pictures" && ls | tr '\n' ' ')"
