#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# calculator-cli at a terminal as an attacker and an unlucky user meet it:
# random keys, signals sent to it, small limits, a full disk, many sessions
# at once. Each session ends with status 0 or by its signal, the terminal as
# it was, and every line typed kept.
import fcntl
import os
import pty
import random
import shlex
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

import pty_terminal
from pty_terminal import check

cli = pty_terminal.program_command(sys.argv[1])
sanitized = bool(os.environ.get("CALCULATOR_SANITIZED"))
emulated = bool(os.environ.get("CALCULATOR_EMULATOR"))


def Terminal(env, argv=None):
    return pty_terminal.Terminal(env, argv or cli)


def fresh_modes():
    """The modes of a terminal nobody has changed, as each test's starts."""
    controller, terminal = pty.openpty()
    modes = termios.tcgetattr(terminal)
    os.close(terminal)
    os.close(controller)
    return modes


def modes_as_found(terminal):
    return termios.tcgetattr(terminal.fd) == fresh_modes()


def history_lines(home):
    with open(os.path.join(home, "calculator/history"), encoding="utf-8") as file:
        return file.read().splitlines()


def state_of(pid):
    """A process's state as /proc shows it (S, T, Z...), "gone" once reaped."""
    # Reaped between the open and the read, it is gone too.
    try:
        with open(f"/proc/{pid}/stat", encoding="ascii") as stat:
            return stat.read().rpartition(")")[2].split()[0]
    except (FileNotFoundError, ProcessLookupError):
        return "gone"


def shell(script, *words):
    """argv of a shell that runs `script` with the program's command after
    `words` as its arguments."""
    return ["/bin/sh", "-c", script, "sh", *words, *cli]


