#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian 12 machine, once:
# compilers (native, mingw-w64, and clang with its sanitizers and libFuzzer
# for the sanitizer build), clang-format (the code's layout), Wine with its
# 32-bit part (which runs the 32-bit build where the kernel runs 32-bit code)
# and IDL files, GoogleTest and
# Google Benchmark, NSIS and 7-Zip for the Windows setup program, Graphviz (a
# test draws tandrel-routes' graph with dot). Quick when everything is
# already there.
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix mingw-w64-tools
  wine wine64 wine32:i386 libwine-dev
  nsis p7zip-full
  graphviz
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
$sudo dpkg --add-architecture i386
$sudo apt-get update -q >/dev/null
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
