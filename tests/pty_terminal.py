# SPDX-License-Identifier: MIT
# A program at a pseudo-terminal, typed into and read as a user would: the
# terminal tests' shared way of running calculator-cli, and of counting what
# failed.
import os
import pty
import select
import shlex
import signal
import sys
import termios
import time

failures = 0


def check(name, condition, detail=""):
    """Counts and tells a check that does not hold; the test goes on."""
    global failures
    if not condition:
        failures += 1
        print(f"FAIL {name} {detail}")


def program_command(program):
    """The command that runs `program`: under CALCULATOR_EMULATOR, through
    that command, as a cross-built program runs."""
    return shlex.split(os.environ.get("CALCULATOR_EMULATOR", "")) + [program]


def end(what):
    """Ends the test with the number of failed checks as its status."""
    if failures == 0:
        print(f"all {what} checks passed")
    sys.exit(failures)


class Terminal:
    def __init__(self, env, argv):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            # No umask hides a wrong mode of what the program makes.
            os.umask(0)
            # A terminal's session starts with Ctrl-C's and Ctrl-\'s signals
            # at their defaults, whatever a background job of ours ignores.
            signal.signal(signal.SIGINT, signal.SIG_DFL)
            signal.signal(signal.SIGQUIT, signal.SIG_DFL)
            # ... and so does a file-size limit's, which Python ignores.
            signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
            os.execve(argv[0], argv, env)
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

    def type_all(self, keys, chunk):
        """Types `keys` `chunk` bytes at a time, reading whatever the
        program shows in between, so that its writes never wait."""
        for start in range(0, len(keys), chunk):
            os.write(self.fd, keys[start:start + chunk])
            while select.select([self.fd], [], [], 0.01)[0]:
                try:
                    self.transcript += os.read(self.fd, 65536)
                except OSError:
                    break

    def wait_reading(self, seconds=5.0):
        """Waits until the program sleeps, as in its read of the terminal,
        with the line discipline off: by then libedit has set up the signal
        handlers that put the terminal back, which it does before it reads."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if not termios.tcgetattr(self.fd)[3] & termios.ICANON:
                with open(f"/proc/{self.pid}/stat", encoding="ascii") as stat:
                    if stat.read().rpartition(")")[2].split()[0] == "S":
                        return
            time.sleep(0.005)

    def status(self, seconds=5.0):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                # What it wrote last may still wait to be read.
                while select.select([self.fd], [], [], 0)[0]:
                    try:
                        chunk = os.read(self.fd, 4096)
                    except OSError:
                        break
                    if not chunk:
                        break
                    self.transcript += chunk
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
