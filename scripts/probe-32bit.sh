#!/usr/bin/env bash
# Finds out whether this machine runs 32-bit Windows programs under Wine and
# says so in one line. Exit status: 0 it does (the 32-bit prefix is then made,
# build/wine/prefix32); 1 it does not, and the line says why (the 32-bit runs
# are skipped); 2 it should (the kernel runs 32-bit code and Wine's 32-bit
# part is installed) but a 32-bit Windows program does not run, which is a
# failure, not a reason to skip.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
wine32=/usr/lib/wine/wine  # Wine's 32-bit loader, an i386 program
log=$here/build/wine/probe-32bit.log
mkdir -p "$here/build/wine"

if [ ! -x "$wine32" ]; then
  echo "32-bit: does not run here: Wine's 32-bit part (wine32:i386) is not installed"
  exit 1
fi
# First the kernel: does it start an i386 program at all? (Linux without
# IA-32 emulation answers "Exec format error".)
if ! "$wine32" --version >"$log" 2>&1; then
  why=$(grep -m1 -o 'Exec format error' "$log" || head -n 1 "$log")
  if [ "$why" = "Exec format error" ]; then
    echo "32-bit: does not run here: the kernel runs no 32-bit code ($wine32, an i386 program: Exec format error)"
  else
    echo "32-bit: does not run here: $wine32 does not start (${why:-no message}; log: build/wine/probe-32bit.log)"
  fi
  exit 1
fi
# Then Wine: a 32-bit Windows program (the 32-bit cmd.exe) in the 32-bit prefix.
if "$here/scripts/wine.sh" --bits 32 'C:\windows\syswow64\cmd.exe' /c exit 32 >>"$log" 2>&1; [ $? -eq 32 ]; then
  echo "32-bit: runs here (a 32-bit Windows program ran in the WoW64 prefix build/wine/prefix32)"
  exit 0
fi
echo "32-bit: BROKEN: the kernel runs 32-bit code, but a 32-bit Windows program did not run under Wine (log: build/wine/probe-32bit.log)"
exit 2
