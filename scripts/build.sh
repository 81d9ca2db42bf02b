#!/usr/bin/env bash
# Configures and builds the four builds: build/native (portable core, unit
# tests, benches), build/sanitize (the core's unit tests and the route file
# fuzzer, with clang and sanitizers), build/win32 (the shipped 32-bit
# tandrel.dll) and build/win64 (the same sources for 64-bit Windows); both
# Windows builds carry the stand-in host, the Wine tests and the Wine benches.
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
configure sanitize clang-sanitize.cmake
configure win32 mingw-i686.cmake
configure win64 mingw-x86_64.cmake
# The sanitizer build builds only what it runs: the tests, tandrel-routes and
# the fuzzer.
declare -A targets=([sanitize]="tandrel_native_tests tandrel_route_file_fuzz tandrel_routes_tests tandrel-routes")
for b in native sanitize win32 win64; do
  echo "build: $b"
  cmake --build "$here/build/$b" -j"$jobs" ${targets[$b]:+--target ${targets[$b]}} >"$here/build/$b.build.log" 2>&1 ||
    { tail -n 60 "$here/build/$b.build.log"; echo "build: $b failed (full log: build/$b.build.log)"; exit 1; }
done
