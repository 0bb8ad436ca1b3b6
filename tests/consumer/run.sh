#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the math library into a temporary prefix and builds a separate
# consumer against it, through its CMake package (also with GMP and MPFR
# targets of the consumer's own) and through pkg-config; none may see the
# project's own warning or sanitizer flags, and each prints the version that
# the CMake package and pkg-config state, in its headers and at run time.
# Under CALCULATOR_EMULATOR, a command (words separated by spaces) that runs
# a cross-built program, the consumers are run through it; a cross-build's
# toolchain reaches their CMake through CMAKE_TOOLCHAIN_FILE in the environment.
# Usage: run.sh BUILD_DIR CONSUMER_SOURCE_DIR CXX_COMPILER
set -euo pipefail
build_dir=$1
source_dir=$2
cxx=$3
read -ra emulator <<< "${CALCULATOR_EMULATOR:-}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The shared library, where the build made one, is the runtime component's.
for component in mathsrc_dev mathsrc_runtime; do
  cmake --install "$build_dir" --prefix "$work/prefix" --component $component > /dev/null
done
expected=$(cat "$source_dir/expected.txt")
status=0

leaks() {  # leaks FILE...: our flags in a consumer's commands
  grep -Eo -- '-W(all|extra|pedantic|error)\b|-ffp-contract=off|-fsanitize=[a-z,]+' "$@" || true
}

versions() {  # versions NAME VERSION CONSUMER...: its three versions are VERSION
  local output
  output=$("${emulator[@]}" "${@:3}" --version)
  if [ "$output" != "$(printf '%s\n%s\n%s' "$2" "$2" "$2")" ]; then
    printf '%s printed as its versions, where %s states %s:\n%s\n' "$3" "$1" "$2" "$output"
    status=1
  fi
}

for variant in OFF ON; do
  build=$work/cmake-build-$variant
  cmake -S "$source_dir" -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DCONSUMER_OWN_TARGETS=$variant \
    -DCMAKE_PREFIX_PATH="$work/prefix" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON > /dev/null
  cmake --build "$build" > /dev/null
  output=$("${emulator[@]}" "$build/consumer")
  if [ "$output" != "$expected" ]; then
    printf 'CMake consumer (own targets %s) printed:\n%s\n' $variant "$output"; status=1
  fi
  found=$(leaks "$build/compile_commands.json" "$build/CMakeFiles/consumer.dir/link.txt")
  if [ -n "$found" ]; then
    printf 'project flags reached the CMake consumer: %s\n' "$found"; status=1
  fi
  versions "the CMake package" "$(cat "$build/package-version.txt")" "$build/consumer"
done

pc_dir=$(dirname "$(find "$work/prefix" -name mathsrc.pc)")
flags=$(PKG_CONFIG_PATH="$pc_dir" pkg-config --cflags --libs mathsrc)
found=$(leaks <<< "$flags")
if [ -n "$found" ]; then
  printf 'project flags reached pkg-config: %s\n' "$found"; status=1
fi
# shellcheck disable=SC2086 # the flags are words
"$cxx" -std=c++20 "$source_dir/main.cpp" -o "$work/pc-consumer" $flags
# A shared library is found where pkg-config's libdir says.
export LD_LIBRARY_PATH
LD_LIBRARY_PATH=$(PKG_CONFIG_PATH="$pc_dir" pkg-config --variable=libdir mathsrc)
output=$("${emulator[@]}" "$work/pc-consumer")
if [ "$output" != "$expected" ]; then
  printf 'pkg-config consumer printed:\n%s\n' "$output"; status=1
fi
versions pkg-config "$(PKG_CONFIG_PATH="$pc_dir" pkg-config --modversion mathsrc)" "$work/pc-consumer"

[ "$status" -eq 0 ] && echo "the consumers build, print 25! and state the version"
exit "$status"
