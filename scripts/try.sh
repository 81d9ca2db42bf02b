#!/usr/bin/env bash
# Starts the stand-in host's desk for a person to try the plug-in by hand,
# on this machine's desktop under Wine: builds what changed, registers the
# DLLs in a Wine prefix of its own with the normal display driver
# (build/wine/try, or build/wine/try32 for the 32-bit build; not the tests'
# headless prefixes), and opens the desk with the example route file
# loaded and mirroring switched on. Extra arguments go to standin-host.exe
# (e.g. --trace, --max-channels 32767, --report 5=200).
#   scripts/try.sh [standin-host options]
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
# Wine draws through X11 (on a Wayland desktop, XWayland sets DISPLAY).
if [ -z "${DISPLAY:-}" ]; then
  echo "try: no display (DISPLAY is not set): run it on a desktop, or under xvfb-run for a display nobody sees" >&2
  exit 1
fi
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
probe_bitness quiet || { echo "$probe_line"; exit 1; }
prefix=$here/build/wine/try
[ $bits = 64 ] || prefix+=32
"$here/scripts/register.sh" --prefix "$prefix" --shown $bits
example=$(echo "Z:$here/examples/stage.dmxChannelTandrel" | tr / '\\')
echo "try: the desk of the ${bits}-bit build; close it to end (Wine's messages: build/wine/try.log)"
exec "$here/scripts/wine.sh" --bits $bits --prefix "$prefix" --shown \
  "$(build_dir $bits)/host/standin-host.exe" --load "$example" "$@" 2>"$here/build/wine/try.log"
