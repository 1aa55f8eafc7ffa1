#!/usr/bin/env bash
# Installs the build into a staging folder as a package would, runs a calculation from there,
# renders the installed manual, installs into a prefix with a blank and removes it again, and
# builds the Debian package; checks what each holds.
# usage: install_test.sh BUILD_DIR VERSION DATE: project()'s version, which the manual and the
# changelog must name, and CHANGELOG's date, which the manual must give
set -euo pipefail
build=$1 version=$2 date=$3

for tool in man dpkg-deb dpkg-shlibdeps file iconv; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (apt-get install man-db dpkg-dev file)"
        exit 77
    fi
done

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

DESTDIR="$stage/root" cmake --install "$build" --prefix /usr >/dev/null
result=$(printf '7 -2\n4\n' | "$stage/root/usr/bin/intcalc" | iconv -f CP949 -t UTF-8 | tail -n 1)
[[ $result == " 그리고 나머지 값은 1 입니다." ]] || { echo "installed program wrote: $result" && exit 1; }

# Installed into a prefix with a blank and removed again: nothing is left of intcalc, and a folder
# that was there before stays.
prefix="$stage/my prefix"
mkdir -p "$prefix/share"
cmake --install "$build" --prefix "$prefix" >/dev/null
[[ -x $prefix/bin/intcalc ]] || { echo "not installed into '$prefix'" && exit 1; }
cmake --build "$build" --target uninstall >/dev/null
left=$(cd "$prefix" && find . -mindepth 1)
[[ $left == ./share ]] || { echo "left in the prefix after uninstall: $left" && exit 1; }
# A prefix that the install made, and the folder it made it in, go too.
cmake --install "$build" --prefix "$stage/made/local" >/dev/null
cmake --build "$build" --target uninstall >/dev/null
[[ ! -e $stage/made ]] || { echo "left after uninstall: $(cd "$stage" && find made)" && exit 1; }
# A folder the install made that holds a person's own hidden files by then stays, with them.
cmake --install "$build" --prefix "$stage/kept/local" >/dev/null
touch "$stage/kept/local/.keep"
cmake --build "$build" --target uninstall >/dev/null
left=$(cd "$stage/kept" && find . -mindepth 1 | LC_ALL=C sort)
[[ $left == $'./local\n./local/.keep' ]] || { echo "left after uninstall, where .keep was: $left" && exit 1; }

manual="$stage/root/usr/share/man/man1/intcalc.1.gz"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manual" 2>&1 >"$stage/manual.txt")
[[ -z $warnings ]] || { echo "manual warnings: $warnings" && exit 1; }
grep -q '입력하신 숫자를 나눈 값은' "$stage/manual.txt" || { echo "manual lacks the results" && exit 1; }
grep -q 'luit -encoding eucKR intcalc' "$stage/manual.txt" || { echo "manual lacks luit" && exit 1; }
footer=$(tail -n 1 "$stage/manual.txt")
[[ $footer == "intcalc $version "*" $date "* ]] ||
    { echo "manual footer does not name intcalc $version and $date: $footer" && exit 1; }

cpack -G DEB -B "$stage/package" --config "$build/CPackConfig.cmake" >/dev/null
deb=$(echo "$stage"/package/intcalc_*.deb)
contents=$(dpkg-deb -c "$deb")
grep -q ' ./usr/bin/intcalc$' <<<"$contents" || { echo "package lacks the program" && exit 1; }
for file in usr/share/man/man1/intcalc.1.gz usr/share/doc/intcalc/copyright \
    usr/share/doc/intcalc/changelog.gz usr/share/doc/intcalc/README; do
    grep -q " ./$file\$" <<<"$contents" || { echo "package lacks $file" && exit 1; }
done
dpkg-deb -x "$deb" "$stage/unpacked"
released=$(zcat "$stage/unpacked/usr/share/doc/intcalc/changelog.gz" | head -n 1)
[[ $released == "intcalc ($version) "* ]] || { echo "changelog's last release is not $version: $released" && exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libc6* ]] || { echo "package dependencies not computed: '$depends'" && exit 1; }
echo "installed, ran, rendered the manual, packaged: $(basename "$deb") (Depends: $depends)"
