# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A long random play of the web edition in headless Chromium: game after game
at a short period, chance seeded, random keys pressed at random moments by a
player inside the page (random_play.js, its key stream seeded too), every box
answered, names typed or cancelled, now and then the game window closed in
play. The page records the game's state at the
start and right after every tick; once a game is over the test replays the
records against the rules: the key gate and the heading, the one step per
tick, the walls, the bars, the trail and the gate, eating and scoring, the
trail's growth, the bonus's cells, the level change, the boxes, no key
reaching the game while a box is open, the period, and nothing after the
end. No error may reach the browser's console.

    /usr/bin/python3 tests/web/test_random_play.py SITE_FOLDER [TRACE_FOLDER]

BRAMLO_RANDOM_SEED (default 1) picks the games; BRAMLO_RANDOM_TICKS (default
4000) is how many ticks to play at least. A game found at fault is written
to TRACE_FOLDER as random-play-<seed>.json, its seed in the message.
"""

import collections
import json
import os
import random
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_web  # noqa: E402 (after sys.path reaches this folder)
from browser import page_errors, served  # noqa: E402 (after sys.path reaches this folder)
from test_web import MOVES, Box, Page, WebTest, utf16_units  # noqa: E402 (after sys.path reaches this folder)

SEED = int(os.environ.get("BRAMLO_RANDOM_SEED", "1"))
TICKS = int(os.environ.get("BRAMLO_RANDOM_TICKS", "4000"))
PERIODS = (5, 5, 10, 20)
NAMES = (None, None, "", "Ana", "Zoé", "  deux  mots ", "<b>&amp;</b>")   # None: the box is cancelled
# How a box is closed: a notice, a name validated, a name box cancelled.
NOTICE_ANSWERS = ("Enter", "Space", "Escape", "OK", "close")
NAME_ANSWERS = ("Enter", "OK")
CANCEL_ANSWERS = ("Escape", "Annuler", "close")
PLAYER = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "random_play.js"), encoding="utf-8").read()

# The bars: Left, Top, Width, Height and the levels that have them. Above
# level 10 no layout runs and the bars of level 10 stay.
BARS = [
    (2800, 2000, 100, 2000, 2, 2), (2800, 2000, 200, 2000, 3, 10),
    (4800, 2000, 100, 2000, 2, 2), (4800, 2000, 200, 2000, 3, 10),
    (3000, 3800, 2000, 200, 3, 10),
    (2900, 1600, 2000, 200, 4, 4), (2800, 1800, 1500, 200, 5, 7), (2800, 1800, 1600, 200, 8, 10),
    (3800, 3800, 200, 1800, 5, 10), (3800, 600, 200, 1200, 6, 10),
    (1300, 2800, 1500, 200, 7, 7), (1400, 2800, 1600, 200, 8, 10), (4800, 2800, 1600, 200, 8, 10),
    (900, 1000, 1600, 100, 9, 10), (4800, 5200, 1600, 100, 9, 9), (4900, 5200, 1600, 100, 10, 10),
    (900, 5200, 1600, 100, 10, 10), (4900, 1000, 1600, 100, 10, 10),
    (1600, 400, 100, 1400, 9, 10), (5600, 4600, 100, 1400, 9, 10),
    (5600, 400, 100, 1400, 10, 10), (1600, 4600, 100, 1400, 10, 10),
]
BARS_BY_LEVEL = [[b[:4] for b in BARS if b[4] <= level <= b[5]] for level in range(11)]

# Key events the player presses: key, code, modifiers, and the text the game is handed.
KEYS = [
    ("8", "Digit8", {}, "8"), ("6", "Digit6", {}, "6"), ("4", "Digit4", {}, "4"), ("2", "Digit2", {}, "2"),
    ("5", "Digit5", {}, "5"),
    ("ArrowUp", "ArrowUp", {}, "8"), ("ArrowRight", "ArrowRight", {}, "6"), ("ArrowLeft", "ArrowLeft", {}, "4"),
    ("ArrowDown", "ArrowDown", {}, "2"),
    ("8", "Numpad8", {}, "8"), ("ArrowLeft", "Numpad4", {}, "4"), ("Clear", "Numpad5", {}, "5"),
    ("_", "Digit8", {}, "8"), ("-", "Digit6", {}, "6"), ("'", "Digit4", {}, "4"), ("é", "Digit2", {}, "2"),
    ("(", "Digit5", {}, "5"),
    ("7", "Digit7", {}, "7"), ("0", "Numpad0", {}, "0"), ("a", "KeyA", {}, "a"),
    ("Z", "KeyZ", {"shiftKey": True}, "Z"),
    (" ", "Space", {}, " "), ("Enter", "Enter", {}, "\r"), ("Escape", "Escape", {}, "\x1b"), ("😀", "KeyX", {}, "😀"),
    ("Shift", "ShiftLeft", {"shiftKey": True}, ""), ("8", "Digit8", {"ctrlKey": True}, ""), ("F5", "F5", {}, ""),
    ("Dead", "BracketLeft", {}, ""),
]

START = (1000, 3000)
OPEN = -1                                  # the key gate's True
# The steering units: the heading each sets, and the heading that refuses it.
STEERING = {ord("8"): (8, 2), ord("6"): (6, 4), ord("4"): (4, 6), ord("2"): (2, 8), ord("5"): (2, 8)}


def lit_for(level, score):
    """The segments lit at this level score: a group per bonus, 40 in all."""
    group = 4 if level < 9 else 2 if level == 9 else 1 if level == 10 else 0
    return group * (score // 10)


def free_cell(level, left, top):
    """A bonus cell (68 columns, 58 rows, from 300 twips) whose test point is in no bar."""
    column, row = (left - 200) / 100, (top - 200) / 100
    if column not in range(1, 69) or row not in range(1, 59):
        return False
    x, y = left + 100, top + 100
    return not any(bt <= y <= bt + bh and bl <= x <= bl + bw for bl, bt, bw, bh in BARS_BY_LEVEL[min(level, 10)])


class Referee:
    """One game's records replayed against the rules, tick by tick."""

    def __init__(self, seed, period, records, boxes):
        self.seed, self.period, self.boxes = seed, period, boxes
        self.states = records["states"]
        self.presses = records["presses"]
        self.sent, self.key_ticks, self.final = records["sent"], records["keyTicks"], records["final"]
        self.closed = records["closed"]
        self.eaten = self.levels = 0
        self.lost_by = "closed" if self.closed else None   # a wall by its heading, a bar or the trail
        self.expected_boxes = []
        self.where = "the start"

    def expect(self, condition, what, *shown):
        if not condition:
            raise AssertionError("seed %d, period %d, %s: %s %s" % (self.seed, self.period, self.where, what,
                                                                    " ".join(map(str, shown))))

    def check(self):
        self.check_keys_handed()
        self.check_ticks()
        self.check_boxes()

    def check_keys_handed(self):
        """Each key event hands the game the units of its text, then none once the game is over."""
        handed = 0
        for ticks, before, after, _, _, index, over, box in self.presses:
            self.where = "key %r after tick %d" % (KEYS[index][:3], ticks)
            self.expect(before == handed, "units were handed outside the key events")
            units = self.sent[before:after]
            self.expect(units == ([] if over or box else utf16_units(KEYS[index][3])), "handed", units)
            self.expect(all(t == ticks for t in self.key_ticks[before:after]), "handed at another tick")
            handed = after
        self.expect(handed == len(self.sent), "units were handed outside the key events")

    def check_ticks(self):
        first = self.states[0]
        self.expect(free_cell(1, first["bonusLeft"], first["bonusTop"]), "the first bonus is off the cells", first)
        first = dict(first, bonusLeft=0, bonusTop=0)
        self.expect(first == {"ticks": 0, "left": START[0], "top": START[1], "dir": 6, "bonusLeft": 0, "bonusTop": 0,
                              "score": 0, "total": 0, "level": 1, "period": self.period, "gate": 0, "ended": 0,
                              "lit": 0},
                    "not the start state", first)
        self.presses_at = {}
        for press in self.presses:
            self.presses_at.setdefault(press[0], []).append(press)
        self.heading, self.gate = 6, 0
        path = [START]                     # the head's places since the level began, one per tick
        for prev, cur in zip(self.states, self.states[1:]):
            heading, gate = self.keys_after(prev["ticks"])
            self.where = "tick %d, from %s to %s" % (cur["ticks"], prev, cur)
            self.expect(cur["ticks"] == prev["ticks"] + 1, "a tick missed")
            self.expect((cur["period"], cur["dir"]) == (self.period, heading), "period or heading changed")
            left, top = prev["left"] + MOVES[heading][0], prev["top"] + MOVES[heading][1]
            wall = {8: top < 100, 4: left < 100, 6: left > 7000, 2: top > 6000}[heading]
            through = wall and prev["lit"] == 40 and 3600 <= left and left + 200 <= 3800 and top < 100
            x, y = left + 100, top + 100
            bar = any(bt <= y <= bt + bh and bl <= x <= bl + bw for bl, bt, bw, bh in
                      BARS_BY_LEVEL[min(prev["level"], 10)])
            # Segment i stands where the head stood i ticks ago in this level; Q1 and Q2 never hit.
            trail = not through and any(path[max(0, len(path) - i)] == (left, top) for i in range(3, prev["lit"] + 1))
            if (wall and not through) or bar or trail:
                self.lost_by = "bar" if bar else "trail" if trail else "wall %d" % heading
                self.expect(cur is self.states[-1], "the game went on after a hit")
                self.expect(not self.closed, "the game was closed after it was lost")
                lost = dict(prev, ticks=cur["ticks"], left=left, top=top, dir=heading, gate=gate, ended=1, lit=0)
                self.expect(cur == lost, "not the state of a lost game")
                self.expected_boxes += ["vous avez perdu", "Entrez votre nom", "votre score est de %d " % prev["total"]]
                break
            self.expect((cur["ended"], cur["gate"]) == (0, OPEN), "the game ended, or the key gate is shut")
            if through:
                self.levels += 1
                if prev["level"] == 10:
                    self.expected_boxes += ["Vous avez gagné", "Entrez votre nom",
                                            "votre score est de %d " % prev["total"]]
                self.expected_boxes.append("niveau suivant")
                self.expect((cur["level"], cur["left"], cur["top"]) == (prev["level"] + 1, *START),
                            "the next level does not start at its start place")
                # The new level's first bonus may stand on the start place: eaten in the same tick.
                self.expect(cur["score"] in (0, 10), "the level score does not start again")
                path = [START]
                self.eaten += cur["score"] // 10
            else:
                self.expect((cur["level"], cur["left"], cur["top"]) == (prev["level"], left, top),
                            "not one step of 100 in the heading")
                path.append((left, top))
                eats = (left, top) == (prev["bonusLeft"], prev["bonusTop"]) and prev["lit"] < 40
                self.eaten += eats
                self.expect(cur["score"] == prev["score"] + 10 * eats, "the level score")
                if not eats:
                    self.expect((cur["bonusLeft"], cur["bonusTop"]) == (prev["bonusLeft"], prev["bonusTop"]),
                                "the bonus moved though not eaten")
            self.expect(cur["total"] == prev["total"] + cur["score"] - prev["score"] * (not through), "the total score")
            self.expect(cur["lit"] == lit_for(cur["level"], cur["score"]), "the lit segments")
            if cur["lit"] == 40:
                self.expect(cur["bonusLeft"] == 15000, "the bonus is in reach though the trail is complete")
                if not through:
                    self.expect(cur["bonusTop"] == prev["bonusTop"], "the bonus's Top changed as it went")
            else:
                self.expect(free_cell(cur["level"], cur["bonusLeft"], cur["bonusTop"]), "the bonus is off the cells")
            self.gate = OPEN
        last = self.states[-1]
        heading, gate = self.keys_after(last["ticks"])
        self.where = "the end"
        self.expect(last["ended"] == 1 or self.closed, "the page says the game is over, its state does not")
        self.expect(self.final == dict(last, dir=heading, gate=gate, ended=1),
                    "the state changed after the end", self.final)

    def keys_after(self, tick):
        """The heading and the key gate after the keys handed after this tick: the first
        key shuts the gate, and steers unless it turns straight back."""
        for ticks, before, after, dir_after, gate_after, index, _, box in self.presses_at.get(tick, []):
            if box:
                continue   # pressed in the middle of a tick that waits for a box: handed nothing
            self.where = "key %r after tick %d" % (KEYS[index][:3], ticks)
            for unit in self.sent[before:after]:
                if self.gate:
                    self.gate = 0
                    if unit in STEERING and self.heading != STEERING[unit][1]:
                        self.heading = STEERING[unit][0]
            self.expect((dir_after, gate_after) == (self.heading, self.gate), "heading and gate",
                        (dir_after, gate_after), "instead of", (self.heading, self.gate))
        return self.heading, self.gate

    def check_boxes(self):
        """The boxes in order; the name typed ends each score line."""
        names = iter(answer for text, answer in self.boxes if text == "Entrez votre nom")
        expected = [text + next(names, "") if text.startswith("votre score") else text for text in self.expected_boxes]
        self.expect([text for text, _ in self.boxes] == expected, "the boxes", self.boxes, "instead of", expected)


