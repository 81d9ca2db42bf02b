#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian 12 machine, once:
# compilers (native, mingw-w64, and clang with its sanitizers and libFuzzer
# for the sanitizer build), clang-format (the code's layout), Wine with its
# 32-bit part (which runs the 32-bit build where the kernel runs 32-bit code)
# and IDL files, GoogleTest and
# Google Benchmark, NSIS and 7-Zip for the Windows setup program, Graphviz (a
# test draws tandrel-routes' graph with dot), and the German glibc locale
# (Wine takes a program's UI language from LANG, and only from a locale that
# exists: the German session needs de_DE.UTF-8). Quick when everything is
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
  locales
)

german_locale=de_DE.UTF-8

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
has_german_locale() { locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; }
[ ${#missing[@]} -eq 0 ] && has_german_locale && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  $sudo dpkg --add-architecture i386
  $sudo apt-get update -q >/dev/null
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
fi
if ! has_german_locale; then
  echo "setup: generating the locale $german_locale"
  # Debian's locale-gen builds what /etc/locale.gen lists, uncommented.
  if grep -q "^# *$german_locale UTF-8" /etc/locale.gen; then
    $sudo sed -i "s/^# *\($german_locale UTF-8\)/\1/" /etc/locale.gen
  elif ! grep -q "^$german_locale UTF-8" /etc/locale.gen; then
    echo "$german_locale UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
  fi
  $sudo locale-gen >/dev/null
fi
