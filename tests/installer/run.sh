#!/usr/bin/env bash
# Tests of the Windows setup program (scripts/package.sh builds it).
#
# 1. The package, read without running it: a 32-bit PE file named after the
#    version the build gives it, asking for administrator rights, whose
#    version block says that version, and whose NSIS archive carries the very
#    tandrel.dll of build/win32 (without debug information), the readme and
#    the licence; beside it the DLL's symbols file, with which an address in
#    the packaged DLL resolves to a source line.
# 2. The shipped 32-bit setup program under Wine, in a 64-bit prefix of its
#    own (as on 64-bit Windows: "Program Files (x86)", the 32-bit registry
#    view): install, registration, the plug-in created by a 32-bit client,
#    upgrade, a DLL in use, a newer version installed, folders that cannot be
#    written, another folder, uninstall, uninstall again; the setup program
#    gone through page by page in German and in English, the plug-in's
#    language it writes, and the uninstaller in German. This needs a machine
#    that runs 32-bit code; where it runs none, these are skipped with one
#    line that says so.
# 3. The same cases for the same setup script built for 64-bit around the
#    64-bit DLL (64-bit folder and registry view), which runs wherever Wine's
#    64-bit side does: the installer's logic is exercised even where 2. is
#    skipped. This 64-bit setup program is not shipped.
#
#   tests/installer/run.sh [--only 32|64] [--verbose]
# Prints failures, skips and a count per part (--verbose: every check too);
# every check's line is in build/installer-tests/results.txt. Exits non-zero
# if anything failed.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
# Where 32-bit code runs only under qemu-user, the whole run goes into
# scripts/emulate32.sh's namespace: the 32-bit setup program and its client
# are started here directly, not through scripts/wine.sh.
if [[ " $* " != *" --only 64 "* ]] && needs_emulation32; then
  exec "$here/scripts/emulate32.sh" "$0" "$@"
fi
only= verbose=0
while [ $# -gt 0 ]; do
  case $1 in
    --only) only=$2; shift 2 ;;
    --verbose) verbose=1; shift ;;
    *) echo "usage: $0 [--only 32|64] [--verbose]"; exit 2 ;;
  esac
done
work=$here/build/installer-tests
mkdir -p "$work"
results=$work/results.txt
: >"$results"
passed=0 failed=0 skipped=0

exec 3>&1  # the terminal, also from within a check's redirection
say() { echo "$1" >>"$results"; echo "$1" >&3; }
check() {  # description command...
  local what=$1; shift
  if "$@" >>"$results" 2>&1; then
    echo "ok   - $what" >>"$results"
    [ $verbose -eq 0 ] || echo "ok   - $what" >&3
    passed=$((passed + 1))
  else
    say "FAIL - $what"
    failed=$((failed + 1))
  fi
}
part_done() {  # name: the count of the part just run
  say "$1: $((passed - part_passed)) passed, $((failed - part_failed)) failed"
  part_passed=$passed part_failed=$failed
}
part_passed=0 part_failed=0

# The version as the plug-in shows it ("2.09") and the setup programs, as
# the build wrote them down (installer/CMakeLists.txt).
version=$(cat "$(build_dir "${only:-32}")/installer/version.txt")
setup32=$(cat "$(build_dir 32)/installer/setup-file.txt" 2>/dev/null)
setup64=$(cat "$(build_dir 64)/installer/setup-file.txt" 2>/dev/null)

