# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web edition on phones and tablets, in a headless browser with a phone's
or a tablet's screen and touch (Chromium's phone emulation, or Firefox's
viewport, pixel ratio, touch events and coarse pointer): the page fits the screen whole, in portrait
and in landscape, the canvas is shown pixel for pixel at the screen's ratio,
the speed dialog is filled through its numeric text box, and whole games are
steered by real touches (swipes on the game, taps on the pad) to bonuses, into
the key gate, against the refused U-turn and into a wall, every key and every
tick checked against the rules.

    /usr/bin/python3 tests/web/test_phone.py SITE_FOLDER [SCREENSHOT_FOLDER]

Touches are the browser's own, as a touch screen sends them: through the
DevTools protocol in Chromium (Input.dispatchTouchEvent), as WebDriver's touch
pointers in Firefox (tests/web/browser.py's `touch`). Runs in the engine
BRAMLO_BROWSER names, Chromium or Firefox. SITE_FOLDER is the
test build of the site (site-test/): its hooks are read, never written, except
for the draws that place the bonuses.
"""

import contextlib
import os
import sys
import time
import unittest

from selenium.webdriver.remote.command import Command

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_web  # noqa: E402
from browser import browser, page_errors, phone, served, set_viewport, touch  # noqa: E402
from test_web import FAR_CORNER, MOVES, Page, bonus_draws  # noqa: E402

UP, RIGHT, LEFT, DOWN = 8, 6, 4, 2
BACK = {UP: DOWN, DOWN: UP, RIGHT: LEFT, LEFT: RIGHT}
# A swipe's way on the screen, in CSS pixels, for each heading.
WAYS = {UP: (0, -1), RIGHT: (1, 0), LEFT: (-1, 0), DOWN: (0, 1)}

# Screens: CSS pixels wide and high, device pixels to a CSS pixel.
PHONE = (390, 844, 3)
PHONE_LANDSCAPE = (844, 390, 3)
TABLET = (820, 1180, 2)
SMALL_PHONE = (320, 568, 2)
SMALL_PHONE_LANDSCAPE = (568, 320, 2)

TOUCH_HELP = ("Sur écran tactile : glissez le doigt sur le jeu vers le haut, la droite, le bas ou la gauche, "
              "ou touchez les flèches à côté du jeu.")

# Everything the page shows, with its box on the screen, and what the page
# reports of its layout: the viewport, how far it scrolls, the pad, the game
# window. The desktop's plane, larger than a phone, is only the blue behind the
# windows: the view that holds it cuts it at the screen's edges.
LAYOUT = """
const seen = [];
for (const e of document.querySelectorAll('body *')) {
  if (!e.getClientRects().length || e.id === 'view' || e.id === 'desktop') continue;
  const r = e.getBoundingClientRect();
  let [left, top, right, bottom] = [r.left, r.top, r.right, r.bottom];
  // What a parent that clips its content (the game window's client area) lets be seen of it.
  for (let p = e.parentElement; p && p.id !== 'view'; p = p.parentElement) {
    if (getComputedStyle(p).overflow === 'visible') continue;
    const q = p.getBoundingClientRect();
    [left, top, right, bottom] = [Math.max(left, q.left), Math.max(top, q.top), Math.min(right, q.right),
                                  Math.min(bottom, q.bottom)];
  }
  if (right <= left || bottom <= top) continue;
  seen.push([e.id || e.tagName + '.' + e.className, left, top, right, bottom]);
}
const box = (id) => {
  const e = document.getElementById(id);
  if (!e || !e.getClientRects().length) return null;
  const r = e.getBoundingClientRect();
  return [r.left, r.top, r.right, r.bottom];
};
window.scrollTo(500, 500);
document.getElementById('view').scrollTo(500, 500);
const buttons = Array.from(document.querySelectorAll('#pad button')).map((b) => {
  const r = b.getBoundingClientRect();
  return [b.dataset.key, r.width, r.height];
});
return {seen, width: innerWidth, height: innerHeight, ratio: devicePixelRatio,
        zoomed: [visualViewport.scale, visualViewport.offsetLeft, visualViewport.offsetTop],
        clientWidth: document.documentElement.clientWidth, scrollWidth: document.documentElement.scrollWidth,
        scrolled: [scrollX, scrollY, document.getElementById('view').scrollLeft, document.getElementById('view').scrollTop],
        pad: box('pad'), game: box('Form1'), dialog: box('Form2'), help: box('touchHelp'), buttons};
"""

# The canvas as the screen shows it: the screenshot (arguments[0]) decoded in
# the page (from a Blob: the page's policy loads no image from a data: address)
# and set against the canvas's backing store, pixel by pixel. The
# browser may rasterize the same drawing once for the screen and once for
# reading it back, a level of a channel apart on antialiased edges, which no
# eye sees and is not counted; a canvas shown stretched or across device
# pixels differs by tens of levels along every edge.
SHOWN_AS_PAINTED = """
const done = arguments[arguments.length - 1];
const bytes = Uint8Array.from(atob(arguments[0]), (c) => c.charCodeAt(0));
createImageBitmap(new Blob([bytes], {type: 'image/png'})).then((picture) => {
  const c = document.getElementById('screen'), r = c.getBoundingClientRect(), ratio = devicePixelRatio;
  // The part of the canvas that its window shows: the window clips what lies beyond.
  const seen = c.parentElement.getBoundingClientRect();
  const width = Math.floor(Math.min(r.right, seen.right) * ratio) - Math.round(r.left * ratio);
  const height = Math.floor(Math.min(r.bottom, seen.bottom) * ratio) - Math.round(r.top * ratio);
  const copy = document.createElement('canvas');
  copy.width = picture.width;
  copy.height = picture.height;
  const g = copy.getContext('2d');
  g.drawImage(picture, 0, 0);
  const x = Math.round(r.left * ratio), y = Math.round(r.top * ratio);
  const shown = g.getImageData(x, y, width, height).data;
  const painted = c.getContext('2d').getImageData(0, 0, width, height).data;
  let differ = 0;
  for (let i = 0; i < shown.length; i += 4) {
    if (Math.max(Math.abs(shown[i] - painted[i]), Math.abs(shown[i + 1] - painted[i + 1]),
                 Math.abs(shown[i + 2] - painted[i + 2])) > 2) ++differ;
  }
  done({differ, pixels: shown.length / 4, picture: [picture.width, picture.height],
        corner: [r.left * ratio, r.top * ratio], shownSize: [r.width * ratio, r.height * ratio],
        backing: [c.width, c.height], gameRatio: bramloTest.ratio(), cssWidth: c.clientWidth});
}, (e) => done({error: String(e)}));
"""

# Every key that a touch hands the game, with the heading and the key gate
# just before and right after it (TOUCHELIBRE: 0 closed, -1 open), and the
# game's state right after every tick.
RECORDER = """
window.touchKeys = [];
window.tickStates = [];
let before = null;
for (const type of ['pointerdown', 'pointermove', 'click']) {
  addEventListener(type, () => {
    const s = bramloTest.state();
    before = {sent: bramloTest.keysSent.length, ticks: s.ticks, dir: s.dir, gate: s.gate};
  }, true);
  addEventListener(type, () => {
    if (!before) return;
    const s = bramloTest.state();
    for (const unit of bramloTest.keysSent.slice(before.sent)) {
      touchKeys.push({type, unit, ticks: before.ticks, dirBefore: before.dir, gateBefore: before.gate,
                      dirAfter: s.dir, gateAfter: s.gate, ticksAfter: s.ticks});
    }
    before = null;
  });
}
bramloTest.everyTick(() => {
  tickStates.push(bramloTest.state());
  return false;
});
"""


class Finger:
    """Real touches on the page, as a touch screen sends them (CSS pixels of the viewport).

    Each touch carries the time a quick finger would give it, a frame after the
    one before: the browser tells a tap from a long press by those times, and a
    loaded machine may take longer than a long press between two of our calls."""

    frame = 0.016      # seconds between two touches of one gesture

    def __init__(self, driver):
        self.d = driver
        self.when = 0.0
        self.frames = []

    def _send(self, kind, points):
        self.when = max(time.time(), self.when + self.frame) if kind == "touchStart" else self.when + self.frame
        self.frames.append((kind, points, self.when))
        if kind == "touchEnd":
            touch(self.d, self.frames)
            self.frames = []

    def tap(self, x, y):
        self._send("touchStart", [(x, y)])
        self._send("touchEnd", [])

    def stroke(self, x, y, *legs, steps=4):
        """One finger down at (x, y), moved along each leg (dx, dy) in turn, then lifted."""
        self._send("touchStart", [(x, y)])
        for dx, dy in legs:
            for step in range(1, steps + 1):
                self._send("touchMove", [(x + dx * step / steps, y + dy * step / steps)])
            x, y = x + dx, y + dy
        self._send("touchEnd", [])

    def spread(self, x, y, steps=6):
        """A pinch to zoom in: one finger held at (x, y), a second moved away from it."""
        self._send("touchStart", [(x, y), (x + 10, y + 10)])
        for step in range(1, steps + 1):
            self._send("touchMove", [(x, y), (x + 10 + 15 * step, y + 10 + 15 * step)])
        self._send("touchEnd", [])

    def centre(self, element_id):
        r = self.d.execute_script(
            "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
            "return [r.left + r.width / 2, r.top + r.height / 2];", element_id)
        return r[0], r[1]

    def tap_on(self, element_id):
        self.tap(*self.centre(element_id))

    def tap_pad(self, heading):
        r = self.d.execute_script(
            "const r = document.querySelector('#pad button[data-key=\"' + arguments[0] + '\"]').getBoundingClientRect();"
            "return [r.left + r.width / 2, r.top + r.height / 2];", heading)
        self.tap(r[0], r[1])


class TouchTest(unittest.TestCase):
    """Each test runs on screens of its own, each in a fresh browser."""

    @contextlib.contextmanager
    def on(self, screen):
        with phone(screen) as driver:
            self.driver, self.screen, self.finger = driver, screen, Finger(driver)
            yield
            self.assertEqual(page_errors(driver), [], "the page reported errors")

    def layout(self):
        return self.driver.execute_script(LAYOUT)

    def assertSeenWhole(self, layout):
        """Every element shown lies within the screen, and nothing scrolls."""
        width, height, _ = self.screen
        self.assertEqual((layout["width"], layout["height"], layout["ratio"]), self.screen,
                         "not the screen asked for: the page is laid out for another width")
        outside = [e for e in layout["seen"]
                   if e[1] < -0.01 or e[2] < -0.01 or e[3] > width + 0.01 or e[4] > height + 0.01]
        self.assertEqual(outside, [], "cut off by the screen's edges")
        self.assertLessEqual(layout["scrollWidth"], layout["clientWidth"], "the page is wider than the screen")
        self.assertEqual(layout["scrolled"], [0, 0, 0, 0], "the page scrolls")
        self.assertEqual(layout["zoomed"], [1, 0, 0], "the page is zoomed")

    def assertPadBesideTheGame(self, layout):
        pad, game = layout["pad"], layout["game"]
        self.assertIsNotNone(pad, "no pad on a touch screen")
        width, height, _ = self.screen
        if height > width:
            self.assertGreaterEqual(pad[1], game[3], "the pad is not under the game window in portrait")
        else:
            self.assertGreaterEqual(pad[0], game[2], "the pad is not beside the game window in landscape")
        self.assertEqual(sorted(b[0] for b in layout["buttons"]), ["2", "4", "6", "8"])
        for key, w, h in layout["buttons"]:
            self.assertGreaterEqual(min(w, h), 44, "the pad's key %s is too small for a finger" % key)

    def assertShownPixelForPixel(self):
        """The canvas's backing store follows its size on the screen times the screen's ratio,
        its corner on a device pixel, and the screen shows it unchanged."""
        found = self.driver.execute_async_script(SHOWN_AS_PAINTED, self.driver.get_screenshot_as_base64())
        self.assertNotIn("error", found, "the screenshot could not be read")
        width, height, ratio = self.screen
        self.assertEqual(found["picture"], [width * ratio, height * ratio])
        for shown, backing in zip(found["shownSize"], found["backing"]):
            self.assertAlmostEqual(shown, backing, delta=0.05, msg="the canvas is stretched on the screen")
        for corner in found["corner"]:
            self.assertAlmostEqual(corner, round(corner), delta=0.01, msg="the canvas lies across device pixels")
        self.assertAlmostEqual(found["gameRatio"], found["backing"][0] / found["cssWidth"], delta=0.01)
        self.assertEqual(found["differ"], 0, "of %d pixels of the canvas, %d are shown otherwise (blurred)"
                         % (found["pixels"], found["differ"]))
        return found

    def fill_speed(self, page, text):
        """The speed typed as a phone's keyboard types it, into the text box tapped, then "Vallider" tapped."""
        field = self.driver.find_element("id", "Text1")
        self.assertEqual(field.get_attribute("inputmode"), "numeric")
        self.assertEqual(field.get_attribute("type"), "text")
        self.finger.tap_on("Text1")
        self.assertEqual(self.driver.execute_script("return document.activeElement.id"), "Text1")
        field.clear()
        if self.driver.engine == "chromium":
            self.driver.execute_cdp_cmd("Input.insertText", {"text": text})
        else:
            # Firefox has no keyboard of a phone to emulate: the text is typed, key by key.
            field.send_keys(text)
        self.assertEqual(field.get_attribute("value"), text)
        self.finger.tap_on("Command1")
        page.wait(lambda: page.state()["ticks"] >= 0, "the game window to open")
        page.wait(lambda: self.driver.execute_script("return !document.getElementById('Form2')"),
                  "the speed dialog to close")


class FitTest(TouchTest):
    def check_what_touches_hand(self, page):
        """At a stopped clock (the key gate stays closed, nothing moves), what each touch hands the game."""
        x, y = self.finger.centre("screen")
        pad_key = "document.querySelector('#pad button[data-key=\"' + arguments[0] + '\"]')"
        cases = [
            # (what the finger does, the units handed to the game)
            ("tap the pad's 8", lambda: self.finger.tap_pad(8), "8"),
            ("tap the pad's 6", lambda: self.finger.tap_pad(6), "6"),
            ("tap the pad's 2", lambda: self.finger.tap_pad(2), "2"),
            ("tap the pad's 4", lambda: self.finger.tap_pad(4), "4"),
            ("swipe up", lambda: self.finger.stroke(x, y, (0, -40)), "8"),
            ("swipe right", lambda: self.finger.stroke(x, y, (40, 0)), "6"),
            ("swipe down", lambda: self.finger.stroke(x, y, (0, 40)), "2"),
            ("swipe left", lambda: self.finger.stroke(x, y, (-40, 0)), "4"),
            ("swipe up and right", lambda: self.finger.stroke(x, y, (12, -40)), "8"),
            ("a long swipe one way", lambda: self.finger.stroke(x, y, (0, 120), steps=12), "2"),
            ("a swipe that turns", lambda: self.finger.stroke(x, y, (0, -40), (-40, 0)), "84"),
            ("a finger that barely moves", lambda: self.finger.stroke(x, y, (10, -10)), ""),
            # (Chromium may take a tap that follows a pinch within a tenth of a second
            # for part of it: the pinch comes before the taps, not before the close box's.)
            ("two fingers spread on the game", lambda: self.finger.spread(x, y), ""),
            ("a tap on the game", lambda: self.finger.tap(x, y), ""),
            ("a mouse dragged across the game", lambda: self.drag_mouse(x, y, 0, -80), ""),
            ("a double tap on the game", lambda: (self.finger.tap(x, y), self.finger.tap(x, y)), ""),
            ("a screen reader's click on the pad's 8", lambda: self.driver.execute_script(pad_key + ".click()", 8), "8"),
        ]
        for what, do, typed in cases:
            with self.subTest(touch=what):
                before = self.driver.execute_script("return bramloTest.keysSent.length")
                do()
                self.assertEqual(self.driver.execute_script("return bramloTest.keysSent.slice(arguments[0])", before),
                                 [ord(c) for c in typed])
        state = page.state()
        self.assertEqual((state["ticks"], state["dir"], state["left"]), (0, RIGHT, 1000), "a touch moved the head")
        self.assertSeenWhole(self.layout())

    def drag_mouse(self, x, y, dx, dy):
        if self.driver.engine != "chromium":
            mouse = {"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": [
                {"type": "pointerMove", "x": round(x), "y": round(y), "duration": 0},
                {"type": "pointerDown", "button": 0},
                {"type": "pointerMove", "x": round(x + dx / 2), "y": round(y + dy / 2), "duration": 0},
                {"type": "pointerMove", "x": round(x + dx), "y": round(y + dy), "duration": 0},
                {"type": "pointerUp", "button": 0}]}
            self.driver.execute(Command.W3C_ACTIONS, {"actions": [mouse]})
            self.driver.execute(Command.W3C_CLEAR_ACTIONS)
            return
        for kind, at in (("mousePressed", (x, y)), ("mouseMoved", (x + dx / 2, y + dy / 2)),
                         ("mouseMoved", (x + dx, y + dy)), ("mouseReleased", (x + dx, y + dy))):
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": kind, "x": at[0], "y": at[1], "button": "left", "buttons": 0 if kind == "mouseReleased" else 1,
                "clickCount": 1})

    def test_each_screen_shows_the_whole_game(self):
        """The speed dialog with the touch help, then the game window with the pad, then the end:
        each seen whole, the canvas pixel for pixel."""
        screens = [("phone", PHONE), ("phone-landscape", PHONE_LANDSCAPE), ("tablet", TABLET),
                   ("small-phone", SMALL_PHONE), ("small-phone-landscape", SMALL_PHONE_LANDSCAPE)]
        for name, screen in screens:
            with self.subTest(screen=name), self.on(screen):
                page = Page(self.driver, "?draws=" + FAR_CORNER)
                layout = self.layout()
                self.assertSeenWhole(layout)
                self.assertIsNotNone(layout["help"], "no touch help on a touch screen")
                self.assertGreaterEqual(layout["help"][1], layout["dialog"][3], "the touch help is not under the dialog")
                self.assertEqual(self.driver.find_element("id", "touchHelp").text, TOUCH_HELP)
                self.assertIsNone(layout["pad"], "the pad is shown before the game")
                page.shot(name + "-speed-dialog")
                # Letters in the numeric box stay letters, read by the game's rules: no period, a still head.
                self.fill_speed(page, "abc")
                state = page.state()
                self.assertEqual((state["period"], state["ticks"], state["left"], state["top"]), (0, 0, 1000, 3000))
                layout = self.layout()
                self.assertSeenWhole(layout)
                self.assertIsNone(layout["help"], "the touch help outlives the speed dialog")
                self.assertPadBesideTheGame(layout)
                pad, game = layout["pad"], layout["game"]
                self.assertFalse(pad[0] < game[2] and game[0] < pad[2] and pad[1] < game[3] and game[1] < pad[3],
                                 "the pad covers the game window")
                self.assertShownPixelForPixel()
                page.shot(name)
                self.check_what_touches_hand(page)
                # The close box still answers a tap.
                self.finger.tap_on("Form1Close")
                page.wait(lambda: self.driver.find_element("id", "over").is_displayed(), "the end notice")
                layout = self.layout()
                self.assertSeenWhole(layout)
                self.assertIsNone(layout["pad"], "the pad outlives the game")


