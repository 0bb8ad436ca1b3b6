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
# Where an operand of && or || ends, besides brackets and the operators
# themselves: everything that binds less tightly.
OPERAND_LIMITS = {",", ";", "?", ":", "=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "<<=",
                  ">>=", "return", "co_return", "throw", "{", "}"}
# Words before '(' that open no call.
NOT_CALLS = KEYWORDS - {"this"} | {"Q_ASSERT", "Q_UNUSED", "Q_DECLARE_METATYPE"}
# Words that take an operand without a call's brackets, so that an argument
# holding one next to another word is no declaration.
OPERAND_WORDS = {"sizeof", "alignof", "new", "delete", "throw", "co_await", "typename"}
# Words that begin a declaration's type, not an expression.
TYPE_WORDS = {"auto", "bool", "char", "const", "double", "float", "int", "long", "short", "signed",
              "unsigned", "void", "volatile", "struct", "class", "enum", "typename"}
# The kinds of mutants, by which a run can select them.
KINDS = ["relation", "logical", "arithmetic", "negation", "sign", "constant", "boolean", "exit",
         "call", "operand", "swap", "message"]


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
    kind: str = ""  # one of KINDS
    line_text: str = ""
    changed_line: str = ""
    # The function whose definition holds the line ("" outside any) and which
    # of that function's lines with this same text it is, from 1: a place
    # that edits elsewhere in the file leave as it is.
    function: str = ""
    copy: int = 1

    def key(self) -> tuple[str, str, str, int, str, int]:
        return (self.file, normalise(self.line_text), self.operator, self.occurrence,
                self.function, self.copy)

    def place(self) -> str:
        """Which of its operator on the line, in which function: "2 in parse",
        "1 in parse#2" on the second line of parse with that text, "1 in ::"
        outside any function."""
        copy = f"#{self.copy}" if self.copy > 1 else ""
        return f"{self.occurrence} in {self.function or '::'}{copy}"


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


# Words between a function's parameters and its body.
AFTER_PARAMETERS = {"const", "noexcept", "override", "final", "mutable", "try", "volatile"}


def functions_of_lines(tokens: list[Token], line_count: int) -> list[str]:
    """For each line number, the name of the outermost function whose
    definition holds it, or "" outside any: a name that stays when lines are
    added elsewhere in the file."""
    names = [""] * (line_count + 2)
    start = 0  # the first token of the declaration at namespace or class level
    i = 0
    while i < len(tokens):
        token = tokens[i]
        if token.text in {";", "}"}:
            start = i + 1
        elif token.text == "{":
            head = tokens[start:i]
            words = {t.text for t in head}
            before = tokens[i - 1] if i else None
            depth = 0
            assigned = arrow = False
            for t in head:
                depth += {"(": 1, ")": -1}.get(t.text, 0)
                assigned |= depth == 0 and t.text == "="
                arrow |= depth == 0 and t.text == "->"
            opens_scope = words & {"namespace", "class", "struct", "union", "extern"} and \
                "(" not in words
            braced_value = before is not None and (
                before.kind != "punct" and before.text not in AFTER_PARAMETERS and not arrow)
            if opens_scope and "enum" not in words:
                # The body of a namespace or a class: look inside. A class's
                # members take its name, its functions theirs.
                kind = next((j for j, t in enumerate(head)
                             if t.text in {"class", "struct", "union"}), None)
                if kind is not None and kind + 1 < len(head):
                    for line in range(token.line, tokens[matching(tokens, i)].line + 1):
                        names[line] = head[kind + 1].text
                start = i + 1
            elif assigned or braced_value or "enum" in words or "(" not in words:
                # A value in braces (a table, a lambda called at once) or an
                # enumeration: its lines take the name of what it makes.
                end = matching(tokens, i)
                named = [t for t in head if t.text == "="][:1] or [token]
                at = head.index(named[0]) if named[0] in head else len(head)
                name = next((t.text for t in reversed(head[:at]) if t.kind == "identifier" and
                             t.text not in KEYWORDS), "")
                if name:
                    for line in range(head[0].line if head else token.line,
                                      tokens[end].line + 1):
                        names[line] = name
                i = end + 1
                continue
            else:
                name = ""
                for j, t in enumerate(head[:-1]):
                    if t.text == "operator":
                        after = head[j + 1]
                        name = "operator" + (" " if after.kind == "identifier" else "") + \
                            after.text + (")" if after.text == "(" else "")
                        break
                    if t.kind == "identifier" and head[j + 1].text == "(" and \
                            t.text not in KEYWORDS:
                        name = t.text
                        break
                end = matching(tokens, i)
                for line in range(head[0].line if head else token.line, tokens[end].line + 1):
                    names[line] = name
                i = end
                start = i + 1
        i += 1
    return names


def closing(tokens: list[Token], index: int) -> int:
    """The index of the bracket that opens the one closing at index."""
    pairs = {")": "(", "]": "[", "}": "{"}
    closer = tokens[index].text
    depth = 0
    for j in range(index, -1, -1):
        if tokens[j].text == closer:
            depth += 1
        elif tokens[j].text == pairs[closer]:
            depth -= 1
            if depth == 0:
                return j
    return 0


