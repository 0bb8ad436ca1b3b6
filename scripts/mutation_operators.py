# SPDX-License-Identifier: MIT
"""Mutants made from C++ source text: one small change at one place each.

The lexer knows just enough C++ for this: comments, string, character and raw
string literals and preprocessor lines are skipped; the source is formatted by
clang-format, so a binary operator is one with white space on both sides,
which tells `a < b` from `vector<int>`, `a && b` from `T&& x` and `a * b` from
`T* p`. A mutant that does not compile costs one build and is recorded as
such, so the rules here only need to keep such mutants rare.
"""

import re
from dataclasses import dataclass

PUNCTUATORS = sorted("""
>>= <<= <=> ->* ... :: -> ++ -- << >> <= >= == != && || += -= *= /= %= &= |= ^= .*
{ } [ ] ( ) ; : , . ? ~ ! + - * / % ^ & | = < > #
""".split(), key=len, reverse=True)

KEYWORDS = {
    "alignas", "alignof", "auto", "bool", "break", "case", "catch", "char", "class", "co_await",
    "co_return", "const", "consteval", "constexpr", "constinit", "const_cast", "continue",
    "decltype", "default", "delete", "do", "double", "dynamic_cast", "else", "emit", "enum",
    "explicit", "extern", "false", "float", "for", "friend", "goto", "if", "inline", "int",
    "long", "mutable", "namespace", "new", "noexcept", "nullptr", "operator", "private",
    "protected", "public", "reinterpret_cast", "return", "short", "signed", "sizeof", "static",
    "static_assert", "static_cast", "struct", "switch", "template", "this", "throw", "true",
    "try", "typedef", "typename", "union", "unsigned", "using", "virtual", "void", "volatile",
    "while", "Q_OBJECT", "Q_EMIT", "signals", "slots",
}

RELATIONAL = {"<": "<=", "<=": "<", ">": ">=", ">=": ">", "==": "!=", "!=": "=="}
LOGICAL = {"&&": "||", "||": "&&"}
ARITHMETIC = {"+": "-", "-": "+", "*": "/", "/": "*", "+=": "-=", "-=": "+=", "*=": "/=",
              "/=": "*="}
# After these a '-' is a sign, not a subtraction.
OPERAND_ENDS = {")", "]", "identifier", "number", "string", "char"}


@dataclass
class Token:
    kind: str  # identifier, number, string, char, punct
    text: str
    start: int
    end: int
    line: int
    space_before: bool
    space_after: bool = False


@dataclass
class Mutant:
    file: str
    line: int
    operator: str  # e.g. "< -> <=", "drop call", "3 -> 4"
    occurrence: int  # which one of this operator on this line, from 1
    start: int
    end: int
    replacement: str
    copy: int = 1  # which of the file's lines with this same text, from 1
    line_text: str = ""
    changed_line: str = ""

    def key(self) -> tuple[str, str, str, int, int]:
        return (self.file, normalise(self.line_text), self.operator, self.occurrence, self.copy)


def normalise(text: str) -> str:
    return " ".join(text.split())


IDENTIFIER = re.compile(r"[A-Za-z_]\w*")
NUMBER = re.compile(r"\.?\d(?:[eEpP][+-]|'(?=\w)|[\w.])*")
RAW_STRING = re.compile(r'(?:u8|[uUL])?R"([^(\s]{0,16})\(')
STRING_PREFIX = re.compile(r"(?:u8|[uUL])?(?=[\"'])")


