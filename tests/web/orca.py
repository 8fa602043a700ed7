# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page played with Orca running, as a blind player plays it: Chromium or
Firefox (BRAMLO_BROWSER, tests/web/browser.py) in a window of the session that
tests/web/orca.sh started, real keys typed with
xdotool (so Orca sees each before the page does), and what Orca says read from
its debug log, in order. SITE_FOLDER is the test build of the site (site-test/):
its hooks only tell where the game stands, so that no key is typed before the
game can take it.

Usage: orca.py SITE_FOLDER OUTPUT_FOLDER ORCA_LOG PATIENCE_SECONDS"""

import os
import pathlib
import re
import signal
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "web"))
import browser  # noqa: E402  (tests/web/browser.py)

site, out, orca_log, patience = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3]), float(sys.argv[4])


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


class Orca:
    """What Orca said, read from its log: hear(text) waits for text after the
    last thing heard, as tests/shared/orca_session.sh's hear does."""

    said = re.compile(r"SPEECH OUTPUT: '(.*)'\s*\{[^{}]*\}\s*$")

    def __init__(self, log):
        self.log = log
        self.line = 0      # the line of the last thing heard,
        self.column = 0    # and where in it

    def spoken(self):
        lines = []
        for number, line in enumerate(self.log.read_text(errors="replace").splitlines(), 1):
            match = self.said.search(line.replace("\r", ""))
            if match:
                lines.append((number, match.group(1)))
        return lines

    def hear(self, text):
        """Waits for text (or a compiled pattern); returns its match."""
        pattern = text if isinstance(text, re.Pattern) else re.compile(re.escape(text))
        text = pattern.pattern
        start = time.monotonic()
        while True:
            for number, line in self.spoken():
                if number < self.line:
                    continue
                found = pattern.search(line, self.column if number == self.line else 0)
                if found:
                    self.line, self.column = number, found.end()
                    print("Orca said: " + line, flush=True)
                    return found
            if time.monotonic() - start > patience:
                since = [line[self.column:] if number == self.line else line
                         for number, line in self.spoken() if number >= self.line]
                fail('Orca did not say "%s" within %g s; it said since:\n  %s' % (text, patience, "\n  ".join(since)))
            time.sleep(0.1)

    def times(self, text):
        return sum(line.count(text) for _, line in self.spoken())


def hold_orca(seconds):
    """Orca falls behind, as on a busy machine: its own process (under script)
    is held, and what the page tells it meanwhile waits on the bus. script stops
    itself when its child stops, and goes on only when woken too."""
    script = int(os.environ["BRAMLO_ORCA_PID"])
    reader = int(subprocess.run(["pgrep", "-P", str(script)], check=True, capture_output=True, text=True).stdout.split()[0])
    os.kill(reader, signal.SIGSTOP)
    time.sleep(seconds)
    os.kill(script, signal.SIGCONT)
    os.kill(reader, signal.SIGCONT)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)


# The head starts at 1000, 3000 twips heading right. Seven bonuses wait on its
# row, at every other cell from 2200 to 3400 twips (cells 20 to 32 of 68 across,
# 28 of 58 down), the first 12 cells ahead; the last three up the gate's column
# (3600 twips, cell 34) at 2800, 2600 and 2400 twips (rows 26, 24, 22), so that
# the head eats them only if it turned up right under the gate; the next one in
# the far corner.
def draw(cell, cells):
    return "%.6f" % ((cell - 0.5) / cells)


UNDER_GATE = 3600
cells = [(column, 28) for column in range(20, 33, 2)] + [(34, row) for row in (26, 24, 22)] + [(68, 58)]
query = "?draws=" + ",".join("%s,%s" % (draw(column, 68), draw(row, 58)) for column, row in cells)

orca = Orca(orca_log)
if browser.engine() not in ("chromium", "firefox"):
    fail("Orca reads the page in Chromium or Firefox, not in %s" % browser.engine())
