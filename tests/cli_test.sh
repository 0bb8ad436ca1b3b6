#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# calculator-cli as a user runs it; under CALCULATOR_EMULATOR, a command
# (words separated by spaces) that runs a cross-built program.
set -u
read -ra emulator <<< "${CALCULATOR_EMULATOR:-}"
cli=("${emulator[@]}" "$1")
allocation_failure=$2  # a library to preload that makes allocations fail
failures=0
stderr_file=$(mktemp)
operands_file=$(mktemp)
trap 'rm -f "$stderr_file" "$operands_file"' EXIT

expect() {  # expect NAME EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    printf 'FAIL %s\n  expected: %q\n  actual:   %q\n' "$1" "$2" "$3"
    failures=$((failures + 1))
  fi
}

expect "arguments" "3.5" "$("${cli[@]}" 7 / 2 =)"
expect "ascii names" "1024.0" "$("${cli[@]}" 2 ^ 10 =)"
expect "factorial name" "120" "$("${cli[@]}" 5 '!' =)"
expect "sqrt and back" "3.0" "$("${cli[@]}" 9 1 back sqrt =)"
expect "unicode labels" "3.0" "$("${cli[@]}" 9 1 ⌫ √ =)"
expect "escape keeps the calculation" "9.0" "$("${cli[@]}" 5 + 3 esc 4 =)"

expect "words split into tokens" "3.5" "$("${cli[@]}" '7/2=')"
expect "split word among tokens" "1024.0" "$("${cli[@]}" 2 '^10' =)"
expect "unsplittable word" "calculator-cli: unknown token '7?'" "$("${cli[@]}" '7?' 2>&1 >/dev/null)"
# Spaces, tabs and carriage returns separate words; the other ASCII white
# space is part of the word, which is then unknown.
expect "blanks between words" "8.0" "$("${cli[@]}" $'7 \t\r+\t1 =')"
for break in $'\n' $'\v' $'\f'; do
  expect "$(printf '%q' "$break") within a word" \
    "calculator-cli: unknown token '7$(printf '\\x%02x' "'$break")+'" \
    "$("${cli[@]}" "7$break+" 1 = 2>&1 >/dev/null)"
done
expect "a signed number" "-6.0" "$("${cli[@]}" -3 '*' 2 =)"
expect "a sign that is an operator" "2.0" "$("${cli[@]}" 5 -3 =)"
expect "a number with an exponent" "1e+16" "$("${cli[@]}" 1e+16 + 1 =)"
expect "a number in a word" "2001.0" "$("${cli[@]}" '2e3+1=')"
# Exponents at and around 2^31, 2^32, 2^63 and 2^64, of 10 to 30 digits:
# beyond binary64's range at every width of the integers they pass.
for exponent in 2147483647 2147483648 2147483649 4294967295 4294967296 4294967297 \
  21474836480 42949672960 9223372036854775807 9223372036854775808 9223372036854775809 \
  18446744073709551615 18446744073709551616 18446744073709551617 \
  922337203685477580800000000000 184467440737095516160000000000; do
  expect "1e$exponent" "inf" "$("${cli[@]}" "1e$exponent" '*' 1 =)"
  expect "-1e+$exponent" "-inf" "$("${cli[@]}" "-1e+$exponent" '*' 1 =)"
  expect "1e-$exponent" "0.0" "$("${cli[@]}" "1e-$exponent" '*' 1 =)"
  expect "-1e-$exponent" "-0.0" "$("${cli[@]}" "-1e-$exponent" '*' 1 =)"
done
# GCD and LCM operands that fit no long, of 32 bits or of 64.
expect "gcd beyond long" "4294967296" "$("${cli[@]}" 36893488147419103232 GCD 12884901888 =)"
expect "lcm beyond long" "110680464442257309696" \
  "$("${cli[@]}" 36893488147419103232 LCM 12884901888 =)"
expect "gcd of -2^63" "2147483648" "$("${cli[@]}" -9223372036854775808 GCD 6442450944 =)"
expect "signed numbers across lines" $'\n-1.0\n3' "$(printf '2 +\n-3 =\n-3\n' | "${cli[@]}")"

output=$(printf '7 / 2 =\n1\n\n12 GCD 8.0 =\nesc 10 GCD 5 =\n' | "${cli[@]}" 2>/dev/null)
expect "lines share one calculator" $'3.5\n3.51\n3.51\nError\n5' "$output"

