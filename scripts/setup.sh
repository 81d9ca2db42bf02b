#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian 12 machine, once:
# compilers (native, mingw-w64, and clang with its sanitizers and libFuzzer
# for the sanitizer build), clang-format (the code's layout), Wine with its
# 32-bit part (which runs the 32-bit build where the kernel runs 32-bit code)
# and IDL files, GoogleTest and
# Google Benchmark, NSIS and 7-Zip for the Windows setup program, Graphviz (a
# test draws tandrel-routes' graph with dot), the German glibc locale
# (Wine takes a program's UI language from LANG, and only from a locale that
# exists: the German session needs de_DE.UTF-8) and, where the kernel runs
# no 32-bit code, qemu-user for the 32-bit tests (below). Quick when
# everything is already there.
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

# Where the kernel runs no 32-bit code (Wine's 32-bit loader, an i386
# program, does not start), the 32-bit Wine tests run under qemu-user
# (scripts/emulate32.sh). Not Debian 12's own qemu-user (7.2): it takes
# MAP_FIXED_NOREPLACE for a mere hint, so Wine's reservation of the address
# space above 2 GB fails piece by piece at every process start, about 65,000
# mmap/munmap pairs and minutes before a 32-bit Windows program runs; 8.1
# and later honour the flag (cmd.exe /c exit then starts in under a second).
# So the qemu-user package of bookworm-backports (else trixie's), a static
# program with no dependencies, is downloaded with apt from Debian's archive
# and unpacked into build/qemu: no source is added to the machine's apt,
# nothing is installed, no binfmt entry is made.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
if ! /usr/lib/wine/wine --version >/dev/null 2>&1 && [ ! -x "$qemu_i386" ]; then
  fetch_qemu() {  # suite
    local apt=$here/build/qemu/apt
    rm -rf "$apt" && mkdir -p "$apt/lists/partial" "$apt/archives/partial"
    echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] ${TANDREL_DEBIAN_MIRROR:-http://deb.debian.org/debian} $1 main" \
      >"$apt/sources.list"
    local opts=(-q -o "Dir::Etc::sourcelist=$apt/sources.list" -o Dir::Etc::sourceparts=-
                -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt" -o "Dir::Cache::archives=$apt/archives"
                -o APT::Sandbox::User="$(id -un)")
    apt-get "${opts[@]}" update >"$apt/log" 2>&1 &&
      (cd "$apt" && apt-get "${opts[@]}" download "qemu-user/$1" >>"$apt/log" 2>&1) &&
      dpkg-deb -x "$apt"/qemu-user_*.deb "$here/build/qemu/unpacked" && rm -f "$apt"/qemu-user_*.deb &&
      "$qemu_i386" --version | head -n 1
  }
  mkdir -p "$here/build/qemu"
  for suite in bookworm-backports trixie; do
    if version=$(fetch_qemu $suite); then
      echo "setup: unpacked $version ($suite) into build/qemu, for the 32-bit tests"
      break
    fi
  done
  [ -x "$qemu_i386" ] || echo "setup: qemu-user could not be fetched (build/qemu/apt/log); the 32-bit Wine tests will be skipped"
fi
