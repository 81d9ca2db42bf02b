#!/usr/bin/env bash
# Runs the Wine benches, the report bench (reports through the plug-in against
# the same host calls made directly), the load bench (a 32,767-route file
# through "Load" into the list box), the edit bench (10,000 of 32,767 lines
# removed, undone and made again through the keys, against "OK") and the
# find bench (finds in that list through the find box), on each build this
# machine runs: the
# 64-bit one and, where 32-bit code runs, the shipped 32-bit one. Prints each
# bench's figures side by side, 64-bit left, 32-bit right, and names a
# bitness it skipped. Not a test: figures, no verdict. The 32-bit figures are
# what users get where they run natively; under emulation (qemu-user) only
# their ratios carry over, and the column says EMULATED.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
"$here/scripts/setup.sh"
"$here/scripts/build.sh" >/dev/null
out=$here/build/bench
mkdir -p "$out"

probe_bitness || exit 1
trap 'for b in "${bitnesses[@]}"; do "$here/scripts/wine.sh" --bits $b --end-session; done' EXIT
for b in "${bitnesses[@]}"; do
  "$here/scripts/register.sh" "$b"
  "$here/scripts/wine.sh" --bits "$b" --start-session
done

# side_by_side LEFT RIGHT: the two files' lines in two columns.
side_by_side() {
  awk 'NR == FNR { left[FNR] = $0; if (length($0) > width) width = length($0); n = FNR; next }
       { right[FNR] = $0; if (FNR > n) n = FNR }
       END { format = "%-" width "s | %s\n"; for (i = 1; i <= n; i++) printf format, left[i], right[i] }' "$1" "$2"
}

for bench in report_bench load_bench edit_window_bench find_bench; do
  for b in "${bitnesses[@]}"; do
    # Into a file, not a pipe (Wine's services would hold a pipe open).
    "$here/scripts/wine.sh" --bits "$b" "$(build_dir $b)/bench/wine/$bench.exe" \
      >"$out/$bench-$b.raw" 2>"$out/$bench-$b.stderr" ||
      { cat "$out/$bench-$b.stderr"; echo "bench: $bench ($b-bit) failed"; exit 1; }
    { echo "$b-bit (build/win$b)$(label32 $b)"; tr -d '\r' <"$out/$bench-$b.raw"; } >"$out/$bench-$b.txt"
  done
  echo "== $bench"
  if [ ${#bitnesses[@]} -eq 2 ]; then
    side_by_side "$out/$bench-64.txt" "$out/$bench-32.txt"
  else
    cat "$out/$bench-64.txt"
  fi
done
[ ${#bitnesses[@]} -eq 2 ] || echo "bench: the 32-bit build SKIPPED (${probe_line#32-bit: })"