def binary_logical(token: Token) -> bool:
    return token.text in LOGICAL and token.space_before and token.space_after


def operand_bounds(tokens: list[Token], i: int) -> tuple[int, int] | None:
    """The first token of the left operand and the last of the right one of
    the && or || at i, or None where either is empty. An operand of && stops
    at the next && or || (the neighbouring operand of a chain), one of || at
    the next ||: && binds more tightly."""
    limits = {"&&", "||"} if tokens[i].text == "&&" else {"||"}

    def stops(token: Token) -> bool:
        return token.text in OPERAND_LIMITS or (token.text in limits and binary_logical(token))

    first = i
    j = i - 1
    while j >= 0:
        token = tokens[j]
        if token.text in {")", "]"}:
            j = closing(tokens, j) - 1
            continue
        if token.text in {"(", "["} or stops(token):
            break
        first = j
        j -= 1
    last = i
    j = i + 1
    while j < len(tokens):
        token = tokens[j]
        if token.text in {"(", "[", "{"}:
            last = matching(tokens, j)
            j = last + 1
            continue
        if token.text in {")", "]"} or stops(token):
            break
        last = j
        j += 1
    if first == i or last == i:
        return None
    return first, last


def arguments_of(tokens: list[Token], opening: int) -> list[tuple[int, int]]:
    """The first and last token of each argument in the brackets at opening."""
    arguments = []
    end = matching(tokens, opening)
    begin = opening + 1
    j = begin
    while j < end:
        if tokens[j].text in {"(", "[", "{"}:
            j = matching(tokens, j) + 1
            continue
        if tokens[j].text == ",":
            arguments.append((begin, j - 1))
            begin = j + 1
        j += 1
    if begin < end:
        arguments.append((begin, end - 1))
    return [(a, b) for a, b in arguments if a <= b]


def declares(tokens: list[Token], first: int, last: int) -> bool:
    """Whether an argument reads as a parameter's declaration (`int x`,
    `const T& x`): the brackets then belong to a function's declaration."""
    if tokens[first].text in TYPE_WORDS:
        return True
    for j in range(first, last):
        a, b = tokens[j], tokens[j + 1]
        if a.kind == "identifier" and a.text not in OPERAND_WORDS and b.kind == "identifier":
            return True
        if a.kind == "identifier" and b.text in {"*", "&", "&&"} and not b.space_before and \
                b.space_after and j + 2 <= last and tokens[j + 2].kind == "identifier":
            return True
    return False


def literal_type(tokens: list[Token], first: int, last: int) -> tuple[str, str] | None:
    """The type of an argument that is a literal, as far as the text tells
    it, or None for any other expression."""
    if tokens[first].text == "-" and last == first + 1:
        first += 1
    if first != last:
        return None
    token = tokens[first]
    if token.kind == "number":
        value = integer_value(token.text)
        if value is not None:
            return "integer", value[2].lower()
        return "floating", token.text[-1].lower() if token.text[-1] in "fFlL" else ""
    if token.kind in {"string", "char"}:
        return token.kind, STRING_PREFIX.match(token.text)[0]
    if token.text in {"true", "false"}:
        return "bool", ""
    if token.text == "nullptr":
        return "nullptr", ""
    return None


def same_type_possible(tokens: list[Token], a: tuple[int, int], b: tuple[int, int]) -> bool:
    """False only where two arguments surely differ in type: literals of
    different types, or a lambda, whose type is its own. Any other pair may
    have one type, so it is swapped; a swap that does not compile costs a
    build."""
    if tokens[a[0]].text == "[" or tokens[b[0]].text == "[":
        return False
    types = literal_type(tokens, *a), literal_type(tokens, *b)
    return None in types or types[0] == types[1]


def message_text(token: Token) -> str | None:
    """The text of a string literal that reads as a message to a person:
    words with a space between them, or a capitalised word ("Error");
    not style sheets, names of keys, files or encodings."""
    if token.kind != "string" or RAW_STRING.match(token.text):
        return None
    prefix = STRING_PREFIX.match(token.text)[0]
    if not token.text.endswith('"'):
        return None  # a user-defined literal
    content = token.text[len(prefix) + 1:-1].lstrip("&")
    if any(c in content for c in "{};") or not re.search(r"[^\W\d_]{2}", content):
        return None
    if " " in content or re.match(r"[^\W\d_a-z][^\W\d_A-Z]+\b", content):
        return content
    return None


