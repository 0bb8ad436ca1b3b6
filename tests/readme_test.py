# SPDX-License-Identifier: MIT
"""Follows README.md literally, as a new user would, on a fresh clone of the last
commit: its first command, scripts/run, then scripts/test and the commands it
shows a user, in its order and run as written from the top of the clone. Each
command is looked up word for word in the README first, so that the two cannot
drift apart.

The window that scripts/run starts is ended once it runs (on Qt's offscreen
platform). scripts/test then builds the rest in the same build/ and runs the
whole suite there. ~ is a folder of the test's own. The Debian packages are
left to scripts/package-test.

With --here the walk is made in this tree itself, which must hold its last
commit's files and nothing else, as a fresh clone does (CI's tree is one):
the suite's build, and what its tests leave in build/e2e-artifacts, stay.

Usage: readme_test.py [SOURCE_DIR | --here]
"""

import os
import re
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
# A fresh clone holds no compiled Python of its own.
sys.dont_write_bytecode = True
import examples_test  # noqa: E402  (the README's console blocks, read as that test reads them)


class Failure(Exception):
    pass


def shown(readme_words, command):
    """Fails unless the README shows the command, word for word."""
    if " ".join(command.split()) not in readme_words:
        raise Failure(f"README.md does not show the command: {command}")


def sh(command, folder, environment, timeout=600):
    result = subprocess.run(
        ["sh", "-c", command],
        cwd=folder,
        env=environment,
        stdin=subprocess.DEVNULL,
        capture_output=True,
        text=True,
        timeout=timeout,
    )
    if result.returncode != 0:
        raise Failure(
            f"$ {command}\nexited with {result.returncode}\n{result.stdout[-3000:]}"
            f"{result.stderr[-3000:]}"
        )
    return result.stdout


def start_window(clone, environment, log):
    """scripts/run, up to the window's start; it ends by becoming the program."""
    program = clone / "build" / "calculator"
    run = subprocess.Popen(
        ["sh", "-c", "exec scripts/run"],
        cwd=clone,
        env=dict(environment, QT_QPA_PLATFORM="offscreen"),
        stdin=subprocess.DEVNULL,
        stdout=log,
        stderr=subprocess.STDOUT,
        start_new_session=True,
    )
    try:
        deadline = time.monotonic() + 3600
        while time.monotonic() < deadline:
            if run.poll() is not None:
                raise Failure(f"scripts/run ended with {run.returncode} before the window ran")
            try:
                if os.readlink(f"/proc/{run.pid}/exe") == str(program):
                    break
            except OSError:
                pass
            time.sleep(1)
        else:
            raise Failure("scripts/run did not start the calculator within an hour")
        time.sleep(2)
        if run.poll() is not None:
            raise Failure(f"the calculator ended at once, with {run.returncode}")
    finally:
        if run.poll() is None:
            # The group started above: the window, or a build still running.
            os.killpg(run.pid, signal.SIGTERM)
            run.wait(timeout=30)


def suite(clone, environment):
    """scripts/test, with its output shown as it comes: the build, then ctest's."""
    result = subprocess.run(
        ["sh", "-c", "scripts/test"],
        cwd=clone,
        env=environment,
        stdin=subprocess.DEVNULL,
        timeout=3600,
    )
    if result.returncode != 0:
        raise Failure(f"$ scripts/test\nexited with {result.returncode}")


def console_examples(readme, clone, environment):
    failures = []
    for example in examples_test.readme_examples(readme, "README.md"):
        problem = examples_test.run(example, clone, environment)
        if problem:
            failures.append(f"{example.where}: $ {example.command}\n{problem}")
    if failures:
        raise Failure("\n".join(failures))


