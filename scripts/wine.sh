#!/usr/bin/env bash
# Runs a command in one of the project's private, headless Wine prefixes,
# creating the prefix on first use. Both are 64-bit (WoW64) prefixes, one per
# build, so that the two builds' registrations never meet:
#   --bits 64 (default)  build/wine/prefix: 64-bit programs, Wine's 64-bit loader
#   --bits 32            build/wine/prefix32: 32-bit programs, Wine's 32-bit
#                        loader; where the kernel runs 32-bit code, or under
#                        qemu-user where it does not (scripts/probe-32bit.sh)
#
#   scripts/wine.sh [--bits 32|64] [--prefix DIR [--shown]] [--test] PROGRAM.exe ARGS...
#     --shown: a prefix made with Wine's normal display driver instead of the
#     null one, for windows a person looks at (scripts/try.sh); it decides
#     only when the prefix is made.
#     --test: PROGRAM is a test (ctest starts every Wine test so): its
#     output comes when it ends, and a run that fails before PROGRAM printed
#     anything is started once more, saying so on stderr. Wine's loader gave
#     up so, with no output within 0.01 s, about once in 600 test starts
#     (twice in the runs of two sessions); any other outcome is the test's.
#   scripts/wine.sh [--bits 32|64] --start-session   starts the prefix's
#                                      wineserver, Wine's services and its
#                                      desktop, their output in log files, and
#                                      keeps them until --end-session
#   scripts/wine.sh [--bits 32|64] --end-session     stops them
# Why a session: Wine's services and its desktop process outlive the program
# that starts them and keep its output open. Started by a program under a pipe
# (ctest, "| tr"), they would hold the pipe and make its reader wait: the
# services for ever, the desktop until it ends, a second after the last
# program on it leaves. Started by the session instead, they are off every
# pipe, and a console program on the desktop (cmd, waiting on a FIFO that
# nobody writes) keeps the desktop until the session ends.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
all_args=("$@")
bits=64
prefix=""
shown=""
test_run=""
while true; do
  case "${1:-}" in
    --bits) bits=$2; shift 2 ;;
    --prefix) prefix=$2; shift 2 ;;
    --shown) shown=1; shift ;;
    --test) test_run=1; shift ;;
    *) break ;;
  esac
done
wine64=/usr/lib/wine/wine64
server=/usr/lib/wine/wineserver
check_bits "$bits" || exit 2
# Where the kernel runs no 32-bit code, the 32-bit side runs under qemu-user
# in namespaces of its own (scripts/emulate32.sh): this whole script, so
# that the making of the prefix, its session and every program in it run
# where i386 programs start.
if [ "$bits" = 32 ] && needs_emulation32; then
  exec "$here/scripts/emulate32.sh" "$0" "${all_args[@]}"
fi
prefix=${prefix:-$(wine_prefix "$bits")}
# Wine's 32-bit loader (from wine32:i386) runs the 32-bit programs; started
# from it, "system32" is the prefix's syswow64, as for a 32-bit program on
# 64-bit Windows.
wine=$wine64
[ "$bits" = 64 ] || wine=/usr/lib/wine/wine
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
log_base=$(dirname "$prefix")/$(basename "$prefix")
if [ ! -f "$prefix/.tandrel-ready" ]; then
  mkdir -p "$prefix"
  log=$log_base-setup.log
  # Made by the 64-bit loader as a WoW64 prefix; where 32-bit code runs,
  # wineboot also sets up its 32-bit half (syswow64) with the 32-bit loader.
  "$wine64" wineboot -i >"$log" 2>&1 || true
  # Headless: the null display driver; a crash exits instead of opening a dialog.
  if [ -z "$shown" ]; then
    "$wine64" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >>"$log" 2>&1
  fi
  "$wine64" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >>"$log" 2>&1
  "$server" -w
  if [ "$bits" = 32 ]; then
    # A prefix whose 32-bit half did not set up (made before wine32:i386 was
    # installed, or where 32-bit code does not run) fails every 32-bit client
    # in obscure ways: refuse it here, and make it afresh next time.
    if [ ! -f "$prefix/drive_c/windows/syswow64/regsvr32.exe" ] ||
       ! "$wine" 'C:\windows\syswow64\cmd.exe' /c exit >>"$log" 2>&1; then
      "$server" -k 2>/dev/null || true
      rm -rf "$prefix"
      echo "wine.sh: the 32-bit half of $prefix did not set up (log: $log)" >&2
      exit 1
    fi
    "$server" -w
  fi
  touch "$prefix/.tandrel-ready"
fi
case "${1:-}" in
  --start-session)
    "$server" -k 2>/dev/null || true
    "$server" -w
    "$server" -p
    "$wine64" cmd /c exit >"$log_base-services.log" 2>&1
    # The desktop's keeper, then (once it is on the desktop) a Windows
    # program to start the desktop with its output in the log.
    keeper=$log_base-desktop.fifo
    [ -p "$keeper" ] || { rm -f "$keeper"; mkfifo "$keeper"; }
    "$wine64" cmd /k echo keeping the desktop <>"$keeper" >"$log_base-desktop.log" 2>&1 &
    # Without it, a desktop that a test starts under ctest could be kept
    # (and ctest made to wait) later: give up rather than go on.
    for ((tries = 0; ; tries++)); do
      grep -q 'keeping the desktop' "$log_base-desktop.log" 2>/dev/null && break
      if [ $tries -ge 100 ]; then
        "$server" -k 2>/dev/null || true
        echo "wine.sh: the session's desktop keeper did not start in 10 s (log: $log_base-desktop.log)" >&2
        exit 1
      fi
      sleep 0.1
    done
    "$wine64" rundll32 >>"$log_base-services.log" 2>&1
    exit 0 ;;
  --end-session)
    "$server" -k 2>/dev/null || true
    exit 0 ;;
esac
if [ -n "$test_run" ]; then
  out=$(mktemp)
  status=0
  "$wine" "$@" >"$out" || status=$?
  if [ $status -ne 0 ] && [ ! -s "$out" ]; then
    echo "wine.sh: $1 ended with status $status before printing anything; starting it once more" >&2
    status=0
    "$wine" "$@" >"$out" || status=$?
  fi
  cat "$out"
  rm -f "$out"
  exit $status
fi
exec "$wine" "$@"
