#!/usr/bin/env bash
# Runs a command in the project's private, headless 64-bit Wine prefix,
# creating the prefix on first use.
#   scripts/wine.sh [--prefix DIR] PROGRAM.exe ARGS...
#   scripts/wine.sh --start-session    one persistent wineserver, Wine's own
#                                      services started with their output in
#                                      a log file
#   scripts/wine.sh --end-session      stops it
# Wine's services outlive the program that started them and keep its output
# open: started under a pipe (ctest, "| tr"), they would hold the pipe open
# and whoever reads it would wait for ever. So scripts start a session first.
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
server=/usr/lib/wine/wineserver
case "${1:-}" in
  --start-session)
    "$server" -k 2>/dev/null || true
    "$server" -w
    "$server" -p
    "$wine" cmd /c exit >"$(dirname "$prefix")/wine-services.log" 2>&1
    exit 0 ;;
  --end-session)
    "$server" -k 2>/dev/null || true
    exit 0 ;;
esac
exec "$wine" "$@"