class RandomPlayTest(WebTest):
    def test_long_random_play_keeps_the_rules(self):
        games = ticks = handed = eaten = levels = in_boxes = 0
        top_level = 1
        lost_by = collections.Counter()
        while ticks < TICKS or games < 3:
            referee = self.play_game(SEED * 1000 + games, games % 4, games % 5 == 0)
            games += 1
            ticks += len(referee.states) - 1
            handed += len(referee.sent)
            in_boxes += sum(1 for press in referee.presses if press[7])
            eaten += referee.eaten
            levels += referee.levels
            top_level = max(top_level, referee.states[-1]["level"])
            lost_by[referee.lost_by] += 1
        print("\nrandom play, seed %d: %d games, %d ticks, %d units handed, %d keys pressed during a box, "
              "%d bonuses eaten, %d level changes, up to level %d; lost by %s"
              % (SEED, games, ticks, handed, in_boxes, eaten, levels, top_level,
                 ", ".join("%s %d" % kv for kv in sorted(lost_by.items()))), file=sys.stderr)
        self.assertGreater(eaten, 0, "the player never ate a bonus: the play is too poor to test the rules")
        self.assertGreater(in_boxes, 0, "no key was pressed during a box: the play never tried the boxes' gate")

    def box_or_end(self, page, answered):
        """The next box once it is open, or True once the game is over and keys were pressed after it."""
        if self.driver.execute_script("return bramloTest.boxes.length") > answered:
            return Box(page, answered)
        return self.driver.execute_script("return randomPlay.afterEnd >= 5")

    def play_game(self, seed, last_wall, close):
        """One game; once its ticks of steering are over, the player makes for the wall last_wall.
        With close, the player closes the game window after a few ticks, unless it lost before."""
        chance = random.Random(seed)
        period = chance.choice(PERIODS)
        page = Page(self.driver, "?seed=%d" % seed)
        self.driver.execute_script(PLAYER + "\nstartRandomPlay(...arguments);", seed, period,
                                   chance.randrange(1500), last_wall, close and chance.randrange(1, 100),
                                   BARS_BY_LEVEL, KEYS)
        boxes = []
        while True:
            box = page.wait(lambda: self.box_or_end(page, len(boxes)), "a box or the end of the game")
            if box is True:
                break
            text, answer = box.text, None
            if text == "Entrez votre nom":
                answer = chance.choice(NAMES)
                if answer is None:
                    box.answer(chance.choice(CANCEL_ANSWERS))
                else:
                    box.answer(chance.choice(NAME_ANSWERS), answer)
            else:
                box.answer(chance.choice(NOTICE_ANSWERS))
            boxes.append((text, answer or ""))
        records = self.driver.execute_script("""
            return {states: randomPlay.states, presses: randomPlay.presses, closed: randomPlay.closed,
                    sent: bramloTest.keysSent,
                    keyTicks: bramloTest.keyTicks, final: bramloTest.state()};""")
        referee = Referee(seed, period, records, boxes)
        try:
            errors = page_errors(self.driver)
            referee.expect(errors == [], "the page reported errors", errors)
            referee.check()
        except AssertionError:
            if test_web.SHOTS:
                with open(os.path.join(test_web.SHOTS, "random-play-%d.json" % seed), "w") as trace:
                    json.dump({"seed": seed, "period": period, "records": records, "boxes": boxes}, trace)
            raise
        return referee


if __name__ == "__main__":
    test_web.SITE = sys.argv[1]
    test_web.SHOTS = sys.argv[2] if len(sys.argv) > 2 else None
    if test_web.SHOTS:
        os.makedirs(test_web.SHOTS, exist_ok=True)
    with served(test_web.SITE) as base:
        test_web.BASE = base
        unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[3:])