state = tempfile.mkdtemp()
try:
    env = {"PATH": "/usr/bin:/bin", "TERM": "xterm", "LANG": "C.UTF-8", "HOME": state,
           "XDG_STATE_HOME": os.path.join(state, "state")}
    env.update({k: v for k, v in os.environ.items() if k.startswith("GCOV_PREFIX")})

    # Esc x opened libedit's command line, whose parser crashed on an
    # unmatched quote; so did Esc X, and ":" among vi's commands. M-x typed
    # as one character is the letter ø, which is inserted.
    vi_home = os.path.join(state, "vi")
    os.mkdir(vi_home)
    with open(os.path.join(vi_home, ".editrc"), "w", encoding="utf-8") as file:
        file.write("bind -v\n")
    vi_env = {**env, "HOME": vi_home}
    # In vi's keys, a failed n or N emptied libedit's line but left its
    # cursor past the end, behind a character typed before: one above U+00FF
    # typed as a command is inserted too. The next C copied a negative count,
    # and ^H moved the line's end before its buffer. Typed one key at a time;
    # each row ends its line, and the session goes on.
    for name, keys, session_env in [
            ("Esc x", [b'\x1bx"\r'], env), ("Esc X", [b'\x1bX"\r'], env),
            ("vi :", [b'\x1b:"\r'], vi_env), ("ø", ['ø"\r'.encode()], env),
            ("vi / n ^H", [b"\x1b[D", b"/", b"N", b"\x1b", "√".encode(), b"n", b"\x08", b"\r"],
             vi_env),
            ("vi ? n C", [b"\x1b[A", b"?", b"e", b"\x1b[A", "č".encode(), b"n", b"C", b"\r"],
             vi_env),
            ("vi ? N C", [b"\x1b?e\x1b", b"aabc\x1b", b"N", b"C", b"\r"], vi_env),
            # A Ctrl-C while vi's f waits for its character drops the line, as
            # anywhere else: libedit took the broken read for the input's end.
            ("vi f Ctrl-C", [b"C 5\x1b", b"f", b"\x03"], vi_env)]:
        terminal = Terminal(session_env)
        terminal.read_until(b"> ")
        for key in keys:
            terminal.wait_reading()
            terminal.type(key)
        terminal.read_until(b"\r\n> ")
        terminal.type(b"C 7 =\r")
        check(f"{name}: session goes on", terminal.read_until(b"\r\n7\r\n> ") is not None,
              repr(terminal.seen))
        terminal.type(b"\x04")
        check(f"{name}: status 0", terminal.status() == 0, repr(terminal.transcript[-200:]))
        check(f"{name}: modes as found", modes_as_found(terminal))

    # Random keys, but those the terminal itself turns into an end (Ctrl-D,
    # Ctrl-\), a stop (Ctrl-Z) or a pause of its output (Ctrl-S, Ctrl-Q).
    generator = random.Random(36)
    kept_by_terminal = {0x04, 0x11, 0x13, 0x1A, 0x1C}
    keys = bytes(b for b in generator.randbytes(30000) if b not in kept_by_terminal)[:20000]
    terminal = Terminal(env)
    terminal.read_until(b"> ")
    terminal.wait_reading()
    terminal.type_all(keys, 200)
    # Enter ends any prompt of libedit's own (a search) and the line; then
    # the line is empty, and Ctrl-D ends the session.
    terminal.seen = b""
    os.write(terminal.fd, b"\x07\r\r\r\r")
    terminal.read_until(b"> ", seconds=10)
    time.sleep(0.5)
    os.write(terminal.fd, b"\x15\x04")
    status = terminal.status(seconds=30)
    check("random keys: status 0", status == 0, repr((status, terminal.transcript[-300:])))
    check("random keys: modes as found", modes_as_found(terminal))

    # The same in vi's keys, weighted to searches, their repeats and edits,
    # with characters above U+00FF among them; v runs an editor that changes
    # nothing. Without Ctrl-C: one while f or t waits for its character ends
    # the session, as at the end of input. Without the repeat (.) either: its
    # keys are replayed inside libedit, past the key reader that puts the
    # cursor back after a failed n or N.
    vi_generator = random.Random(3636)
    left_out = kept_by_terminal | {0x03, ord(".")}
    vi_keys = ([bytes([b]) for b in range(1, 0x7F) if b not in left_out] +
               [b"\x1b"] * 8 + [b"\x08", b"\x7f"] * 3 +
               [b"\x1b[A", b"\x1b[B", b"\x1b[C", b"\x1b[D"] +
               [bytes([b]) for b in b"nN/?Cc$0xXdDpPrRuU"] * 2 +
               [c.encode() for c in "√č€π÷×"] * 2)
    for session in range(20):
        keys = b"".join(vi_generator.choice(vi_keys) for _ in range(300))
        terminal = Terminal({**vi_env, "EDITOR": "/bin/true"})
        terminal.read_until(b"> ")
        terminal.wait_reading()
        terminal.type_all(keys, 100)
        os.write(terminal.fd, b"\x07\r\r\r")
        terminal.read_until(b"> ", seconds=10)
        # Reading again, it has taken every key typed so far, however busy
        # the machine is.
        terminal.wait_reading(seconds=20)
        terminal.seen = b""
        os.write(terminal.fd, b"C 7 =\r")
        answered = terminal.read_until(b"\r\n7\r\n> ", seconds=20) is not None
        os.write(terminal.fd, b"\x04")
        status = terminal.status(seconds=10)
        check(f"random vi keys {session}: session goes on", answered, repr(keys))
        check(f"random vi keys {session}: status 0", status == 0,
              repr((status, terminal.transcript[-300:])))
        check(f"random vi keys {session}: modes as found", modes_as_found(terminal))

    # A small stack is enough at a terminal too, loading and compacting a
    # history included. (A sanitizer's runtime needs more, and so does an
    # emulator, whose own stack the limit is.)
    small = {**env, "XDG_STATE_HOME": os.path.join(state, "small")}
    os.makedirs(os.path.join(small["XDG_STATE_HOME"], "calculator"))
    with open(os.path.join(small["XDG_STATE_HOME"], "calculator/history"), "w",
              encoding="utf-8") as file:
        file.write("_HiStOrY_V2_\n" + "".join(f"C\\040{n}\n" for n in range(1005)))
    if sanitized or emulated:
        print("a sanitizer or an emulator: the 128 KiB stack not checked")
    else:
        terminal = Terminal(small, shell('ulimit -s 128 && exec "$@"'))
        terminal.read_until(b"> ")
        for line, answer in ((b"C 12 GCD 18 =", b"6"), (b"C 20 x! =", b"2432902008176640000")):
            terminal.type(line + b"\r")
            check(f"128 KiB stack: {line!r}", terminal.read_until(b"\r\n" + answer + b"\r\n> ")
                  is not None, repr(terminal.seen))
        terminal.type(b"\x04")
        check("128 KiB stack: status 0", terminal.status() == 0, repr(terminal.transcript[-200:]))
        check("128 KiB stack: history kept", len(history_lines(small["XDG_STATE_HOME"])) == 1003)

    # A signal sent to the program ends it alone, by that signal, with the
    # terminal put back: the shell that started it goes on.
    for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT):
        terminal = Terminal(env, shell('ulimit -c 0; "$@"; echo "after $?"'))
        terminal.read_until(b"> ")
        terminal.wait_reading()
        with open(f"/proc/{terminal.pid}/task/{terminal.pid}/children", encoding="ascii") as file:
            program = int(file.read().split()[0])
        os.kill(program, number)
        shown = terminal.read_until(b"after %d\r\n" % (128 + number))
        check(f"{number.name}: the shell goes on", shown is not None, repr(terminal.seen))
        check(f"{number.name}: the shell's status", terminal.status() == 0)
        check(f"{number.name}: modes as found", modes_as_found(terminal))

    # Stopped and continued, the program edits on in its own modes and shows
    # the line again.
    terminal = Terminal(env)
    terminal.read_until(b"> ")
    terminal.type(b"C 4")
    terminal.read_until(b"C 4")
    terminal.wait_reading()
    os.kill(terminal.pid, signal.SIGSTOP)
    time.sleep(0.2)
    termios.tcsetattr(terminal.fd, termios.TCSANOW, fresh_modes())  # as a shell does
    os.kill(terminal.pid, signal.SIGCONT)
    check("continued: line shown again", terminal.read_until(b"C 4") is not None,
          repr(terminal.seen))
    terminal.wait_reading()
    # ... and so it does after a resize.
    fcntl.ioctl(terminal.fd, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 40, 0, 0))
    check("resized: line shown again", terminal.read_until(b"C 4") is not None,
          repr(terminal.seen))
    terminal.wait_reading()
    terminal.type(b" =\r")
    check("continued: line kept", terminal.read_until(b"\r\n4\r\n> ") is not None,
          repr(terminal.seen))
    # A character whose bytes come on either side of a continue or a resize
    # is kept whole.
    for name, interruption in (
            ("continue", lambda: (os.kill(terminal.pid, signal.SIGSTOP), time.sleep(0.2),
                                  os.kill(terminal.pid, signal.SIGCONT))),
            ("resize", lambda: fcntl.ioctl(terminal.fd, termios.TIOCSWINSZ,
                                           struct.pack("HHHH", 24, 80, 0, 0)))):
        terminal.type(b"C 16 \xe2")
        terminal.read_until(b"C 16 ")
        terminal.wait_reading()
        interruption()
        terminal.read_until(b"C 16 ")
        terminal.wait_reading()
        terminal.type(b"\x88\x9a =\r")
        check(f"{name} within a character: kept", terminal.read_until(b"\r\n4.0\r\n> ")
              is not None, repr(terminal.seen))
    terminal.type(b"\x04")
    check("continued: status 0", terminal.status() == 0)

    # Ctrl-Z under a shell with job control stops the program, and the shell's
    # prompt comes; brought back, the program shows the line again and goes
    # on. (bash puts its own modes back on a stop, so the program's putting
    # back of the terminal shows only under shells that do not.)
    terminal = Terminal({**env, "PS1": "$ "},
                        ["/bin/bash", "--norc", "--noprofile", "--noediting", "-i"])
    terminal.read_until(b"$ ")
    os.write(terminal.fd, shlex.join(cli).encode() + b"\r")
    terminal.read_until(b"> ")
    terminal.type(b"C 6")
    terminal.read_until(b"C 6")
    terminal.wait_reading()
    os.write(terminal.fd, b"\x1a")
    check("Ctrl-Z: stopped", terminal.read_until(b"Stopped") is not None, repr(terminal.seen))
    terminal.read_until(b"$ ")
    os.write(terminal.fd, b"fg\r")
    check("Ctrl-Z: line shown again", terminal.read_until(b"> C 6") is not None,
          repr(terminal.seen))
    terminal.type(b" =\r")
    check("Ctrl-Z: line kept", terminal.read_until(b"\r\n6\r\n> ") is not None,
          repr(terminal.seen))
    terminal.type(b"\x04")
    terminal.read_until(b"$ ")
    os.write(terminal.fd, b"exit $?\r")
    check("Ctrl-Z: status 0", terminal.status() == 0, repr(terminal.transcript[-200:]))

    # Stopped, then continued in the background, where the terminal is not
    # its own: the shell's kill ends it as it would any job, and the terminal
    # is left to the shell.
    # Under an emulator the job stops later than the shell's kill expects, so
    # the job control is checked natively only.
    if emulated:
        print("under an emulator: a job killed in the background not checked")
    else:
        terminal = Terminal({**env, "PS1": "$ "},
                            ["/bin/bash", "--norc", "--noprofile", "--noediting", "-i"])
        terminal.read_until(b"$ ")
        os.write(terminal.fd, shlex.join(cli).encode() + b"\r")
        terminal.read_until(b"> ")
        terminal.wait_reading()
        with open(f"/proc/{terminal.pid}/task/{terminal.pid}/children", encoding="ascii") as file:
            program = int(file.read().split()[0])
        os.write(terminal.fd, b"\x1a")
        terminal.read_until(b"$ ")
        os.write(terminal.fd, b"bg\r")
        terminal.read_until(b"$ ")
        time.sleep(0.3)  # until it stops again, as it sets the terminal's modes
        os.write(terminal.fd, b"kill %1\r")
        terminal.read_until(b"$ ")
        end = time.monotonic() + 5
        while state_of(program) not in ("gone", "Z") and time.monotonic() < end:
            time.sleep(0.02)
        check("killed in the background: ended", state_of(program) in ("gone", "Z"),
              state_of(program))
        if state_of(program) not in ("gone", "Z"):
            os.kill(program, signal.SIGKILL)
        os.write(terminal.fd, b"exit 0\r")
        check("killed in the background: the shell's status", terminal.status() == 0,
              repr(terminal.transcript[-200:]))

    # A file-size limit below the history's size: the compaction, and the
    # line after it, fail as writes, and nothing is left of the compaction.
    limited = {**env, "XDG_STATE_HOME": os.path.join(state, "limited")}
    shutil.copytree(small["XDG_STATE_HOME"], limited["XDG_STATE_HOME"])
    with open(os.path.join(limited["XDG_STATE_HOME"], "calculator/history"), "a",
              encoding="utf-8") as file:
        file.write("".join(f"C\\040{n}\n" for n in range(2000)))
    terminal = Terminal(limited, shell('ulimit -f 8 && exec "$@"'))
    terminal.read_until(b"> ")
    terminal.type(b"C 5 =\r")
    check("file-size limit: answer", terminal.read_until(b"\r\n5\r\n> ") is not None,
          repr(terminal.seen))
    terminal.type(b"\x04")
    check("file-size limit: status 0", terminal.status() == 0, repr(terminal.transcript[-200:]))
    check("file-size limit: the cause", terminal.transcript.count(b"calculator-cli:") == 1
          and b": File too large\r\n" in terminal.transcript, repr(terminal.transcript))
    check("file-size limit: no file left",
          os.listdir(os.path.join(limited["XDG_STATE_HOME"], "calculator")) == ["history"])

    # Twenty sessions started together on a history that each would compact,
    # and that is compacted again once a line is appended: each waits for the
    # lock that this test holds until all are started, and types once its
    # prompt is shown, while the others still load. Every line typed is kept.
    # Under an emulator, twenty sessions take longer to start than the test
    # waits; the locking is the same on every architecture.
    if emulated:
        print("under an emulator: twenty sessions at once not checked")
    crowd = {**env, "XDG_STATE_HOME": os.path.join(state, "crowd")}
    os.makedirs(os.path.join(crowd["XDG_STATE_HOME"], "calculator"))
    crowd_history = os.path.join(crowd["XDG_STATE_HOME"], "calculator/history")
    for round_number in range(0 if emulated else 3):
        with open(crowd_history, "w", encoding="utf-8") as file:
            file.write("_HiStOrY_V2_\n" + "".join(f"C\\040{n}\n" for n in range(3000)))
        typed = set()
        with open(crowd_history, "rb") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            sessions = [Terminal(crowd) for _ in range(20)]
            time.sleep(0.5)
        for line in range(2):
            for n, terminal in enumerate(sessions):
                value = 1000 * round_number + 10 * n + line + 1
                check(f"crowd {round_number}: prompt {n}", terminal.read_until(b"> ", seconds=20)
                      is not None)
                terminal.type(b"C %d =\r" % value)
                typed.add(f"C\\040{value}\\040=")
            for n, terminal in enumerate(sessions):
                value = 1000 * round_number + 10 * n + line + 1
                check(f"crowd {round_number}: answer {value}",
                      terminal.read_until(b"\r\n%d\r\n" % value, seconds=20) is not None)
        for terminal in sessions:
            terminal.read_until(b"> ", seconds=20)
            terminal.type(b"\x04")
        statuses = [terminal.status(seconds=20) for terminal in sessions]
        check(f"crowd {round_number}: status 0", statuses == [0] * 20, statuses)
        warnings = [terminal.transcript for terminal in sessions
                    if b"calculator-cli" in terminal.transcript]
        check(f"crowd {round_number}: no warning", not warnings, repr(warnings[:1]))
        missing = typed - set(history_lines(crowd["XDG_STATE_HOME"]))
        check(f"crowd {round_number}: every line kept", not missing, sorted(missing))

    # As root, file systems of its own are mounted where only the program sees
    # them: a full one, and a read-only one without the history's folder.
    mounting = os.geteuid() == 0 and subprocess.run(
        ["unshare", "--mount", "--propagation", "private", "/bin/sh", "-c",
         'mount -t tmpfs -o size=4k tmpfs "$0"', state],
        stderr=subprocess.DEVNULL, check=False).returncode == 0
    if not mounting:
        print("no mount namespace (not root): full and read-only file systems not checked")
    else:
        # The history ends 6 bytes before the end of its page, and the file
        # system is full: a line's first 6 bytes are written, the rest is not.
        # Once space is given back, the next session's line is kept as typed.
        script = r"""
mount -t tmpfs -o size=64k tmpfs "$1"
mkdir "$1/calculator"
{ echo _HiStOrY_V2_; head -c 4076 /dev/zero | tr '\0' 1; echo; } > "$1/calculator/history"
dd if=/dev/zero of="$1/fill" bs=4096 2>/dev/null
mounted=$1
shift
XDG_STATE_HOME=$mounted "$@"
rm "$mounted/fill"
XDG_STATE_HOME=$mounted "$@"
printf "last: %s\n" "$(tail -n 1 "$mounted/calculator/history")"
"""
        mounted = os.path.join(state, "mounted")
        os.mkdir(mounted)
        terminal = Terminal(env, ["/usr/bin/unshare", "--mount", "--propagation", "private",
                                  *shell(script, mounted)])
        terminal.read_until(b"> ")
        terminal.type(b"C 7 * 6 =\r")
        check("full: answer", terminal.read_until(b"\r\n42.0\r\n") is not None,
              repr(terminal.seen))
        terminal.read_until(b"> ")
        terminal.type(b"\x04")
        terminal.read_until(b"> ")
        terminal.type(b"C 1 + 2 =\r")
        terminal.read_until(b"\r\n3.0\r\n> ")
        terminal.type(b"\x04")
        check("full: status 0", terminal.status() == 0)
        check("full: one warning", terminal.transcript.count(b"calculator-cli:") == 1
              and b": No space left on device\r\n" in terminal.transcript,
              repr(terminal.transcript))
        check("full: the next line as typed", b"last: C\\0401\\040+\\0402\\040=\r\n"
              in terminal.transcript, repr(terminal.transcript[-80:]))

        # The folder cannot be made: mkdir's own cause is told.
        terminal = Terminal({key: value for key, value in env.items()
                             if key != "XDG_STATE_HOME"},
                            ["/usr/bin/env", "-u", "XDG_STATE_HOME", "/usr/bin/unshare",
                             "--mount", "--propagation", "private",
                             "/bin/sh", "-c", 'mount -t tmpfs -o ro tmpfs "$1" && '
                             'export XDG_STATE_HOME="$1" && shift && exec "$@"', "sh",
                             mounted, *cli])
        terminal.read_until(b"> ")
        terminal.type(b"C 1 =\r")
        terminal.read_until(b"\r\n1\r\n> ")
        terminal.type(b"\x04")
        check("read-only: status 0", terminal.status() == 0)
        check("read-only: mkdir's cause", b"calculator-cli: cannot write the history "
              + mounted.encode() + b"/calculator/history: Read-only file system\r\n"
              in terminal.transcript, repr(terminal.transcript))
finally:
    shutil.rmtree(state)

pty_terminal.end("terminal limit")
