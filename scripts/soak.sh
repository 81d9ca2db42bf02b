#!/usr/bin/env bash
# Runs the soak (bench/wine/soak_bench.cpp) under Wine on each build this
# machine runs: the 64-bit one and, where 32-bit code runs, the shipped
# 32-bit one; --bits picks one. A million channel reports through the
# plug-in with the windows opened and closed and the routes saved and loaded
# between them; it prints the process's GDI, USER, handle and private-byte
# figures as it goes, the growth after warm-up, a verdict and reports per
# second. A bench, not a test (scripts/test.sh does not run it): it fails
# only when the run itself goes wrong (wrong mirrored values, a window or
# file step that does not work) or a figure cannot be read (shown "n/a"),
# not when a figure grows.
#
#   scripts/soak.sh [--bits 32|64] [--reports N] [other soak_bench options]
#
# The full output of each run is kept in build/soak/soak-BITS.txt.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
only=""
args=()
while [ $# -gt 0 ]; do
  case $1 in
    --bits)
      check_bits "${2:-}" || exit 2
      only=$2
      shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done

"$here/scripts/setup.sh"
out=$here/build/soak
mkdir -p "$out"

probe_bitness || exit 1
runnable_builds soak $only
[ ${#bitnesses[@]} -gt 0 ] || exit 0

trap 'for b in "${bitnesses[@]}"; do "$here/scripts/wine.sh" --bits $b --end-session; done' EXIT
failed=0
# Builds what the soak needs (all four builds the first time, as the other
# scripts do; then only the plug-in, the host's DLL and the bench).
build_for soak "$out" tandrel dmxchost soak_bench
for b in "${bitnesses[@]}"; do
  "$here/scripts/register.sh" "$b"
  "$here/scripts/wine.sh" --bits "$b" --start-session
  echo "== soak, $b-bit (build/win$b)$(label32 $b)"
  # Into files, not a pipe (Wine's services would hold a pipe open).
  if "$here/scripts/wine.sh" --bits "$b" "$(build_dir $b)/bench/wine/soak_bench.exe" "${args[@]}" \
      >"$out/soak-$b.raw" 2>"$out/soak-$b.stderr"; then
    tr -d '\r' <"$out/soak-$b.raw" >"$out/soak-$b.txt"
    cat "$out/soak-$b.txt"
  else
    tr -d '\r' <"$out/soak-$b.raw" >"$out/soak-$b.txt"
    cat "$out/soak-$b.txt"
    grep -v 'Read access denied for device' "$out/soak-$b.stderr" || true
    echo "soak: the $b-bit run FAILED"
    failed=1
  fi
done
exit $failed
