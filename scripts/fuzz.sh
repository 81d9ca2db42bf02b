#!/usr/bin/env bash
# Fuzzes the route file reader for TANDREL_FUZZ_SECONDS seconds (60 unless
# set; 0 skips it) with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, after scripts/build.sh has configured the
# sanitizer build (build/sanitize). It works on a copy of the checked-in seed
# corpus in build/fuzz/corpus and leaves any crashing input in
# build/fuzz/crashes/ and its log in build/fuzz/fuzz.log. Exits non-zero if the
# fuzzer found something or did not build.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
fuzz_seconds=${TANDREL_FUZZ_SECONDS:-60}
if ! [[ $fuzz_seconds =~ ^[0-9]+$ ]]; then
  echo "fuzz: TANDREL_FUZZ_SECONDS=$fuzz_seconds is not a whole number of seconds"
  exit 1
fi
if [ "$fuzz_seconds" -eq 0 ]; then
  echo "fuzz: skipped (TANDREL_FUZZ_SECONDS=0)"
  exit 0
fi

echo "== fuzz: route file, $fuzz_seconds s"
fuzz_dir=$here/build/fuzz
fuzzer=$here/build/sanitize/tests/fuzz/tandrel_route_file_fuzz
# Up to date after scripts/build.sh; rebuilt here when run on its own after an edit.
if ! cmake --build "$here/build/sanitize" --target tandrel_route_file_fuzz >"$here/build/fuzz.build.log" 2>&1; then
  tail -n 40 "$here/build/fuzz.build.log"
  echo "fuzz: the fuzzer did not build (log: build/fuzz.build.log)"
  exit 1
fi
rm -rf "$fuzz_dir/corpus"
mkdir -p "$fuzz_dir/corpus" "$fuzz_dir/crashes"
cp "$here"/tests/fuzz/corpus/* "$fuzz_dir/corpus/"
if "$fuzzer" -max_total_time="$fuzz_seconds" -dict="$here/tests/fuzz/route_file.dict" \
    -artifact_prefix="$fuzz_dir/crashes/" "$fuzz_dir/corpus" >"$fuzz_dir/fuzz.log" 2>&1; then
  grep -E '^Done [0-9]+ runs' "$fuzz_dir/fuzz.log" || tail -n 5 "$fuzz_dir/fuzz.log"
else
  tail -n 40 "$fuzz_dir/fuzz.log"
  echo "fuzz: FAILED (log: build/fuzz/fuzz.log, input: build/fuzz/crashes/)"
  exit 1
fi