class RotateTest(TouchTest):
    def test_turning_the_phone_lays_the_game_out_again(self):
        with self.on(PHONE):
            page = Page(self.driver, "?draws=" + FAR_CORNER)
            self.fill_speed(page, "abc")
            painted = self.driver.execute_script("return bramloTest.ratio()")
            for screen, orientation in ((PHONE_LANDSCAPE, "landscapePrimary"), (PHONE, "portraitPrimary")):
                with self.subTest(screen=screen):
                    width, height, ratio = self.screen = screen
                    if self.driver.engine == "chromium":
                        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True,
                            "screenOrientation": {"type": orientation, "angle": 90 if width > height else 0}})
                    else:
                        # Firefox turns no screen: its viewport takes the other way round.
                        set_viewport(self.driver, width, height)
                    page.wait(lambda: self.driver.execute_script("return bramloTest.ratio()") != painted,
                              "the canvas painted again at its new scale")
                    painted = self.driver.execute_script("return bramloTest.ratio()")
                    layout = self.layout()
                    self.assertSeenWhole(layout)
                    self.assertPadBesideTheGame(layout)
                    self.assertShownPixelForPixel()
                    self.assertEqual(self.driver.execute_script("return bramloTest.matchesFullPaint()"), 0)
            page.shot("phone-turned")


