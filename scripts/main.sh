#!/usr/bin/env bash
# The main job: sets the machine up if needed, builds, registers the DLLs in
# the private Wine prefix and runs tandrel.dll in the stand-in host,
# headless: it prints the host contract it sees, loads the example route file
# and enters routes through the configuration window and the route editor,
# switches mirroring on and reports channel changes, printing what each made
# the plug-in mirror; the routes kept with the host's project, the project
# saved, then opened again in a restarted host with its routes and
# mirroring. It runs the shipped 32-bit build where this machine runs 32-bit
# code natively, the 64-bit build elsewhere, and says which.
# Pictures of the windows, the host's desk among them, go to build/pictures/,
# those of the route editor and the configuration window also at 120 and 144
# DPI, and every window of the plug-in in German at 96 and 144 DPI to
# build/pictures/de/. Then tandrel-routes checks and simulates the same example file.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
probe_bitness || exit 1
if [ $bits = 32 ]; then
  echo "main: the 32-bit build (build/win32), the one users install"
elif [ $runs32 = yes ]; then
  echo "main: the 64-bit build (build/win64): this machine runs 32-bit code only under emulation (scripts/test.sh tests the 32-bit build that way)"
else
  echo "main: the 64-bit build (build/win64): this machine runs no 32-bit code"
fi
host_exe=$(build_dir $bits)/host/standin-host.exe
"$here/scripts/register.sh" $bits
"$here/scripts/wine.sh" --bits $bits --start-session  # keeps Wine's services off the pipe below

# The screen DPI Wine gives a process it starts (HKCU\Control Panel\Desktop,
# LogPixels): the prefix's own setting is noted here and put back when the job
# ends, however it ends, so the tests still see it.
dpi_log=$here/build/wine/main-dpi.log
saved_dpi=""
if "$here/scripts/wine.sh" --bits $bits reg query 'HKCU\Control Panel\Desktop' /v LogPixels >"$dpi_log" 2>&1; then
  saved_dpi=$(grep -oi '0x[0-9a-f]*' "$dpi_log" | head -n 1)
fi
set_dpi() {  # DPI, or nothing for the prefix's own setting
  if [ -n "$1" ]; then
    "$here/scripts/wine.sh" --bits $bits reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $(($1)) /f >>"$dpi_log" 2>&1
  else
    "$here/scripts/wine.sh" --bits $bits reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >>"$dpi_log" 2>&1 || true
  fi
}
# The plug-in's language setting (HKCU\Software\tandrel, Language), noted and
# put back the same way.
language_log=$here/build/wine/main-language.log
saved_language=""
if "$here/scripts/wine.sh" --bits $bits reg query 'HKCU\Software\tandrel' /v Language >"$language_log" 2>&1; then
  saved_language=$(tr -d '\r' <"$language_log" | awk '$1 == "Language" { print $3 }')
fi
set_language() {  # de or en, or nothing for the prefix's own setting
  if [ -n "$1" ]; then
    "$here/scripts/wine.sh" --bits $bits reg add 'HKCU\Software\tandrel' /v Language /t REG_SZ /d "$1" /f >>"$language_log" 2>&1
  else
    "$here/scripts/wine.sh" --bits $bits reg delete 'HKCU\Software\tandrel' /v Language /f >>"$language_log" 2>&1 || true
  fi
}
trap 'set_language "$saved_language"; set_dpi "$saved_dpi"; "$here/scripts/wine.sh" --bits $bits --end-session' EXIT
mkdir -p "$here/build/pictures"
pictures=$(echo "Z:$here/build/pictures" | tr / '\\')
example=$(echo "Z:$here/examples/stage.dmxChannelTandrel" | tr / '\\')
rm -rf "$here/build/show"
mkdir -p "$here/build/show"
show=$(echo "Z:$here/build/show/stage.show" | tr / '\\')
# As a user would, in the host's project build/show/stage.show: load the
# example route file through the configuration window's "Load", enter one
# more route in the route editor (3 -> 30, fed by a channel that is itself a
# target) and one it refuses (20 -> 5: its target is already a source), tick
# "Keep with project", open the help, press OK, tick the tool window's
# switch, then report channel changes, save the project, and open the host's
# desk (which a person uses when not headless, scripts/try.sh) so that its
# picture shows the mirrors.
"$here/scripts/wine.sh" --bits $bits "$host_exe" --headless --desk \
  --project-name stage.show --project-base "$show" \
  --load "$example" --route 3:30:100:0:inv --route 20:5 --keep-with-project --show-help \
  --report 5=200 --report 7=100 --report 1=255 --report 9=17 --report 3=255 \
  --save-project "$show" \
  --pictures "$pictures" 2>"$here/build/wine/main-stderr.log" | tr -d '\r'
