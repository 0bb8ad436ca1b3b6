#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# cmake --install into a temporary prefix gives both programs and everything
# the desktop needs, each valid by its own checker: desktop-file-validate,
# appstreamcli (pedantic) and man's warnings, and a pkg-config file of plain paths.
# Usage: install_test.sh BUILD_DIR APP_ID
set -u
build_dir=$1
app_id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build_dir" --prefix "$prefix" > /dev/null || exit 1
status=0
fail() { echo "FAIL: $*"; status=1; }

files=(bin/calculator bin/calculator-cli
       "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml"
       "share/icons/hicolor/scalable/apps/$app_id.svg"
       share/man/man1/calculator.1.gz share/man/man1/calculator-cli.1.gz
       share/doc/calculator/copyright)
for size in 16 24 32 48 64 128 256; do
  files+=("share/icons/hicolor/${size}x$size/apps/$app_id.png")
done
for file in "${files[@]}"; do
  [ -e "$prefix/$file" ] || fail "missing $file"
done
for size in 16 256; do
  file "$prefix/share/icons/hicolor/${size}x$size/apps/$app_id.png" | grep -q "$size x $size" ||
    fail "the $size px icon is not $size x $size"
done
# The icon draws its digits as paths: no font needed.
grep -q '<text' "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg" && fail "the icon holds text"

desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop entry"
grep -q "^Icon=$app_id$" "$prefix/share/applications/$app_id.desktop" || fail "desktop entry's icon"
report=$(appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app_id.metainfo.xml")
if [ $? -ne 0 ] || grep -Eq '^[EWIP]:' <<< "$report"; then
  fail "metainfo:"; echo "$report"
fi
for page in calculator calculator-cli; do
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$prefix/share/man/man1/$page.1.gz" 2>&1 > /dev/null)
  [ -z "$warnings" ] || fail "man page $page: $warnings"
done

# pkg-config hands these to consumers as they are: plain paths of this prefix.
pc=$(find "$prefix" -name mathsrc.pc)
grep -qx "prefix=$prefix" "$pc" || fail "mathsrc.pc: prefix is not $prefix"
grep -q '^Description: .*C++20' "$pc" || fail "mathsrc.pc does not state the C++ standard"
[ "$(PKG_CONFIG_PATH=${pc%/*} pkg-config --variable=includedir mathsrc)" = "$prefix/include" ] ||
  fail "mathsrc.pc: includedir is not $prefix/include"

[ "$("$prefix/bin/calculator-cli" 7 / 2 =)" = "3.5" ] || fail "installed cli fails"
version=$("$prefix/bin/calculator-cli" --version | cut -d' ' -f2)
for page in calculator calculator-cli; do
  zcat "$prefix/share/man/man1/$page.1.gz" | grep -m1 '^\.TH' | grep -qF "calculator $version" ||
    fail "man page $page is not of version $version"
done
[ "$status" -eq 0 ] && echo "installed tree complete and valid"
exit $status
