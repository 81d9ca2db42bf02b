#!/usr/bin/env bash
# Runs every test: sets the machine up if needed, builds the three builds,
# then runs the native unit tests, the Wine tests of the 64-bit build, the
# checks of the shipped 32-bit DLL and, for a bounded time, the route file
# fuzzer (TANDREL_FUZZ_SECONDS, default 60, 0 skips it). Exits non-zero if
# anything failed.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/scripts/setup.sh" || exit 1
"$here/scripts/build.sh" || exit 1
"$here/scripts/register.sh" || exit 1
# One wineserver for the whole run (each Wine test then starts in a fraction
# of a second), with Wine's services kept off ctest's pipes.
"$here/scripts/wine.sh" --start-session
trap '"$here/scripts/wine.sh" --end-session' EXIT

failed=0
for b in native win64 win32; do
  echo "== tests: $b"
  ctest --test-dir "$here/build/$b" --output-on-failure --timeout 300 || failed=1
done

# The Windows setup program: built, checked, and run under Wine where it can.
echo "== tests: installer"
{ "$here/scripts/package.sh" && "$here/tests/installer/run.sh"; } || failed=1

# The route file fuzzer, for TANDREL_FUZZ_SECONDS seconds (60 unless set; 0
# skips it). It works on a copy of the checked-in seed corpus in build/fuzz,
# where it also leaves any crashing input and its log.
fuzz_seconds=${TANDREL_FUZZ_SECONDS:-60}
if ! [[ $fuzz_seconds =~ ^[0-9]+$ ]]; then
  echo "fuzz: TANDREL_FUZZ_SECONDS=$fuzz_seconds is not a whole number of seconds"
  failed=1
elif [ "$fuzz_seconds" -gt 0 ]; then
  echo "== fuzz: route file, $fuzz_seconds s"
  fuzz_dir=$here/build/fuzz
  fuzzer=$here/build/native/tests/fuzz/tandrel_route_file_fuzz
  if cmake --build "$here/build/native" --target tandrel_fuzz >"$here/build/fuzz.build.log" 2>&1; then
    rm -rf "$fuzz_dir/corpus"
    mkdir -p "$fuzz_dir/corpus" "$fuzz_dir/crashes"
    cp "$here"/tests/fuzz/corpus/* "$fuzz_dir/corpus/"
    if "$fuzzer" -max_total_time="$fuzz_seconds" -dict="$here/tests/fuzz/route_file.dict" \
        -artifact_prefix="$fuzz_dir/crashes/" "$fuzz_dir/corpus" >"$fuzz_dir/fuzz.log" 2>&1; then
      grep -E '^Done [0-9]+ runs' "$fuzz_dir/fuzz.log" || tail -n 5 "$fuzz_dir/fuzz.log"
    else
      tail -n 40 "$fuzz_dir/fuzz.log"
      echo "fuzz: FAILED (log: build/fuzz/fuzz.log, input: build/fuzz/crashes/)"
      failed=1
    fi
  else
    tail -n 40 "$here/build/fuzz.build.log"
    echo "fuzz: the fuzzer did not build (log: build/fuzz.build.log)"
    failed=1
  fi
fi
if [ $failed -ne 0 ]; then
  echo "tests: FAILED"
  exit 1
fi
echo "tests: all passed"