start = browser.chromium if browser.engine() == "chromium" else browser.firefox
with browser.served(site) as address, start(headless=False, accessible=True) as driver:
    state = lambda: driver.execute_script("return window.bramloTest ? bramloTest.state() : null")  # noqa: E731

    def wait(condition, what):
        start = time.monotonic()
        while not condition():
            if time.monotonic() - start > patience:
                fail("no %s within %g s" % (what, patience))
            time.sleep(0.05)

    def shot(name):
        subprocess.run(["import", "-silent", "-window", "root", str(out / (name + ".png"))], check=False)

    boxes = lambda: driver.execute_script("return bramloTest.boxes")  # noqa: E731

    def after_a_tick():
        """Waits for the next tick: the key gate is open again."""
        ticks = state()["ticks"]
        wait(lambda: state()["ticks"] > ticks, "tick")

    driver.get(address + query)
    # The speed dialog: its purpose, the field and what it asks, read when it takes the focus.
    # (The dialog's own name, "Bramlo : choix de la vitesse", Orca says only when the
    # page has loaded before it reads the focus: not checked.)
    orca.hear("Vitesse entry 100")
    orca.hear("Choisissez la vitesse de 1 à 1000")
    shot("speed-dialog")
    # Orca goes into focus mode in the field, unless the page was still loading when
    # the field took the focus (a busy machine): then it says the loading's end and
    # stays in browse mode, where digits are its own, and the player goes to the
    # next control and back, as Orca's users do.
    if orca.hear(re.compile(r"^(Focus mode|Finished loading)")).group(1) != "Focus mode":
        keys("Tab", "shift+Tab")
        orca.hear("Focus mode")

    # A period of 0.8 s typed over the offered one, then Tab to "Vallider" and Space.
    keys("ctrl+a", "BackSpace")
    type_text("800")
    keys("Tab")
    orca.hear("Vallider")
    keys("space")
    wait(lambda: (state() or {"ticks": -1})["ticks"] >= 1, "first tick of the game")
    # Its name: the level, the scores, then where the bonus lies (as far as the head has gone by then).
    orca.hear(re.compile(r"bramlo niveau 1, Score Niveau 0, Score Total 0\. bonus : [0-9]+ cases? à droite, "
                         r"même ligne\. La tête va vers la droite\."))
    shot("game-window")

    # Where the bonus lies, asked of Orca (where am I: the keypad's Enter), a
    # few steps on: as it is then, not as it was when the window opened.
    wait(lambda: 4 <= state()["ticks"] and state()["bonusLeft"] - state()["left"] >= 300, "a few ticks before the bonus")
    ahead = (state()["bonusLeft"] - state()["left"]) // 100
    keys("KP_Enter")
    heard = int(orca.hear(re.compile(r"bonus : ([0-9]+) cases? à droite, même ligne")).group(1))
    if not 0 < heard <= ahead:
        fail("Orca said the bonus lies %d cells ahead; the head was %d cells from it when asked" % (heard, ahead))

    # The first bonus eaten: the new scores.
    wait(lambda: state()["score"] == 10, "bonus eaten")
    orca.hear("Score Niveau 10, Score Total 10")

    # Under the gate the top row's 8 turns the head up. A key takes effect at the
    # next tick, so it is typed as soon as the head is there: the test has a whole
    # period (0.8 s, slow for that) to see it and for the key's way through Orca,
    # which may lag behind the game on a busy machine.
    head_left = lambda: state()["left"]  # noqa: E731
    wait(lambda: head_left() >= UNDER_GATE, "the head under the gate")
    if head_left() != UNDER_GATE:
        fail("the head passed under the gate, at %d twips, before the test saw it there" % head_left())
    keys("8")
    wait(lambda: state()["dir"] == 8 or head_left() != UNDER_GATE, "the head heading up")
    if head_left() != UNDER_GATE:
        fail("the head went on right to %d twips: the 8 came too late" % head_left())
    shot("heading-up")
    # Orca falls behind while the next bonuses are eaten, one every 1.6 s: when it
    # catches up it says each score, not the last one only.
    hold_orca(4)

    # Each bonus said as it is eaten; the tenth lights the whole trail and opens
    # the gate; the head goes through it: the box of the next level, then level 2.
    for score in range(20, 100, 10):
        orca.hear("Score Niveau %d, Score Total %d" % (score, score))
    orca.hear("Score Niveau 100, Score Total 100. La porte est ouverte")
    wait(lambda: len(boxes()) >= 1, "the box of the next level")
    orca.hear("niveau suivant")
    keys("Return")
    orca.hear("Niveau 2. Score Niveau 0, Score Total 100")
    shot("level-2")

    # Level 2 starts where level 1 did, the head still heading up. The keys are the
    # game's, not Orca's: the top row's 4, the arrow Down, the 4 again into the left wall.
    for key, heading in (("4", 4), ("Down", 2), ("4", 4)):
        after_a_tick()
        keys(key)
        wait(lambda: state()["dir"] == heading or state()["ended"] == 1, "heading %d after %s" % (heading, key))
        if state()["ended"] == 1:
            fail("the game ended before %s turned the head" % key)

    # The head runs into the left wall: the game's boxes, each heard as an alert
    # dialog with its text as it opens; the name typed in its box.
    wait(lambda: len(boxes()) >= 2, "the first box of the end")
    orca.hear("vous avez perdu")
    shot("first-box")
    keys("Return")
    wait(lambda: len(boxes()) >= 3, "the name box")
    orca.hear("Entrez votre nom")
    type_text("Ana")
    keys("Return")
    wait(lambda: len(boxes()) >= 4, "the score box")
    orca.hear("votre score est de 100 Ana")
    keys("Return")
    orca.hear("Partie terminée : votre score est de 100 Ana.")
    shot("the-end")

    # Said once: the scores, the gate, the level, and the end page (not the last
    # scores again). Each box is heard as it opens, but Chromium tells of a new
    # alert dialog two or three times and Orca presents each: that count is
    # theirs, not checked here.
    for text in ("Score Niveau 10, Score Total 10", "La porte est ouverte", "Niveau 2.", "Partie terminée"):
        times = orca.times(text)
        if times != 1:
            fail('Orca said "%s" %d times' % (text, times))
print("the page was played with Orca", flush=True)
