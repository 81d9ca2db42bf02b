#!/usr/bin/env bash
# Prints the house as Markdown tables, from the text files git tracks: each
# folder with its files and lines, the lines of each top folder, and which
# folders each folder includes headers from (with the number of include
# lines). An include names its folder ("mirror/Limits.h"); a header that
# widl makes from an IDL file ("DMXCTypeLib.h") counts for the IDL's folder.
#   scripts/layers.sh [REVISION]     the working tree, or REVISION's files
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
rev=${1:-}
cd "$here"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if [ -n "$rev" ]; then
  git ls-tree -r --name-only "$rev" >"$tmp/files"
  show() { git show "$rev:$1"; }
else
  git ls-files >"$tmp/files"
  show() { cat "$1"; }
fi

# Per text file: "F<TAB>path<TAB>lines", then "I<TAB>path<TAB>include" for
# each quoted include of a C++ file.
while IFS= read -r file; do
  show "$file" >"$tmp/text" 2>/dev/null || continue
  grep -Iq . "$tmp/text" || continue  # binary or empty
  printf 'F\t%s\t%s\n' "$file" "$(wc -l <"$tmp/text")"
  case $file in
    *.cpp | *.h)
      sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$tmp/text" |
        awk -v f="$file" '{ print "I\t" f "\t" $0 }'
      ;;
  esac
done <"$tmp/files" >"$tmp/records"

awk -F'\t' -v out="$tmp" '
  function folder(path) { return path ~ /\// ? substr(path, 1, match(path, /\/[^\/]*$/) - 1) : "." }
  function top(path) { return path ~ /\// ? substr(path, 1, index(path, "/") - 1) : "." }
  $1 == "F" {
    files[folder($2)]++; lines[folder($2)] += $3; toplines[top($2)] += $3
    if ($2 ~ /\.idl$/) { n = $2; sub(/^.*\//, "", n); sub(/\.idl$/, ".h", n); made[n] = folder($2) }
  }
  $1 == "I" { from[++n_inc] = folder($2); inc[n_inc] = $3 }
  END {
    for (d in lines) printf "| `%s/` | %d | %d |\n", d, files[d], lines[d] > (out "/folders")
    for (d in toplines) printf "| `%s/` | %d |\n", d, toplines[d] > (out "/tops")
    for (i = 1; i <= n_inc; i++) {
      to = inc[i] ~ /\// ? folder(inc[i]) : (inc[i] in made ? made[inc[i]] : from[i])
      if (to != from[i]) edges[from[i] "\t" to]++
    }
    for (e in edges) print e "\t" edges[e] > (out "/edges")
  }' "$tmp/records"

echo "| folder | files | lines |"
echo "|---|---:|---:|"
LC_ALL=C sort "$tmp/folders"
echo
echo "| top folder | lines |"
echo "|---|---:|"
LC_ALL=C sort "$tmp/tops"
echo
echo "| folder | includes from (include lines) |"
echo "|---|---|"
LC_ALL=C sort "$tmp/edges" | awk -F'\t' '
  $1 != last { if (NR > 1) print row " |"; row = "| `" $1 "/` | "; sep = ""; last = $1 }
  { row = row sep "`" $2 "/` " $3; sep = ", " }
  END { if (NR) print row " |" }'
