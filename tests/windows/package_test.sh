#!/usr/bin/env bash
# The Windows packages, under Wine: what the program imports, its icon and version information,
# the zip's contents, and the installer: a silent install puts intcalc on PATH and in the Start
# menu, a PATH too long for it comes through whole, installing again (also over a folder deleted
# by hand) leaves one working install, and the uninstaller leaves nothing behind.
# usage: package_test.sh WINDOWS_BUILD_DIR WINE WINEPREFIX
set -euo pipefail
build=$1 wine=$2 prefix=$3
fail() {
    echo "$*" >&2
    exit 1
}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
objdump=x86_64-w64-mingw32-objdump
icon=$build/packaging/windows/intcalc.ico

dlls=$("$objdump" -p "$build/intcalc.exe" | sed -n 's/^\tDLL Name: //p' | sort | xargs)
echo "intcalc.exe imports: $dlls"
for dll in $dlls; do
    case ${dll,,} in
    kernel32.dll | msvcrt.dll) ;;
    *) fail "intcalc.exe imports $dll, which Windows does not have" ;;
    esac
done

# The version information and the icon, as Explorer reads them (icoutils' wrestool).
check_identity() { # EXE DESCRIPTION
    local strings
    strings=$(wrestool -x --raw -t16 "$1" | strings -el | xargs)
    for expected in "ProductName intcalc" "CompanyName the intcalc developers" \
        "FileVersion $version" "ProductVersion $version" "MIT licence"; do
        [[ $strings == *"$expected"* ]] || fail "$2's version information lacks '$expected': $strings"
    done
    [[ $strings == *FileDescription* ]] || fail "$2 has no FileDescription"
    # wrestool writes a few bytes of padding after the icon.
    wrestool -x -t14 "$1" >"$scratch/icon.ico"
    cmp -s -n "$(stat -c %s "$icon")" "$scratch/icon.ico" "$icon" || fail "$2 does not carry intcalc.ico"
}
check_identity "$build/intcalc.exe" intcalc.exe
check_identity "$build/intcalc-$version-win64.exe" "the installer"

check_readme() { # README.txt
    [[ $(head -c 3 "$1" | od -An -tx1 | xargs) == "ef bb bf" ]] || fail "$1 does not start with a BOM"
    ! grep -q $'[^\r]$' <(tail -c +4 "$1") || fail "$1 has a line without CRLF"
    [[ $(tail -c 2 "$1" | od -An -tx1 | xargs) == "0d 0a" ]] || fail "$1 does not end with CRLF"
}

zip=$build/intcalc-$version-win64.zip
contents=$(cmake -E tar tf "$zip" | sort | xargs)
[[ $contents == "LICENSE.txt README.txt intcalc.exe" ]] || fail "the zip holds: $contents"
(cd "$scratch" && cmake -E tar xf "$zip")
"$objdump" --syms "$scratch/intcalc.exe" | grep -q '^no symbols' || fail "the zip's intcalc.exe is not stripped"
cmp -s "$scratch/LICENSE.txt" "$(dirname "$0")/../../LICENSE" || fail "the zip's licence is not LICENSE"
check_readme "$scratch/README.txt"

installed="$prefix/drive_c/Program Files/intcalc"
start_menu="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/intcalc"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\intcalc'
environment='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'
bin='C:\Program Files\intcalc\bin'

read_path() { "$wine" reg query "$environment" /v Path | tr -d '\r' | sed -n 's/^ *Path *REG_[A-Z_]* *//p'; }
set_path() { "$wine" reg add "$environment" /v Path /t REG_EXPAND_SZ /d "$1" /f >/dev/null; }
install() { "$wine" "$build/intcalc-$version-win64.exe" /S; }
uninstall() {
    "$wine" 'C:\Program Files\intcalc\Uninstall.exe' /S
    # The uninstaller copies itself away and goes on after this returns: wait for it.
    for ((i = 0; i < 120; i++)); do
        [[ -e $installed ]] || break
        sleep 0.5
    done
}
# How many entries of PATH name the program's folder.
path_entries() { read_path | tr ';' '\n' | grep -ciFx "$bin" || true; }
# A calculation run as a user in cmd would start it: by name, found on PATH.
calculates_by_name() {
    local result
    result=$(printf '7 -2\r\n4\r\n' | "$wine" cmd /c intcalc | iconv -f CP949 -t UTF-8 | tail -n 1)
    [[ $result == " 그리고 나머지 값은 1 입니다." ]] || fail "cmd /c intcalc wrote: $result"
}
check_installed() {
    [[ -f $installed/bin/intcalc.exe && -f $installed/LICENSE.txt ]] || fail "not installed in $installed"
    check_readme "$installed/README.txt"
    [[ $(path_entries) == 1 ]] || fail "PATH names $bin $(path_entries) times: $(read_path)"
    calculates_by_name
    [[ $("$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' | grep -ci intcalc) == 1 ]] ||
        fail "not exactly one uninstall entry"
    local entry
    entry=$("$wine" reg query "$uninstall_key" | tr -d '\r')
    for value in DisplayName DisplayVersion Publisher DisplayIcon InstallLocation EstimatedSize \
        UninstallString QuietUninstallString; do
        grep -q "^ *$value " <<<"$entry" || fail "the uninstall entry has no $value"
    done
    grep -q 'DisplayIcon *REG_SZ *C:\\Program Files\\intcalc\\bin\\intcalc.exe,0$' <<<"$entry" ||
        fail "DisplayIcon does not name the installed program: $entry"
    # Each Start menu entry names a file that is there.
    grep -aq 'intcalc\\bin\\intcalc.exe' "$start_menu/intcalc.lnk" || fail "no Start menu entry for intcalc"
    grep -aq 'intcalc\\README.txt' "$start_menu/intcalc 읽어보기.lnk" || fail "no Start menu entry for the README"
}
check_gone() {
    [[ ! -e $installed ]] || fail "left behind: $(find "$installed")"
    [[ ! -e $start_menu ]] || fail "left in the Start menu: $(find "$start_menu")"
    ! "$wine" reg query "$uninstall_key" >/dev/null 2>&1 || fail "the uninstall entry is left"
    [[ $(read_path) == "$1" ]] || fail "PATH is not as it was: $(read_path)"
}

[[ ! -e $installed ]] || fail "intcalc is installed before the test"
original_path=$(read_path)

install
check_installed
echo "installed: PATH is $(read_path)"
install
check_installed
rm -rf "$installed"
install
check_installed
uninstall
check_gone "$original_path"
echo "installed, installed again, and again over a deleted folder; uninstalled without a trace"

# A PATH longer than an NSIS string is left exactly as it was, by the installer and the
# uninstaller; intcalc still installs, and runs from its folder.
long_path="$original_path"
while ((${#long_path} < 2000)); do long_path+=';C:\Tools\some-rather-long-folder-name\bin'; done
set_path "$long_path"
install
[[ $(read_path) == "$long_path" ]] || fail "the installer changed a PATH of ${#long_path} characters"
[[ -f $installed/bin/intcalc.exe ]] || fail "not installed beside a long PATH"
uninstall
check_gone "$long_path"
set_path "$original_path"
echo "a PATH of ${#long_path} characters came through an install and an uninstall whole"