echo "== build/show/stage.dmxChannelTandrel, kept with the show (mirroring on: active=1)"
tr -d '\r' <"$here/build/show/stage.dmxChannelTandrel"
# The host started again, a fresh process: the show opened, its routes and
# mirroring back at once.
echo "== the host restarted, the show opened again"
"$here/scripts/wine.sh" --bits $bits "$host_exe" --headless \
  --open-project "$show" --report 5=200 --report 3=255 \
  2>>"$here/build/wine/main-stderr.log" | tr -d '\r'

# The route editor and the configuration window at 120 and 144 DPI, the same
# file loaded (its route "7 --> (Ch8 * 200%) - 128" is wider than the list)
# and the same route entered: every text readable, the list scrolling
# sideways. Saved as TandrelConfDetail-120dpi.png and so on.
for dpi in 120 144; do
  set_dpi $dpi
  rm -rf "$here/build/pictures/dpi-$dpi"
  "$here/scripts/wine.sh" --bits $bits "$host_exe" --headless \
    --load "$example" --route 3:30:100:0:inv \
    --pictures "$pictures\\dpi-$dpi" >"$here/build/wine/main-$dpi-dpi.log" 2>&1 ||
    { echo "main: the run at $dpi DPI failed (log: build/wine/main-$dpi-dpi.log)"; exit 1; }
  for window in TandrelConfDetail TandrelConf; do
    for type in png bmp; do
      mv "$here/build/pictures/dpi-$dpi/$window.$type" "$here/build/pictures/$window-${dpi}dpi.$type"
    done
  done
  rm -rf "$here/build/pictures/dpi-$dpi"
done
# The plug-in's windows in German (the setting Language=de for these runs) at
# 96 and 144 DPI, the same file loaded and route entered, the help open:
# build/pictures/de/TandrelConfDetail-144dpi.png and so on.
rm -rf "$here/build/pictures/de"
mkdir -p "$here/build/pictures/de"
set_language de
for dpi in 96 144; do
  set_dpi $dpi
  rm -rf "$here/build/pictures/de-$dpi"
  "$here/scripts/wine.sh" --bits $bits "$host_exe" --headless \
    --load "$example" --route 3:30:100:0:inv --show-help \
    --pictures "$pictures\\de-$dpi" >"$here/build/wine/main-de-$dpi-dpi.log" 2>&1 ||
    { echo "main: the German run at $dpi DPI failed (log: build/wine/main-de-$dpi-dpi.log)"; exit 1; }
  for picture in "$here/build/pictures/de-$dpi"/*; do
    name=$(basename "$picture")
    mv "$picture" "$here/build/pictures/de/${name%.*}-${dpi}dpi.${name##*.}"
  done
  rm -rf "$here/build/pictures/de-$dpi"
done
set_language "$saved_language"
set_dpi "$saved_dpi"
echo "pictures: $(cd "$here/build/pictures" && ls | tr '\n' ' ')"
echo "pictures in German: $(cd "$here/build/pictures/de" && ls | tr '\n' ' ')"

# The route file checker on the example file: its findings (exit code 1 when
# it has any, which is no failure of the job) and a simulation of the same
# reports through the plug-in's engine.
routes=$here/build/native/tools/routes/tandrel-routes
echo "== tandrel-routes check stage.dmxChannelTandrel"
(cd "$here/examples" && "$routes" check stage.dmxChannelTandrel) || [ $? -eq 1 ]
echo "== tandrel-routes simulate stage.dmxChannelTandrel 5=200 7=100 1=255 9=17"
(cd "$here/examples" && "$routes" simulate stage.dmxChannelTandrel 5=200 7=100 1=255 9=17)
