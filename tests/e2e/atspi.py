#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The calculator as a screen reader sees it, through AT-SPI.

Usage: atspi.py COMMAND [ARG...]
  wait               until the calculator's window is on the accessibility bus
  text               the display's text (empty when the display is empty)
  names              the accessible name of every button, one per line
  press NAME...      presses the buttons of those accessible names in turn
  window TITLE       "yes" when a window of that title is open, else "no"
  close TITLE        presses the first button of the window of that title
  tooltip            the text of the tooltip shown, or nothing
  centre NAME        the screen position "X Y" of the middle of the widget
                     of that accessible name
  notices NAME...    presses the buttons of those accessible names in turn,
                     then prints each notification shown meanwhile: its name
                     and how many children it has
"""
import sys
import time

import pyatspi

APP = "calculator"


def application(timeout=20.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == APP and app.childCount > 0:
                return app
        time.sleep(0.1)
    sys.exit(f"no {APP} on the accessibility bus")


def descendants(node):
    for child in node:
        if child is not None:
            yield child
            yield from descendants(child)


def find(node, role, name=None):
    for child in descendants(node):
        if child.getRole() == role and (name is None or child.name == name):
            return child
    return None


def window(app, title):
    for child in app:
        if child is not None and child.name == title:
            return child
    return None


def press(button):
    action = button.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click"):
            action.doAction(i)
            return
    action.doAction(0)


def main(command, *args):
    app = application()
    main_window = window(app, "Calculator")
    if command == "wait":
        return
    if command == "text":
        display = find(main_window, pyatspi.ROLE_TEXT)
        text = display.queryText()
        print(text.getText(0, text.characterCount))
    elif command == "names":
        for button in descendants(main_window):
            if button.getRole() == pyatspi.ROLE_PUSH_BUTTON:
                print(button.name)
    elif command == "press":
        for name in args:
            button = find(main_window, pyatspi.ROLE_PUSH_BUTTON, name)
            if button is None:
                sys.exit(f"no button named {name!r}")
            press(button)
            time.sleep(0.05)
    elif command == "window":
        print("yes" if window(app, args[0]) is not None else "no")
    elif command == "close":
        box = window(app, args[0])
        if box is None:
            sys.exit(f"no window {args[0]!r}")
        press(find(box, pyatspi.ROLE_PUSH_BUTTON))
    elif command == "centre":
        widget = next((w for w in descendants(main_window) if w.name == args[0]), None)
        if widget is None:
            sys.exit(f"nothing named {args[0]!r}")
        box = widget.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(box.x + box.width // 2, box.y + box.height // 2)
    elif command == "notices":
        from gi.repository import GLib

        seen = []

        def shown(event):
            source = event.source
            if event.detail1 and source is not None and \
                    source.getRole() == pyatspi.ROLE_NOTIFICATION:
                seen.append(f"{source.name} {source.childCount}")

        def press_all():
            for name in args:
                press(find(main_window, pyatspi.ROLE_PUSH_BUTTON, name))
                time.sleep(0.05)
            return False

        pyatspi.Registry.registerEventListener(shown, "object:state-changed:showing")
        # The program learns of the listener before the presses.
        GLib.timeout_add(500, press_all)
        GLib.timeout_add(2000, lambda: pyatspi.Registry.stop() and False)
        pyatspi.Registry.start()
        print("\n".join(seen))
    elif command == "tooltip":
        for child in descendants(app):
            if child.getRole() == pyatspi.ROLE_TOOL_TIP:
                print(child.name)
                return
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(*sys.argv[1:])