output=$(printf '5 +\nfoo 3\n3 =\n' | "${cli[@]}" 2>"$stderr_file")
status=$?
expect "unknown token: line skipped" $'\n\n8.0' "$output"
expect "unknown token: status" 2 "$status"
expect "unknown token: named" "calculator-cli: unknown token 'foo'" \
  "$(cat "$stderr_file")"

"${cli[@]}" 1 nope > /dev/null 2>&1
expect "unknown argument: status" 2 "$?"
# The entry is still shown: that of a fresh calculator, an empty line.
expect "unknown argument: empty entry" 1 "$("${cli[@]}" 1 nope 2>/dev/null | wc -c)"
"${cli[@]}" --help | grep -q "Tokens:"
expect "help" 0 "$?"
# The tokens that name labels, each column aligned in characters.
expect "help's tokens" "Tokens:
  0-9 . e + - * / % = C     the buttons of the same label
  x! x^y √ log GCD LCM ⌫    the other buttons
  sqrt back ^ !             ASCII names for √, ⌫, x^y and x!
  esc                       the Escape key: clears the entry, keeps the calculation" \
  "$("${cli[@]}" --help | grep -A 4 '^Tokens:')"

digits=$(head -c 40000 /dev/zero | tr '\0' 7)
expect "entry cut like the line edit" 32767 "$("${cli[@]}" "$digits" | tr -d '\n' | wc -c)"

expect "-- ends the options" "3.5" "$("${cli[@]}" -- 7 / 2 =)"
expect "-- ends the options, --help a token" \
  "calculator-cli: unknown token '--help'" "$("${cli[@]}" -- --help 2>&1 >/dev/null)"

