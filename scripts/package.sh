#!/usr/bin/env bash
# Builds the Windows setup program, build/package/tandrel-<version>-setup.exe
# (NSIS, from installer/tandrel.nsi): the 32-bit tandrel.dll, its readme and
# the licence, with the version taken from CMakeLists.txt. Configures and
# builds what it needs in build/win32 (run scripts/setup.sh first on a fresh
# machine).
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
dir=$(build_dir 32)
mkdir -p "$here/build"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-i686.cmake" \
    >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
fi
log=$here/build/package.build.log
cmake --build "$dir" --target tandrel_setup -j"$(nproc)" >"$log" 2>&1 ||
  { tail -n 40 "$log"; echo "package: FAILED (log: build/package.build.log)"; exit 1; }
setup=$(cat "$dir/installer/setup-file.txt")
[ -f "$setup" ] || { echo "package: $setup was not written"; exit 1; }
echo "package: ${setup#"$here/"}"
