#!/usr/bin/env bash
# The Windows packages, under Wine: what the program imports, its icon (every size Explorer asks
# for, the largest as PNG) and version information, the zip's folder and contents, and the
# installer, in a table of cases: a silent install puts intcalc on PATH and in the Start menu and
# the uninstaller takes away exactly that, and the folders the install made; installing again
# (over a folder deleted by hand, after an uninstall that kept a file of the user's, after an
# uninstall run in place) leaves one install; an upgrade says so (1.0.9 to 1.0.10 as well: versions
# compare by their numbers), and a downgrade is refused; a
# folder whose files would be overwritten, a folder with ";" and a second folder are refused; a
# running intcalc.exe stops an install and an uninstall before they change anything; an install
# for one user touches no machine key, and its uninstall gives the user's PATH back; PATH of any
# length, and entries that were there before, come back byte for byte.
# usage: package_test.sh WINDOWS_BUILD_DIR WINE WINEPREFIX VERSION (project()'s) MAKENSIS
set -euo pipefail
build=$1 wine=$2 prefix=$3 version=$4 makensis=$5
fail() {
    echo "$*" >&2
    exit 1
}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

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
check_identity() { # EXE NAME DESCRIPTION
    local strings
    strings=$(wrestool -x --raw -t16 "$1" | strings -el | xargs)
    for expected in "ProductName intcalc" "CompanyName the intcalc developers" \
        "FileVersion $version" "ProductVersion $version" "MIT licence"; do
        [[ $strings == *"$expected"* ]] || fail "$2's version information lacks '$expected': $strings"
    done
    wrestool -x --raw -t16 "$1" | iconv -f UTF-16LE -t UTF-8 -c | grep -qF "$3" ||
        fail "$2 does not describe itself as '$3'"
    # wrestool writes a few bytes of padding after the icon.
    wrestool -x -t14 "$1" >"$scratch/icon.ico"
    cmp -s -n "$(stat -c %s "$icon")" "$scratch/icon.ico" "$icon" || fail "$2 does not carry intcalc.ico"
}
sizes=$(icotool -l "$icon" | sed 's/.*--width=\([0-9]*\) --height=\([0-9]*\) --bit-depth=32 .*/\1x\2/' | xargs)
[[ $sizes == "16x16 24x24 32x32 48x48 256x256" ]] || fail "intcalc.ico holds: $sizes"
# The 256-pixel image, the last, is a PNG: where its directory entry says it starts.
start=$(od -An -tu4 -j $((6 + 16 * 4 + 12)) -N 4 "$icon" | xargs)
[[ $(od -An -c -j "$start" -N 4 "$icon" | xargs) == "211 P N G" ]] || fail "the 256-pixel image is not a PNG"
check_identity "$build/intcalc.exe" intcalc.exe "interactive calculator for two integers"
check_identity "$build/intcalc-$version-win64.exe" "the installer" "intcalc $version 설치 및 제거 프로그램"

check_crlf() { # FILE: CRLF line ends throughout
    ! grep -q $'[^\r]$' "$1" || fail "$1 has a line without CRLF"
    [[ $(tail -c 2 "$1" | od -An -tx1 | xargs) == "0d 0a" ]] || fail "$1 does not end with CRLF"
}
check_readme() { # README.txt, naming the version in both languages
    [[ $(head -c 3 "$1" | od -An -tx1 | xargs) == "ef bb bf" ]] || fail "$1 does not start with a BOM"
    check_crlf "$1"
    if ! grep -q "^버전 $version"$'\r$' "$1" || ! grep -q "^Version $version"$'\r$' "$1"; then
        fail "$1 does not name version $version"
    fi
}
check_licence() { # LICENSE.txt: LICENSE with CRLF line ends
    check_crlf "$1"
    cmp -s <(tr -d '\r' <"$1") "$(dirname "$0")/../../LICENSE" || fail "$1 is not LICENSE"
}

zip=$build/intcalc-$version-win64.zip
contents=$(cmake -E tar tf "$zip" | sort | xargs)
top=intcalc-$version-win64
[[ $contents == "$top/LICENSE.txt $top/README.txt $top/intcalc.exe" ]] || fail "the zip holds: $contents"
(cd "$scratch" && cmake -E tar xf "$zip")
"$objdump" --syms "$scratch/$top/intcalc.exe" | grep -q '^no symbols' || fail "the zip's intcalc.exe is not stripped"
check_licence "$scratch/$top/LICENSE.txt"
check_readme "$scratch/$top/README.txt"

