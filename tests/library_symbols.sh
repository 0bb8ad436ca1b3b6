#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The shared library's dynamic symbols are its public interface alone: names
# in namespace mathsrc, outside its internal namespaces, and those classes'
# type information and virtual tables; nothing of the standard library's,
# gmpxx's or the internal code. Prints the counts it saw.
# Usage: library_symbols.sh LIBRARY [NM]
set -euo pipefail
library=$1
nm=${2:-nm}
[ -n "$nm" ] || nm=nm

symbols=$("$nm" -D --defined-only -C "$library" | cut -d' ' -f3-)
# The symbol's own qualified name: a function's without its parameter list,
# in which the standard library's types may stand.
names=$(sed -E 's/^(typeinfo name for|typeinfo for|vtable for) //; s/\(.*//' <<< "$symbols")
total=$(wc -l <<< "$symbols")
interface=$(grep -Ec '^mathsrc::' <<< "$names" || true)
internal=$(grep -E '^mathsrc::(binary64|detail)::|::\{anonymous\}|^mathsrc::(anonymous namespace)' <<< "$names" || true)
foreign=$(grep -Ev '^mathsrc::' <<< "$names" || true)
echo "$total dynamic symbols defined, $interface of them in mathsrc"
status=0
if [ -n "$internal" ]; then
  printf 'internal symbols exported:\n%s\n' "$internal"; status=1
fi
if [ -n "$foreign" ]; then
  printf 'symbols outside mathsrc exported:\n%s\n' "$foreign"; status=1
fi
# The interface itself is there, the functions of every public header.
for name in 'mathsrc::add' 'mathsrc::lcm' 'mathsrc::to_real' 'mathsrc::version'; do
  grep -qx "$name" <<< "$names" || { echo "$name is not exported"; status=1; }
done
grep -qx 'mathsrc::MathError' <<< "$names" || { echo "no type information of mathsrc::MathError"; status=1; }
exit "$status"