#--------------------------------------------------------------------------
# 1. The package
if [ "$only" != 64 ]; then
  say "== installer: the package $(basename "$setup32")"
  contents=$work/contents
  rm -rf "$contents"
  mkdir -p "$contents"
  check "setup program named for version $version exists" test -f "$setup32"
  check "it is a 32-bit PE program" \
    bash -c 'i686-w64-mingw32-objdump -f "$1" 2>/dev/null | grep -q "file format pei-i386"' _ "$setup32"
  check "it asks for administrator rights (its manifest)" grep -aq 'level="requireAdministrator"' "$setup32"
  i686-w64-mingw32-windres -i "$setup32" -O rc >"$work/setup.rc" 2>/dev/null
  check "its version block says product version $version" \
    grep -q "VALUE \"ProductVersion\", \"$version\"" "$work/setup.rc"
  7z l "$setup32" >"$work/listing.txt" 2>&1
  for file in tandrel.dll readme.txt LICENSE.txt uninstall.exe; do
    check "it carries $file" grep -q "/$file\$" "$work/listing.txt"
  done
  7z e -y -o"$contents" "$setup32" >"$work/extract.log" 2>&1
  check "its tandrel.dll is build/win32's, byte for byte" \
    cmp -s "$contents/tandrel.dll" "$here/build/win32/plugin/tandrel.dll"
  symbols=$(dirname "$setup32")/tandrel.dll.debug
  check "its tandrel.dll has no debug information" \
    bash -c '! i686-w64-mingw32-objdump -h "$1" | grep -q " \.debug_"' _ "$contents/tandrel.dll"
  say "       tandrel.dll: $(stat -c %s "$contents/tandrel.dll") bytes, its symbols: $(stat -c %s "$symbols" 2>/dev/null) bytes"
  check "its symbols, tandrel.dll.debug, are beside it and build/win32's" \
    cmp -s "$symbols" "$here/build/win32/plugin/tandrel.dll.debug"
  check "an address in the packaged DLL resolves to a source line with them" \
    bash -c '"$1" "$2" "$3" --export DllGetClassObject | grep -qE "^DllGetClassObject(@[0-9]+)? at .*plugin/DllMain\.cpp:[0-9]+$"' \
    _ "$here/scripts/crash-line.sh" "$contents/tandrel.dll" "$symbols"
  check "its LICENSE.txt is LICENSE, with CR LF" \
    bash -c 'cmp -s <(tr -d "\r" <"$1") "$2" && [ "$(grep -c $'"'"'\r$'"'"' "$1")" = "$(wc -l <"$2")" ]' \
    _ "$contents/LICENSE.txt" "$here/LICENSE"
  check "its readme.txt names version $version, with CR LF" \
    bash -c 'grep -q "^tandrel $2"$'"'"'\r$'"'"' "$1"' _ "$contents/readme.txt" "$version"
  part_done package
fi

#--------------------------------------------------------------------------
# 2. and 3. Under Wine

