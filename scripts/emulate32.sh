#!/usr/bin/env bash
# Runs a command where the kernel runs no 32-bit code, so that the i386
# programs it starts (Wine's 32-bit loader, which runs the shipped 32-bit
# DLL and its 32-bit clients) run under qemu-user instead: in a user and
# mount namespace of its own, with a binfmt_misc instance mounted there and
# one entry in it for i386 ELF programs. The machine's own binfmt_misc
# registrations are never read or written, and nothing outside the
# namespace sees the entry; it goes with the namespace's last process.
# Linux gives a user namespace a binfmt_misc instance of its own from 6.7 on;
# scripts/probe-32bit.sh tries it rather than trusting the version.
#
#   scripts/emulate32.sh COMMAND ARGS...   runs COMMAND there (its exit status)
#   scripts/emulate32.sh --check           exit 0 if it can, else one line why
#
# The emulator is Debian's qemu-user, unpacked into build/qemu by
# scripts/setup.sh (see there for why not bookworm's own). Inside, the
# variable TANDREL_EMULATED is 1, so that the scripts and the tests say that
# 32-bit code runs emulated here, never natively.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

binfmt=/proc/sys/fs/binfmt_misc
# i386 ELF executables (static or dynamic, any OS/ABI byte), as Debian's own
# qemu-i386 entry has them. Flag F: the kernel opens the emulator now, so it
# is found whatever the mounts of the programs it runs.
magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'

if [ "${1:-}" = --inside ]; then
  # In the new namespaces: a binfmt_misc instance of this user namespace,
  # mounted over whatever the machine has there (in this mount namespace only).
  shift
  mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null ||
    { echo "emulate32: no binfmt_misc of its own in a user namespace (Linux $(uname -r); 6.7 or later has it)" >&2; exit 125; }
  echo ":tandrel-i386:M::$magic:$mask:$qemu_i386:F" >"$binfmt/register" ||
    { echo "emulate32: the i386 entry could not be registered in the namespace's binfmt_misc" >&2; exit 125; }
  export TANDREL_EMULATED=1
  exec "$@"
fi

cannot() {  # why: said on stdout for --check, else on stderr
  if [ "${1:-}" = --check ]; then echo "$2"; exit 1; fi
  echo "emulate32: $2" >&2
  exit 125
}
[ -x "$qemu_i386" ] || cannot "${1:-}" "qemu-user is not unpacked (${qemu_i386#$here/}; scripts/setup.sh does it)"
command -v unshare >/dev/null || cannot "${1:-}" "unshare (util-linux) is not installed"
if [ "${1:-}" = --check ]; then
  mkdir -p "$here/build/wine"
  check_log=$here/build/wine/emulate32-check.log
  "$0" /usr/lib/wine/wine --version >"$check_log" 2>&1 ||
    cannot --check "$(grep -v '^wine-' "$check_log" | head -n 1 | sed 's/^emulate32: //')"
  exit 0
fi
[ $# -gt 0 ] || { echo "usage: scripts/emulate32.sh COMMAND ARGS... | --check" >&2; exit 2; }
exec unshare --user --map-root-user --mount "$0" --inside "$@"
