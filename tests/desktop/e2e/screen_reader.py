#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the windows of the running game from the AT-SPI tree, as a screen reader does.

Usage (the game must run under the same session bus, its accessibility on):
  screen_reader.py speed-dialog           the speed dialog, its focused field and its button
  screen_reader.py game-window NAME       the game window alone, a frame named NAME
  screen_reader.py message TEXT           a message box showing TEXT
  screen_reader.py name-box PROMPT        the input box asking PROMPT, with its buttons
  screen_reader.py edit-speed             the speed dialog's field written, read and selected as an
                                          on-screen keyboard does, left at its first text "100"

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


def speed_field():
    shown = [w for role, name, w in windows() if role == "dialog" and name == SPEED_DIALOG]
    expect(shown, f"no dialog \"{SPEED_DIALOG}\"")
    fields = [d for d in descendants(shown[0]) if d.getRoleName() == "text" and d.name == "Vitesse"]
    expect(fields, "no text \"Vitesse\" in the speed dialog")
    return fields[0]


# What an on-screen keyboard or a screen reader does to a text field, and what the
# field then holds: each case starts from "100", the caret at its end.
#   (what is done, the edit, the text after it, the caret after it)
EDITS = [
    ("a digit typed first", lambda e: e.insertText(0, "2", 1), "2100", 1),
    ("a digit typed inside", lambda e: e.insertText(1, "5", 1), "1500", 2),
    ("a digit typed last", lambda e: e.insertText(3, "7", 1), "1007", 4),
    ("two digits typed past the end", lambda e: e.insertText(9, "25", 2), "10025", 5),
    ("the first digit deleted", lambda e: e.deleteText(0, 1), "00", 0),
    ("a middle digit deleted", lambda e: e.deleteText(1, 2), "10", 1),
    ("the last two deleted", lambda e: e.deleteText(1, 3), "1", 1),
    ("a deletion past the end", lambda e: e.deleteText(2, 9), "10", 2),
    ("the whole text replaced", lambda e: e.setTextContents("250"), "250", 3),
    ("the whole text replaced by a longer one", lambda e: e.setTextContents("0,75"), "0,75", 4),
    ("the whole text emptied", lambda e: e.setTextContents(""), "", 0),
]

# Parts of "1234,5" read back: (start, end, the text between; -1 stands for the end).
READS = [(0, 1, "1"), (0, 2, "12"), (1, 3, "23"), (2, 2, ""), (4, 6, ",5"), (3, -1, "4,5"), (0, -1, "1234,5")]

# Selections made in "1234,5": (start, end).
SELECTIONS = [(0, 1), (1, 3), (2, 6), (0, 6)]


def edit_speed():
    field = speed_field()
    expect({"editable", "focusable"} <= states(field) and "read only" not in states(field),
           f"the speed field's states are {sorted(states(field))}")
    text, editable = field.queryText(), field.queryEditableText()

    def settle(want, what):
        """The field's text once the game has taken the edit (each call crosses the bus)."""
        deadline = time.monotonic() + WAIT_SECONDS
        while text.getText(0, -1) != want:
            if time.monotonic() > deadline:
                raise NotYet(f"{what}: the field holds \"{text.getText(0, -1)}\", not \"{want}\"")
            time.sleep(0.05)

    def start_from(contents):
        editable.setTextContents(contents)
        settle(contents, f"the text set to \"{contents}\"")

    done = []
    for what, edit, want, caret in EDITS:
        start_from("100")
        edit(editable)
        settle(want, what)
        deadline = time.monotonic() + WAIT_SECONDS
        while text.caretOffset != caret:
            if time.monotonic() > deadline:
                raise NotYet(f"{what}: the caret is at {text.caretOffset}, not {caret}, in \"{want}\"")
            time.sleep(0.05)
        done.append(f"{what}: \"{want}\", caret {caret}")

    start_from("1234,5")
    for start, end, want in READS:
        got = text.getText(start, end)
        if got != want:
            raise NotYet(f"the text from {start} to {end} is \"{got}\", not \"{want}\"")
    if text.characterCount != 6:
        raise NotYet(f"\"1234,5\" counts {text.characterCount} characters")

    for start, end in SELECTIONS:
        if not text.setSelection(0, start, end):
            raise NotYet(f"the selection {start}-{end} is refused")
        if text.getNSelections() != 1 or tuple(text.getSelection(0)) != (start, end):
            raise NotYet(f"after selecting {start}-{end}: {text.getNSelections()} selections, "
                         f"the first {tuple(text.getSelection(0))}")
        text.removeSelection(0)
        if text.getNSelections() != 0:
            raise NotYet(f"the selection {start}-{end} stays after its removal")
    text.addSelection(1, 4)
    if text.getNSelections() != 1 or tuple(text.getSelection(0)) != (1, 4):
        raise NotYet(f"an added selection 1-4 reads {text.getNSelections()} selections, {tuple(text.getSelection(0))}")
    text.removeSelection(0)

    # Where each character is, for a magnifier: side by side, left to right, on
    # one line; nothing before the first or past the last.
    boxes = [text.getCharacterExtents(i, pyatspi.DESKTOP_COORDS) for i in range(6)]
    for i, (x, y, width, height) in enumerate(boxes):
        if width <= 0 or height <= 0:
            raise NotYet(f"character {i} of \"1234,5\" has the extents {(x, y, width, height)}")
        if i and (x != boxes[i - 1][0] + boxes[i - 1][2] or y != boxes[0][1]):
            raise NotYet(f"character {i} at {(x, y)} does not follow character {i - 1} at {boxes[i - 1][:2]}")
    for outside in (-1, 6, 7):
        if tuple(text.getCharacterExtents(outside, pyatspi.DESKTOP_COORDS)) != (0, 0, 0, 0):
            raise NotYet(f"offset {outside}, outside \"1234,5\", has the extents "
                         f"{tuple(text.getCharacterExtents(outside, pyatspi.DESKTOP_COORDS))}")

    start_from("100")
    return "; ".join(done) + f"; read {len(READS)} parts, made {len(SELECTIONS) + 1} selections, placed 6 characters"


def main():
    commands = {"speed-dialog": speed_dialog, "game-window": game_window, "message": message, "name-box": name_box,
                "edit-speed": edit_speed}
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