def tokenize(text: str) -> list[Token]:
    tokens: list[Token] = []
    i = 0
    line = 1
    at_line_start = True
    space = True
    n = len(text)
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
            at_line_start = True
            space = True
            continue
        if c in " \t\r\f\v":
            i += 1
            space = True
            continue
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            space = True
            continue
        if text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            line += text.count("\n", i, j)
            i = j
            space = True
            continue
        if c == "#" and at_line_start:
            # A preprocessor line, with its continuations.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    line += 1
                    i += 1
                i += 1
            continue
        at_line_start = False
        start = i
        raw = RAW_STRING.match(text, i)
        if raw:
            close = ")" + raw[1] + '"'
            j = text.find(close, raw.end())
            j = n if j < 0 else j + len(close)
            kind = "string"
        elif (prefix := STRING_PREFIX.match(text, i)) and prefix.end() < n:
            quote = text[prefix.end()]
            j = prefix.end() + 1
            while j < n and text[j] != quote and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j += 1
            kind = "string" if quote == '"' else "char"
            # A user-defined literal's suffix belongs to it.
            while j < n and (text[j].isalnum() or text[j] == "_"):
                j += 1
        elif match := NUMBER.match(text, i):
            j = match.end()
            kind = "number"
        elif match := IDENTIFIER.match(text, i):
            j = match.end()
            kind = "identifier"
        else:
            for p in PUNCTUATORS:
                if text.startswith(p, i):
                    j = i + len(p)
                    break
            else:
                j = i + 1
            kind = "punct"
        if tokens:
            tokens[-1].space_after = space
        tokens.append(Token(kind, text[start:j], start, j, line, space))
        line += text.count("\n", start, j)
        i = j
        space = False
    if tokens:
        tokens[-1].space_after = True
    return tokens


def operand_end(token: Token) -> bool:
    return token.text in OPERAND_ENDS or (
        token.kind in OPERAND_ENDS and token.text not in KEYWORDS | {"return", "case"}) or \
        token.text in {"true", "false", "nullptr", "this"}


def integer_value(text: str) -> tuple[int, str, str] | None:
    """The value, base prefix and suffix of an integer literal, or None."""
    match = re.fullmatch(r"(0[xX][0-9a-fA-F']+|0[bB][01']+|[0-9][0-9']*)([uUlLzZ]*)", text)
    if not match:
        return None
    digits = match[1].replace("'", "")
    if digits[:2].lower() == "0x":
        return int(digits, 16), "0x", match[2]
    if digits[:2].lower() == "0b":
        return int(digits, 2), "0b", match[2]
    if len(digits) > 1 and digits.startswith("0"):
        return int(digits, 8), "0", match[2]
    return int(digits), "", match[2]


def write_integer(value: int, base: str, suffix: str) -> str:
    if base == "0x":
        return f"0x{value:x}{suffix}"
    if base == "0b":
        return f"0b{value:b}{suffix}"
    if base == "0" and value:
        return f"0{value:o}{suffix}"
    return f"{value}{suffix}"


def matching(tokens: list[Token], index: int) -> int:
    """The index of the bracket that closes the one at index."""
    pairs = {"(": ")", "[": "]", "{": "}"}
    opening = tokens[index].text
    depth = 0
    for j in range(index, len(tokens)):
        if tokens[j].text == opening:
            depth += 1
        elif tokens[j].text == pairs[opening]:
            depth -= 1
            if depth == 0:
                return j
    return len(tokens) - 1


def statement_starts(tokens: list[Token]) -> set[int]:
    starts = set()
    for i, token in enumerate(tokens):
        if i == 0 or tokens[i - 1].text in {";", "{", "}"}:
            starts.add(i)
    return starts


def block_owners(tokens: list[Token]) -> dict[int, str]:
    """For each '{', the keyword that owns the block ("if", "else", ...)."""
    owners: dict[int, str] = {}
    for i, token in enumerate(tokens):
        if token.text != "{" or i == 0:
            continue
        before = tokens[i - 1]
        if before.text == "else":
            owners[i] = "if"
        elif before.text == ")":
            depth = 0
            for j in range(i - 1, -1, -1):
                if tokens[j].text == ")":
                    depth += 1
                elif tokens[j].text == "(":
                    depth -= 1
                    if depth == 0:
                        owners[i] = tokens[j - 1].text if j > 0 else ""
                        if owners[i] == "constexpr" and j > 1:
                            owners[i] = tokens[j - 2].text
                        break
    return owners


