#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the windows of the running game from the AT-SPI tree, as a screen reader does.

Usage (the game must run under the same session bus, its accessibility on):
  screen_reader.py speed-dialog           the speed dialog, its focused field and its button
  screen_reader.py game-window NAME       the game window alone, a frame named NAME
  screen_reader.py message TEXT           a message box showing TEXT
  screen_reader.py name-box PROMPT        the input box asking PROMPT, with its buttons

Each command waits up to 20 s (BRAMLO_SCREEN_READER_WAIT) for what it expects,
prints what it read, and exits 1 with the tree it saw when that never comes.
"""
import os
import sys
import time

import pyatspi

WAIT_SECONDS = float(os.environ.get("BRAMLO_SCREEN_READER_WAIT", "20"))
SPEED_DIALOG = "Bramlo : choix de la vitesse"


class NotYet(Exception):
    pass


def children(acc):
    found = []
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            found.append(child)
    return found


def descendants(acc):
    for child in children(acc):
        yield child
        yield from descendants(child)


def states(acc):
    return {pyatspi.stateToString(s) for s in acc.getState().getStates()}


def text_of(acc):
    try:
        text = acc.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return ""


def describe(acc, depth=0):
    line = "  " * depth + f"{acc.getRoleName()} \"{acc.name}\""
    if text_of(acc):
        line += f" text \"{text_of(acc)}\""
    line += " [" + ", ".join(sorted(states(acc))) + "]"
    return "\n".join([line] + [describe(c, depth + 1) for c in children(acc)])


def game():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app.name == "bramlo":
            return app
    raise NotYet("no application \"bramlo\" on the accessibility bus")


def windows():
    """The game's top-level windows that are shown, as (role, name, accessible)."""
    return [(w.getRoleName(), w.name, w) for w in children(game()) if "showing" in states(w)]


def expect(condition, message):
    if not condition:
        raise NotYet(message)


def speed_dialog():
    shown = [w for role, name, w in windows() if role == "dialog" and name == SPEED_DIALOG]
    expect(shown, f"no dialog \"{SPEED_DIALOG}\"")
    dialog = shown[0]
    focused = [d for d in descendants(dialog) if "focused" in states(d)]
    expect(focused, "nothing in the speed dialog has the focus")
    field = focused[0]
    expect(field.getRoleName() == "text" and field.name == "Vitesse" and text_of(field) == "100",
           f"the focus is on {field.getRoleName()} \"{field.name}\" \"{text_of(field)}\", not the text \"Vitesse\" \"100\"")
    buttons = [d.name for d in descendants(dialog) if d.getRoleName() == "push button"]
    expect(buttons == ["Vallider"], f"the speed dialog's buttons are {buttons}")
    return (f"dialog \"{dialog.name}\"; focused: text \"{field.name}\", \"{text_of(field)}\", "
            f"described \"{field.description}\"; push button \"{buttons[0]}\"")


def game_window(name):
    every = [(w.getRoleName(), w.name) for w in children(game())]
    expect(every == [("frame", name)], f"the game's windows are {every}, not the one frame \"{name}\"")
    return f"frame \"{name}\", and nothing else (no speed dialog left)"


def message(text):
    for role, name, box in windows():
        if role in ("alert", "dialog") and name == "Bramlo":
            said = [d.name for d in descendants(box) if d.getRoleName() == "label"]
            if text in said:
                buttons = [d.name for d in descendants(box) if d.getRoleName() == "push button"]
                expect(buttons == ["OK"], f"the box \"{text}\" has the buttons {buttons}")
                return f"{role} \"{name}\": label \"{text}\"; push button \"OK\""
    raise NotYet(f"no box \"Bramlo\" saying \"{text}\"")


def name_box(prompt):
    for role, name, box in windows():
        if role == "dialog" and name == "Bramlo":
            labels = [d.name for d in descendants(box) if d.getRoleName() == "label"]
            if prompt in labels:
                fields = [d for d in descendants(box) if d.getRoleName() == "text"]
                expect(len(fields) == 1 and fields[0].name == prompt, f"the name box's fields are {fields}")
                buttons = sorted(d.name for d in descendants(box) if d.getRoleName() == "push button")
                expect(buttons == ["Annuler", "OK"], f"the name box's buttons are {buttons}")
                return f"dialog \"{name}\": label \"{prompt}\"; text \"{prompt}\"; push buttons {buttons}"
    raise NotYet(f"no box \"Bramlo\" asking \"{prompt}\"")


def main():
    commands = {"speed-dialog": speed_dialog, "game-window": game_window, "message": message, "name-box": name_box}
    if len(sys.argv) < 2 or sys.argv[1] not in commands:
        sys.exit(__doc__)
    read = commands[sys.argv[1]]
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        try:
            print(read(*sys.argv[2:]))
            return
        except Exception as why:   # NotYet, or a window gone while it was read
            if time.monotonic() > deadline:
                print(f"FAIL: {why}", file=sys.stderr)
                try:
                    print(describe(game()), file=sys.stderr)
                except NotYet:
                    pass
                sys.exit(1)
        time.sleep(0.1)


if __name__ == "__main__":
    main()
