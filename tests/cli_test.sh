#!/usr/bin/env bash
# calculator-cli as a user runs it.
set -u
cli=$1
failures=0
stderr_file=$(mktemp)
trap 'rm -f "$stderr_file"' EXIT

expect() {  # expect NAME EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    printf 'FAIL %s\n  expected: %q\n  actual:   %q\n' "$1" "$2" "$3"
    failures=$((failures + 1))
  fi
}

expect "arguments" "3.5" "$("$cli" 7 / 2 =)"
expect "ascii names" "1024.0" "$("$cli" 2 ^ 10 =)"
expect "factorial name" "120" "$("$cli" 5 '!' =)"
expect "sqrt and back" "3.0" "$("$cli" 9 1 back sqrt =)"
expect "unicode labels" "3.0" "$("$cli" 9 1 ⌫ √ =)"
expect "escape keeps the calculation" "9.0" "$("$cli" 5 + 3 esc 4 =)"

output=$(printf '7 / 2 =\n1\n\n12 GCD 8.0 =\nesc 10 GCD 5 =\n' | "$cli")
expect "lines share one calculator" $'3.5\n3.51\n3.51\nError\n5' "$output"

output=$(printf '5 +\nfoo 3\n3 =\n' | "$cli" 2>"$stderr_file")
status=$?
expect "unknown token: line skipped" $'\n\n8.0' "$output"
expect "unknown token: status" 2 "$status"
expect "unknown token: named" "calculator-cli: unknown token 'foo'" \
  "$(cat "$stderr_file")"

"$cli" 1 nope > /dev/null 2>&1
expect "unknown argument: status" 2 "$?"
"$cli" --help | grep -q "Tokens:"
expect "help" 0 "$?"

digits=$(head -c 40000 /dev/zero | tr '\0' 7)
expect "entry cut like the line edit" 32767 "$("$cli" "$digits" | tr -d '\n' | wc -c)"

[ "$failures" -eq 0 ] && echo "all calculator-cli checks passed"
exit "$failures"
