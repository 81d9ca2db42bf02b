#!/usr/bin/env bash
# Runs every test: sets the machine up if needed, builds the three builds,
# then runs the native unit tests, the Wine tests of the 64-bit build and the
# checks of the shipped 32-bit DLL. Exits non-zero if anything failed.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/scripts/setup.sh" || exit 1
"$here/scripts/build.sh" || exit 1
"$here/scripts/register.sh" || exit 1
# One wineserver for the whole run: each Wine test then starts in a fraction
# of a second instead of two.
wineserver="/usr/lib/wine/wineserver"
WINEPREFIX=$here/build/wine/prefix "$wineserver" -p
trap 'WINEPREFIX=$here/build/wine/prefix "$wineserver" -k 2>/dev/null' EXIT

failed=0
for b in native win64 win32; do
  echo "== tests: $b"
  ctest --test-dir "$here/build/$b" --output-on-failure --timeout 300 || failed=1
done
if [ $failed -ne 0 ]; then
  echo "tests: FAILED"
  exit 1
fi
echo "tests: all passed"
