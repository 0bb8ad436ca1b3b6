#!/usr/bin/env bash
# cmake --install into a temporary prefix gives both programs, a valid
# desktop entry and the icon.
set -u
build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build_dir" --prefix "$prefix" > /dev/null || exit 1
status=0
for file in bin/calculator bin/calculator-cli share/applications/calculator.desktop \
            share/icons/hicolor/scalable/apps/calculator.svg; do
  [ -e "$prefix/$file" ] || { echo "missing $file"; status=1; }
done
desktop-file-validate "$prefix/share/applications/calculator.desktop" || status=1
[ "$("$prefix/bin/calculator-cli" 7 / 2 =)" = "3.5" ] || { echo "installed cli fails"; status=1; }
exit $status