def call_statement_end(tokens: list[Token], i: int) -> int | None:
    """The index of the ';' ending a statement that is a bare call, or None."""
    j = i
    if tokens[j].kind != "identifier" or tokens[j].text in KEYWORDS:
        return None
    while True:
        if tokens[j].kind != "identifier" or tokens[j].text in KEYWORDS - {"this"}:
            return None
        j += 1
        if j >= len(tokens):
            return None
        if tokens[j].text in {"::", ".", "->"}:
            j += 1
            continue
        if tokens[j].text != "(":
            return None
        j = matching(tokens, j) + 1
        if j >= len(tokens):
            return None
        if tokens[j].text == ";":
            return j
        if tokens[j].text in {".", "->"}:
            j += 1
            continue
        return None


def mutants_of(path: str, text: str) -> list[Mutant]:
    tokens = tokenize(text)
    lines = text.split("\n")
    found: list[Mutant] = []

    def add(first: Token, last: Token, operator: str, replacement: str) -> None:
        found.append(Mutant(path, first.line, operator, 0, first.start, last.end, replacement))

    starts = statement_starts(tokens)
    owners = block_owners(tokens)
    enclosing: list[int] = []  # indices of the open braces
    for i, token in enumerate(tokens):
        before = tokens[i - 1] if i else None
        after = tokens[i + 1] if i + 1 < len(tokens) else None
        if token.text == "{":
            enclosing.append(i)
        elif token.text == "}" and enclosing:
            enclosing.pop()
        if before is not None and before.text == "operator":
            continue
        binary = token.space_before and token.space_after and before is not None and \
            operand_end(before)
        if token.kind == "punct":
            if binary and token.text in RELATIONAL:
                add(token, token, f"{token.text} -> {RELATIONAL[token.text]}",
                    RELATIONAL[token.text])
            elif binary and token.text in LOGICAL:
                add(token, token, f"{token.text} -> {LOGICAL[token.text]}", LOGICAL[token.text])
            elif binary and token.text in ARITHMETIC:
                add(token, token, f"{token.text} -> {ARITHMETIC[token.text]}",
                    ARITHMETIC[token.text])
            elif token.text == "!" and not token.space_after:
                add(token, token, "drop !", "")
            elif token.text == "-" and not token.space_after and after is not None and \
                    (before is None or not operand_end(before)) and \
                    after.kind in {"identifier", "number", "punct"} and after.text not in {"-", "="}:
                add(token, token, "drop -", "")
        elif token.kind == "number":
            value = integer_value(token.text)
            if value is None:
                continue
            number, base, suffix = value
            if before is not None and before.text in {"[", "<"} and not before.space_after:
                continue  # an array's size or a template's argument
            changed = {0: 1, 1: 0}.get(number, number + 1)
            add(token, token, f"{number} -> {changed}", write_integer(changed, base, suffix))
        elif token.text in {"true", "false"}:
            other = "false" if token.text == "true" else "true"
            add(token, token, f"{token.text} -> {other}", other)
        elif i in starts and token.text in {"return", "continue", "break"}:
            if enclosing and owners.get(enclosing[-1]) == "if":
                end = i
                while end < len(tokens) and tokens[end].text != ";":
                    end += 1
                if end < len(tokens):
                    add(token, tokens[end - 1] if end > i else token, f"drop {token.text}", "")
        if i in starts and token.kind == "identifier":
            end = call_statement_end(tokens, i)
            if end is not None and end > i:
                add(token, tokens[end - 1], "drop call", "")

    copies: dict[str, int] = {}
    copy_of_line = []
    for line in lines:
        copies[normalise(line)] = copies.get(normalise(line), 0) + 1
        copy_of_line.append(copies[normalise(line)])
    counts: dict[tuple[int, str], int] = {}
    for mutant in found:
        mutant.copy = copy_of_line[mutant.line - 1]
        key = (mutant.line, mutant.operator)
        counts[key] = counts.get(key, 0) + 1
        mutant.occurrence = counts[key]
        mutant.line_text = lines[mutant.line - 1]
        changed = text[:mutant.start] + mutant.replacement + text[mutant.end:]
        line_start = text.rfind("\n", 0, mutant.start) + 1
        line_end = changed.find("\n", line_start)
        mutant.changed_line = changed[line_start:line_end if line_end >= 0 else None]
    return found
