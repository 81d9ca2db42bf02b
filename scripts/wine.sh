#!/usr/bin/env bash
# Runs a command in the project's private, headless 64-bit Wine prefix,
# creating the prefix on first use.
#   scripts/wine.sh [--prefix DIR] PROGRAM.exe ARGS...
# Output of Wine itself goes to $WINEPREFIX/../wine-<name>.log, never to pipes.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
prefix=${TANDREL_WINEPREFIX:-$here/build/wine/prefix}
if [ "${1:-}" = "--prefix" ]; then prefix=$2; shift 2; fi
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml=" 
wine=/usr/lib/wine/wine64
if [ ! -f "$prefix/.tandrel-ready" ]; then
  mkdir -p "$prefix"
  log=$(dirname "$prefix")/wine-setup.log
  "$wine" wineboot -i >"$log" 2>&1 || true
  # Headless: the null display driver; a crash exits instead of opening a dialog.
  "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >>"$log" 2>&1
  "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >>"$log" 2>&1
  /usr/lib/wine/wineserver -w
  touch "$prefix/.tandrel-ready"
fi
exec "$wine" "$@"
