#!/usr/bin/env bash
# Makes the help window's pictures of the tool window, the route editor and
# the configuration window (resources/help2.jpg, help3.jpg, help4.jpg) from
# the windows as they are now: the 64-bit build's stand-in host, headless at
# 96 DPI, loads examples/curves.dmxChannelTandrel (routes with extras),
# enters one more route in the route editor, keeps the routes with a
# project, opens the help and saves its pictures, which become JPEGs on a
# light backdrop (ImageMagick's convert: apt-get install imagemagick). The icon,
# help1.jpg, stays. Run by hand after the windows change, then put the sizes
# it prints into layout/HelpLayout.h (kHelpPictures) and the help window's
# test, and rebuild: the help window shows a picture only at the size it
# was laid out for.
#   scripts/help-pictures.sh [LANGUAGE]   de or en (default): the plug-in's
#                                         language for the pictures
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
language=${1:-en}
command -v convert >/dev/null || { echo "help-pictures: needs ImageMagick's convert (apt-get install imagemagick)"; exit 1; }
host_exe=$here/build/win64/host/standin-host.exe
[ -f "$host_exe" ] || { echo "help-pictures: build the 64-bit build first (scripts/build.sh)"; exit 1; }
work=$here/build/help-pictures
rm -rf "$work"
mkdir -p "$work/show" "$work/pictures"
"$here/scripts/register.sh" 64 >"$work/register.log" 2>&1
wine() { "$here/scripts/wine.sh" --bits 64 "$@"; }
# The prefix's DPI and language setting are put back however this ends.
saved_dpi=$(wine reg query 'HKCU\Control Panel\Desktop' /v LogPixels 2>/dev/null | grep -oi '0x[0-9a-f]*' | head -n 1 || true)
saved_language=$(wine reg query 'HKCU\Software\tandrel' /v Language 2>/dev/null | tr -d '\r' | sed -n 's/^ *Language *REG_SZ *//p' || true)
restore() {
  if [ -n "$saved_dpi" ]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $((saved_dpi)) /f >/dev/null 2>&1
  else
    wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1 || true
  fi
  if [ -n "$saved_language" ]; then
    wine reg add 'HKCU\Software\tandrel' /v Language /d "$saved_language" /f >/dev/null 2>&1
  else
    wine reg delete 'HKCU\Software\tandrel' /v Language /f >/dev/null 2>&1 || true
  fi
}
trap restore EXIT
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
wine reg add 'HKCU\Software\tandrel' /v Language /d "$language" /f >/dev/null 2>&1
windows_path() { echo "Z:$1" | tr / '\\'; }
wine "$host_exe" --headless \
  --project-name demo.show --project-base "$(windows_path "$work/show/demo.show")" \
  --load "$(windows_path "$here/examples/curves.dmxChannelTandrel")" --route 6:20:50:10 \
  --keep-with-project --show-help --report 3=128 \
  --pictures "$(windows_path "$work/pictures")" >"$work/host.log" 2>&1 ||
  { echo "help-pictures: the stand-in host failed (log: $work/host.log)"; exit 1; }
backdrop='#E1E8F0'
for pair in TandrelForm:help2 TandrelConfDetail:help3 TandrelConf:help4; do
  window=${pair%%:*} picture=${pair#*:}
  # On a light backdrop with a shadow, as a window on a desk: a picture, and
  # not taken for the help window's own face.
  convert "$work/pictures/$window.png" \( +clone -background black -shadow 40x3+4+4 \) +swap \
    -background "$backdrop" -layers merge +repage -bordercolor "$backdrop" -border 20 -quality 92 \
    "$here/resources/$picture.jpg"
  echo "resources/$picture.jpg: $window, $(identify -format '%w x %h' "$here/resources/$picture.jpg") pixels"
done
