#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""A terminal that writes into a file all that is written to it, at once.

A program that buffers a file it writes (Orca's debug file) writes a terminal
line by line, so that a test can wait for the lines as they come.

Usage: tty_log.py FILE
Prints the terminal's path on a line of its own, then copies until it is
sent SIGTERM.
"""
import os
import signal
import sys
import tty


def main(path):
    leader, follower = os.openpty()
    # No line discipline: the bytes arrive as written, "\n" without "\r".
    tty.setraw(follower)
    print(os.ttyname(follower), flush=True)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    with open(path, "ab", buffering=0) as out:
        # The follower stays open here too, so that reading never sees the
        # writer's end between programs.
        while True:
            out.write(os.read(leader, 65536))


if __name__ == "__main__":
    main(*sys.argv[1:])
