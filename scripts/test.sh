#!/usr/bin/env bash
# Runs every test: sets the machine up if needed, builds the four builds, then
# checks the C++ layout (scripts/format.sh --check), runs the native unit
# tests, the same tests built with sanitizers, the Wine tests of the 64-bit
# build and of the shipped 32-bit build (natively where this machine runs
# 32-bit code, under qemu-user where it does not, and where neither only its
# static checks, the skip said), the setup program's tests, then the route
# file fuzzer for a bounded time (scripts/fuzz.sh, TANDREL_FUZZ_SECONDS,
# default 60, 0 skips it). Exits non-zero if anything failed; the last line
# says how the 32-bit Wine tests ran, and a skipped or emulated run is never
# counted as a native pass.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
"$here/scripts/setup.sh" || exit 1
"$here/scripts/build.sh" || exit 1

failed=0
probe_bitness || failed=1

echo "== tests: format"
"$here/scripts/format.sh" --check || failed=1

for b in native sanitize; do
  echo "== tests: $b"
  # Each case is a process of its own and they share nothing: one per core.
  ctest --test-dir "$here/build/$b" --output-on-failure --timeout 300 -j "$(nproc)" || failed=1
done

# One wineserver per prefix for its Wine tests (each Wine test then starts in
# a fraction of a second), with Wine's services and desktop kept off ctest's
# pipes (scripts/wine.sh). Each is started just before its tests.
trap 'for b in "${bitnesses[@]}"; do "$here/scripts/wine.sh" --bits $b --end-session; done' EXIT
wine_session() {  # bits: the DLLs registered in that prefix, its session started
  "$here/scripts/register.sh" "$1" && "$here/scripts/wine.sh" --bits "$1" --start-session
}

wine_session 64 || exit 1
echo "== tests: win64"
ctest --test-dir "$(build_dir 64)" --output-on-failure --timeout 300 || failed=1
if [ $runs32 = yes ]; then
  wine_session 32 || exit 1
  if [ "$how32" = natively ]; then
    echo "== tests: win32 (the shipped DLL, under Wine's WoW64)"
  else
    echo "== tests: win32 (the shipped DLL, under Wine's WoW64 on qemu-user: EMULATED, not a native run)"
  fi
  ctest --test-dir "$(build_dir 32)" --output-on-failure --timeout 300 || failed=1
else
  # Only the folders without Wine tests: reading the others would start the
  # 32-bit test programs to list their tests.
  echo "== tests: win32, static checks of the shipped programs only (its Wine tests: SKIPPED)"
  for dir in tests/wine/dll tests/routes; do
    ctest --test-dir "$(build_dir 32)/$dir" --output-on-failure --timeout 300 || failed=1
  done
fi

# The Windows setup program: built, checked, and run under Wine where it can.
echo "== tests: installer"
{ "$here/scripts/package.sh" && "$here/tests/installer/run.sh"; } || failed=1

"$here/scripts/fuzz.sh" || failed=1

# The last line says how the 32-bit Wine tests ran: an emulated or skipped
# run is never called a native pass.
case $how32 in
  natively) way32="the 32-bit Wine tests ran natively" ;;
  no) way32="SKIPPED: the Wine tests of the 32-bit build (${probe_line#32-bit: })" ;;
  *) way32="the 32-bit Wine tests ran under emulation (qemu-user), not natively" ;;
esac
if [ $failed -ne 0 ]; then
  echo "tests: FAILED; $way32"
  exit 1
fi
if [ "$how32" = no ]; then
  echo "tests: all that ran passed; $way32"
else
  echo "tests: all passed; $way32"
fi