def as_fresh_clone(tree):
    """Fails unless the tree holds its last commit's files and nothing else."""
    status = subprocess.run(
        ["git", "status", "--porcelain", "--ignored"],
        cwd=tree,
        capture_output=True,
        text=True,
        check=True,
    ).stdout
    if status:
        listing = "\n".join(status.splitlines()[:20])
        raise Failure(f"{tree} is not as a fresh clone of its last commit:\n{listing}")


def walk(clone, work):
    home = work / "home"
    home.mkdir()
    readme = clone / "README.md"
    words = " ".join(readme.read_text(encoding="utf-8").split())
    user = dict(os.environ, HOME=str(home))
    # The examples' output is the C locale's; the suite sets its tests' own.
    environment = dict(user, LC_ALL="C.UTF-8")
    start = time.monotonic()

    def done(what):
        print(f"{what} ({time.monotonic() - start:.0f} s)", flush=True)

    shown(words, "scripts/run ")
    with open(work / "run.log", "w") as log:
        try:
            start_window(clone, environment, log)
        except Failure:
            log.flush()
            print((work / "run.log").read_text()[-5000:])
            raise
    done("scripts/run built and started the calculator")

    programs = [clone / "build" / "calculator", clone / "build" / "cli" / "calculator-cli"]
    built = [program.stat().st_mtime_ns for program in programs]
    shown(words, "scripts/test ")
    suite(clone, user)
    if [program.stat().st_mtime_ns for program in programs] != built:
        raise Failure("scripts/test built the programs again after scripts/run")
    done("scripts/test built the rest and the whole suite passed")

    console_examples(readme, clone, environment)
    done("the README's examples print what it shows")

    install = "cmake --install build --prefix ~/.local"
    shown(words, install)
    sh(install, clone, environment)
    for program in ("calculator", "calculator-cli"):
        if not os.access(home / ".local" / "bin" / program, os.X_OK):
            raise Failure(f"{install} installed no ~/.local/bin/{program}")
    answer = sh("~/.local/bin/calculator-cli 7 / 2 =", clone, environment)
    if answer != "3.5\n":
        raise Failure(f"the installed calculator-cli answered {answer!r}")
    done("cmake --install installed both programs")

    library = "cmake --install build --prefix PREFIX --component mathsrc_dev"
    shown(words, library)
    prefix = work / "prefix"
    sh(library.replace("PREFIX", str(prefix)), clone, environment)
    pc = sorted(prefix.glob("**/pkgconfig/mathsrc.pc"))
    if not pc:
        raise Failure(f"{library} installed no mathsrc.pc")
    # The README's C++ lines, inside a main, built as it says.
    code = re.search(r"```cpp\n(.*?)```", readme.read_text(encoding="utf-8"), re.S).group(1)
    include, _, body = code.partition("\n")
    (work / "app.cpp").write_text(f"{include}\nint main() {{\n{body}    return 0;\n}}\n")
    compile_app = "c++ -std=c++20 app.cpp $(pkg-config --cflags --libs mathsrc)"
    shown(words, compile_app)
    sh(compile_app, work, dict(environment, PKG_CONFIG_PATH=str(pc[0].parent)))
    done("the math library installed and the README's code built with pkg-config")


def main(arguments):
    if len(arguments) > 1:
        print(__doc__.split("Usage: ")[1], file=sys.stderr, end="")
        return 2
    here = arguments == ["--here"]
    this_tree = (Path(__file__).parent / "..").resolve()
    source_dir = Path(arguments[0]).resolve() if arguments and not here else this_tree
    with tempfile.TemporaryDirectory(prefix="readme-test.") as folder:
        try:
            if here:
                as_fresh_clone(source_dir)
                clone = source_dir
            else:
                clone = Path(folder) / "clone"
                subprocess.run(["git", "clone", "--quiet", str(source_dir), str(clone)], check=True)
            walk(clone, Path(folder))
        except (Failure, subprocess.CalledProcessError, subprocess.TimeoutExpired) as error:
            print(f"FAIL {error}")
            return 1
    print("README.md works as written")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