class DesktopTest(TouchTest):
    def test_a_desktop_browser_sees_no_change(self):
        """No touch screen, a window large enough: no pad, no touch help, the desktop at scale 1 where it was."""
        with browser() as driver:
            self.driver = driver
            page = Page(driver, "?draws=" + FAR_CORNER)
            self.assertFalse(driver.find_element("id", "touchHelp").is_displayed())
            self.assertEqual(driver.find_element("id", "Text1").get_attribute("inputmode"), "numeric")
            page.start("abc")
            found = driver.execute_script("""
                const d = document.getElementById('desktop'), c = document.getElementById('screen');
                const r = d.getBoundingClientRect();
                return [getComputedStyle(d).transform, r.left, r.top, bramloTest.ratio(), c.width, c.clientWidth,
                        document.getElementById('pad').hidden];""")
            self.assertEqual(found, ["none", 0, 0, 1, 598, 598, True])


def heading_to(s, left, top):
    """The heading a player picks towards (left, top): on as it goes while that
    draws nearer, else a turn that does; where only the way back would (the
    head went past), aside first, towards the middle of the field."""
    dx, dy = left - s["left"], top - s["top"]
    ways = [h for h, nearer in ((RIGHT, dx > 0), (LEFT, dx < 0), (DOWN, dy > 0), (UP, dy < 0)) if nearer]
    if not ways or s["dir"] in ways:
        return s["dir"]
    turns = [h for h in ways if h != BACK[s["dir"]]]
    if turns:
        return turns[0]
    if s["dir"] in (RIGHT, LEFT):
        return UP if s["top"] > 3000 else DOWN
    return RIGHT if s["left"] < 3600 else LEFT


