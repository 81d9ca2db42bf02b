#!/usr/bin/env bash
# Runs the built tandrel-routes (natively, or a Windows build through
# scripts/wine.sh) on the example route file: --version, check and simulate
# must print what tests/routes/expected holds (CR LF line ends read as LF),
# with exit code 0; a missing file must give one line on standard error and
# exit code 2.
#   run_example.sh [scripts/wine.sh] PROGRAM
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
expected=$here/expected
program=()
for part in "$@"; do
  if [ -e "$part" ]; then program+=("$(realpath "$part")"); else program+=("$part"); fi
done
cd "$here/../../examples"
failed=0

run() {  # name expected-code expected-file args...
  local name=$1 code=$2 file=$3
  shift 3
  local out err rc
  err=$(mktemp)
  out=$("${program[@]}" "$@" 2>"$err" | tr -d '\r')
  rc=${PIPESTATUS[0]}
  if [ "$rc" != "$code" ]; then
    echo "$name: exit code $rc, expected $code"; cat "$err"; failed=1
  fi
  if [ -n "$file" ] && ! diff <(echo "$out") <(cat "$file") >/dev/null; then
    echo "$name: output differs from $file:"; diff <(echo "$out") <(cat "$file"); failed=1
  fi
  if [ "$name" = missing ] && [ "$(tr -d '\r' <"$err" | wc -l)" != 1 ]; then
    echo "$name: expected one line on standard error, got:"; cat "$err"; failed=1
  fi
  rm -f "$err"
}

run version 0 <(echo "tandrel-routes 2.09") --version
run check 0 "$expected/stage_check.txt" check stage.dmxChannelTandrel
run simulate 0 "$expected/stage_simulate.txt" simulate stage.dmxChannelTandrel 5=200 7=100 1=255 9=17
run missing 2 "" check no-such-file.dmxChannelTandrel
[ $failed -eq 0 ] && echo "tandrel-routes: version, check, simulate and a missing file as expected"
exit $failed