# Options count only before the first token. After it each argument is a
# token, and the arguments answer as the same line does on standard input:
# line, answer, status, message.
alike=(
  "3 -- 5 ="        "-2.0"    0 ""
  "2 -- -3 ="       "5.0"     0 ""
  "1 + 2 = -- --"   ""        0 ""
  "3 --help"        ""        2 "calculator-cli: unknown token '--help'"
  "4 --version ="   ""        2 "calculator-cli: unknown token '--version'"
  "7 -h"            ""        2 "calculator-cli: unknown token '-h'"
  "5 -3 ="          "2.0"     0 ""
  "-3 * 2 ="        "-6.0"    0 ""
  # U+2212, the minus sign of web pages, reads as "-".
  "−3 * 2 ="        "-6.0"    0 ""
  "5 −3 ="          "2.0"     0 ""
  "5 − 3 ="         "2.0"     0 ""
  "5−3="            "2.0"     0 ""
  "−−5"             "5"       0 ""
  "1e−5 + 1 ="      "1.00001" 0 ""
  "0 − 1e+16 ="     "-1e+16"  0 ""
  "5×−3"            ""        2 "calculator-cli: unknown token '5×-3'"
)
for ((i = 0; i < ${#alike[@]}; i += 4)); do
  line=${alike[$i]}
  want="${alike[$((i + 1))]}|${alike[$((i + 2))]}|${alike[$((i + 3))]}"
  read -ra words <<< "$line"
  output=$("${cli[@]}" "${words[@]}" 2>"$stderr_file")
  expect "arguments '$line'" "$want" "$output|$?|$(cat "$stderr_file")"
  output=$(printf '%s\n' "$line" | "${cli[@]}" 2>"$stderr_file")
  expect "input '$line'" "$want" "$output|$?|$(cat "$stderr_file")"
done

# A byte-order mark at the very start of the input is skipped; anywhere else
# it is no token, shown as its code point.
bom=$'\xef\xbb\xbf'
output=$(printf '%s1 + 1 =\n' "$bom" | "${cli[@]}" 2>"$stderr_file")
expect "byte-order mark first" "2.0|0|" "$output|$?|$(cat "$stderr_file")"
output=$(printf '%s\n2\n' "$bom" | "${cli[@]}" 2>"$stderr_file")
expect "byte-order mark alone" $'\n2|0|' "$output|$?|$(cat "$stderr_file")"
output=$(printf '1\n%s2\n' "$bom" | "${cli[@]}" 2>"$stderr_file")
expect "byte-order mark on line 2" $'1\n1|2|calculator-cli: unknown token \'\\u{FEFF}2\'' \
  "$output|$?|$(cat "$stderr_file")"
output=$(printf '%s%s3\n' "$bom" "$bom" | "${cli[@]}" 2>"$stderr_file")
expect "second byte-order mark" $'|2|calculator-cli: unknown token \'\\u{FEFF}3\'' \
  "$output|$?|$(cat "$stderr_file")"

"${cli[@]}" --version | grep -Eq '^calculator-cli [0-9]+\.[0-9]+\.[0-9]+$'
expect "version" 0 "$?"
# --help and --version end the run: nothing else is read or pressed.
expect "version, one line" 1 "$(echo 7 | "${cli[@]}" --version 7 | wc -l)"
expect "help, nothing after" "  141  standard output was closed by its reader (a broken pipe)" \
  "$(echo 7 | "${cli[@]}" --help 7 | tail -1)"

# Each answer "Error" comes with its reason on standard error, one line; the
# answer and the status are those of any other line.
digits_4300=$(head -c 4300 /dev/zero | tr '\0' 9)
reasons=(
  "5 / 0 =" "Cannot divide by zero!"
  "5 % 0 =" "Cannot perform modulo with zero divisor"
  "0 - 4 = √ =" "Cannot calculate an even root of a negative number!"
  "5 + 1.2.3 =" "Not a number!"
  "5 / 0 = +" "Not a number!"
  "12 GCD 8.0 =" "Not a whole number!"
  "12 GCD ${digits_4300}9 =" "More than 4300 digits!"
  "10 x^y 400 =" "Result too large!"
  "171 x! = * 1 = GCD" "Too large for a whole number!"
  "171 x! = * 1 = * 0 = x! =" "Not a number!"
  "1559 x! =" "Too long to show: more than 4300 digits!"
  "4294967297 x! =" "Too long to show: more than 4300 digits!"
  "18446744073709551617 x! =" "Too long to show: more than 4300 digits!"
  "1558 x! = LCM 1559 =" "Too long to show: more than 4300 digits!"
)
for ((i = 0; i < ${#reasons[@]}; i += 2)); do
  read -ra presses <<< "${reasons[$i]}"
  output=$("${cli[@]}" "${presses[@]}" 2>"$stderr_file")
  status=$?
  name="reason of ${reasons[$i]:0:40}"
  expect "$name: answer" "Error" "$output"
  expect "$name: status" 0 "$status"
  expect "$name: message" "calculator-cli: ${reasons[$((i + 1))]}" "$(cat "$stderr_file")"
  output=$(printf '1 + 1 =\nC %s\n' "${reasons[$i]}" | "${cli[@]}" 2>"$stderr_file")
  expect "$name, line 2" $'2.0\nError' "$output"
  expect "$name, line 2: message" "calculator-cli: line 2: ${reasons[$((i + 1))]}" \
    "$(cat "$stderr_file")"
done
# The reason stays with the "Error" that lines leave as it is; no other
# answer has one, nor a line that is not applied.
output=$(printf '5 / 0 =\n\n=\nfoo\n7\n⌫\n' | "${cli[@]}" 2>"$stderr_file")
expect "reason kept: answers" $'Error\nError\nError\nError\nError7\nError' "$output"
expect "reason kept: messages" "calculator-cli: line 1: Cannot divide by zero!
calculator-cli: line 2: Cannot divide by zero!
calculator-cli: line 3: Cannot divide by zero!
calculator-cli: unknown token 'foo'" "$(cat "$stderr_file")"
# Escape empties the entry and leaves the calculation, reason and all, alone.
for presses in "5 / 0 = 1" "5 / 0 = esc"; do
  read -ra words <<< "$presses"
  expect "no reason without Error: $presses" "" "$("${cli[@]}" "${words[@]}" 2>&1 >/dev/null)"
done
# Where both streams meet, the answer comes before its reason.
expect "answer, then reason" $'Error\ncalculator-cli: Cannot divide by zero!' "$("${cli[@]}" 5 / 0 = 2>&1)"
expect "answers, then reason" $'1\nError\ncalculator-cli: line 2: Cannot divide by zero!' \
  "$(printf '1\n5 / 0 =\n' | "${cli[@]}" 2>&1)"

# Failed writes and reads end with a message and a non-zero status.
check_failure() {  # check_failure NAME STATUS MESSAGE-PATTERN COMMAND...
  local name=$1 want=$2 pattern=$3
  shift 3
  "$@" 2>"$stderr_file"
  local status=$?
  expect "$name: status" "$want" "$status"
  grep -Eq "$pattern" "$stderr_file" || { echo "FAIL $name: message"; failures=$((failures + 1)); }
}
check_failure "full disk" 1 "cannot write standard output" sh -c '"$@" 1 + 2 = > /dev/full' sh "${cli[@]}"
check_failure "help to a full disk" 1 "cannot write" sh -c '"$@" --help > /dev/full' sh "${cli[@]}"
check_failure "long entry to a full disk" 1 "cannot write standard output: No space left" \
  sh -c '"$@" > /dev/full' sh "${cli[@]}" "$digits"
check_failure "closed stdout" 1 "cannot write" sh -c '"$@" 1 + 2 = >&-' sh "${cli[@]}"
# The first write that fails ends the program: an answer longer than the
# output's buffer fails at once, and the line after it is never read.
expect "the first failed write ends" \
  "calculator-cli: cannot write standard output: No space left on device" \
  "$(printf '%s =\nfoo\n' "${digits:0:4300}" | "${cli[@]}" 2>&1 > /dev/full)"
check_failure "stdin a directory" 1 "cannot read standard input" sh -c '"$@" < /' sh "${cli[@]}"
# A read that fails after others succeeded still fails the program. The
# read to fail, the second of standard input, is counted in a first run; a
# sanitizer's runtime makes a varying number of reads of its own, and the
# reader's own test covers that build.
if [ -n "${CALCULATOR_SANITIZED:-}" ]; then
  :
elif strace -qq -o /dev/null true 2>/dev/null; then
  trace=$(mktemp)
  printf '1 + 2 =\n' | strace -qq -o "$trace" -e trace=read "${cli[@]}" > /dev/null
  second_read=$(grep -n '^read(0,' "$trace" | sed -n 2p | cut -d: -f1)
  rm -f "$trace"
  output=$(printf '1 + 2 =\n' | strace -qq -o /dev/null -e trace=read \
           -e inject=read:error=EIO:when="$second_read" "${cli[@]}" 2>"$stderr_file")
  expect "read error after a read: status" 1 "$?"
  expect "read error after a read: output" "3.0" "$output"
  grep -q "cannot read standard input: Input/output error" "$stderr_file" ||
    { echo "FAIL read error after a read: message"; failures=$((failures + 1)); }
else
  echo "strace cannot trace here: the injected read error is not checked"
fi
check_failure "NUL bytes" 2 "NUL byte" sh -c 'head -c 100000 /dev/zero | "$@" > /dev/null' sh "${cli[@]}"
# With SIGPIPE ignored a gone reader shows as EPIPE: quiet, status 141.
status=$( (trap '' PIPE; yes '1 + 2 =' | timeout 20 "${cli[@]}" | head -1 > /dev/null
           echo "${PIPESTATUS[1]}") 2>/dev/null)
expect "broken pipe" 141 "$status"

# Over-long lines are refused; the lines after them still count.
long_line=$(head -c $((16 * 1024 * 1024 + 1)) /dev/zero | tr '\0' 7)
output=$(printf '5 +\n%s\n3 =\n' "$long_line" | "${cli[@]}" 2>"$stderr_file")
expect "long line: status" 2 "$?"
expect "long line: others applied" $'\n\n8.0' "$output"
grep -q "line 2 is longer than 16777216 bytes" "$stderr_file" || {
  echo "FAIL long line: message"; failures=$((failures + 1)); }
# A line not applied adds no reason to the "Error" before it.
printf '5 / 0 =\n%s\n' "$long_line" | "${cli[@]}" > /dev/null 2>"$stderr_file"
expect "long line after Error: messages" "calculator-cli: line 1: Cannot divide by zero!
calculator-cli: line 2 is longer than 16777216 bytes" "$(cat "$stderr_file")"
unset long_line

# Unknown tokens are shown escaped and cut.
printf '\e[31mRED\e[0m \xff\n%s\n' "$(head -c 5000 /dev/zero | tr '\0' x)" | "${cli[@]}" \
  > /dev/null 2>"$stderr_file"
if LC_ALL=C grep -q $'\e' "$stderr_file" || ! grep -qF "'\x1b[31mRED\x1b[0m'" "$stderr_file"; then
  echo "FAIL escaped token"; failures=$((failures + 1))
fi
[ "$(tail -1 "$stderr_file" | wc -c)" -lt 120 ] && tail -1 "$stderr_file" | grep -q '…' || {
  echo "FAIL long token cut"; failures=$((failures + 1)); }

# Each unknown token exactly as stderr shows it: bytes that are no printable
# UTF-8 (C1 controls such as the CSI C2 9B, overlong forms, surrogates) and
# backslashes as \xNN, characters that show as nothing or a blank as
# \u{XXXX}, and at most 60 characters.
sixty=$(printf 'x%.0s' $(seq 60))
tokens=($'\xc2\x9b[2J' 'a\b' $'\x7f' $'\x1f' $'\xe0\x80\x80' $'\xed\xa0\x80' 'é√' "$sixty" "${sixty}y"
        $'1\xc2\xa0' $'\xe2\x80\x8b7' $'\xe2\x80\xae9')
shown=('\xc2\x9b[2J' 'a\x5cb' '\x7f' '\x1f' '\xe0\x80\x80' '\xed\xa0\x80' 'é√' "$sixty" "$sixty…"
       '1\u{00A0}' '\u{200B}7' '\u{202E}9')
for i in "${!tokens[@]}"; do
  expect "token shown as ${shown[$i]}" "calculator-cli: unknown token '${shown[$i]}'" \
    "$("${cli[@]}" "${tokens[$i]}" 2>&1 >/dev/null)"
done
"${cli[@]}" 1 '?' > /dev/null 2>&1
expect "? is no token" 2 "$?"
# Every assigned character beyond ASCII and the C1 controls, as an unknown
# token, against Python's own Unicode data: shown as its code point exactly
# when that is a format or space character. What this Python's data leaves
# unassigned is left out, so that an older release checks what it knows; a
# release newer than 15.1 may know characters that the program's 15.0 does not.
python3 - "${cli[@]}" <<'PY' || failures=$((failures + 1))
import subprocess, sys, unicodedata
if tuple(map(int, unicodedata.unidata_version.split("."))) > (15, 1, 0):
    print(f"Unicode {unicodedata.unidata_version}, newer than the program's: not compared")
    sys.exit(0)
def shown(c):
    if c == 0x2212:
        return "-"  # the minus sign reads as "-"
    return f"\\u{{{c:04X}}}" if unicodedata.category(chr(c)) in ("Cf", "Zs", "Zl", "Zp") else chr(c)
codes = [c for c in range(0xA0, 0x110000)
         if not 0xD800 <= c <= 0xDFFF and unicodedata.category(chr(c)) != "Cn"]
result = subprocess.run(sys.argv[1:], input="".join(f"x{chr(c)}\n" for c in codes).encode(),
                        capture_output=True, check=False)
lines = result.stderr.decode().splitlines()
wrong = [f"U+{c:04X}: {line!r}" for c, line in zip(codes, lines)
         if line != f"calculator-cli: unknown token 'x{shown(c)}'"]
if len(lines) != len(codes) or wrong:
    print(f"FAIL characters shown: {len(lines)} messages for {len(codes)}", *wrong[:5])
    sys.exit(1)
PY
# Every number printed reads back; "Error" is no number, and no token.
output=$("${cli[@]}" Error 2>"$stderr_file")
expect "Error is no token" "|2|calculator-cli: unknown token 'Error'" \
  "$output|$?|$(cat "$stderr_file")"
expect "tabs separate tokens" "9.0" "$(printf '7\t+\t2\t=\n' | "${cli[@]}")"
expect "CRLF line" "9.0" "$(printf '7 + 2 =\r\n' | "${cli[@]}")"
expect "a word of tokens with a point" "3.5" "$("${cli[@]}" '1.5+2=')"
expect "-- alone reads no input" "" "$(echo '1 + 1 =' | "${cli[@]}" --)"
"${cli[@]}" -h | grep -q "Tokens:"
expect "-h" 0 "$?"
# A line of exactly 16 MiB is applied.
output=$( { printf 7; head -c $((16 * 1024 * 1024 - 1)) /dev/zero | tr '\0' ' '; echo; } | "${cli[@]}")
expect "16 MiB line: status" 0 "$?"
expect "16 MiB line: applied" 7 "$output"

# A small stack is enough: no buffer of the program lives there. (A
# sanitizer's runtime needs more of it than the program, and so does an
# emulator, whose own stack the limit is.)
if [ -z "${CALCULATOR_SANITIZED:-}" ] && [ ${#emulator[@]} -eq 0 ]; then
  output=$( (ulimit -s 64; printf '12 GCD 18 =\nC 2 x^y 100 =\nC 20 x! =\n' | "${cli[@]}" 2>&1; echo $?) )
  expect "64 KiB stack" "$(printf '6\n1.2676506002282294e+30\n2432902008176640000\n0')" "$output"
fi

# Short of memory the program ends with a message, never with GMP's abort.
# (A sanitizer's runtime reserves far more address space than any limit here,
# and so does an emulator: qemu-user alone takes 128 MiB for translated code.)
if [ -z "${CALCULATOR_SANITIZED:-}" ] && [ ${#emulator[@]} -eq 0 ]; then
  { for _ in $(seq 20000); do echo "999999999999999 LCM"; done; echo "7 ="; } > "$operands_file"
  for limit in 6000 7000 8000 9000 12000 60000; do
    status=$( (ulimit -v "$limit"; "${cli[@]}" < "$operands_file" > /dev/null 2>"$stderr_file"; echo $?) )
    case $status in
      0 | 127) ;;  # done, or too little memory to load the program at all
      1) grep -q "out of memory" "$stderr_file" ||
           { echo "FAIL memory $limit: no message"; failures=$((failures + 1)); } ;;
      *) echo "FAIL memory $limit: status $status"; failures=$((failures + 1)) ;;
    esac
  done
  expect "bounded LCM list" "6999999999999993" \
    "$( (ulimit -v 60000; "${cli[@]}" < "$operands_file" | tail -1) )"

  # What GMP allocates is given back: a session of large operands stays
  # within the limit that a few of them need.
  read -r first second divisor < <(python3 -c 'import math, random
random.seed(7)
a, b = (random.randrange(10**3999, 10**4000) for _ in range(2))
print(a, b, math.gcd(a, b))')
  for _ in $(seq 50); do echo "C $first GCD $second ="; done > "$operands_file"
  output=$( (ulimit -v 60000; "${cli[@]}" < "$operands_file" 2>&1) | uniq -c | sed 's/^ *//')
  expect "50 GCDs of 4000 digits in 60 MB" "50 $divisor" "$output"
  # GMP's own temporaries too: a factorial of 4300 digits, 20000 times.
  factorial=$(python3 -c 'import math, sys; sys.set_int_max_str_digits(0); print(math.factorial(1558))')
  for _ in $(seq 20000); do echo "C 1558 x! ="; done > "$operands_file"
  output=$( (ulimit -v 60000; "${cli[@]}" < "$operands_file" 2>&1) | uniq -c | sed 's/^ *//')
  expect "20000 factorials of 4300 digits in 60 MB" "20000 $factorial" "$output"
fi

if [ -z "${CALCULATOR_SANITIZED:-}" ]; then
  # Each allocation after the first read fails in turn, with every one after
  # it, be it the C++ library's, GMP's or MPFR's: the program either finishes
  # or ends with its message.
  while IFS='|' read -r line answer; do
    ended=0
    for n in $(seq 2000); do
      output=$(echo "$line" | CALCULATOR_FAILING_ALLOCATION=$n LD_PRELOAD=$allocation_failure \
                 "${cli[@]}" 2>"$stderr_file")
      status=$?
      # The message's bytes exactly: a shell's $(...) would drop a NUL.
      if [ "$status" = 1 ] && cmp -s "$stderr_file" <(echo "calculator-cli: out of memory"); then
        ended=$((ended + 1))
      elif [ "$status" = 0 ]; then
        break
      else
        echo "FAIL '$line', allocation $n failing: status $status, $(head -c 200 "$stderr_file")"
        failures=$((failures + 1))
      fi
    done
    expect "'$line' once no allocation fails" "$answer" "$output"
    [ "$ended" -gt 0 ] || { echo "FAIL '$line': no allocation failed"; failures=$((failures + 1)); }
  done <<'LINES'
123456789012345678901234567890 GCD 987654321098765432109876543210 =|9000000000900000000090
1.5 x^y 3 =|3.375
25 x! = GCD 15511210043330985984000000 =|15511210043330985984000000
LINES
fi

[ "$failures" -eq 0 ] && echo "all calculator-cli checks passed"
exit "$failures"
