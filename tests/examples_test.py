# SPDX-License-Identifier: MIT
"""Runs every example of README.md, HACKING.md and the man pages and compares the output
they show with the real one, so that the documents cannot drift from the program.

The two Markdown files' examples are their ```console blocks; the man pages' are their
.EX/.EE blocks. In both, a line beginning with "$ " is a command for sh, and
the lines after it, up to the next command or the end of the block, are its
standard output, exactly. A command must write nothing to standard error that
the block does not show (an example that shows an error redirects it with
2>&1). The commands run in an empty folder where build/cli/calculator-cli, the
Markdown files' path from the top of the tree, and calculator-cli on PATH, the man
pages' name, are the program under test; an unquoted * there expands to file
names, as it would for a user. The tokens that calculator-cli's man page lists
are also those its --help lists.

Usage: examples_test.py SOURCE_DIR CALCULATOR_CLI
       examples_test.py --commands SOURCE_DIR   (prints each command, NUL-terminated)
"""

import os
import re
import shlex
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field
from pathlib import Path

DOCUMENTS = ("README.md", "HACKING.md", "man/calculator.1.in", "man/calculator-cli.1.in")


@dataclass
class Example:
    where: str
    command: str
    output: list = field(default_factory=list)


class DocumentError(Exception):
    pass


# Named characters that the man pages' examples may hold.
ROFF_NAMES = {
    "aq": "'",
    "dq": '"',
    "rs": "\\",
    "ha": "^",
    "ti": "~",
    "ga": "`",
    "sr": "\u221a",
    "en": "\u2013",
    "em": "\u2014",
    "mu": "\u00d7",
}


def unescape_roff(line, where):
    def replace(match):
        escape = match.group(0)
        if escape in ("\\e", "\\\\"):
            return "\\"
        if escape == "\\-":
            return "-"
        if escape in ("\\&", "\\|", "\\^") or escape.startswith("\\f"):
            return ""
        if escape == "\\ ":
            return " "
        name = match.group("two") or match.group("long")
        if name in ROFF_NAMES:
            return ROFF_NAMES[name]
        if name and re.fullmatch(r"u[0-9A-F]{4,6}", name):
            return chr(int(name[1:], 16))
        raise DocumentError(f"{where}: cannot read the escape {escape!r}")

    return re.sub(
        r"\\(?:\((?P<two>..)|\[(?P<long>[^\]]*)\]|f(?:\[[^\]]*\]|\(..|.)|.)", replace, line
    )


def examples_of_block(lines, where):
    """Commands and their output from the lines of one block."""
    examples = []
    for number, line in lines:
        if line.startswith("$ "):
            examples.append(Example(f"{where}:{number}", line[2:]))
        elif not examples:
            raise DocumentError(f"{where}:{number}: an example block starts with no command")
        else:
            examples[-1].output.append(line)
    return examples


def readme_examples(path, where):
    examples = []
    block = None
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if block is None:
            if line.strip() == "```console":
                block = []
        elif line.strip() == "```":
            examples += examples_of_block(block, where)
            block = None
        else:
            block.append((number, line))
    if block is not None:
        raise DocumentError(f"{where}: a console block is not closed")
    return examples


def man_examples(path, where):
    examples = []
    block = None
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if block is None:
            if line.startswith(".EX"):
                block = []
        elif line.startswith(".EE"):
            examples += examples_of_block(block, where)
            block = None
        elif line.startswith(".\\\""):
            continue  # a comment
        elif line.startswith((".", "'")):
            raise DocumentError(f"{where}:{number}: a request inside an example: {line}")
        else:
            block.append((number, unescape_roff(line, f"{where}:{number}")))
    if block is not None:
        raise DocumentError(f"{where}: an .EX block is not closed")
    return examples


def all_examples(source_dir):
    examples = []
    for name in DOCUMENTS:
        read = readme_examples if name.endswith(".md") else man_examples
        found = read(source_dir / name, name)
        if not found:
            raise DocumentError(f"{name}: no example found")
        examples += found
    return examples


def man_tokens(path, where):
    """The tokens that the man page's TOKENS section names before esc, in order:
    the words of its .B and .BR lines, commas dropped."""
    tokens, section = [], False
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if line.startswith(".SH"):
            section = line.split()[1:] == ["TOKENS"]
        elif section and line.startswith((".B ", ".BR ")):
            words = "".join(a or b for a, b in re.findall(r'"([^"]*)"|(\S+)', line[3:]))
            words = unescape_roff(words, f"{where}:{number}").replace(",", " ").split()
            if words == ["esc"]:
                break
            tokens += [word.replace("\u2013", "-") for word in words]
    return tokens


def help_tokens(cli, environment):
    """The tokens that --help lists in its first column before esc, in order."""
    shown = subprocess.run([cli, "--help"], env=environment, capture_output=True, check=True,
                           timeout=30).stdout.decode("utf-8").split("Tokens:\n", 1)[1]
    tokens = []
    for line in shown.splitlines():
        words = line.split("  ")[1].split() if line.startswith("  ") else []
        if words == ["esc"]:
            break
        tokens += words
    return tokens


def run(example, folder, environment):
    try:
        result = subprocess.run(
            ["sh", "-c", example.command],
            cwd=folder,
            env=environment,
            stdin=subprocess.DEVNULL,
            capture_output=True,
            timeout=30,
        )
    except subprocess.TimeoutExpired:
        return "did not finish within 30 seconds"
    shown = "".join(line + "\n" for line in example.output)
    actual = result.stdout.decode("utf-8", errors="backslashreplace")
    errors = result.stderr.decode("utf-8", errors="backslashreplace")
    problems = []
    if actual != shown:
        problems.append(f"  shown:  {shown!r}\n  actual: {actual!r}")
    if errors:
        problems.append(f"  standard error, not shown: {errors!r}")
    return "\n".join(problems)


def check(source_dir, cli):
    examples = all_examples(source_dir)
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        emulator = os.environ.get("CALCULATOR_EMULATOR")
        for directory in ("bin", "build/cli"):
            os.makedirs(Path(folder, directory))
            program = Path(folder, directory, "calculator-cli")
            if emulator:
                # A cross-built program, run through the emulator's command.
                program.write_text(f'#!/bin/sh\nexec {emulator} {shlex.quote(cli)} "$@"\n')
                program.chmod(0o755)
            else:
                os.symlink(cli, program)
        environment = dict(os.environ, LC_ALL="C.UTF-8")
        environment["PATH"] = str(Path(folder, "bin")) + os.pathsep + environment.get("PATH", "")
        for example in examples:
            problem = run(example, folder, environment)
            if problem:
                failures += 1
                print(f"FAIL {example.where}: $ {example.command}\n{problem}")
        # The man page writes the tokens out; --help takes them from the labels.
        page = "man/calculator-cli.1.in"
        listed, helped = man_tokens(source_dir / page, page), help_tokens(
            str(Path(folder, "bin", "calculator-cli")), environment)
        if listed != helped:
            failures += 1
            print(f"FAIL {page}: its tokens {listed}\n  are not --help's {helped}")
    print(f"{len(examples) - failures} of {len(examples)} examples show what they print")
    return 1 if failures else 0


def main(arguments):
    try:
        if len(arguments) == 2 and arguments[0] == "--commands":
            for example in all_examples(Path(arguments[1])):
                sys.stdout.write(example.command + "\0")
            return 0
        if len(arguments) == 2:
            return check(Path(arguments[0]), os.path.abspath(arguments[1]))
    except DocumentError as error:
        print(f"FAIL {error}")
        return 1
    print(__doc__.split("Usage: ")[1], file=sys.stderr, end="")
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
