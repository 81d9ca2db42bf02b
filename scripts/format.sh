#!/usr/bin/env bash
# Formats all of the project's C++ with clang-format and .clang-format, or,
# with --check, changes nothing, lists the files that differ and fails when
# there are any. scripts/test.sh runs the check.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"
command -v clang-format >/dev/null || { echo "format: clang-format is not installed (scripts/setup.sh installs it)"; exit 1; }
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  differ=()
  for f in "${files[@]}"; do
    clang-format "$f" | cmp -s - "$f" || differ+=("$f")
  done
  if [ ${#differ[@]} -ne 0 ]; then
    printf 'format: not formatted (run scripts/format.sh): %s\n' "${differ[@]}"
    exit 1
  fi
  echo "format: all ${#files[@]} C++ files formatted"
else
  clang-format -i "${files[@]}"
fi