# Everything Wine prints goes to files: Wine's services outlive the programs
# that start them and would hold a pipe open.
w() {  # program args...: runs it in the test prefix; output in $out and $err
  "$wine" "$@" </dev/null >"$out" 2>"$err"
}
regq() {  # key [reg query options...]: the key's values, in $out
  w reg query "$@" "/reg:$view"
}
reg_has() {  # key: the key exists in the view under test
  regq "$1"
}
reg_absent_in() {  # view key: the key does not exist in that view
  "$wine" reg query "$2" "/reg:$1" </dev/null >"$out" 2>"$err" && return 1 || return 0
}
reg_value() {  # key value [view]: prints the value's data
  "$wine" reg query "$1" /v "$2" "/reg:${3:-$view}" </dev/null >"$out" 2>"$err" || return 1
  tr -d '\r' <"$out" | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
reg_default() {  # key [view]: the key's default value
  "$wine" reg query "$1" /ve "/reg:${2:-$view}" </dev/null >"$out" 2>"$err" || return 1
  tr -d '\r' <"$out" | sed -n 's/^ *(Default) *REG_SZ *//p'
}
equals() { [ "$1" = "$2" ] || { say "       got '$1', expected '$2'"; return 1; }; }
log_has() {  # log text: the log (C:\logs\...) has a line with that text
  local file
  file=$(unix_path "$1")
  [ -f "$file" ] && tr -d '\r' <"$file" | grep -qF -- "$2"
}
log_lacks() { ! log_has "$@"; }
unix_path() {  # C:\x\y -> the file in the prefix
  local p=${1#C:\\}
  echo "$prefix/drive_c/${p//\\//}"
}
files_in() {  # folder (Windows): the names in it, sorted, one line
  local d
  d=$(unix_path "$1")
  [ -d "$d" ] && (cd "$d" && ls -A | sort | tr '\n' ' ')
}
# Waits for the uninstaller's last log line: "uninstall.exe /S" copies itself
# to the temporary folder, starts the copy and returns at once.
wait_for_uninstaller() {  # log
  local i
  for i in $(seq 1200); do
    log_has "$1" "uninstall: removed tandrel" || log_has "$1" "uninstall: cancelled" ||
      log_has "$1" "uninstall: nothing to remove" && {
      sleep 0.5
      return 0
    }
    sleep 0.1
  done
  say "       the uninstaller did not finish within 2 minutes"
  return 1
}

clsid='{084a6576-d56f-4a4a-9177-6a3946d06347}'
libid='{07eb6718-8f4b-4d9b-aece-3eb9b406f932}'
iid='{72de53eb-93ae-48c1-8e0b-9011c33cdf47}'
entry='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\tandrel'
uninstall_root='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

# The installed tandrel is complete and registered from $1: files, class,
# ProgID, type library and uninstall entry in the view under test, not in the
# other one.
installed_in() {  # folder
  local folder=$1
  check "files in $folder are the DLL, readme, licence and uninstaller, nothing else" \
    equals "$(files_in "$folder")" "LICENSE.txt readme.txt tandrel.dll uninstall.exe "
  check "installed tandrel.dll is the built one" cmp -s "$(unix_path "$folder\\tandrel.dll")" "$dll"
  check "class $clsid is served by $folder\\tandrel.dll" \
    equals "$(reg_default "HKCR\\CLSID\\$clsid\\InprocServer32")" "$folder\\tandrel.dll"
  check "class is apartment-threaded" \
    equals "$(reg_value "HKCR\\CLSID\\$clsid\\InprocServer32" ThreadingModel)" Apartment
  check "ProgID tandrel.clsDMXCPlugIn names the class" \
    equals "$(reg_default 'HKCR\tandrel.clsDMXCPlugIn\Clsid' | tr A-F a-f)" "$clsid"
  check "type library tandrel 1.0 is $folder\\tandrel.dll" \
    equals "$(reg_default "HKCR\\TypeLib\\$libid\\1.0\\0\\$typelib_platform")" "$folder\\tandrel.dll"
  check "uninstall entry: display name" equals "$(reg_value "$entry" DisplayName)" "tandrel $version"
  check "uninstall entry: version" equals "$(reg_value "$entry" DisplayVersion)" "$version"
  check "uninstall entry: publisher" equals "$(reg_value "$entry" Publisher)" "tandrel developers"
  check "uninstall entry: install location" equals "$(reg_value "$entry" InstallLocation)" "$folder"
  check "uninstall entry: estimated size is the files' size in KB" \
    bash -c '[ $(( $1 - $2 / 1024 )) -ge -1 ] && [ $(( $1 - $2 / 1024 )) -le 1 ]' _ \
    "$(reg_value "$entry" EstimatedSize)" \
    "$(find "$(unix_path "$folder")" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')"
  check "uninstall entry: uninstall command" \
    equals "$(reg_value "$entry" UninstallString)" "\"$folder\\uninstall.exe\""
  check "uninstall entry: quiet uninstall command" \
    equals "$(reg_value "$entry" QuietUninstallString)" "\"$folder\\uninstall.exe\" /S"
  check "exactly one uninstall entry of tandrel" \
    bash -c '"$1" reg query "$2" /s "/reg:$3" </dev/null >"$4" 2>&1; [ "$(tr -d "\r" <"$4" | grep -c "^ *DisplayName *REG_SZ *tandrel")" = 1 ]' \
    _ "$wine" "$uninstall_root" "$view" "$out"
  check "neither class nor uninstall entry in the $other_view-bit view" \
    bash -c '! "$1" reg query "$2" "/reg:$4" </dev/null >/dev/null 2>&1 &&
             ! "$1" reg query "$3" "/reg:$4" </dev/null >/dev/null 2>&1' \
    _ "$wine" "HKCR\\CLSID\\$clsid" "$entry" "$other_view"
}

# Nothing of tandrel is left: no key of the class, ProgID, type library,
# interface or uninstall entry in either view, no folder.
nothing_left() {  # folder
  local v key
  for v in 32 64; do
    for key in "HKCR\\CLSID\\$clsid" 'HKCR\tandrel.clsDMXCPlugIn' "HKCR\\TypeLib\\$libid" \
        "HKCR\\Interface\\$iid" "$entry"; do
      check "no $key ($v-bit view)" reg_absent_in "$v" "$key"
    done
  done
  check "no folder $1" bash -c '[ ! -e "$1" ]' _ "$(unix_path "$1")"
}

run_variant() {  # 32|64
  bits=$1
  local name=installer-$bits
  if [ "$bits" = 32 ]; then
    setup=$setup32 dll=$here/build/win32/plugin/tandrel.dll
    client=$here/build/win32/tests/installer/installer_client.exe
    host_dll=$here/build/win32/host/dmxchost.dll
    wine=/usr/bin/wine view=32 other_view=64 typelib_platform=win32
    program_files='C:\Program Files (x86)' regsvr32='C:\windows\syswow64\regsvr32.exe'
    say "== installer: the shipped 32-bit setup program under Wine"
  else
    setup=$setup64 dll=$here/build/win64/plugin/tandrel.dll
    client=$here/build/win64/tests/installer/installer_client.exe
    host_dll=$here/build/win64/host/dmxchost.dll
    wine=/usr/lib/wine/wine64 view=64 other_view=32 typelib_platform=win64
    program_files='C:\Program Files' regsvr32='C:\windows\system32\regsvr32.exe'
    say "== installer: the same setup script built for 64-bit, under Wine (exercises its logic; not shipped)"
  fi
  local dir=$work/$bits
  prefix=$dir/prefix out=$dir/out.txt err=$dir/err.txt
  rm -rf "$dir"
  mkdir -p "$prefix" "$dir/shared"
  export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  # A fresh prefix, headless, its services started off any pipe; one
  # wineserver for all the steps.
  /usr/lib/wine/wine64 wineboot -i >"$dir/wine-setup.log" 2>&1
  /usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >>"$dir/wine-setup.log" 2>&1
  /usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
    >>"$dir/wine-setup.log" 2>&1
  /usr/lib/wine/wineserver -w
  /usr/lib/wine/wineserver -p
  /usr/lib/wine/wine64 cmd /c exit >"$dir/wine-services.log" 2>&1
  local tool='C:\tools'
  mkdir -p "$(unix_path "$tool")" "$(unix_path 'C:\logs')"
  cp "$client" "$(unix_path "$tool\\installer_client.exe")"
  cp "$setup" "$(unix_path "$tool\\setup.exe")"
  local run="$tool\\installer_client.exe"
  local folder="$program_files\\tandrel"

  if ! w "$run" probe; then
    say "FAIL - a $bits-bit program starts under Wine (see $err)"
    failed=$((failed + 1))
    /usr/lib/wine/wineserver -k
    part_done "installer ($bits-bit)"
    return
  fi

  # Silent install, the host not installed: goes on, says so in its log.
  local log='C:\logs\install-without-host.log'
  w "$tool\\setup.exe" /S "/LOG=$log"
  check "silent install without the host ends with 0" equals "$?" 0
  check "its log says the host does not seem to be installed" \
    log_has "$log" "does not seem to be installed: its type library DMXCTypeLib 2.2 is not registered"
  check "its log says it went on" log_has "$log" "installed tandrel $version in $folder"
  installed_in "$folder"

  # The host's type library registered (as the host's installation does),
  # a client creates the plug-in as the host would.
  w "$regsvr32" /s "Z:$(echo "$host_dll" | tr / '\\')"
  check "the stand-in host's DLL registers" equals "$?" 0
  w "$run" create tandrel.clsDMXCPlugIn
  check "a $bits-bit client creates tandrel.clsDMXCPlugIn by its ProgID" equals "$?" 0
  check "its PluginName is Tandrel" grep -q "^PluginName=Tandrel" "$out"
  check "its code comes from $folder\\tandrel.dll" grep -qF "Module=$folder\\tandrel.dll" "$out"

  # Installing again over the same version: one entry, the files replaced.
  log='C:\logs\reinstall.log'
  w "$tool\\setup.exe" /S "/LOG=$log"
  check "silent install over the same version ends with 0" equals "$?" 0
  check "with the host registered, no warning about it" log_lacks "$log" "does not seem to be installed"
  installed_in "$folder"

  # tandrel.dll in use (a running host holds it): the setup program and the
  # uninstaller both leave the installation as it was, saying why.
  local ready="C:\\logs\\ready" stop="C:\\logs\\stop"
  "$wine" "$run" hold "$folder\\tandrel.dll" "$ready" "$stop" </dev/null >"$dir/hold.log" 2>&1 &
  local holder=$!
  local i
  for i in $(seq 300); do [ -f "$(unix_path "$ready")" ] && break; sleep 0.1; done
  check "a process holds tandrel.dll loaded" test -f "$(unix_path "$ready")"
  log='C:\logs\install-in-use.log'
  w "$tool\\setup.exe" /S "/LOG=$log"
  check "silent install while tandrel.dll is in use fails (exit code 2)" equals "$?" 2
  check "its log says tandrel.dll is in use" log_has "$log" "tandrel.dll is in use"
  check "its log says the installation was left as it was" log_has "$log" "left as it was"
  installed_in "$folder"
  log='C:\logs\uninstall-in-use.log'
  w "$folder\\uninstall.exe" /S "/LOG=$log"
  wait_for_uninstaller "$log"
  check "silent uninstall while tandrel.dll is in use says so" log_has "$log" "tandrel.dll is in use"
  check "and leaves tandrel installed" log_has "$log" "cancelled: tandrel was left installed"
  installed_in "$folder"
  touch "$(unix_path "$stop")"
  wait "$holder"
  w "$run" create tandrel.clsDMXCPlugIn
  check "the installation still works once the DLL is free" grep -q "^PluginName=Tandrel" "$out"

  # A newer version installed: the silent setup program does not replace it.
  w reg add "$entry" /v DisplayVersion /d 9.99 /f "/reg:$view"
  log='C:\logs\install-over-newer.log'
  w "$tool\\setup.exe" /S "/LOG=$log"
  check "silent install over a newer version fails (exit code 2)" equals "$?" 2
  check "its log says the newer version stays" log_has "$log" "the newer tandrel 9.99 stays installed"
  check "the newer version's entry is untouched" equals "$(reg_value "$entry" DisplayVersion)" 9.99
  w reg add "$entry" /v DisplayVersion /d "$version" /f "/reg:$view"

  # Target folders that cannot be used or written: nothing changes, and a
  # folder that was there stays as it was.
  : >"$(unix_path 'C:\blocker')"
  mkdir -p "$(unix_path 'C:\taken')"
  : >"$(unix_path 'C:\taken\tandrel-setup.tmp')"
  local target reason expected
  while IFS='|' read -r target reason expected; do
    log="C:\\logs\\unusable-$(echo "$target" | tr -c 'A-Za-z0-9' _).log"
    w "$run" run "$tool\\setup.exe /S /LOG=$log /D=$target"
    check "install into $target ($reason) fails (exit code 2)" equals "$?" 2
    check "its log says: $expected" log_has "$log" "$expected"
    installed_in "$folder"
  done <<'EOF'
C:\blocker|a file of that name|the folder C:\blocker cannot be used
C:\blocker\tandrel|below a file|the folder C:\blocker\tandrel cannot be used
Q:\tandrel|a drive that does not exist|the folder Q:\tandrel cannot be used
C:\taken|a file in the way of its staging folder|Cannot write to the folder C:\taken; nothing was installed
EOF
  check "C:\\taken is left as it was" equals "$(files_in 'C:\taken')" "tandrel-setup.tmp "

  # Another folder, with spaces, chosen with /D=: the installation moves there.
  local moved='C:\Lighting Plug-ins\tandrel'
  log='C:\logs\install-elsewhere.log'
  w "$run" run "$tool\\setup.exe /S /LOG=$log /D=$moved"
  check "silent install into $moved ends with 0" equals "$?" 0
  installed_in "$moved"
  check "the earlier folder is gone" bash -c '[ ! -e "$1" ]' _ "$(unix_path "$folder")"
  w "$run" create tandrel.clsDMXCPlugIn
  check "the plug-in now comes from $moved" grep -qF "Module=$moved\\tandrel.dll" "$out"

  # Silent uninstall as Windows runs it, from the entry's quiet command.
  cp "$(unix_path "$moved\\uninstall.exe")" "$(unix_path "$tool\\uninstall-copy.exe")"
  local quiet
  quiet=$(reg_value "$entry" QuietUninstallString)
  log='C:\logs\uninstall.log'
  w "$run" run "$quiet /LOG=$log"
  check "the quiet uninstall command ends with 0" equals "$?" 0
  wait_for_uninstaller "$log"
  check "its log says tandrel was removed" log_has "$log" "removed tandrel from $moved"
  nothing_left "$moved"

  # Uninstalling again (a copy of the uninstaller, run in place): says there
  # is nothing to remove, fails, and still leaves nothing.
  log='C:\logs\uninstall-again.log'
  w "$run" run "$tool\\uninstall-copy.exe /S /LOG=$log _?=$moved"
  check "uninstall run again fails (exit code 2)" equals "$?" 2
  check "its log says there is nothing to remove" log_has "$log" "nothing to remove: tandrel is not installed in $moved"
  nothing_left "$moved"

  # The setup program in German and in English, gone through page by page
  # as a person does, with the host's type library gone again: each speaks
  # the language Windows speaks (Wine's follows the locale), asks about the
  # host in it, offers the plug-in's language on a page of its own and
  # writes the choice for the user.
  w "$regsvr32" /u /s "Z:$(echo "$host_dll" | tr / '\\')"
  local settings='HKCU\Software\tandrel' locale choice value texts language text option
  while IFS='|' read -r language locale choice value; do
    log="C:\\logs\\walk-$language.log"
    texts=$dir/walk-$language.txt
    LC_ALL=$locale "$wine" "$run" walk "$tool\\setup.exe /LOG=$log" "$choice" "Z:$texts" \
      </dev/null >"$out" 2>"$err"
    check "the setup program in $language, gone through, ends with 0" equals "$?" 0
    installed_in "$folder"
    check "it wrote the plug-in's language chosen on its page, $value" \
      equals "$(reg_value "$settings" Language)" "$value"
    check "its log says so" log_has "$log" "the plug-in's language: $value"
    while IFS= read -r text; do
      check "it showed \"$text\"" grep -qxF -- "$text" "$texts"
    done <"$here/tests/installer/walk-$language.txt"
  done <<'CASES'
German|de_DE.UTF-8|Englisch (English)|en
English|C.UTF-8|German (Deutsch)|de
CASES

  # Silently, /LANGUAGE= sets the plug-in's language (windows: removes the
  # setting), no /LANGUAGE= leaves it, and an unknown one installs nothing.
  while IFS='|' read -r option value; do
    log="C:\\logs\\language-${option:-none}.log"
    w "$tool\\setup.exe" /S "/LOG=$log" ${option:+"/LANGUAGE=$option"}
    check "silent install with /LANGUAGE=${option:-(none)} ends with 0" equals "$?" 0
    if [ -n "$value" ]; then
      check "the plug-in's language is $value" equals "$(reg_value "$settings" Language)" "$value"
    else
      check "the plug-in's language is as Windows: no setting" reg_absent_in "$view" "$settings"
    fi
  done <<'CASES'
en|en
|en
windows|
de|de
CASES
  log='C:\logs\language-unknown.log'
  w "$tool\\setup.exe" /S "/LOG=$log" /LANGUAGE=fr
  check "silent install with /LANGUAGE=fr fails (exit code 2)" equals "$?" 2
  check "its log says fr is no language of tandrel" log_has "$log" "/LANGUAGE=fr is no language of tandrel"
  check "and the plug-in's language stays de" equals "$(reg_value "$settings" Language)" de

  # The uninstaller in German where nothing is installed says so in German;
  # the silent uninstall removes the user's language setting with the rest.
  LC_ALL=de_DE.UTF-8 "$wine" "$run" walk "$tool\\uninstall-copy.exe _?=C:\\nowhere" "-" \
    "Z:$dir/walk-uninstall.txt" </dev/null >"$out" 2>"$err"
  check "the German uninstaller where nothing is installed fails (exit code 2)" equals "$?" 2
  check "and says so in German" grep -qxF \
    'box: tandrel ist nicht in C:\nowhere installiert: Es gibt nichts zu entfernen.' \
    "$dir/walk-uninstall.txt"
  log='C:\logs\uninstall-language.log'
  w "$folder\\uninstall.exe" /S "/LOG=$log"
  wait_for_uninstaller "$log"
  check "the uninstall removes the plug-in's language setting" reg_absent_in "$view" "$settings"
  nothing_left "$folder"

  /usr/lib/wine/wineserver -k
  wait 2>/dev/null
  part_done "installer ($bits-bit)"
}

if [ "$only" != 64 ]; then
  probe_bitness quiet
  case $?,$runs32 in
    0,yes) [ "$how32" = natively ] ||
         say "== installer: the 32-bit run-time cases run EMULATED (${probe_line#32-bit: })"
       if cmake --build "$here/build/win32" --target installer_client dmxchost \
           >"$work/build-x86.log" 2>&1; then
         run_variant 32
       else
         say "FAIL - the 32-bit test client did not build (log: build/installer-tests/build-x86.log)"
         failed=$((failed + 1))
       fi ;;
    0,no) say "== installer: the shipped 32-bit setup program under Wine"
       say "SKIP - all of its run-time cases: ${probe_line#32-bit: }"
       skipped=1 ;;
    *) say "FAIL - the 32-bit setup program cannot be run: ${probe_line#32-bit: }"
       failed=$((failed + 1)) ;;
  esac
fi
if [ "$only" != 32 ]; then
  # The 64-bit setup program is not part of the normal build.
  if cmake --build "$here/build/win64" --target tandrel_setup installer_client dmxchost \
      >"$work/build-x64.log" 2>&1; then
    run_variant 64
  else
    say "FAIL - the 64-bit setup program did not build (log: build/installer-tests/build-x64.log)"
    failed=$((failed + 1))
  fi
fi

say "installer: $passed passed, $failed failed$([ $skipped -eq 0 ] ||
  echo ", the 32-bit run-time cases SKIPPED") (every check: build/installer-tests/results.txt)"
[ $failed -eq 0 ]
