#!/usr/bin/env bash
# Random sequences of host calls and user actions against the plug-in,
# compared with a model after every step (tests/wine/random): a bench-like
# long run, not part of scripts/test.sh (whose ctest runs a few short seeds
# and the kept replays). Runs on each build this machine runs, or --bits.
#
#   scripts/random-ops.sh [--bits 32|64] [--seed N] [--seeds K] [--steps N] [--plant]
#                         [--weight KIND=W]... [--language de|en]
#   scripts/random-ops.sh [--bits 32|64] --replay FILE [--plant]
#   scripts/random-ops.sh [--bits 32|64] --shrink FILE [--plant]
#
# --seed N (1): the first seed; --seeds K (10): how many seeds, each a fresh
# plug-in; --steps N (10000): steps per seed. A long run is mostly channel
# reports (a window step costs tens of milliseconds, a message box about a
# hundred, a file dialog half a second; a report a fifth of one): here
# reports weigh 12000 and MessageHandle calls 1500 against the windows'
# few hundred (the test's short seeds: 600 and 80); --weight KIND=W changes
# any kind's weight; the run ends with a table of the kinds, how often each
# was done and what it cost. --plant makes the model wrong in one small rule
# (a mirrored value one too high), to see a difference found, shrunk and
# printed as a replay. --language de|en sets the plug-in's language for the
# run (put back after it). --replay runs the replays in FILE;
# --shrink shrinks the replay in FILE, each try in a process of its own (for
# a crash or a hang, which the run writes up to the failing step and which
# this script then shrinks itself). The last line of each run is
#   random-ops: N steps, M differences
# and the exit code is non-zero on any difference. Replays and the full
# output stay in build/random/.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
only=""
seed=1 seeds=10 steps=10000 plant="" replay="" shrink="" language=()
weights=(--weight report=12000 --weight message=1500)
windows_path() { local p; p=$(cd "$(dirname "$1")" && pwd)/$(basename "$1"); echo "Z:${p//\//\\}"; }
while [ $# -gt 0 ]; do
  case $1 in
    --bits)
      case ${2:-} in
        32|64) only=$2 ;;
        *) echo "random-ops: --bits takes 32 or 64, not ${2:-nothing}" >&2; exit 2 ;;
      esac
      shift 2 ;;
    --seed) seed=${2:?}; shift 2 ;;
    --seeds) seeds=${2:?}; shift 2 ;;
    --steps) steps=${2:?}; shift 2 ;;
    --plant) plant=--plant; shift ;;
    --language) language=(--language "${2:?}"); shift 2 ;;
    --replay) replay=$(windows_path "${2:?}"); shift 2 ;;
    --shrink) shrink=$(windows_path "${2:?}"); shift 2 ;;
    --weight) weights+=(--weight "${2:?}"); shift 2 ;;
    *) echo "usage: scripts/random-ops.sh [--bits 32|64] [--seed N] [--seeds K] [--steps N] [--plant]" \
            "[--weight KIND=W] [--language de|en] [--replay FILE] [--shrink FILE]" >&2; exit 2 ;;
  esac
done

"$here/scripts/setup.sh"
out=$here/build/random
mkdir -p "$out"

probe_bitness quiet || exit 1
runnable_builds random-ops $only
[ ${#bitnesses[@]} -gt 0 ] || exit 0

trap 'for b in "${bitnesses[@]}"; do "$here/scripts/wine.sh" --bits $b --end-session; done' EXIT
build_for random-ops "$out" tandrel dmxchost random_ops

# Runs random_ops.exe with its output in a file (Wine's services would hold
# a pipe open), then shows it; returns its exit code.
run() {  # bits name args...
  local b=$1 name=$2; shift 2
  local rc=0
  nice -n 10 "$here/scripts/wine.sh" --bits "$b" "$(build_dir $b)/tests/wine/random/random_ops.exe" \
    --bits "$b" --replay-dir "$(windows_path "$out")\\" --shown-dir build/random/ $plant "${language[@]}" "$@" \
    >"$out/$name-$b.raw" 2>"$out/$name-$b.stderr" || rc=$?
  tr -d '\r' <"$out/$name-$b.raw" >"$out/$name-$b.txt"
  cat "$out/$name-$b.txt"
  return $rc
}

failed=0
for b in "${bitnesses[@]}"; do
  "$here/scripts/register.sh" "$b"
  "$here/scripts/wine.sh" --bits "$b" --start-session
  echo "== random operations, $b-bit (build/win$b)$(label32 $b)"
  rc=0
  if [ -n "$replay" ]; then
    run "$b" replay --replay "$replay" || rc=$?
  elif [ -n "$shrink" ]; then
    run "$b" shrink --shrink "$shrink" || rc=$?
  else
    run "$b" run --seed "$seed" --seeds "$seeds" --steps "$steps" --stats "${weights[@]}" || rc=$?
    if [ $rc = 3 ]; then
      # A crash or a hang: the steps up to it were written; shrink them,
      # each try in a process of its own.
      written=$(sed -n 's/.*shrink them with: .* --shrink build\/random\/\([^ ]*\).*/\1/p' "$out/run-$b.txt" | tail -n 1)
      [ -n "$written" ] && { run "$b" shrink --shrink "$(windows_path "$out/$written")" || true; }
    fi
  fi
  [ $rc = 0 ] || failed=1
done
exit $failed
