# What the scripts share; sourced by them (". scripts/lib.sh"), not run.
#   here               the repository's folder
#   probe_bitness [quiet]
#                      runs scripts/probe-32bit.sh (its one line printed,
#                      unless quiet; kept in probe_line either way) and sets
#                        runs32     yes or no: this machine runs 32-bit
#                                   Windows programs, natively or emulated
#                        how32      natively, "under emulation" (qemu-user:
#                                   counts and verdicts hold, times do not)
#                                   or no
#                        bits       the build to run alone: 32 (what users
#                                   install) where it runs natively, 64
#                                   elsewhere
#                        bitnesses  the builds whose Windows programs run
#                                   here: (64 32), or (64)
#                      Returns non-zero when 32-bit code should run but does
#                      not (the probe's exit status 2), which is a failure,
#                      not a skip; the variables then say 64 only.
#   runnable_builds NAME [BITS...]
#                      after probe_bitness: sets bitnesses to those of BITS
#                      (default 64 32) whose programs run here, and says in
#                      one line, as NAME, that the 32-bit build is skipped
#                      where it does not, or runs emulated
#   build_for NAME OUT TARGET...
#                      builds TARGET... in each build of bitnesses (all four
#                      builds first where that build is not configured yet),
#                      at low priority, its output in OUT/build-BITS.log;
#                      on failure prints the log's end and exits
#   build_dir BITS     the Windows build of that bitness: build/win32 or build/win64
#   wine_prefix BITS   the tests' headless Wine prefix for that build
#                      (TANDREL_WINEPREFIX / TANDREL_WINEPREFIX32 override them)
#   label32 BITS       after probe_bitness: ", EMULATED: ..." for a heading
#                      of a 32-bit run where 32-bit code runs only emulated
#   check_bits BITS    refuses anything but 32 or 64
#   qemu_i386          the emulator that runs i386 programs where the kernel
#                      does not (scripts/setup.sh, scripts/emulate32.sh)
#   needs_emulation32  true where 32-bit programs must be started under
#                      scripts/emulate32.sh (and this is not inside it yet)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
qemu_i386=$here/build/qemu/unpacked/usr/bin/qemu-i386

check_bits() {
  case ${1:-} in
    32|64) return 0 ;;
    *) echo "$(basename "$0"): 32 or 64, not ${1:-nothing}" >&2; return 2 ;;
  esac
}

build_dir() { check_bits "$1" && echo "$here/build/win$1"; }

# True where 32-bit programs must be started under scripts/emulate32.sh: the
# kernel starts no i386 program, the emulator is there, and this is not
# already inside it.
needs_emulation32() {
  [ "${TANDREL_EMULATED:-}" != 1 ] && [ -x "$qemu_i386" ] &&
    ! /usr/lib/wine/wine --version >/dev/null 2>&1
}

wine_prefix() {
  check_bits "$1" || return 2
  if [ "$1" = 64 ]; then
    echo "${TANDREL_WINEPREFIX:-$here/build/wine/prefix}"
  else
    echo "${TANDREL_WINEPREFIX32:-$here/build/wine/prefix32}"
  fi
}

probe_bitness() {
  local status=0
  probe_line=$("$here/scripts/probe-32bit.sh") || status=$?
  [ "${1:-}" = quiet ] || echo "$probe_line"
  case $status in
    0) runs32=yes how32=natively bits=32 bitnesses=(64 32) ;;
    3) runs32=yes how32="under emulation" bits=64 bitnesses=(64 32) ;;
    *) runs32=no how32=no bits=64 bitnesses=(64) ;;
  esac
  [ $status -ne 2 ]
}

runnable_builds() {
  local name=$1 b
  shift
  bitnesses=()
  for b in ${@:-64 32}; do
    if [ "$b" = 32 ] && [ "$runs32" = no ]; then
      echo "$name: the 32-bit build SKIPPED (${probe_line#32-bit: })"
      continue
    fi
    if [ "$b" = 32 ] && [ "$how32" != natively ]; then
      echo "$name: the 32-bit build runs under emulation (qemu-user): its counts and verdicts hold, its rates and times are not the product's"
    fi
    bitnesses+=("$b")
  done
}

# label32 BITS: ", EMULATED ..." after a 32-bit run's heading where 32-bit
# code runs only under emulation, else nothing.
label32() {
  [ "$1" = 32 ] && [ "$how32" != natively ] && echo ", EMULATED: counts and verdicts hold, rates and times do not"
  return 0
}

build_for() {
  local name=$1 out=$2 b
  shift 2
  for b in "${bitnesses[@]}"; do
    if [ ! -f "$(build_dir $b)/CMakeCache.txt" ]; then
      "$here/scripts/build.sh" >/dev/null
    fi
    nice -n 10 cmake --build "$(build_dir $b)" -j"$(nproc)" --target "$@" \
      >"$out/build-$b.log" 2>&1 ||
      { tail -n 40 "$out/build-$b.log"; echo "$name: the $b-bit build failed (${out#$here/}/build-$b.log)"; exit 1; }
  done
}