def mutants_of(path: str, text: str) -> list[Mutant]:
    tokens = tokenize(text)
    lines = text.split("\n")
    found: list[Mutant] = []
    messages: list[tuple[Token, str]] = []

    def add(first: Token, last: Token, operator: str, replacement: str, kind: str) -> None:
        found.append(Mutant(path, first.line, operator, 0, first.start, last.end, replacement,
                            kind))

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
                    RELATIONAL[token.text], "relation")
            elif binary and token.text in LOGICAL:
                add(token, token, f"{token.text} -> {LOGICAL[token.text]}", LOGICAL[token.text],
                    "logical")
                bounds = operand_bounds(tokens, i)
                if bounds:
                    found.append(Mutant(path, token.line, f"drop right of {token.text}", 0,
                                        before.end, tokens[bounds[1]].end, "", "operand"))
                    found.append(Mutant(path, token.line, f"drop left of {token.text}", 0,
                                        tokens[bounds[0]].start, after.start, "", "operand"))
            elif binary and token.text in ARITHMETIC:
                add(token, token, f"{token.text} -> {ARITHMETIC[token.text]}",
                    ARITHMETIC[token.text], "arithmetic")
            elif token.text == "!" and not token.space_after:
                add(token, token, "drop !", "", "negation")
            elif token.text == "-" and not token.space_after and after is not None and \
                    (before is None or not operand_end(before)) and \
                    after.kind in {"identifier", "number", "punct"} and after.text not in {"-", "="}:
                add(token, token, "drop -", "", "sign")
        elif token.kind == "number":
            value = integer_value(token.text)
            if value is None:
                continue
            number, base, suffix = value
            if before is not None and before.text in {"[", "<"} and not before.space_after:
                continue  # an array's size or a template's argument
            changed = {0: 1, 1: 0}.get(number, number + 1)
            add(token, token, f"{number} -> {changed}", write_integer(changed, base, suffix),
                "constant")
        elif token.text in {"true", "false"}:
            other = "false" if token.text == "true" else "true"
            add(token, token, f"{token.text} -> {other}", other, "boolean")
        elif i in starts and token.text in {"return", "continue", "break"}:
            if enclosing and owners.get(enclosing[-1]) == "if":
                end = i
                while end < len(tokens) and tokens[end].text != ";":
                    end += 1
                if end < len(tokens):
                    add(token, tokens[end - 1] if end > i else token, f"drop {token.text}", "",
                        "exit")
        if i in starts and token.kind == "identifier":
            end = call_statement_end(tokens, i)
            if end is not None and end > i:
                add(token, tokens[end - 1], "drop call", "", "call")
        if token.text == "(" and before is not None and not token.space_before and (
                (before.kind == "identifier" and before.text not in NOT_CALLS) or
                (before.text == ">" and not before.space_before)):
            arguments = arguments_of(tokens, i)
            if not any(declares(tokens, *argument) for argument in arguments):
                for number, (a, b) in enumerate(zip(arguments, arguments[1:]), 1):
                    left = text[tokens[a[0]].start:tokens[a[1]].end]
                    right = text[tokens[b[0]].start:tokens[b[1]].end]
                    if normalise(left) == normalise(right) or \
                            not same_type_possible(tokens, a, b):
                        continue
                    between = text[tokens[a[1]].end:tokens[b[0]].start]
                    found.append(Mutant(path, tokens[a[0]].line,
                                        f"swap arguments {number} and {number + 1}", 0,
                                        tokens[a[0]].start, tokens[b[1]].end,
                                        right + between + left, "swap"))
        if before is not None and before.text in {"extern", "operator", "asm"}:
            continue
        if (message := message_text(token)) is not None:
            messages.append((token, message))

    # Each message becomes the next other message of the file with the same
    # prefix (u"" or ""), so that it still compiles.
    for index, (token, message) in enumerate(messages):
        prefix = STRING_PREFIX.match(token.text)[0]
        others = messages[index + 1:] + messages[:index]
        other = next((t for t, m in others if m != message and
                      STRING_PREFIX.match(t.text)[0] == prefix), None)
        if other is not None:
            found.append(Mutant(path, token.line, "other message", 0, token.start, token.end,
                                other.text, "message"))

    # A new kind's mutant that another one already makes (the chain
    # `a && b && c` loses its `b` from either side) is made once, whatever
    # white space is left.
    changes = set()
    unique = []
    for mutant in found:
        result = " ".join((text[:mutant.start] + mutant.replacement + text[mutant.end:]).split())
        if mutant.kind in {"operand", "swap", "message"} and result in changes:
            continue
        changes.add(result)
        unique.append(mutant)
    found = unique

    functions = functions_of_lines(tokens, len(lines))
    in_function: dict[tuple[str, str], int] = {}
    copy_of_line = []
    for number, line in enumerate(lines, 1):
        where = (functions[number], normalise(line))
        in_function[where] = in_function.get(where, 0) + 1
        copy_of_line.append(in_function[where])
    counts: dict[tuple[int, str], int] = {}
    for mutant in found:
        mutant.function = functions[mutant.line]
        mutant.copy = copy_of_line[mutant.line - 1]
        key = (mutant.line, mutant.operator)
        counts[key] = counts.get(key, 0) + 1
        mutant.occurrence = counts[key]
        mutant.line_text = lines[mutant.line - 1]
        changed = text[:mutant.start] + mutant.replacement + text[mutant.end:]
        line_start = text.rfind("\n", 0, mutant.start) + 1
        line_end = changed.find("\n", mutant.start + len(mutant.replacement))
        # A change across lines (a dropped operand, swapped arguments) shows as one.
        mutant.changed_line = " ".join(
            changed[line_start:line_end if line_end >= 0 else None].split("\n"))
    return found
