#!/usr/bin/env bash
# The Windows packages: the program imports no DLL beyond Windows' own; the zip holds it,
# stripped, beside the README and the licence; the installer installs silently into Program
# Files, the installed program calculates, and the uninstaller leaves nothing behind.
# usage: package_test.sh WINDOWS_BUILD_DIR WINE WINEPREFIX
set -euo pipefail
build=$1 wine=$2 prefix=$3
fail() {
    echo "$*" >&2
    exit 1
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
objdump=x86_64-w64-mingw32-objdump

dlls=$("$objdump" -p "$build/intcalc.exe" | sed -n 's/^\tDLL Name: //p' | sort | xargs)
echo "intcalc.exe imports: $dlls"
for dll in $dlls; do
    case ${dll,,} in
    kernel32.dll | msvcrt.dll) ;;
    *) fail "intcalc.exe imports $dll, which Windows does not have" ;;
    esac
done

zip=$build/intcalc-$version-win64.zip
contents=$(cmake -E tar tf "$zip" | sort | xargs)
[[ $contents == "LICENSE.txt README.txt intcalc.exe" ]] || fail "the zip holds: $contents"
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
(cd "$unpacked" && cmake -E tar xf "$zip")
"$objdump" --syms "$unpacked/intcalc.exe" | grep -q '^no symbols' || fail "the zip's intcalc.exe is not stripped"
cmp -s "$unpacked/LICENSE.txt" "$(dirname "$0")/../../LICENSE" || fail "the zip's licence is not LICENSE"

installed="$prefix/drive_c/Program Files/intcalc"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\intcalc'
[[ ! -e $installed ]] || fail "intcalc is installed before the test"
"$wine" "$build/intcalc-$version-win64.exe" /S
[[ -f $installed/bin/intcalc.exe && -f $installed/LICENSE.txt ]] || fail "not installed in $installed"
"$wine" reg query "$uninstall_key" >/dev/null || fail "no uninstall entry in the registry"
result=$(printf '7 -2\r\n4\r\n' | "$wine" 'C:\Program Files\intcalc\bin\intcalc.exe' |
    iconv -f CP949 -t UTF-8 | tail -n 1)
[[ $result == " 그리고 나머지 값은 1 입니다." ]] || fail "the installed program wrote: $result"

"$wine" 'C:\Program Files\intcalc\Uninstall.exe' /S
# The uninstaller copies itself away and goes on after this returns: wait for it.
for ((i = 0; i < 120; i++)); do
    [[ -e $installed ]] || break
    sleep 0.5
done
[[ ! -e $installed ]] || fail "left behind: $(find "$installed")"
! "$wine" reg query "$uninstall_key" >/dev/null 2>&1 || fail "the uninstall entry is left"
! "$wine" reg query 'HKLM\Software\the intcalc developers' >/dev/null 2>&1 ||
    fail "the vendor's registry key is left"
echo "zip and installer checked: installed, ran, uninstalled without a trace"