installed="$prefix/drive_c/Program Files/intcalc"
start_menu="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/intcalc"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\intcalc'
user_uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\intcalc'
environment='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'
user_environment='HKCU\Environment'
bin='C:\Program Files\intcalc\bin'

# PATH as the registry holds it (the system's, or the KEY given), and its type.
read_path() { "$wine" reg query "${1:-$environment}" /v Path 2>/dev/null | tr -d '\r' | sed -n 's/^ *Path *REG_[A-Z_]* *//p'; }
path_type() { "$wine" reg query "${1:-$environment}" /v Path 2>/dev/null | tr -d '\r' | sed -n 's/^ *Path *\(REG_[A-Z_]*\).*/\1/p'; }
set_path() { "$wine" reg add "$environment" /v Path /t REG_EXPAND_SZ /d "$1" /f >/dev/null; }
# Whether PATH (the system's, or the KEY given) is EXPECTED. Once in CI a read gave what the next
# read of the same PATH, for the failure's message, did not, as a reg client that Wine ends at
# once would (HACKING.md, "Traps"): a PATH unlike the one expected is read again, up to three
# times, a second apart.
path_is() { # EXPECTED [KEY]
    local tries
    for tries in 1 2 3; do
        [[ $(read_path "${2:-$environment}") == "$1" ]] && return 0
        ((tries == 3)) || sleep 1
    done
    return 1
}
# The installer's exit status; its standard output, where it says what it installs over what,
# or why it refuses, in $scratch/said. INSTALLER is this version's unless given. An installer that
# ended having said nothing, as Wine has now and then ended a run at once in CI, is said as such,
# with Wine's record of it where CI asks for one (INTCALC_RECORD_RUNS; windows.cmake).
install() {
    local status=0
    INTCALC_RUNNER_RECORD=${INTCALC_RECORD_RUNS:+$scratch/record} \
        "$wine" "${installer:-$build/intcalc-$version-win64.exe}" /S "$@" >"$scratch/said" || status=$?
    if ((status != 0)) && [[ ! -s $scratch/said ]]; then
        echo "the run ended before it read or wrote a byte; the runner's record of it:" >&2
        cat "$scratch/record" >&2 2>/dev/null || echo "(none: set INTCALC_RECORD_RUNS to keep one)" >&2
    fi
    return "$status"
}
# A step that fails unexpectedly ends the test (set -e): what the installer said last may tell why.
trap 'echo "failed; the installer said last: $(tr -d "\r" <"$scratch/said" 2>/dev/null)" >&2' ERR
# What Wine's console shows (a pseudo-terminal, where Wine draws in UTF-8, as the user reads it)
# of a silent install that cmd starts at CODE_PAGE, with the ARGUMENTS given; its status is not
# the question here. The installer is copied to C:\, as cmd takes no quotes that Wine escapes.
on_console() { # CODE_PAGE ARGUMENTS...
    local command
    cp "$build/intcalc-$version-win64.exe" "$prefix/drive_c/setup.exe"
    command=$(printf '%q ' "$wine" cmd /c "chcp $1 >nul & C:\setup.exe /S ${*:2}")
    { script -qc "$command" /dev/null </dev/null || true; } | tr -d '\r' | sed 's/\x1b\[[0-9;?]*[A-Za-z]//g'
    rm "$prefix/drive_c/setup.exe"
}
said() { # TEXT: the installer said it
    grep -qF "$1" "$scratch/said" || fail "the installer did not say '$1': $(tr -d '\r' <"$scratch/said")"
}
uninstall() { # [FOLDER [KEY]]: by its silent form, which copies itself away and goes on after
    # this returns; it deletes the uninstall entry last, so that is what to wait for. Only reg's
    # answer that the key is not there counts (a failure, with its message): a Wine client that
    # ended at once fails too, without a word, while the uninstaller goes on.
    local answer
    "$wine" "${1:-C:\\Program Files\\intcalc}\\Uninstall.exe" /S
    for ((i = 0; i < 120; i++)); do
        if ! answer=$("$wine" reg query "${2:-$uninstall_key}" 2>/dev/null) && [[ -n $answer ]]; then
            return 0
        fi
        sleep 0.5
    done
    fail "the uninstaller did not finish"
}
# Run in place (_?=), the uninstaller does not copy itself away, and its exit status is its own.
# _?= must stand unquoted at the end of its command line: a batch file passes it so, and waits.
uninstall_in_place() { # [FOLDER]
    local folder="${1:-C:\\Program Files\\intcalc}"
    printf '@"%s\\Uninstall.exe" /S _?=%s\r\n@exit /b %%errorlevel%%\r\n' "$folder" "$folder" \
        >"$prefix/drive_c/uninstall-in-place.bat"
    "$wine" cmd /c 'C:\uninstall-in-place.bat'
}
# /D= too must stand unquoted at the end, blanks and all (Wine quotes an argument with a blank, and
# the installer then ignores it): a silent install into FOLDER through a batch file, as install().
install_into() { # FOLDER [OPTIONS...]
    local status=0
    cp "${installer:-$build/intcalc-$version-win64.exe}" "$prefix/drive_c/setup.exe"
    printf '@C:\\setup.exe /S %s /D=%s\r\n@exit /b %%errorlevel%%\r\n' "${*:2}" "$1" \
        >"$prefix/drive_c/install-into.bat"
    "$wine" cmd /c 'C:\install-into.bat' >"$scratch/said" || status=$?
    rm "$prefix/drive_c/setup.exe" "$prefix/drive_c/install-into.bat"
    return "$status"
}
# How many entries of PATH name the program's folder, in any case, with or without a backslash.
path_entries() { read_path | tr ';' '\n' | grep -ciE '^C:\\Program Files\\intcalc\\bin\\?$' || true; }
uninstall_entries() { "$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' | grep -ci intcalc || true; }
# A calculation run as a user in cmd would start it: by name, found on PATH.
calculates_by_name() {
    local result
    result=$(printf '7 -2\r\n4\r\n' | "$wine" cmd /c intcalc | iconv -f CP949 -t UTF-8 | tail -n 1)
    [[ $result == " 그리고 나머지 값은 1 입니다." ]] || fail "cmd /c intcalc wrote: $result"
}
check_entry() { # KEY FOLDER VERSION: the uninstall entry, as Settings' list of apps reads it
    local entry kib=1023
    entry=$("$wine" reg query "$1" | tr -d '\r')
    for value in DisplayName Publisher InstallLocation UninstallString QuietUninstallString; do
        grep -q "^ *$value " <<<"$entry" || fail "the uninstall entry has no $value"
    done
    local -A values=([DisplayVersion]="$3" [DisplayIcon]="$2\\bin\\intcalc.exe,0"
        [Readme]="$2\\README.txt" [Publisher]="the intcalc developers")
    for value in "${!values[@]}"; do
        grep -qxF "    $value    REG_SZ    ${values[$value]}" <<<"$entry" ||
            fail "the uninstall entry's $value is not ${values[$value]}: $entry"
    done
    # What the install wrote, in KiB rounded up.
    local folder
    folder=$("$wine" winepath -u "$2" 2>/dev/null)
    for file in bin/intcalc.exe README.txt LICENSE.txt Uninstall.exe; do
        kib=$((kib + $(stat -c %s "$folder/$file")))
    done
    grep -qx "    EstimatedSize    REG_DWORD    $(printf '0x%x' $((kib / 1024)))" <<<"$entry" ||
        fail "EstimatedSize is not $((kib / 1024)) KiB: $entry"
}
check_installed() { # [VERSION]
    [[ -f $installed/bin/intcalc.exe ]] || fail "not installed in $installed"
    check_readme "$installed/README.txt"
    check_licence "$installed/LICENSE.txt"
    [[ $(path_entries) == 1 ]] || fail "PATH names $bin $(path_entries) times: $(read_path)"
    [[ $(path_type) == REG_EXPAND_SZ ]] || fail "PATH is $(path_type)"
    calculates_by_name
    [[ $(uninstall_entries) == 1 ]] || fail "not exactly one uninstall entry"
    check_entry "$uninstall_key" 'C:\Program Files\intcalc' "${1:-$version}"
    # Each Start menu entry names a file that is there.
    grep -aq 'intcalc\\bin\\intcalc.exe' "$start_menu/intcalc.lnk" || fail "no Start menu entry for intcalc"
    grep -aq 'intcalc\\README.txt' "$start_menu/intcalc 읽어보기.lnk" || fail "no Start menu entry for the README"
}
check_gone() { # PATH as it was before the install
    [[ ! -e $installed ]] || fail "left behind: $(find "$installed")"
    [[ ! -e $start_menu ]] || fail "left in the Start menu: $(find "$start_menu")"
    ! "$wine" reg query "$uninstall_key" >/dev/null 2>&1 || fail "the uninstall entry is left"
    path_is "$1" || fail "PATH is not as it was: $(read_path)"
    [[ $(path_type) == REG_EXPAND_SZ ]] || fail "PATH is $(path_type) after the uninstall"
}
listing() { # FOLDER...: what they hold, on one line
    find "$@" -mindepth 1 -printf '%P\n' 2>/dev/null | sort | paste -sd ' '
}
expect_refused() { # STATUS WHAT
    [[ $1 == 2 ]] || fail "$2: the installer exited with $1, not 2"
    [[ -s $scratch/said ]] || fail "$2: the installer said nothing on standard output"
    echo "refused, $2: $(tr -d '\r' <"$scratch/said")"
}

[[ ! -e $installed ]] || fail "intcalc is installed before the test"
original_path=$(read_path)

# Install, again, and again over a folder deleted by hand; the uninstaller's description names it.
install
said "intcalc $version: 새로 설치합니다. (new install)"
check_installed
check_identity "$installed/Uninstall.exe" "the uninstaller" "intcalc $version 설치 및 제거 프로그램"
install
said "intcalc $version → $version: 같은 버전을 다시 설치합니다. (repair)"
check_installed
rm -rf "$installed"
install
check_installed
echo "installed, installed again, and again over a deleted folder"

# Deleted by hand, then installed elsewhere: the old folder's PATH entry goes, the new one comes.
rm -rf "$installed"
install '/D=C:\Tools\intcalc'
path_is "$original_path;C:\Tools\intcalc\bin" ||
    fail "after an install elsewhere over one deleted by hand PATH is $(read_path)"
uninstall 'C:\Tools\intcalc'
check_gone "$original_path"
[[ ! -e $prefix/drive_c/Tools ]] || fail "the uninstall left: $(find "$prefix/drive_c/Tools")"
# intcalc's PATH entry taken off where it stands first, with another after it.
install
set_path "$bin;$original_path"
uninstall
check_gone "$original_path"
# Its own entry taken off, not the user's that names the same folder in other letters before it.
users_entry=$original_path';c:\program files\INTCALC\BIN'
install
set_path "$users_entry;$bin"
uninstall
check_gone "$users_entry"
set_path "$original_path"
install
echo "an install deleted by hand and made elsewhere left one PATH entry; an entry standing first went whole; the user's entry beside intcalc's stayed"

# A file of the user's in the install folder stays, and so does the folder, through uninstalls
# and installs again: after the uninstaller run in place, which cannot take itself away and
# leaves Uninstall.exe (intcalc's, so replaced), and after the uninstaller's usual run.
echo "my notes" >"$installed/notes.txt"
uninstall_in_place >"$scratch/said" || fail "the uninstaller run in place exited with $?"
said "(intcalc was removed; C:\Program Files\intcalc stays, as it holds what intcalc did not install: notes.txt.)"
[[ $(listing "$installed") == "Uninstall.exe notes.txt" ]] ||
    fail "the uninstaller run in place left: $(listing "$installed")"
# Run again where it removed everything, it changes nothing, and says so with status 2.
status=0 && uninstall_in_place >"$scratch/said" || status=$?
[[ $status == 2 ]] || fail "the uninstaller run again in place exited with $status, not 2"
said "(intcalc is not installed in C:\Program Files\intcalc: nothing was removed.)"
[[ $(listing "$installed") == "Uninstall.exe notes.txt" ]] ||
    fail "the uninstaller run again in place left: $(listing "$installed")"
install
check_installed
uninstall
[[ $(ls "$installed") == notes.txt && $(cat "$installed/notes.txt") == "my notes" ]] ||
    fail "the uninstaller did not leave exactly the user's file: $(ls "$installed")"
install
check_installed
uninstall
rm "$installed/notes.txt"
rmdir "$installed"
check_gone "$original_path"
echo "a file of the user's stayed through an uninstall in place, an install, an uninstall and an install"

# Folders that are not intcalc's to write into: refused, naming what is in the way, with nothing
# written or changed. A program of intcalc's name that is not intcalc (no version information of
# intcalc's) is in the way too.
user_folder="$prefix/drive_c/MyStuff"
mkdir -p "$user_folder/bin"
printf 'the user\x27s own README\r\n' >"$user_folder/README.txt"
status=0 && install '/D=C:\MyStuff' || status=$?
expect_refused "$status" "a folder holding a user's README.txt"
said "덮어쓸 수 없습니다: README.txt."
cp "$build/packaging/windows/path-entry.exe" "$user_folder/bin/intcalc.exe"
status=0 && install '/D=C:\MyStuff' || status=$?
expect_refused "$status" "a folder holding a user's README.txt and another intcalc.exe"
said "(Files that intcalc did not install would be overwritten: bin\\intcalc.exe, README.txt.)"
[[ $(cat "$user_folder/README.txt") == $'the user\x27s own README\r' && $(listing "$user_folder") == "README.txt bin bin/intcalc.exe" ]] ||
    fail "the user's folder changed: $(ls "$user_folder")"
rm -rf "$user_folder"
status=0 && install '/D=C:\a;b\intcalc' || status=$?
expect_refused "$status" "a folder with ;"
[[ ! -e $prefix/drive_c/a\;b ]] || fail "the folder with ; was made"
check_gone "$original_path"

# The folders an install makes go with its uninstall, once empty; a folder that was there stays.
mkdir "$prefix/drive_c/Tools"
for folder in 'C:\Apps\Calculators\intcalc' 'C:\Tools\intcalc'; do
    install "/D=$folder"
    uninstall "$folder"
    [[ ! -e $prefix/drive_c/Apps && -d $prefix/drive_c/Tools && -z $(listing "$prefix/drive_c/Tools") ]] ||
        fail "after an install into $folder, the uninstall left: $(find "$prefix/drive_c/Apps" "$prefix/drive_c/Tools")"
done
rmdir "$prefix/drive_c/Tools"
echo "the folders the install made went with it; C:\\Tools, there before, stayed"

# Versions: an upgrade, said, and a downgrade refused. The newer version is this one's installer
# built again as the next patch release.
IFS=. read -r major minor patch <<<"$version"
newer=$major.$minor.$((patch + 1))
bash "$(dirname "$0")/../../packaging/windows/make-installer" "$makensis" "$newer" "$build/intcalc.exe" \
    "$build/packaging/windows/path-entry.exe" "$build/packaging/windows/README.txt" \
    "$build/packaging/windows/LICENSE.txt" "$icon" "$scratch/intcalc-$newer-win64.exe" >/dev/null
install
# Where a person has put intcalc's entry first on PATH, a repair and an upgrade leave it there.
set_path "$bin;$original_path"
install
path_is "$bin;$original_path" || fail "after a repair PATH is $(read_path), not as the person set it"
installer=$scratch/intcalc-$newer-win64.exe install
said "intcalc $version → $newer: 새 버전으로 바꿉니다. (upgrade)"
path_is "$bin;$original_path" || fail "after an upgrade PATH is $(read_path), not as the person set it"
check_installed "$newer"
status=0 && install || status=$?
expect_refused "$status" "an older version over a newer one"
said "(intcalc $newer is installed: to go back to $version, uninstall it first.)"
check_installed "$newer"
uninstall
check_gone "$original_path"
echo "upgraded $version to $newer, intcalc's entry first on PATH staying first; $version over $newer refused"

# Versions compare by their numbers: 1.0.10 is newer than 1.0.9.
for release in 1.0.9 1.0.10; do
    bash "$(dirname "$0")/../../packaging/windows/make-installer" "$makensis" "$release" "$build/intcalc.exe" \
        "$build/packaging/windows/path-entry.exe" "$build/packaging/windows/README.txt" \
        "$build/packaging/windows/LICENSE.txt" "$icon" "$scratch/intcalc-$release-win64.exe" >/dev/null
    installer=$scratch/intcalc-$release-win64.exe install
done
said "intcalc 1.0.9 → 1.0.10: 새 버전으로 바꿉니다. (upgrade)"
check_installed 1.0.10
uninstall
check_gone "$original_path"
echo "upgraded 1.0.9 to 1.0.10"

# A second folder while intcalc is installed: refused; one install, one PATH entry.
install
status=0 && install '/D=C:\Tools\intcalc' || status=$?
expect_refused "$status" "a second install elsewhere"
[[ ! -e $prefix/drive_c/Tools/intcalc ]] || fail "installed a second copy"
check_installed

# intcalc running on a console of its own: neither the installer nor the uninstaller changes
# anything, and both say so; once it has ended, both succeed.
mkfifo "$scratch/keys"
"$wine" 'C:\Program Files\intcalc\bin\intcalc.exe' <"$scratch/keys" >/dev/null 2>&1 &
running=$!
exec {keys}>"$scratch/keys"
for ((i = 0; i < 100; i++)); do # until the program has started
    pgrep -f 'intcalc\\bin\\intcalc.exe$' >/dev/null && break
    sleep 0.2
done
before=$("$wine" reg query "$uninstall_key" | tr -d '\r')
status=0 && install || status=$?
expect_refused "$status" "an install while intcalc.exe runs"
status=0 && uninstall_in_place || status=$?
[[ $status == 2 ]] || fail "an uninstall while intcalc.exe runs exited with $status, not 2"
[[ $("$wine" reg query "$uninstall_key" | tr -d '\r') == "$before" ]] || fail "the uninstall entry changed while intcalc.exe ran"
check_installed
exec {keys}>&-
wait "$running" || true
install
check_installed
echo "an install and an uninstall while intcalc.exe ran changed nothing; both went through after"

# For one user: refused while intcalc is installed for all users, and the other way round; an
# install of its own touches nothing of the machine's (its registry, PATH, Program Files, the
# Start menu of all users), and its uninstall gives the user's PATH back byte for byte, as no
# value when there was none, its type kept when there was one.
status=0 && install /CurrentUser || status=$?
expect_refused "$status" "an install for one user beside one for all users"
said "(intcalc is installed for all users in C:\\Program Files\\intcalc.)"
status=0 && install_into 'C:\Program Files\intcalc' /CurrentUser || status=$?
expect_refused "$status" "an install for one user into the folder of the one for all users"
said "(intcalc is installed for all users in C:\\Program Files\\intcalc.)"
# The line a silent run writes reads as Korean on a console at the Korean and the English code
# page; the lines above went to a file, as UTF-8.
for code_page in 949 437; do
    shown=$(on_console "$code_page" /CurrentUser)
    [[ $shown == *"intcalc: intcalc가 이미 모든 사용자용으로 C:\Program Files\intcalc에 설치되어 있습니다."* ]] ||
        fail "a silent install's line on a console at code page $code_page: $shown"
done
uninstall
check_gone "$original_path"
local_programs=$("$wine" cmd /c 'echo %LOCALAPPDATA%\Programs' | tr -d '\r')
user_installed=$("$wine" winepath -u "$local_programs\\intcalc" 2>/dev/null)
[[ ! -e ${user_installed%/intcalc} ]] || fail "$local_programs is there before the test"
user_start_menu=$("$wine" winepath -u "$("$wine" cmd /c 'echo %APPDATA%' | tr -d '\r')\Microsoft\Windows\Start Menu\Programs\intcalc" 2>/dev/null)
machine_registry() { "$wine" reg export 'HKLM\Software' "$scratch/$1.reg" /y >/dev/null && read_path >>"$scratch/$1.reg"; }
for user_path in "" 'C:\Users\Me\tools;%USERPROFILE%\bin'; do
    if [[ -n $user_path ]]; then
        "$wine" reg add "$user_environment" /v Path /t REG_SZ /d "$user_path" /f >/dev/null
    fi
    machine_registry before
    install /CurrentUser
    [[ -f $user_installed/bin/intcalc.exe ]] || fail "not installed in $user_installed"
    check_readme "$user_installed/README.txt"
    check_entry "$user_uninstall_key" "$local_programs\\intcalc" "$version"
    grep -aq 'Programs\\intcalc\\bin\\intcalc.exe' "$user_start_menu/intcalc.lnk" || fail "no Start menu entry of the user's for intcalc"
    expected="${user_path:+$user_path;}$local_programs\\intcalc\\bin"
    path_is "$expected" "$user_environment" || fail "the user's PATH is $(read_path "$user_environment"), not $expected"
    calculates_by_name
    machine_registry after
    cmp -s "$scratch/before.reg" "$scratch/after.reg" || fail "an install for one user changed the machine's registry"
    [[ ! -e $installed && ! -e $start_menu ]] || fail "an install for one user wrote into Program Files or the Start menu of all users"
    status=0 && install /AllUsers || status=$?
    expect_refused "$status" "an install for all users beside one for one user"
    uninstall "$local_programs\\intcalc" "$user_uninstall_key"
    [[ ! -e ${user_installed%/intcalc} && ! -e $user_start_menu ]] ||
        fail "left behind: $(find "${user_installed%/intcalc}" "$user_start_menu")"
    path_is "$user_path" "$user_environment" || fail "the user's PATH is $(read_path "$user_environment"), not $user_path"
    if [[ -n $user_path ]]; then
        [[ $(path_type "$user_environment") == REG_SZ ]] || fail "the user's PATH is $(path_type "$user_environment"), not REG_SZ"
        "$wine" reg delete "$user_environment" /v Path /f >/dev/null
    else
        ! "$wine" reg query "$user_environment" /v Path >/dev/null 2>&1 || fail "the user's PATH was left, empty"
    fi
    echo "installed for one user and uninstalled, the user's PATH '$user_path' given back"
done
# A PATH that is not text (REG_DWORD) cannot be changed: it is left as it is, the install and
# the uninstall go on, and each says so, on standard output when silent.
"$wine" reg add "$user_environment" /v Path /t REG_DWORD /d 7 /f >/dev/null
install /CurrentUser
said "(PATH could not be changed, and was left as it was.)"
[[ -f $user_installed/bin/intcalc.exe ]] || fail "not installed beside a PATH that is no text"
[[ $(path_type "$user_environment") == REG_DWORD ]] || fail "the user's PATH is $(path_type "$user_environment")"
uninstall "$local_programs\\intcalc" "$user_uninstall_key"
"$wine" reg delete "$user_environment" /v Path /f >/dev/null
install /CurrentUser
"$wine" reg add "$user_environment" /v Path /t REG_DWORD /d 7 /f >/dev/null
uninstall_in_place "$local_programs\\intcalc" >"$scratch/said"
said "(PATH could not be changed: its entry $local_programs\\intcalc\\bin stays.)"
[[ $(listing "$user_installed") == Uninstall.exe ]] || fail "the uninstall left: $(listing "$user_installed")"
rm -r "${user_installed%/intcalc}"
"$wine" reg delete "$user_environment" /v Path /f >/dev/null
echo "a PATH that is no text: left as it was, and said so by the install and the uninstall"
check_gone "$original_path"

# PATH of any length, and entries that name the folder before the install: the installer adds
# none where one names it, and the uninstaller takes off only its own; PATH comes back byte for
# byte, REG_EXPAND_SZ.
long_path() { # LENGTH
    local path=$original_path
    while ((${#path} < $1)); do path+=';C:\Tools\some-rather-long-folder-name\bin'; done
    echo "$path"
}
named=$original_path';c:\program files\INTCALC\BIN'
# shellcheck disable=SC1003 # the last entry ends with a backslash, as written
for before in "$(long_path 2000)" "$(long_path 8000)" "$named" "$named;C:\PROGRAM FILES\intcalc\bin" \
    "$original_path"';C:\Program Files\intcalc\bin\'; do
    set_path "$before"
    install
    [[ -f $installed/bin/intcalc.exe ]] || fail "not installed beside a PATH of ${#before} characters"
    if [[ $before == "$original_path" || $before == *some-rather-long* ]]; then
        expected="$before;$bin"
    else
        expected=$before # an entry names the folder already
    fi
    path_is "$expected" || fail "after the install PATH is $(read_path), not $expected"
    # Wine 8 builds a process's PATH from the registry cut at 1,012 characters, so beyond that
    # the registry's value above is what shows that intcalc is on PATH.
    if ((${#expected} <= 1012)); then
        calculates_by_name
    fi
    uninstall
    check_gone "$before"
    echo "PATH of ${#before} characters came through an install and an uninstall whole: $(tail -c 40 <<<"$before")"
done
set_path "$original_path"
