#!/usr/bin/env bash
# The main job: sets the machine up if needed, builds, registers the DLLs in
# the private Wine prefix and runs tandrel.dll in the stand-in host,
# headless: it prints the host contract it sees, loads the example route file
# and enters routes through the configuration window and the route editor,
# switches mirroring on and reports channel changes, printing what each made
# the plug-in mirror. It runs the shipped 32-bit build where this machine runs
# 32-bit code, the 64-bit build elsewhere, and says which.
# Pictures of the windows, the host's desk among them, go to build/pictures/.
# Then tandrel-routes checks and simulates the same example file.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
status=0
"$here/scripts/probe-32bit.sh" || status=$?
case $status in
  0) bits=32; echo "main: the 32-bit build (build/win32), the one users install" ;;
  1) bits=64; echo "main: the 64-bit build (build/win64): this machine runs no 32-bit code" ;;
  *) exit 1 ;;
esac
"$here/scripts/register.sh" $bits
"$here/scripts/wine.sh" --bits $bits --start-session  # keeps Wine's services off the pipe below
trap '"$here/scripts/wine.sh" --bits $bits --end-session' EXIT
mkdir -p "$here/build/pictures"
pictures=$(echo "Z:$here/build/pictures" | tr / '\\')
example=$(echo "Z:$here/examples/stage.dmxChannelTandrel" | tr / '\\')
# As a user would: load the example route file through the configuration
# window's "Load", enter one more route in the route editor (3 -> 30, fed by a
# channel that is itself a target) and one it refuses (20 -> 5: its target is
# already a source), open the help, press OK, tick the tool window's switch,
# then report channel changes, and open the host's desk (which a person uses
# when not headless, scripts/try.sh) so that its picture shows the mirrors.
"$here/scripts/wine.sh" --bits $bits "$here/build/win$bits/host/standin-host.exe" --headless --desk \
  --load "$example" --route 3:30:100:0:inv --route 20:5 --show-help \
  --report 5=200 --report 7=100 --report 1=255 --report 9=17 --report 3=255 \
  --pictures "$pictures" 2>"$here/build/wine/main-stderr.log" | tr -d '\r'
echo "pictures: $(cd "$here/build/pictures" && ls | tr '\n' ' ')"

# The route file checker on the example file: its findings (exit code 1 when
# it has any, which is no failure of the job) and a simulation of the same
# reports through the plug-in's engine.
routes=$here/build/native/tools/routes/tandrel-routes
echo "== tandrel-routes check stage.dmxChannelTandrel"
(cd "$here/examples" && "$routes" check stage.dmxChannelTandrel) || [ $? -eq 1 ]
echo "== tandrel-routes simulate stage.dmxChannelTandrel 5=200 7=100 1=255 9=17"
(cd "$here/examples" && "$routes" simulate stage.dmxChannelTandrel 5=200 7=100 1=255 9=17)
