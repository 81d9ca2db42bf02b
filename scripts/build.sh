#!/usr/bin/env bash
# Configures and builds the three builds: build/native (portable core, unit
# tests, benches), build/win32 (the shipped 32-bit tandrel.dll) and build/win64
# (the same sources for 64-bit Windows, which the Wine tests run).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)

configure() {  # folder [toolchain]
  local dir=$here/build/$1
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$here" -B "$dir" ${2:+-DCMAKE_TOOLCHAIN_FILE=$here/cmake/$2} >"$dir.configure.log" 2>&1 ||
      { cat "$dir.configure.log"; return 1; }
  fi
}

mkdir -p "$here/build"
configure native
configure win32 mingw-i686.cmake
configure win64 mingw-x86_64.cmake
for b in native win32 win64; do
  echo "build: $b"
  cmake --build "$here/build/$b" -j"$jobs" >"$here/build/$b.build.log" 2>&1 ||
    { tail -n 60 "$here/build/$b.build.log"; echo "build: $b failed (full log: build/$b.build.log)"; exit 1; }
done
