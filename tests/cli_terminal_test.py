#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# calculator-cli at a terminal, typed into as a user would: each answer is
# read before the next line is typed.
import os
import pty
import select
import shutil
import signal
import sys
import tempfile
import termios
import time

cli = sys.argv[1]
failures = 0


def check(name, condition, detail=""):
    global failures
    if not condition:
        failures += 1
        print(f"FAIL {name} {detail}")


class Terminal:
    def __init__(self, env):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.execve(cli, [cli], env)
        self.seen = b""
        self.transcript = b""

    def read_until(self, text, seconds=5.0):
        """What the terminal shows up to and including `text`, or None."""
        end = time.monotonic() + seconds
        while text not in self.seen:
            left = end - time.monotonic()
            if left <= 0:
                return None
            ready, _, _ = select.select([self.fd], [], [], left)
            if ready:
                try:
                    chunk = os.read(self.fd, 4096)
                except OSError:
                    return None
                if not chunk:
                    return None
                self.seen += chunk
                self.transcript += chunk
        shown, _, self.seen = self.seen.partition(text)
        return shown + text

    def type(self, keys):
        # libedit shows its prompt before it turns the terminal's line
        # discipline off; keys typed in between would be the kernel's.
        end = time.monotonic() + 5.0
        while termios.tcgetattr(self.fd)[3] & termios.ICANON and time.monotonic() < end:
            time.sleep(0.005)
        os.write(self.fd, keys)

    def status(self, seconds=5.0):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                return os.waitstatus_to_exitcode(status)
            ready, _, _ = select.select([self.fd], [], [], 0.02)
            if ready:
                try:
                    self.transcript += os.read(self.fd, 4096)
                except OSError:
                    pass
        os.kill(self.pid, signal.SIGKILL)
        os.waitpid(self.pid, 0)
        return None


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
    # Ctrl-C drops the 9 being typed: the entry stays 3.5.
    terminal.type(b"9\x03")
    check("Ctrl-C gives a new prompt", terminal.read_until(b"> ") is not None)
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
    with open(history, encoding="utf-8") as file:
        lines = file.read().splitlines()
    check("history bounded", len(lines) == 1 + 1000 and lines[-1] == "C\\0401004", len(lines))

    # The labels are UTF-8, also where the locale says nothing of it.
    for lang in ("C.UTF-8", None):
        plain = {key: value for key, value in env.items() if key != "LANG"}
        terminal = Terminal({**plain, "LANG": lang} if lang else plain)
        terminal.read_until(b"> ")
        terminal.type("C 9 √ =\r".encode())
        check(f"typed √, LANG={lang}", terminal.read_until(b"\r\n3.0\r\n> ") is not None,
              repr(terminal.seen))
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
finally:
    shutil.rmtree(state)

if failures == 0:
    print("all terminal checks passed")
sys.exit(failures)