def steered(unit, heading):
    """The game's rule for a steering key when the gate is open: the heading after it."""
    turn = {ord("8"): (UP, DOWN), ord("6"): (RIGHT, LEFT), ord("4"): (LEFT, RIGHT), ord("2"): (DOWN, UP)}
    new, refused_from = turn[unit]
    return heading if heading == refused_from else new


class PlayTest(TouchTest):
    """Whole games steered by touch alone, on a phone in portrait and in landscape and on a tablet:
    the first bonus by swipes, the second by the pad, then up into the wall."""

    period = 400
    # Bonus cells (column, row): at Left 1500, Top 2500, then Left 2000, Top 700; then far away.
    bonuses = [(13, 23), (18, 5), (68, 58)]

    def place(self, cell):
        return 200 + 100 * cell[0], 200 + 100 * cell[1]

    def state_after(self, ticks):
        """The game's state as soon as it has run `ticks` ticks (or now, if it has run more).
        A box stops the clock, so one that opens meanwhile (the game lost) fails at once,
        with the state it was lost in and the last touches."""
        found, boxes = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const state = () => bramloTest.state();
            // The tick that opens a box ends only once the box is answered: looked for meanwhile.
            let looking = setInterval(() => bramloTest.boxes.length && answer(), 50);
            const answer = () => {
                if (!looking) return;
                clearInterval(looking);
                looking = 0;
                done([state(), bramloTest.boxes.slice()]);
            };
            bramloTest.ticks(arguments[0]).then(answer);
            """, ticks)
        state = found
        if boxes:
            self.fail("a box opened while steering: %s; the state then: %s; the last touches: %s"
                      % (boxes, state, self.pressed[-6:]))
        return state

    def swipe(self, *headings):
        """One stroke across the game, turning to each heading in turn without lifting the finger."""
        x, y = self.finger.centre("screen")
        self.finger.stroke(x, y, *[(40 * WAYS[h][0], 40 * WAYS[h][1]) for h in headings])
        self.pressed += [("pointermove", h) for h in headings]

    def tap(self, *headings):
        for h in headings:
            self.finger.tap_pad(h)
        self.pressed += [("pointerdown", h) for h in headings]

    def steer(self, s, target, press, u_turns):
        """Steers to the bonus at `target` until the game has eaten it; each turn followed at once by
        a second key that the closed key gate must drop, and now and then a U-turn that must be refused."""
        score = s["total"]
        while s["total"] == score:
            want = heading_to(s, *target)
            if want != s["dir"]:
                # The key gate is open: the turn goes through and closes it; the old heading back
                # (no U-turn after the turn) would go through too if the gate let it.
                press(want, s["dir"])
            elif u_turns:
                press(BACK[s["dir"]])
                u_turns -= 1
            s = self.state_after(s["ticks"] + 1)
        return s

    def play(self, name):
        page = Page(self.driver, "?seed=11&draws=" + bonus_draws(*self.bonuses))
        self.driver.execute_script(RECORDER)
        self.pressed = []
        self.fill_speed(page, str(self.period))
        self.assertEqual(page.state()["period"], self.period)
        layout = self.layout()
        self.assertSeenWhole(layout)
        self.assertPadBesideTheGame(layout)
        pad = self.driver.execute_script(
            "return Array.from(document.querySelectorAll('#pad button'), (b) => { const r = b.getBoundingClientRect();"
            " return [r.left + r.width / 2, r.top + r.height / 2]; })")
        game = self.finger.centre("screen")

        # The key gate opens at the first tick.
        s = self.state_after(1)
        s = self.steer(s, self.place(self.bonuses[0]), self.swipe, 2)
        self.assertEqual((s["score"], s["lit"]), (10, 4))
        page.shot(name + "-play")
        s = self.steer(s, self.place(self.bonuses[1]), self.tap, 2)
        self.assertEqual((s["score"], s["lit"]), (20, 8))
        # Up into the top wall, by a swipe; heading down, first aside (a U-turn is refused),
        # towards the middle, and up once a tick has taken the turn.
        if s["dir"] == DOWN:
            aside = RIGHT if s["left"] < 3600 else LEFT
            self.swipe(aside)
            s = self.state_after(page.state()["ticks"] + 1)
            self.assertEqual(s["dir"], aside)
        if s["dir"] != UP:
            self.swipe(UP)
        box = page.box(0)
        self.assertEqual(box.text, "vous avez perdu")
        box.answer("OK")
        box = page.box(1)
        self.assertEqual(box.text, "Entrez votre nom")
        box.answer("OK", "Doigt")
        box = page.box(2)
        self.assertEqual(box.text, "votre score est de 20 Doigt")
        box.answer("OK")
        page.wait(lambda: self.driver.find_element("id", "over").is_displayed(), "the end notice")

        # After the end no touch reaches the game: neither a swipe nor the pad's places.
        end = page.state()
        self.assertEqual((end["ended"], end["top"]), (1, 0), "the game did not end against the top wall")
        sent = self.driver.execute_script("return bramloTest.keysSent.length")
        self.finger.stroke(game[0], game[1], (0, -40), (40, 0))
        for x, y in pad:
            self.finger.tap(x, y)
        self.assertEqual(self.driver.execute_script("return bramloTest.keysSent.length"), sent)
        self.assertEqual(page.state(), end)
        layout = self.layout()
        self.assertSeenWhole(layout)
        self.assertIsNone(layout["pad"], "the pad outlives the game")
        page.shot(name + "-over")
        self.check_the_rules()

    def check_the_rules(self):
        keys = self.driver.execute_script("return touchKeys")
        # Each leg of a swipe and each tap on the pad is one key press: the digit of its heading.
        self.assertEqual([(k["type"], k["unit"]) for k in keys], [(t, ord(str(h))) for t, h in self.pressed])
        dropped, refused = set(), set()
        for k in keys:
            self.assertEqual(k["gateAfter"], 0, "a key left the key gate open: %s" % k)
            if k["gateBefore"] == 0:
                self.assertEqual(k["dirAfter"], k["dirBefore"], "a key went through the closed gate: %s" % k)
                if steered(k["unit"], k["dirBefore"]) != k["dirBefore"]:
                    dropped.add(k["type"])
            else:
                self.assertEqual(k["dirAfter"], steered(k["unit"], k["dirBefore"]), "against the rules: %s" % k)
                if k["unit"] == ord(str(BACK[k["dirBefore"]])):
                    refused.add(k["type"])
        self.assertEqual(dropped, {"pointermove", "pointerdown"}, "no turn was ever dropped by the key gate")
        self.assertEqual(refused, {"pointermove", "pointerdown"}, "no U-turn was ever refused")
        # Every tick: one step in the heading of that tick; the key gate open again after it.
        states = self.driver.execute_script("return tickStates")
        left, top = 1000, 3000
        for n, t in enumerate(states, 1):
            self.assertEqual(t["ticks"], n)
            left, top = left + MOVES[t["dir"]][0], top + MOVES[t["dir"]][1]
            self.assertEqual((t["left"], t["top"]), (left, top), "tick %d" % n)
            if not t["ended"]:
                self.assertEqual(t["gate"], -1, "tick %d left the key gate closed" % n)
        # Each bonus was eaten where it stood.
        eaten = [(before, t) for before, t in zip(states, states[1:]) if t["total"] > before["total"]]
        self.assertEqual([(t["left"], t["top"]) for _, t in eaten],
                         [(b["bonusLeft"], b["bonusTop"]) for b, _ in eaten])
        self.assertEqual([(b["bonusLeft"], b["bonusTop"]) for b, _ in eaten],
                         [self.place(c) for c in self.bonuses[:2]])
        self.assertEqual(states[-1]["ended"], 1)

    def test_games_steered_by_touch(self):
        for name, screen in [("phone", PHONE), ("phone-landscape", PHONE_LANDSCAPE), ("tablet", TABLET)]:
            with self.subTest(screen=name), self.on(screen):
                self.play(name)


if __name__ == "__main__":
    SITE = sys.argv[1]
    test_web.SHOTS = sys.argv[2] if len(sys.argv) > 2 else None
    if test_web.SHOTS:
        os.makedirs(test_web.SHOTS, exist_ok=True)
    with served(SITE) as base:
        test_web.BASE = base
        unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[3:])
