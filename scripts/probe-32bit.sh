#!/usr/bin/env bash
# Finds out whether and how this machine runs 32-bit Windows programs under
# Wine and says so in one line. Exit status:
#   0  natively: the kernel runs i386 code, a 32-bit Windows program ran in
#      the WoW64 prefix build/wine/prefix32 (made here if need be);
#   3  under emulation: the kernel runs no 32-bit code, but qemu-user runs it
#      (scripts/emulate32.sh), and a 32-bit Windows program ran that way;
#      counts and verdicts of such runs hold, their times do not;
#   1  not at all, and the line says why (the 32-bit runs are skipped);
#   2  it should (32-bit code runs, natively or emulated) but a 32-bit
#      Windows program does not run under Wine: a failure, not a reason to skip.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
wine32=/usr/lib/wine/wine  # Wine's 32-bit loader, an i386 program
log=$here/build/wine/probe-32bit.log
mkdir -p "$here/build/wine"

if [ ! -x "$wine32" ]; then
  echo "32-bit: does not run here: Wine's 32-bit part (wine32:i386) is not installed"
  exit 1
fi
# A 32-bit Windows program (the 32-bit cmd.exe) in the 32-bit prefix; made
# there first if need be, which takes a while the first time.
windows_program_runs() {
  "$here/scripts/wine.sh" --bits 32 'C:\windows\syswow64\cmd.exe' /c exit 32 >>"$log" 2>&1
  [ $? -eq 32 ]
}
# Inside scripts/emulate32.sh the loader starts through qemu: that is
# emulation, however it looks.
if [ "${TANDREL_EMULATED:-}" != 1 ] && "$wine32" --version >"$log" 2>&1; then
  # The kernel starts i386 programs. Through an emulator of the machine's
  # own (a binfmt_misc entry for i386 ELF), it is emulation all the same.
  emulator=$(grep -l '^magic 7f454c4601010100000000000000000002000300' \
             /proc/sys/fs/binfmt_misc/* 2>/dev/null | head -n 1)
  if windows_program_runs; then
    if [ -n "$emulator" ]; then
      echo "32-bit: runs here under emulation (the machine's binfmt_misc entry ${emulator##*/}): counts and verdicts hold, times do not"
      exit 3
    fi
    echo "32-bit: runs here natively (a 32-bit Windows program ran in the WoW64 prefix build/wine/prefix32)"
    exit 0
  fi
  echo "32-bit: BROKEN: the kernel runs 32-bit code, but a 32-bit Windows program did not run under Wine (log: build/wine/probe-32bit.log)"
  exit 2
fi
# The kernel runs no i386 program (Linux without IA-32 emulation answers
# "Exec format error"): qemu-user, if it can run here.
why=$(grep -m1 -o 'Exec format error' "$log" 2>/dev/null || head -n 1 "$log")
if [ "${TANDREL_EMULATED:-}" != 1 ] && [ "$why" != "Exec format error" ]; then
  echo "32-bit: does not run here: $wine32 does not start (${why:-no message}; log: build/wine/probe-32bit.log)"
  exit 1
fi
if [ "${TANDREL_EMULATED:-}" != 1 ] && ! cannot=$("$here/scripts/emulate32.sh" --check); then
  echo "32-bit: does not run here: the kernel runs no 32-bit code, and it cannot be emulated: ${cannot#emulate32: }"
  exit 1
fi
version=$("$qemu_i386" --version | head -n 1 | grep -o 'version [0-9.]*')
if windows_program_runs; then
  echo "32-bit: runs here under emulation (the kernel runs no 32-bit code; qemu-i386 ${version#version } in a private namespace): counts and verdicts hold, times do not"
  exit 3
fi
echo "32-bit: BROKEN: qemu-user runs i386 programs here, but a 32-bit Windows program did not run under Wine on it (log: build/wine/probe-32bit.log)"
exit 2
