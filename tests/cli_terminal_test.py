#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# calculator-cli at a terminal, typed into as a user would: each answer is
# read before the next line is typed.
import fcntl
import os
import pty
import pwd
import select
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import termios
import time

import pty_terminal
from pty_terminal import check

cli = pty_terminal.program_command(sys.argv[1])
libedit_failure = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else None


def byte_order(program):
    """localedef's option for the byte order of PROGRAM's C library: it reads
    locale files in that order only, and a cross-built program's may differ."""
    with open(program, "rb") as file:
        elf = file.read(6)
    return "--big-endian" if elf[5] == 2 else "--little-endian"


def Terminal(env, argv=None):
    return pty_terminal.Terminal(env, argv or cli)


state = tempfile.mkdtemp()
try:
    env = {"PATH": "/usr/bin:/bin", "TERM": "xterm", "LANG": "C.UTF-8", "HOME": state}
    # A coverage run's counts go where it says.
    env.update({k: v for k, v in os.environ.items() if k.startswith("GCOV_PREFIX")})
    history = os.path.join(state, ".local/state/calculator/history")
    up = b"\x1b[A"

    terminal = Terminal(env)
    check("prompt", terminal.read_until(b"> ") is not None)
    terminal.type(b"C 7 / 2 =\r")
    check("answer at once", terminal.read_until(b"3.5\r\n> ") is not None, repr(terminal.seen))
    terminal.type(up + b"\r")
    shown = terminal.read_until(b"3.5\r\n> ")
    check("Up recalls the line", shown is not None and b"C 7 / 2 =" in shown, repr(shown))
    # Ctrl-C drops the 9 being typed: the entry stays 3.5. It comes once the
    # 9 is shown and the program reads again. One that lands while libedit
    # handles a key gives no new prompt until that read ends (a second
    # Ctrl-C ends it): natively a window of microseconds, under an emulator
    # of milliseconds.
    terminal.type(b"9")
    terminal.read_until(b"9")
    terminal.wait_reading()
    os.write(terminal.fd, b"\x03")
    shown = terminal.read_until(b"> ")
    check("Ctrl-C gives a new prompt", shown is not None and shown.endswith(b"\r\n> "),
          repr(shown))
    terminal.type(b"=\r")
    check("Ctrl-C drops the line", terminal.read_until(b"=\r\n3.5\r\n> ") is not None,
          repr(terminal.seen))
    terminal.type(b"7/2=\r")
    check("words split", terminal.read_until(b"1.785\r\n> ") is not None, repr(terminal.seen))
    terminal.type(b"\x04")
    check("Ctrl-D ends with 0", terminal.status() == 0)
    with open(history, encoding="utf-8") as file:
        kept = file.read()
    check("history kept", "7/2=" in kept and "C\\0407\\040/\\0402\\040=" in kept, repr(kept))

    # A second session recalls the first one's lines: "7/2=", "=", then this.
    terminal = Terminal(env)
    terminal.read_until(b"> ")
    terminal.type(up + up + up + b"\r")
    shown = terminal.read_until(b"3.5\r\n> ")
    check("history across runs", shown is not None and b"C 7 / 2 =" in shown, repr(shown))
    terminal.type(b"\x04")
    check("second run ends with 0", terminal.status() == 0)

    # A line too long for the history file is answered but not recalled
    # either: Up gives the line before it, as the next session would.
    terminal = Terminal({**env, "XDG_STATE_HOME": os.path.join(state, "too long")})
    terminal.read_until(b"> ")
    terminal.type(b"C 2 =\r")
    terminal.read_until(b"\r\n2\r\n> ")
    terminal.type(b"C 3" + b" " * 4100 + b"=\r")
    check("long line answered", terminal.read_until(b"\r\n3\r\n> ", seconds=10) is not None,
          repr(terminal.seen[-100:]))
    terminal.type(up + b"\r")
    check("long line not recalled", terminal.read_until(b"=\r\n2\r\n> ") is not None,
          repr(terminal.seen[-100:]))
    terminal.type(b"\x04")
    check("long line: status 0", terminal.status() == 0)

    # At most 1000 lines are kept.
    terminal = Terminal(env)
    terminal.read_until(b"> ")
    for n in range(1005):
        terminal.type(b"C %d\r" % n)
        if terminal.read_until(b"\r\n%d\r\n> " % n) is None:
            check("1005 lines typed", False, f"no answer to line {n}")
            break
    terminal.type(b"\x04")
    terminal.status()
    # Each line is appended; the file is compacted to its last 1000 lines
    # when the next session loads it.
    with open(history, encoding="utf-8") as file:
        lines = file.read().splitlines()
    check("every line appended", len(lines) == 1 + 4 + 1005, len(lines))
    terminal = Terminal(env)
    terminal.read_until(b"> ")
    terminal.type(b"\x04")
    terminal.status()
    with open(history, encoding="utf-8") as file:
        lines = file.read().splitlines()
    check("history bounded", len(lines) == 1 + 1000 and lines[-1] == "C\\0401004"
          and lines[1] == "C\\0405", len(lines))

    # Ended by a signal while a line is read, the program leaves the terminal
    # as it found it, not in the mode of line editing.
    terminal = Terminal(env)
    terminal.read_until(b"> ")
    terminal.wait_reading()
    os.kill(terminal.pid, signal.SIGTERM)
    check("SIGTERM: ends", terminal.status() == -signal.SIGTERM)
    modes = termios.tcgetattr(terminal.fd)[3]
    check("SIGTERM: terminal put back", modes & termios.ICANON and modes & termios.ECHO, modes)

    # The labels are UTF-8, also where the locale says nothing of it, and
    # still after a message, written in the locale's own encoding.
    for lang in ("C.UTF-8", None):
        plain = {key: value for key, value in env.items() if key != "LANG"}
        terminal = Terminal({**plain, "LANG": lang} if lang else plain)
        terminal.read_until(b"> ")
        terminal.type("C 9 √ =\r".encode())
        check(f"typed √, LANG={lang}", terminal.read_until(b"\r\n3.0\r\n> ") is not None,
              repr(terminal.seen))
        terminal.type(b"C foo\r")
        terminal.read_until(b"unknown token 'foo'\r\n")
        terminal.type("C 16 √ =\r".encode())
        check(f"typed √ after a message, LANG={lang}",
              terminal.read_until(b"\r\n4.0\r\n> ") is not None, repr(terminal.seen))
        terminal.type(b"\x04")
        terminal.status()

    # A history that cannot be written: one warning, and the session goes on.
    blocked = os.path.join(state, "blocked")
    with open(blocked, "w", encoding="utf-8"):
        pass
    terminal = Terminal({**env, "XDG_STATE_HOME": blocked})
    terminal.read_until(b"> ")
    terminal.type(b"C 1 + 2 =\r")
    terminal.read_until(b"3.0\r\n> ")
    terminal.type(b"C 3 =\r")
    terminal.read_until(b"\r\n3\r\n> ")
    terminal.type(b"\x04")
    check("unwritable history: status 0", terminal.status() == 0)
    warnings = terminal.transcript.count(b"calculator-cli: cannot write the history")
    check("unwritable history: one warning", warnings == 1, repr(terminal.transcript))

    # The answer is flushed before the history is written, however standard
    # output is buffered: a warning about the history comes after it.
    stdbuf = shutil.which("stdbuf")
    if stdbuf and not os.environ.get("CALCULATOR_EMULATOR"):
        terminal = Terminal({**env, "XDG_STATE_HOME": blocked}, [stdbuf, "-o", "4096"] + cli)
        terminal.read_until(b"> ")
        terminal.type(b"C 1 + 2 =\r")
        warning = b"calculator-cli: cannot write the history"
        shown = terminal.read_until(warning)
        check("fully buffered output: the answer before the warning",
              shown is not None and shown.endswith(b"3.0\r\n" + warning), repr(shown))
        terminal.type(b"\x04")
        check("fully buffered output: status 0", terminal.status() == 0)

    # A history that cannot be read: one warning, and it is left as it was.
    os.makedirs(os.path.join(state, "other/calculator"))
    unreadable = os.path.join(state, "other/calculator/history")
    with open(unreadable, "w", encoding="utf-8") as file:
        file.write("no history\n")
    terminal = Terminal({**env, "XDG_STATE_HOME": os.path.join(state, "other")})
    terminal.read_until(b"> ")
    terminal.type(b"C 1 + 2 =\r")
    terminal.read_until(b"3.0\r\n> ")
    terminal.type(b"\x04")
    check("unreadable history: status 0", terminal.status() == 0)
    warnings = terminal.transcript.count(b"calculator-cli: cannot read the history")
    check("unreadable history: one warning", warnings == 1, repr(terminal.transcript))
    with open(unreadable, encoding="utf-8") as file:
        check("unreadable history: kept", file.read() == "no history\n")

    # An empty history file is no fault: it is where the history goes.
    open(unreadable, "w", encoding="utf-8").close()
    terminal = Terminal({**env, "XDG_STATE_HOME": os.path.join(state, "other")})
    terminal.read_until(b"> ")
    terminal.type(b"C 4 =\r")
    terminal.read_until(b"\r\n4\r\n> ")
    terminal.type(b"\x04")
    check("empty history: status 0", terminal.status() == 0)
    check("empty history: no warning", b"history" not in terminal.transcript,
          repr(terminal.transcript))
    with open(unreadable, encoding="utf-8") as file:
        check("empty history: written", "C\\0404" in file.read())

    # The reason of an answer "Error" comes after it, with the line's number.
    terminal = Terminal(env)
    terminal.read_until(b"> ")
    terminal.type(b"C 5 / 0 =\r")
    shown = terminal.read_until(b"calculator-cli: line 1: Cannot divide by zero!\r\n")
    check("reason at a terminal", shown is not None and b"Error\r\n" in shown,
          repr(terminal.seen))
    terminal.type(b"\x04")
    check("reason at a terminal: status 0", terminal.status() == 0)

    # The prompt tells what is pending, in the notation of the presses.
    nines = b"9" * 300  # a whole number, so the list holds all 300 digits
    prompts = [
        (b"C 12 GCD", b"", "12 GCD > "),
        (b"18 GCD", b"", "12 GCD 18 GCD > "),
        (b"5 +", b"", "12 GCD 18 GCD > "),  # "=" takes the GCD, not the sum
        (b"5 =", b"1", "> "),
        (b"C 5 +", b"", "5.0 + > "),
        (b"C 100 log", b"", "100.0 log base > "),
        (b"C 2 x^y", b"", "2.0 x^y > "),
        (b"C 9 sqrt", b"", "9.0 √ > "),
        (b"C 12 LCM 3 x!", b"", "12 GCD/LCM 3.0 x! > "),
        (b"=", b"6", "12 GCD/LCM > "),
        (b"C 1 GCD 2 GCD 3 GCD 4 LCM", b"", "1 LCM (2 more) 4 LCM > "),
        (b"C 0 - 7 = GCD", b"", "-7 GCD > "),
        (b"C 10000000000000000000 GCD 100000000000000000000 GCD", b"",
         "10000000000000000000 GCD 10000000…(21 digits) GCD > "),
        (b"C " + nines + b" GCD", b"", "99999999…(300 digits) GCD > "),
        (b"C 7 LCM " + nines + b" LCM", b"", "7 LCM 99999999…(300 digits) LCM > "),
        (b"C 2 +", b"", "2.0 + > "),
        (b"esc", b"", "2.0 + > "),
        (b"3 =", b"5.0", "> "),
    ]
    terminal = Terminal(env)
    check("empty prompt", terminal.read_until(b"> ") is not None)
    for line, answer, prompt in prompts:
        terminal.type(line + b"\r")
        shown = terminal.read_until(b"\r\n" + answer + b"\r\n" + prompt.encode(), seconds=3)
        check(f"prompt after {line[:40]!r}", shown is not None, repr(terminal.seen[-200:]))
    # However long the list, the prompt stays short.
    for start in range(0, 1100, 100):
        operands = [b"%d" % n for n in range(start + 1, start + 101)] + [nines]
        terminal.type(b" ".join(operand + b" GCD" for operand in operands) + b"\r")
        shown = terminal.read_until(b" GCD > ", seconds=10)
    prompt = shown.rpartition(b"\n")[2] if shown else b""
    check("long list: short prompt", shown is not None and len(prompt.decode()) < 80
          and b"more) " in prompt, repr(prompt))
    terminal.type(b"\x04")
    check("prompts: status 0", terminal.status() == 0)

    # A terminal whose locale is Latin-2: typed bytes are converted, never
    # dropped, and so are messages, the math library's Czech ones too. "×"
    # (0xD7 there) is no token, so the line is refused.
    locales = os.path.join(state, "locales")
    os.mkdir(locales)
    made = subprocess.run(["localedef", byte_order(sys.argv[1]), "-i", "cs_CZ", "-f",
                           "ISO-8859-2", os.path.join(locales, "cs_CZ.ISO-8859-2")],
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=False)
    check("Latin-2 locale made", made.returncode == 0, made.stderr)
    latin2 = {**env, "LANG": "cs_CZ.ISO-8859-2", "LOCPATH": locales,
              "XDG_STATE_HOME": os.path.join(state, "latin2")}
    terminal = Terminal(latin2)
    terminal.read_until(b"> ")
    terminal.type(b"2 x^y -1 =\r")
    shown = terminal.read_until(b"\r\n> ")
    reason = "calculator-cli: line 1: Exponent musí být přirozené číslo (včetně nuly)!\r\n"
    check("Latin-2: reason in Latin-2", shown is not None
          and b"\r\nError\r\n" + reason.encode("iso8859_2") in shown, repr(shown))
    terminal.type(b"C 5 =\r")
    terminal.read_until(b"\r\n5\r\n> ")
    terminal.type(b"4 \xd7 4 =\r")
    shown = terminal.read_until(b"\r\n5\r\n> ")
    check("Latin-2 byte: line refused", shown is not None, repr(terminal.seen))
    check("Latin-2 byte: named in Latin-2",
          b"calculator-cli: unknown token '\xd7'\r\n" in terminal.transcript
          and "×".encode() not in terminal.transcript, repr(terminal.transcript))
    terminal.type(b"C 9 sqrt\r")
    check("Latin-2: ASCII prompt", terminal.read_until(b"\r\n9.0 sqrt > ") is not None,
          repr(terminal.seen))
    terminal.type(b"\x04")
    check("Latin-2: status 0", terminal.status() == 0)
    with open(os.path.join(state, "latin2/calculator/history"), "rb") as file:
        kept = file.read()
    check("Latin-2: history in UTF-8", "4\\040×\\0404\\040=".encode() in kept, repr(kept))
    # Recalled, the line is Latin-2 again.
    terminal = Terminal(latin2)
    terminal.read_until(b"> ")
    terminal.type(up + up + b"\r")
    check("Latin-2: recalled", terminal.read_until(b"4 \xd7 4 =") is not None, repr(terminal.seen))
    terminal.type(b"\x04")
    terminal.status()

    # Messages follow where they are shown, whatever the input: at a Latin-2
    # terminal in Latin-2, a character it lacks as its code point; into a
    # pipe in UTF-8, as the input is.
    shows_messages, messages_at = pty.openpty()
    for where, stderr, shown in (
            ("terminal", messages_at, b"calculator-cli: unknown token '\xd7'\r\n"
             b"calculator-cli: unknown token '\\u{221A}x'\r\n"),
            ("pipe", subprocess.PIPE, "calculator-cli: unknown token '×'\n"
             "calculator-cli: unknown token '√x'\n".encode())):
        piped = subprocess.run(cli, input="5 × 2\n√x\n".encode(), stdout=subprocess.PIPE,
                               stderr=stderr, env=latin2, timeout=10, check=False)
        if where == "terminal":
            messages = b""
            while len(messages) < len(shown) and select.select([shows_messages], [], [], 5)[0]:
                messages += os.read(shows_messages, 4096)
        else:
            messages = piped.stderr
        check(f"Latin-2, messages to a {where}", (piped.returncode, piped.stdout, messages)
              == (2, b"\n\n", shown), repr((piped.returncode, piped.stdout, messages)))
    os.close(messages_at)
    os.close(shows_messages)

    def session(environment, lines, name):
        """Types each line, waiting for its answer, and ends with Ctrl-D."""
        terminal = Terminal(environment)
        check(f"{name}: prompt", terminal.read_until(b"> ") is not None, repr(terminal.seen))
        for line, answer in lines:
            terminal.type(line + b"\r")
            check(f"{name}: {line[:20]!r}", terminal.read_until(b"\r\n" + answer + b"\r\n")
                  is not None, repr(terminal.seen))
        terminal.type(b"\x04")
        check(f"{name}: status 0", terminal.status() == 0)
        return terminal.transcript

    def history_lines(home):
        with open(os.path.join(home, "calculator/history"), encoding="utf-8") as file:
            return file.read().splitlines()

    # Two sessions at once keep both sessions' lines.
    shared = {**env, "XDG_STATE_HOME": os.path.join(state, "shared")}
    first, second = Terminal(shared), Terminal(shared)
    first.read_until(b"> ")
    second.read_until(b"> ")
    for n in range(1, 7):
        terminal = first if n % 2 else second
        terminal.type(b"C %d =\r" % n)
        check(f"concurrent line {n}", terminal.read_until(b"\r\n%d\r\n> " % n) is not None)
    for terminal in (first, second):
        terminal.type(b"\x04")
        check("concurrent: status 0", terminal.status() == 0)
    check("concurrent sessions", history_lines(shared["XDG_STATE_HOME"])
          == ["_HiStOrY_V2_"] + [f"C\\040{n}\\040=" for n in range(1, 7)],
          history_lines(shared["XDG_STATE_HOME"]))

    # The answer comes first, while another session holds the file's lock;
    # the line is written once the lock is free.
    held = os.path.join(shared["XDG_STATE_HOME"], "calculator/history")
    terminal = Terminal(shared)
    terminal.read_until(b"> ")
    with open(held, "rb") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        terminal.type(b"C 8 =\r")
        check("answer before the history", terminal.read_until(b"\r\n8\r\n", seconds=2.5)
              is not None, repr(terminal.seen))
        time.sleep(0.2)
        check("the lock is waited for", history_lines(shared["XDG_STATE_HOME"])[-1]
              == "C\\0406\\040=", history_lines(shared["XDG_STATE_HOME"]))
    check("history after the lock", terminal.read_until(b"> ") is not None)
    terminal.type(b"\x04")
    check("locked history: status 0", terminal.status() == 0)
    check("locked history: line kept", history_lines(shared["XDG_STATE_HOME"])[-1]
          == "C\\0408\\040=", history_lines(shared["XDG_STATE_HOME"]))

    # Ctrl-C while no line is read ends the program as usual, here while it
    # waits for the history's lock.
    terminal = Terminal(shared)
    terminal.read_until(b"> ")
    with open(held, "rb") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        terminal.type(b"C 9 =\r")
        terminal.read_until(b"\r\n9\r\n", seconds=2.5)
        time.sleep(0.2)
        os.write(terminal.fd, b"\x03")
        status = terminal.status(seconds=2.5)
    check("Ctrl-C outside a read", status == -signal.SIGINT, status)

    # Lines longer than 4096 bytes are not kept, neither typed nor loaded;
    # one of 4096 is.
    long_home = os.path.join(state, "long")
    os.makedirs(os.path.join(long_home, "calculator"))
    with open(os.path.join(long_home, "calculator/history"), "w", encoding="utf-8") as file:
        file.write("_HiStOrY_V2_\nC\\0401\n" + "7" * 5000 + "\nC\\0402\n")
    lines = [(b"C " + b"3" * 4094, b"3" * 4094), (b"C " + b"4" * 4095, b"4" * 4095),
             (b"C 5 =", b"5")]
    session({**env, "XDG_STATE_HOME": long_home}, lines, "long lines")
    check("long lines not kept", history_lines(long_home)
          == ["_HiStOrY_V2_", "C\\0401", "C\\0402", "C\\040" + "3" * 4094, "C\\0405\\040="],
          [len(line) for line in history_lines(long_home)])

    # Without a home folder: one warning, no history, and the session goes on.
    homeless = {key: value for key, value in env.items() if key != "HOME"}
    shown = session({**homeless, "HOME": "home", "XDG_STATE_HOME": "state"},
                    [(b"C 1 =", b"1"), (b"C 2 =", b"2")], "relative HOME")
    check("relative HOME: one warning",
          shown.count(b"calculator-cli: no home folder for the history") == 1, repr(shown))

    # As root, file systems of its own are mounted where only the program sees
    # them: a home in place of the password database's, a read-only and a
    # full one.
    mounting = os.geteuid() == 0 and subprocess.run(
        ["unshare", "--mount", "--propagation", "private", "/bin/sh", "-c",
         'mount -t tmpfs -o size=4k tmpfs "$0"', state],
        stderr=subprocess.DEVNULL, check=False).returncode == 0
    if not mounting:
        print("no mount namespace: HOME unset, read-only and full file systems not checked")
    else:
        # HOME unset: the home of the password database, as the shell's ~.
        database_home = pwd.getpwuid(os.geteuid()).pw_dir
        home = os.path.join(state, "database-home")
        os.mkdir(home)
        script = 'mount --bind "$1" "$2" && shift 2 && exec "$@"'
        terminal = Terminal(homeless, ["/usr/bin/unshare", "--mount", "--propagation", "private",
                                       "/bin/sh", "-c", script, "sh", home, database_home, *cli])
        check("no HOME: prompt", terminal.read_until(b"> ") is not None, repr(terminal.seen))
        terminal.type(b"C 1 =\r")
        check("no HOME: answer", terminal.read_until(b"\r\n1\r\n> ") is not None)
        terminal.type(b"\x04")
        check("no HOME: status 0", terminal.status() == 0)
        check("no HOME: no warning", b"calculator-cli" not in terminal.transcript,
              repr(terminal.transcript))
        check("no HOME: the database's home", history_lines(os.path.join(home, ".local/state"))
              == ["_HiStOrY_V2_", "C\\0401\\040="])

        # HOME unset, and a user the password database does not know: no home.
        unknown = ["/usr/bin/setpriv", "--reuid=54321", "--regid=54321", "--clear-groups", *cli]
        terminal = Terminal(homeless, unknown)
        terminal.read_until(b"> ")
        terminal.type(b"C 1 =\r")
        terminal.read_until(b"\r\n1\r\n> ")
        terminal.type(b"\x04")
        check("unknown user: status 0", terminal.status() == 0, repr(terminal.transcript))
        check("unknown user: no home", b"calculator-cli: no home folder for the history\r\n"
              in terminal.transcript, repr(terminal.transcript))

        # A history of 1005 lines, compacted as it is loaded, on a file system
        # that takes nothing: the cause is told once, and the lines typed are
        # not appended either.
        script = r"""
mount -t tmpfs -o size=64k tmpfs "$2"
mkdir "$2/calculator"
{ echo _HiStOrY_V2_; seq 1 1005 | sed 's/^/C\\040/'; } > "$2/calculator/history"
case $1 in
    full) dd if=/dev/zero of="$2/fill" bs=4096 2>/dev/null ;;
    read-only) mount -o remount,ro "$2" ;;
esac
mounted=$2
shift 2
XDG_STATE_HOME=$mounted "$@" || exit
printf "last: %s\\n" "$(tail -n 1 "$mounted/calculator/history")"
"""
        mounted = os.path.join(state, "mounted")
        os.mkdir(mounted)
        for name, cause in (("full", b"No space left on device"),
                            ("read-only", b"Read-only file system")):
            terminal = Terminal(env, ["/usr/bin/unshare", "--mount", "--propagation", "private",
                                      "/bin/sh", "-c", script, "sh", name, mounted, *cli])
            terminal.read_until(b"> ")
            for n in (1, 2):
                terminal.type(b"C %d =\r" % n)
                check(f"{name}: answer {n}", terminal.read_until(b"\r\n%d\r\n> " % n) is not None,
                      repr(terminal.seen))
            terminal.type(b"\x04")
            check(f"{name}: status 0", terminal.status() == 0)
            warning = (b"calculator-cli: cannot write the history " + mounted.encode()
                       + b"/calculator/history: " + cause + b"\r\n")
            check(f"{name}: one warning with the cause", terminal.transcript.count(b"calculator-cli")
                  == 1 and warning in terminal.transcript, repr(terminal.transcript))
            check(f"{name}: nothing appended", b"last: C\\0401005\r\n" in terminal.transcript,
                  repr(terminal.transcript[-60:]))

    # Typed at a terminal but answered into a pipe: no prompt, no editing.
    terminal = Terminal(env, ["/bin/sh", "-c", '"$@" | cat', "sh", *cli])
    os.write(terminal.fd, b"C 7 =\r")  # the kernel's line editing: no wait for libedit's
    check("answered into a pipe", terminal.read_until(b"\r\n7\r\n") is not None,
          repr(terminal.seen))
    os.write(terminal.fd, b"\x04")
    check("answered into a pipe: status 0", terminal.status() == 0)
    check("answered into a pipe: no prompt", b"> " not in terminal.transcript,
          repr(terminal.transcript))

    # The user's ~/.editrc is read: here a key typed as a line.
    editrc_home = os.path.join(state, "editrc")
    os.mkdir(editrc_home)
    with open(os.path.join(editrc_home, ".editrc"), "w", encoding="utf-8") as file:
        file.write("bind -s ^G 42\n")
    # libedit keeps the bound string's copy until exit, which LeakSanitizer
    # reports as a leak of libedit's, not ours.
    editrc_env = {**env, "HOME": editrc_home, "ASAN_OPTIONS": "detect_leaks=0"}
    session(editrc_env, [(b"C \x07 =", b"42")], ".editrc")

    # In vi's keys, the end of an empty line ($ or End) left libedit's cursor
    # before its buffer: what was typed next was written there, and the line
    # read was garbage, or the heap was corrupted.
    with open(os.path.join(editrc_home, ".editrc"), "w", encoding="utf-8") as file:
        file.write("bind -v\n")
    session(editrc_env, [(b"\x1b$i5", b"5"), (b"C 7 =", b"7")], "vi: end of an empty line")

    # A line typed again at once, and a blank one, are kept neither in the
    # file nor for recall.
    repeated = {**env, "XDG_STATE_HOME": os.path.join(state, "repeated")}
    shown = session(repeated, [(b"C 1 =", b"1"), (b"C 1 =", b"1"), (b"   ", b"1"), (b"", b"1"),
                               (b"C 2 =", b"2")], "repeated lines")
    # Ctrl-D leaves the shell's prompt a line of its own.
    check("Ctrl-D ends the line", shown.rpartition(b"\r\n2\r\n> ")[2].endswith(b"\r\n"),
          repr(shown[-20:]))
    terminal = Terminal(repeated)
    terminal.read_until(b"> ")
    terminal.type(b"C 2 =\r")
    terminal.read_until(b"\r\n2\r\n> ")
    terminal.type(up + up + b"\r")
    check("repeated lines: recalled once", terminal.read_until(b"\r\n1\r\n> ") is not None,
          repr(terminal.seen))
    terminal.type(b"\x04")
    terminal.status()
    check("repeated lines: kept once", history_lines(repeated["XDG_STATE_HOME"])
          == ["_HiStOrY_V2_", "C\\0401\\040=", "C\\0402\\040=", "C\\0401\\040="],
          history_lines(repeated["XDG_STATE_HOME"]))

    # The history's folders are the user's alone, and so is the file.
    fresh = os.path.join(state, "fresh/state")
    session({**env, "XDG_STATE_HOME": fresh}, [(b"C 1 =", b"1")], "fresh folders")
    modes = [stat.S_IMODE(os.stat(path).st_mode) for path in
             (os.path.join(state, "fresh"), fresh, os.path.join(fresh, "calculator"),
              os.path.join(fresh, "calculator/history"))]
    check("folder and file modes", modes == [0o700, 0o700, 0o700, 0o600],
          [oct(mode) for mode in modes])

    # A symlink, a FIFO or a device at the history's path: one warning, no
    # history, no hang, and nothing done to what is there.
    target = os.path.join(state, "target")
    with open(target, "w", encoding="utf-8") as file:
        file.write("_HiStOrY_V2_\nkept\n")
    os.chmod(target, 0o644)
    def make_device(path):
        try:
            os.mknod(path, 0o600 | stat.S_IFCHR, os.makedev(1, 3))  # /dev/null
        except PermissionError:
            os.symlink("/dev/null", path)  # a device reached the only way left

    places = {
        "symlink": lambda path: os.symlink(target, path),
        "dangling symlink": lambda path: os.symlink(os.path.join(state, "nowhere"), path),
        "FIFO": os.mkfifo,
        "device": make_device,
        "folder": os.mkdir,
    }
    if os.geteuid() == 0:
        places["file of another user"] = lambda path: (
            shutil.copy(target, path), os.chown(path, 65534, 65534))
    for name, make in places.items():
        home = os.path.join(state, name.replace(" ", "-"))
        os.makedirs(os.path.join(home, "calculator"))
        path = os.path.join(home, "calculator/history")
        make(path)
        before = os.lstat(path)
        transcript = session({**env, "XDG_STATE_HOME": home},
                             [(b"C 1 + 2 =", b"3.0"), (b"C 3 =", b"3")], name)
        check(f"{name}: one warning", transcript.count(b"calculator-cli:") == 1
              and b"no regular file" in transcript, repr(transcript))
        after = os.lstat(path)
        check(f"{name}: left alone", (after.st_mode, after.st_ino, after.st_mtime_ns)
              == (before.st_mode, before.st_ino, before.st_mtime_ns))
    with open(target, encoding="utf-8") as file:
        check("symlink target untouched", file.read() == "_HiStOrY_V2_\nkept\n"
              and stat.S_IMODE(os.stat(target).st_mode) == 0o644)
    check("dangling symlink: nothing made", not os.path.exists(os.path.join(state, "nowhere")))

    # A read of the terminal that fails ends the program with status 1 and
    # says why: at once, and after a line. The reads to fail are counted in a
    # first traced run; a sanitizer's runtime makes reads of its own.
    if os.environ.get("CALCULATOR_SANITIZED") or shutil.which("strace") is None or \
            subprocess.run(["strace", "-qq", "-o", "/dev/null", "true"],
                           check=False).returncode != 0:
        print("strace cannot trace here: failed terminal reads are not checked")
    else:
        trace = os.path.join(state, "trace")
        traced = Terminal(env, ["/usr/bin/strace", "-qq", "-o", trace, "-e", "trace=read", *cli])
        traced.read_until(b"> ")
        traced.type(b"C 1 =\r")
        traced.read_until(b"\r\n1\r\n> ")
        traced.type(b"\x04")
        traced.status()
        with open(trace, encoding="utf-8") as file:
            reads = [n for n, call in enumerate(file.read().splitlines(), 1)
                     if call.startswith("read(0,")]
        # The first read of the terminal, and the one after the line's "\r";
        # the read's own errno is told.
        for when, answered, error, reason in (
                (reads[0], False, "EIO", b"Input/output error"),
                (reads[6], True, "EIO", b"Input/output error"),
                (reads[0], False, "EPERM", b"Operation not permitted")):
            failing = Terminal(env, ["/usr/bin/strace", "-qq", "-o", "/dev/null", "-e",
                                     "trace=read", "-e", f"inject=read:error={error}:when={when}",
                                     *cli])
            failing.read_until(b"> ")
            failing.type(b"C 1 =\r")
            status = failing.status()
            check(f"failed read {when}: status 1", status == 1, status)
            check(f"failed read {when}: message", b"calculator-cli: cannot read standard input: "
                  + reason in failing.transcript, repr(failing.transcript))
            check(f"failed read {when}: answer", (b"\r\n1\r\n" in failing.transcript) == answered,
                  repr(failing.transcript))

    # A read that fails without saying why is a failure all the same.
    if libedit_failure and not os.environ.get("CALCULATOR_SANITIZED"):
        terminal = Terminal({**env, "LD_PRELOAD": libedit_failure,
                             "CALCULATOR_READ_FAILS_UNSAID": "1"})
        status = terminal.status()
        check("read fails unsaid", (status, terminal.transcript.endswith(
            b"calculator-cli: cannot read standard input: Input/output error\r\n"))
            == (1, True), repr((status, terminal.transcript)))

    # libedit failing to start, as when memory is short, is a failure like
    # any other allocation's. A sanitizer's runtime must be loaded first.
    if libedit_failure and not os.environ.get("CALCULATOR_SANITIZED"):
        for function in ("history_init", "el_init"):
            terminal = Terminal({**env, "LD_PRELOAD": libedit_failure,
                                 "CALCULATOR_FAILING_INIT": function})
            status = terminal.status()
            check(f"{function} fails: status 1", status == 1, status)
            check(f"{function} fails: message", b"calculator-cli: out of memory"
                  in terminal.transcript, repr(terminal.transcript))

    # libedit running out of memory at any of its reallocs: the answers come
    # and the status is 0, or the program ends with its message, status 1.
    # The first is el_init's conversion of the program's name, whose failure
    # libedit itself does not check: it hands a null string to wcsdup.
    if libedit_failure and not os.environ.get("CALCULATOR_SANITIZED"):
        lines = [(b"C 7 / 2 =", b"3.5"), (up, b"3.5"), (b"C 1 + 2 =", b"3.0")]
        for n in range(2, 41):
            terminal = Terminal({**env, "XDG_STATE_HOME": os.path.join(state, "realloc"),
                                 "LD_PRELOAD": libedit_failure,
                                 "CALCULATOR_FAILING_REALLOC": str(n)})
            answered = terminal.read_until(b"> ", seconds=2) is not None
            for line, answer in lines:
                if not answered:
                    break
                terminal.type(line + b"\r")
                answered = terminal.read_until(b"\r\n" + answer + b"\r\n> ", seconds=2) is not None
            if answered:
                terminal.type(b"\x04")
            status = terminal.status()
            out_of_memory = b"calculator-cli: out of memory\r\n" in terminal.transcript
            check(f"realloc {n} fails", (status, answered, out_of_memory) in ((0, True, False),
                                                                           (1, False, True)),
                  repr((status, terminal.transcript[-100:])))

    # Emacs's keys, also where libedit was built to start with vi's: Ctrl-A
    # goes to the start of the line.
    if libedit_failure and not os.environ.get("CALCULATOR_SANITIZED"):
        terminal = Terminal({**env, "LD_PRELOAD": libedit_failure, "CALCULATOR_LIBEDIT_VI": "1"})
        terminal.read_until(b"> ")
        terminal.type(b"2 =\x01C 5 + \r")
        check("emacs keys", terminal.read_until(b"\r\n7.0\r\n> ") is not None,
              repr(terminal.seen))
        terminal.type(b"\x04")
        check("emacs keys: status 0", terminal.status() == 0)

    # A Ctrl-C that comes while libedit is busy between two reads is not
    # lost: it drops the line at once, here the 7 typed before it.
    if libedit_failure and not os.environ.get("CALCULATOR_SANITIZED"):
        terminal = Terminal({**env, "LD_PRELOAD": libedit_failure,
                             "CALCULATOR_INTERRUPTED_READ": "1"})
        terminal.read_until(b"> ")
        terminal.type(b"7")
        check("Ctrl-C between reads: new prompt", terminal.read_until(b"\r\n> ") is not None,
              repr(terminal.seen))
        terminal.type(b"C 1 =\r")
        check("Ctrl-C between reads: line dropped", terminal.read_until(b"\r\n1\r\n> ")
              is not None, repr(terminal.seen))
        terminal.type(b"\x04")
        check("Ctrl-C between reads: status 0", terminal.status() == 0, repr(terminal.transcript))

    # An empty line, one byte, whose conversion fails: out of memory as well.
    if libedit_failure and not os.environ.get("CALCULATOR_SANITIZED"):
        terminal = Terminal({**env, "LD_PRELOAD": libedit_failure,
                             "CALCULATOR_FAILING_REALLOC": "2"})
        terminal.read_until(b"> ")
        terminal.type(b"\r")
        status = terminal.status()
        check("empty line not converted", status == 1 and b"calculator-cli: out of memory"
              in terminal.transcript, repr((status, terminal.transcript)))

    # The terminal is left as the program found it, also in what libedit's
    # own modes differ from: here echo, turned off before.
    terminal = Terminal(env, ["/bin/sh", "-c", 'stty -echo; exec "$@"', "sh", *cli])
    terminal.read_until(b"> ")
    terminal.type(b"C 1 =\r")
    terminal.read_until(b"\r\n1\r\n> ")
    terminal.type(b"\x04")
    check("echo off: status 0", terminal.status() == 0)
    check("echo off: kept off", not termios.tcgetattr(terminal.fd)[3] & termios.ECHO)

    # A Ctrl-C that comes right after the read that gave a Ctrl-D, before
    # el_gets returns, interrupts no read: the Ctrl-D ends the session.
    if libedit_failure and not os.environ.get("CALCULATOR_SANITIZED"):
        terminal = Terminal({**env, "LD_PRELOAD": libedit_failure,
                             "CALCULATOR_INTERRUPT_AFTER_EOF": "1"})
        check("Ctrl-C after Ctrl-D: prompt", terminal.read_until(b"> ") is not None)
        terminal.type(b"\x04")
        status = terminal.status()
        check("Ctrl-C after Ctrl-D: status 0", status == 0, repr((status, terminal.transcript)))

    # Line editing needs both ends at the terminal: typed at one, with the
    # answers going to a pipe, lines are read as from any other input.
    controller, typed_at = pty.openpty()
    piped = subprocess.Popen(cli, stdin=typed_at, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, env=env)
    os.close(typed_at)
    os.write(controller, b"1 + 2 =\n\x04")
    try:
        out, err = piped.communicate(timeout=10)
    except subprocess.TimeoutExpired:
        piped.kill()
        out, err = piped.communicate()
    os.close(controller)
    check("typed at a terminal, answered to a pipe", (piped.returncode, out, err) == (0, b"3.0\n", b""),
          repr((piped.returncode, out, err)))

    # ... and read from a pipe, with the answers going to a terminal: no
    # prompt, no line editing and no history.
    shows_answers, answers_at = pty.openpty()
    piped_state = os.path.join(state, "piped")
    piped = subprocess.run(cli, input=b"1 + 2 =\n", stdout=answers_at, stderr=subprocess.PIPE,
                           env={**env, "XDG_STATE_HOME": piped_state}, timeout=10, check=False)
    os.close(answers_at)
    answers = b""
    while select.select([shows_answers], [], [], 2)[0]:
        try:
            chunk = os.read(shows_answers, 4096)
        except OSError:
            break
        if not chunk:
            break
        answers += chunk
    os.close(shows_answers)
    check("read from a pipe, answered to a terminal",
          (piped.returncode, answers, piped.stderr, os.path.exists(piped_state))
          == (0, b"3.0\r\n", b"", False),
          repr((piped.returncode, answers, piped.stderr, os.path.exists(piped_state))))

    # At a terminal with the messages going to a pipe: the prompt and the
    # line being edited are the terminal's, and the pipe gets nothing.
    shows, at = pty.openpty()
    piped = subprocess.Popen(cli, stdin=at, stdout=at, stderr=subprocess.PIPE,
                             env={**env, "XDG_STATE_HOME": os.path.join(state, "messages")})
    os.close(at)
    shown = b""
    end = time.monotonic() + 10
    typed = False
    while time.monotonic() < end and piped.poll() is None:
        if select.select([shows], [], [], 0.05)[0]:
            try:
                shown += os.read(shows, 4096)
            except OSError:
                break
        if not typed and b"> " in shown and not termios.tcgetattr(shows)[3] & termios.ICANON:
            os.write(shows, b"1 + 2 =\n\x04")
            typed = True
    try:
        _, err = piped.communicate(timeout=10)
    except subprocess.TimeoutExpired:
        piped.kill()
        _, err = piped.communicate()
    # What the program wrote just before it ended is still in the terminal.
    while select.select([shows], [], [], 0.2)[0]:
        try:
            chunk = os.read(shows, 4096)
        except OSError:
            break
        if not chunk:
            break
        shown += chunk
    os.close(shows)
    check("at a terminal, messages to a pipe", (piped.returncode, b"3.0" in shown, err) == (0, True, b""),
          repr((piped.returncode, shown, err)))
finally:
    shutil.rmtree(state)

pty_terminal.end("terminal")
