# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web edition in headless Chromium: the speed dialog, steering with real
keys, the head followed on the canvas's pixels, eating, the walls, the game's
boxes (the page's own dialogs), the end, the keys of other layouts, and a
HiDPI screen.

    /usr/bin/python3 tests/web/test_web.py SITE_FOLDER [SCREENSHOT_FOLDER]

SITE_FOLDER is the test build of the site (site-test/): its hooks (the game's
state by name, a seed and known draws of the random source, the keys typed
into the game) are read, never written, except for the draws that place a bonus.
"""

import base64
import os
import sys
import time
import unittest

from selenium.common.exceptions import ElementNotInteractableException, ElementClickInterceptedException, TimeoutException
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import browser, game_loaded, page_errors, served  # noqa: E402 (after sys.path reaches this folder)

SITE = SHOTS = None
BASE = None
# Every wait is for something the page shows or the game's state says, never
# for a guessed time; this only tells a hang from a slow or busy machine.
PATIENCE = float(os.environ.get("BRAMLO_WEB_PATIENCE", "300"))

BACKGROUND = (239, 239, 239)
HEAD = (128, 255, 128)
HEAD_OUTLINE = (64, 0, 64)
BLACK = (0, 0, 0)
GATE = (192, 192, 192)
SEGMENTS = [(255, 192, 192), (255, 224, 192), (255, 255, 192), (192, 255, 192)]
STEP = 100
UP, RIGHT, LEFT, DOWN = 8, 6, 4, 2
MOVES = {UP: (0, -STEP), RIGHT: (STEP, 0), LEFT: (-STEP, 0), DOWN: (0, STEP)}

# One synchronous script: the game's state and the canvas's pixels along the
# row and the column through the head's centre, along the top wall, and along
# the canvas's own top row. No tick can run while it does, so the pixels are
# those of that state.
SNAPSHOT_BODY = """
const s = bramloTest.state();
const c = document.getElementById('screen'), r = devicePixelRatio, g = c.getContext('2d');
const dev = (t) => Math.round(t / 15 * r);
const cx = dev(s.left + 100), cy = dev(s.top + 100);
const flat = (d) => Array.from(d);
return {state: s, ratio: r, cx: cx, cy: cy, width: c.width, height: c.height,
        row: flat(g.getImageData(0, cy, c.width, 1).data),
        column: flat(g.getImageData(cx, 0, 1, c.height).data),
        wall: flat(g.getImageData(0, dev(100), c.width, 1).data),
        top: flat(g.getImageData(0, 0, c.width, 1).data)};
"""
SNAPSHOT = "return (() => {%s})();" % SNAPSHOT_BODY
# The same, taken as soon as the game has run arguments[0] ticks, before the next one.
SNAPSHOT_AT_TICK = """
const done = arguments[arguments.length - 1];
bramloTest.ticks(arguments[0]).then(() => done((() => {%s})()));
""" % SNAPSHOT_BODY


ROWS = ("row", "column", "wall", "top")


def pixels(flat):
    return [tuple(flat[i:i + 3]) for i in range(0, len(flat), 4)]


def dev(twips, ratio):
    # The page rounds each edge to the nearest device pixel; twips/15 is exact in binary halves here.
    return int((twips / 15 * ratio) + 0.5)


class Page:
    """The page in one browser, with the steps every test takes."""

    def __init__(self, driver, query=""):
        self.d = driver
        self.d.set_script_timeout(PATIENCE)
        self.d.get(BASE + query)
        game_loaded(self.d)

    def start(self, text):
        field = self.d.find_element(By.ID, "Text1")
        field.clear()
        field.send_keys(text)
        self.d.find_element(By.ID, "Command1").click()
        self.wait(lambda: self.state()["ticks"] >= 0, "the game window to open")

    def look_when(self, name, condition):
        """Right after the first tick whose state (s, the hooks' object by name) meets the
        JavaScript `condition`, the page keeps a snapshot, a picture of the canvas and
        how many pixels differ from a whole paint; read later with looks(). The condition
        is written into the script, never compiled by the page: its policy allows no eval."""
        self.d.execute_script("""
            window.bramloLooks = window.bramloLooks || {};
            const name = arguments[0], condition = (s) => (%s);
            bramloTest.everyTick(() => {
                if (!condition(bramloTest.state())) return false;
                const look = (() => {%s})();
                look.picture = document.getElementById('screen').toDataURL();
                look.title = document.title;
                look.caption = document.getElementById('caption').textContent;
                look.said = Array.from(document.querySelectorAll('#screen > [aria-live]'), region => region.textContent);
                look.name = document.getElementById('screen').getAttribute('aria-label');
                look.fullPaintDiffers = bramloTest.matchesFullPaint();
                bramloLooks[name] = look;
                return true;
            });""" % (condition, SNAPSHOT_BODY), name)

    def looks(self):
        """The looks kept so far, by name, as snapshot() gives them, their pictures saved."""
        found = self.d.execute_script("return window.bramloLooks || {}")
        for name, look in found.items():
            for k in ROWS:
                look[k] = pixels(look[k])
            if SHOTS:
                with open(os.path.join(SHOTS, name + ".png"), "wb") as picture:
                    picture.write(base64.b64decode(look["picture"].split(",", 1)[1]))
        return found

    def state(self):
        return self.d.execute_script("return bramloTest.state()")

    def snapshot(self, at_tick=None):
        """The state and pixels now, or as soon as the game has run `at_tick` ticks."""
        if at_tick is None:
            snap = self.d.execute_script(SNAPSHOT)
        else:
            snap = self.d.execute_async_script(SNAPSHOT_AT_TICK, at_tick)
        for k in ROWS:
            snap[k] = pixels(snap[k])
        return snap

    def wait(self, condition, what, timeout=PATIENCE):
        try:
            return WebDriverWait(self.d, timeout, poll_frequency=0.02).until(lambda _: condition())
        except TimeoutException:
            raise AssertionError("timed out waiting for " + what) from None

    def box(self, number):
        """The game's box opened `number`-th (0 the first), once it is open: what it shows."""
        self.wait(lambda: self.d.execute_script("return bramloTest.boxes.length") > number, "box %d" % number)
        return Box(self, number)

    def shot(self, name):
        if SHOTS:
            # Once the page has been drawn again: WebKitGTK's screenshot is the last frame it drew,
            # which on a slow software renderer can be one from before the last change.
            self.d.execute_async_script(
                "requestAnimationFrame(() => requestAnimationFrame(arguments[arguments.length - 1]))")
            self.d.save_screenshot(os.path.join(SHOTS, name + ".png"))

    def dispatch(self, key, code, **modifiers):
        """A key event as a keyboard of any layout sends it; returns the units it typed into the game."""
        return self.d.execute_script("""
            const before = bramloTest.keysSent.length;
            document.dispatchEvent(new KeyboardEvent('keydown',
                Object.assign({key: arguments[0], code: arguments[1], bubbles: true, cancelable: true}, arguments[2])));
            return bramloTest.keysSent.slice(before);""", key, code, modifiers)


# What the open box shows and what has the focus, read in one go.
BOX_LOOK = """
const d = document.getElementById('box');
const shown = (e) => !e.hidden && e.getClientRects().length > 0;
const field = d.querySelector('input'), focused = document.activeElement;
return {open: d.open, role: d.getAttribute('role'), modal: d.getAttribute('aria-modal'),
        title: document.getElementById(d.getAttribute('aria-labelledby')).textContent,
        text: document.getElementById(d.getAttribute('aria-describedby')).textContent,
        buttons: [...d.querySelectorAll('.boxButtons button')].filter(shown).map((b) => b.textContent),
        field: shown(field), fieldName: field.getAttribute('aria-labelledby'),
        focus: focused === field ? 'field' : d.contains(focused) ? focused.textContent : focused.id,
        inert: document.getElementById('desktop').inert, ticks: bramloTest.state().ticks,
        boxes: bramloTest.boxes.length};
"""


class Box:
    """One of the game's boxes in the page, open: how the test sees it and answers it."""

    def __init__(self, page, number):
        self.page, self.d, self.number = page, page.d, number
        self.look = self.d.execute_script(BOX_LOOK)
        self.text = self.look["text"]

    def press(self, key):
        """A real key on whatever has the focus in the box."""
        self.d.switch_to.active_element.send_keys(key)

    def click(self, what):
        """A real click on "OK", "Annuler" or the title bar's close box."""
        selector = {"OK": ".boxOk", "Annuler": ".boxCancel", "close": ".boxClose"}[what]
        button = self.d.find_element(By.CSS_SELECTOR, "#box " + selector)
        try:
            button.click()
        except ElementNotInteractableException:
            # WebKitWebDriver finds nothing in a modal dialog's top layer interactable,
            # though a player's pointer reaches it: there the click is the page's own.
            if self.d.engine == "chromium":
                raise
            self.d.execute_script("arguments[0].click()", button)

    def answer(self, how, name=None):
        """Types the name if one is given, then closes the box: by Enter, Space or
        Escape on what has the focus, or a click on "OK", "Annuler" or the close box."""
        if name:
            self.d.switch_to.active_element.send_keys(name)
            if self.d.engine != "chromium":
                # WebKitWebDriver drops what it cannot type (letters outside ASCII): the
                # name is then put in the box's text box as a paste would.
                self.d.execute_script("""
                    const field = document.querySelector('#box input');
                    if (field.value !== arguments[0]) field.value = arguments[0];""", name)
        keys = {"Enter": Keys.ENTER, "Space": Keys.SPACE, "Escape": Keys.ESCAPE}
        if how in keys:
            self.press(keys[how])
        else:
            self.click(how)
        self.page.wait(self.closed, "box %d to close" % self.number)

    def closed(self):
        """True once this box is closed and the page given back (the next may have opened since;
        until it shows, there is no box and the page is not given back)."""
        return self.d.execute_script("""
            const box = document.getElementById('box');
            return bramloTest.boxes.length > arguments[0] ||
                   !(box && box.open) && !document.getElementById('desktop').inert""",
                                     self.number + 1)


def draw_for(cell, cells):
    """The draw of the random source that gives this column (of 68) or row (of 58)."""
    return (cell - 0.5) / cells


def utf16_units(text):
    data = text.encode("utf-16-le")
    return [int.from_bytes(data[i:i + 2], "little") for i in range(0, len(data), 2)]


def bonus_draws(*cells):
    return ",".join("%.6f,%.6f" % (draw_for(x, 68), draw_for(y, 58)) for x, y in cells)


FAR_CORNER = bonus_draws((68, 58))   # the bonus far from every path the tests take


class WebTest(unittest.TestCase):
    scale = 1

    def setUp(self):
        self._browser = browser(scale=self.scale)
        self.driver = self._browser.__enter__()

    def tearDown(self):
        try:
            self.assertEqual(page_errors(self.driver), [], "the page reported errors")
        finally:
            self._browser.__exit__(None, None, None)

    def lose(self, page, name, first=0):
        """Answers the three boxes of a lost game, the box numbered `first` on, with
        Enter; the name box with Escape when `name` is None. Returns the score line."""
        box = page.box(first)
        self.assertEqual(box.text, "vous avez perdu")
        box.answer("Enter")
        box = page.box(first + 1)
        self.assertEqual(box.text, "Entrez votre nom")
        if name is None:
            box.answer("Escape")
        else:
            box.answer("Enter", name)
        box = page.box(first + 2)
        line = box.text
        box.answer("Enter")
        return line

    def assertGameOver(self, page, score_line):
        self.assertFalse(self.driver.find_element(By.ID, "Form1").is_displayed(), "the game window stays")
        over = self.driver.find_element(By.ID, "over")
        self.assertTrue(over.is_displayed())
        shown = self.driver.execute_script("return document.getElementById('overText').textContent")
        self.assertEqual(shown, "Partie terminée : %s." % score_line)
        self.assertIsNone(self.driver.execute_script("return document.querySelector('#over b, #over img')"))
        self.assertEqual(self.driver.title, "Bramlo : partie terminée")
        # After the last box, the focus is on the way to another game.
        self.assertEqual(self.driver.execute_script("return document.activeElement.id"), "again")
        # The module said the end once; nothing reaches the game again: no tick, no key.
        self.assertEqual(self.driver.execute_script("return bramloTest.ends()"), 1, "the end was not said once")
        state = page.state()
        self.assertEqual(state["ended"], 1)
        self.assertFalse(self.driver.execute_script("return bramloTest.clockRunning()"))
        sent = len(self.driver.execute_script("return bramloTest.keysSent"))
        self.driver.find_element(By.TAG_NAME, "body").send_keys("8" + Keys.ARROW_UP)
        time.sleep(0.5)
        self.assertEqual(page.state(), state)
        self.assertEqual(len(self.driver.execute_script("return bramloTest.keysSent")), sent)
        # Another game: the link reloads the page, on the speed dialog.
        self.driver.find_element(By.ID, "again").click()
        page.wait(lambda: self.driver.execute_script(
            "return !!document.getElementById('Text1') && document.readyState === 'complete'"), "the reload")
        self.assertEqual(self.driver.find_element(By.ID, "Text1").get_attribute("value"), "100")

    def assertTopRowIsBackground(self, snap):
        """The canvas's first row of device pixels, above the field's wall, is the window's background whole."""
        top = snap["top"]
        self.assertEqual(len(top), snap["width"])
        self.assertEqual([x for x, colour in enumerate(top) if colour != BACKGROUND], [],
                         "the canvas's top row is not painted at these x")

    def assertHeadDrawnAt(self, snap, left, top):
        """The head's fill at its centre, and not beyond its box, on the row and the column through it."""
        r = snap["ratio"]
        row, column = snap["row"], snap["column"]
        cx, cy = dev(left + 100, r), dev(top + 100, r)
        self.assertEqual((snap["cx"], snap["cy"]), (cx, cy), "the game's head is not where the ticks put it")
        self.assertEqual(row[cx], HEAD)
        self.assertEqual(column[cy], HEAD)
        for outside in (dev(left, r) - 2, dev(left + 200, r) + 1):
            self.assertNotEqual(row[outside], HEAD, "head drawn wider than its box at x=%d" % outside)
        for outside in (dev(top, r) - 2, dev(top + 200, r) + 1):
            self.assertNotEqual(column[outside], HEAD, "head drawn taller than its box at y=%d" % outside)


class SpeedDialogTest(WebTest):
    def test_texts_place_focus_and_enter_does_not_validate(self):
        page = Page(self.driver)
        texts = {
            "Label2": "Choisissez la vitesse de 1 à 1000 ",
            "Label3": "(1 trés trés rapide, 1000 trés trés lent)",
            "Label4": "Conseil: 50 pour les amateurs 100 pour les débutants",
            "Label5": " Les touches: 8=haut 6=droite 4=gauche 2 et 5 égale bas.",
            "Label6": "Explication: ",
            "Command1": "Vallider",
        }
        for element, text in texts.items():
            self.assertEqual(self.driver.execute_script(
                "return document.getElementById(arguments[0]).textContent", element), text)
        self.assertEqual(self.driver.execute_script("return document.activeElement.id"), "Text1")
        self.assertEqual(self.driver.find_element(By.ID, "Text1").get_attribute("value"), "100")
        # The dialog's objects in its client area, in their order, and the help for touch screens under it.
        self.assertEqual(self.driver.execute_script("""
            return [[...document.querySelectorAll('#Form2 > .client > *')].map((e) => e.id),
                    document.getElementById('touchHelp').parentElement.id]"""),
                         [["Label2", "Label3", "Text1", "Label4", "Command1", "Label5", "Label6"], "Form2"])
        # A screen reader reads the range and the keys as the box takes the focus.
        self.assertEqual(self.driver.find_element(By.ID, "Text1").get_attribute("aria-describedby"),
                         "Label2 Label3 Label5")
        # Texts are read from the page: WebKitWebDriver's element text is empty for any box with overflow: hidden.
        self.assertEqual(self.driver.execute_script(
            "return document.querySelector('#Form2 .title span').textContent"), "Form2")
        # The dialog's outer frame at 1800, 2040, 5430 × 4020 twips.
        box = self.driver.execute_script("""
            const f = document.getElementById('Form2').getBoundingClientRect();
            const d = document.getElementById('desktop').getBoundingClientRect();
            return [f.left - d.left, f.top - d.top, f.width, f.height];""")
        self.assertEqual(box, [120, 136, 362, 268])
        self.driver.find_element(By.ID, "Text1").send_keys(Keys.ENTER)
        time.sleep(0.3)
        self.assertEqual(page.state()["ticks"], -1, "Enter started the game")
        self.assertTrue(self.driver.find_element(By.ID, "Text1").is_displayed())
        page.shot("speed-dialog")

    def test_the_page_is_held_to_its_policy(self):
        Page(self.driver)
        policy = self.driver.execute_script(
            "return document.querySelector('meta[http-equiv=Content-Security-Policy]').content")
        self.assertNotIn("unsafe-", policy.replace("'wasm-unsafe-eval'", ""))
        # What the page's own text could hold that the policy refuses, which the test build's
        # hooks, listening once the scripts run, would not hear of: none.
        self.assertEqual(self.driver.execute_script("""
            return [...document.querySelectorAll('[style], style, script:not([src])')].map((e) => e.outerHTML)
                .concat([...document.querySelectorAll('*')].flatMap((e) => e.getAttributeNames())
                    .filter((name) => name.startsWith('on')))"""), [], "inline styles or scripts in the page")
        # What the policy refuses is an error of the page in every engine (the tests read them all at the end):
        # a style attribute and an inline script, each left without effect.
        self.driver.execute_script("""
            document.getElementById('Label2').setAttribute('style', 'color: rgb(255, 0, 0)');
            const script = document.createElement('script');
            script.textContent = 'window.inlineRan = true';
            document.head.append(script);""")
        WebDriverWait(self.driver, 30, poll_frequency=0.05).until(
            lambda d: len(d.execute_script("return bramloTest.errors")) >= 2, "no violation reported")
        errors = page_errors(self.driver)
        self.assertTrue(errors and all("Content Security Policy" in e.replace("-", " ") for e in errors), errors)
        self.assertNotEqual(self.driver.execute_script(
            "return getComputedStyle(document.getElementById('Label2')).color"), "rgb(255, 0, 0)")
        self.assertIsNone(self.driver.execute_script("return window.inlineRan"))

    def test_letters_give_a_still_head(self):
        page = Page(self.driver, "?draws=" + FAR_CORNER)
        page.start("abc")
        self.assertFalse(self.driver.execute_script("return bramloTest.clockRunning()"), "a clock runs at period 0")
        paints = self.driver.execute_script("return bramloTest.paints()")
        self.driver.find_element(By.ID, "screen").send_keys("8")
        time.sleep(0.8)
        self.assertEqual(self.driver.execute_script("return bramloTest.paints()"), paints,
                         "the canvas was painted while nothing changed")
        snap = page.snapshot()
        state = snap["state"]
        self.assertEqual((state["ticks"], state["period"], state["dir"], state["level"]), (0, 0, RIGHT, 1))
        self.assertEqual((state["bonusLeft"], state["bonusTop"]), (7000, 6000))
        self.assertHeadDrawnAt(snap, 1000, 3000)
        self.assertTopRowIsBackground(snap)
        self.assertEqual(self.driver.execute_script("return bramloTest.keysSent"), [ord("8")])

    def test_each_label_in_its_own_font(self):
        # The labels of the game window as the desktop draws them: (label, its text,
        # its font's size in CSS pixels, monospace, centred in its box).
        labels = [
            ("bonus", "\u00d8", 11, False, True),             # the window's own font, 8.25 points
            ("Label1", "Score Niveau", 13, False, False),    # 9.75 points in the windows' families
            ("lblscore", "0", 13, True, False),              # 9.75 points, SAS Monospace first
            ("Label2", "Score Total", 11, False, False),
            ("Lblscoretot", "0", 11, False, False),
        ]
        page = Page(self.driver, "?draws=" + FAR_CORNER)
        # Every text the painter draws, with the font and the alignment it is drawn in; and every
        # font the module tells the page, by its number.
        self.driver.execute_script("""
            window.fontsTold = [];
            const page = bramloTest.module().page, tell = page.font;
            page.font = (id, css) => { fontsTold.push([id, css]); return tell(id, css); };
            window.textsDrawn = [];
            const plain = CanvasRenderingContext2D.prototype.fillText;
            CanvasRenderingContext2D.prototype.fillText = function (text, x, y) {
                textsDrawn.push({text, font: this.font, align: this.textAlign, y});
                return plain.apply(this, arguments);
            };""")
        page.start("abc")
        drawn = self.driver.execute_script("return textsDrawn")
        # The last whole paint: one text a label, lowest of the stack first; the two
        # scores read "0", the level's above the total's.
        last = drawn[-len(labels):]
        self.assertEqual([d["text"] for d in last], [text for _, text, _, _, _ in labels])
        for (name, _, size, monospace, centred), d in zip(labels, last):
            with self.subTest(label=name):
                self.assertRegex(d["font"], r"^%dpx " % size)
                self.assertEqual('"SAS Monospace"' in d["font"], monospace, d["font"])
                self.assertTrue(d["font"].endswith("monospace" if monospace else "sans-serif"), d["font"])
                self.assertEqual(d["align"], "center" if centred else "start")
        self.assertLess(last[2]["y"], last[4]["y"], "the level's score is not drawn above the total's")
        # Each font is told once, numbered in turn, however often it is painted: the labels' three.
        self.driver.execute_script("bramloTest.matchesFullPaint()")
        told = self.driver.execute_script("return fontsTold")
        self.assertEqual([id for id, _ in told], [0, 1, 2])
        self.assertEqual(len({css for _, css in told}), 3, told)


class PlayTest(WebTest):
    def test_steering_with_digits_and_arrows(self):
        page = Page(self.driver, "?seed=7&draws=" + FAR_CORNER)
        page.start("200")
        self.assertEqual(self.driver.title, "bramlo niveau 1")
        self.assertEqual(self.driver.execute_script("return document.getElementById('caption').textContent"),
                         "bramlo niveau 1")
        self.assertEqual(self.driver.find_elements(By.ID, "Form2"), [], "the speed dialog stays")
        # The game window has the keys, an application in the page's own: a screen reader leaves
        # them to the game whenever the game window takes the focus, and the window says its news.
        self.assertEqual(self.driver.execute_script("""
            const screen = document.getElementById('screen');
            return [document.activeElement.id, screen.parentElement.closest('[role="application"]').id,
                    screen.getAttribute('role'),
                    Array.from(document.querySelectorAll('[aria-live]'), region => region.parentElement === screen)]"""),
                         ["screen", "app", "application", [True] * 4])
        # The game window's outer frame at 1500, 1500, 9000 × 6800 twips.
        box = self.driver.execute_script("""
            const f = document.getElementById('Form1').getBoundingClientRect();
            const d = document.getElementById('desktop').getBoundingClientRect();
            return [f.left - d.left, f.top - d.top, f.width, f.height];""")
        self.assertEqual(box, [100, 100, 600, 453])
        first = page.snapshot()
        self.assertEqual(first["state"]["period"], 200)
        self.assertHeadDrawnAt(first, 1000 + STEP * first["state"]["ticks"], 3000)
        # The key gate opens at the first tick.
        before = page.snapshot(at_tick=1)
        screen = self.driver.find_element(By.ID, "screen")
        # (key, heading after it): each turn, and one straight back that is refused.
        turns = [("8", UP), (Keys.ARROW_LEFT, LEFT), ("2", DOWN), (Keys.ARROW_RIGHT, RIGHT), (Keys.ARROW_UP, UP),
                 (Keys.ARROW_DOWN, UP), ("6", RIGHT)]
        for key, heading in turns:
            old = before["state"]["dir"]
            sent = len(self.driver.execute_script("return bramloTest.keyTicks"))
            screen.send_keys(key)
            # The key reached the game before send_keys returned; three ticks after
            # that the head has turned, and the key gate is open again.
            key_tick = self.driver.execute_script("return bramloTest.keyTicks")[sent:][:1]
            after = page.snapshot(at_tick=(key_tick or [before["state"]["ticks"]])[0] + 3)
            s0, s1 = before["state"], after["state"]
            self.assertEqual(s1["dir"], heading, "key %r" % key)
            key_ticks = self.driver.execute_script("return bramloTest.keyTicks")[sent:]
            self.assertEqual(len(key_ticks), 1, "one key press, one character")
            # One step per tick: k more with the old heading, from the snapshot
            # to the key's arrival, then the rest with the new one.
            n, k = s1["ticks"] - s0["ticks"], key_ticks[0] - s0["ticks"]
            self.assertEqual((s1["left"], s1["top"]),
                             (s0["left"] + k * MOVES[old][0] + (n - k) * MOVES[heading][0],
                              s0["top"] + k * MOVES[old][1] + (n - k) * MOVES[heading][1]),
                             "key %r after %d ticks, %d of them before it" % (key, n, k))
            self.assertHeadDrawnAt(after, s1["left"], s1["top"])
            before = after
        self.assertEqual(self.driver.execute_script("return bramloTest.matchesFullPaint()"), 0,
                         "painting only what changed left pixels that a whole paint would not")
        page.shot("steering")

    def test_eat_a_bonus_run_into_the_wall_and_answer_the_boxes(self):
        # The first bonus on the head's row, 4 steps ahead; the next one far away.
        page = Page(self.driver, "?seed=3&draws=" + bonus_draws((12, 28), (68, 58)))
        page.look_when("eaten", "s.score === 10")
        page.start("50")
        line = self.lose(page, "Ana <b>&</b>")
        self.assertEqual(line, "votre score est de 10 Ana <b>&</b>")
        snap = page.looks()["eaten"]
        state = snap["state"]
        self.assertEqual((state["total"], state["lit"], state["bonusLeft"], state["bonusTop"]), (10, 4, 7000, 6000))
        self.assertHeadDrawnAt(snap, state["left"], state["top"])
        # Said once to a screen reader, politely; the scores and where the next bonus lies, on asking.
        self.assertEqual(snap["said"], ["Score Niveau 10, Score Total 10", "", "", ""])
        self.assertEqual(snap["name"], "bramlo niveau 1, Score Niveau 10, Score Total 10. "
                         "bonus : %d cases à droite, %d cases plus bas. La tête va vers la droite."
                         % ((7000 - state["left"]) // 100, (6000 - state["top"]) // 100))
        # The four lit segments follow the head, Q1 nearest, in their colours.
        order = [snap["row"].index(colour, 0, snap["cx"]) for colour in SEGMENTS]
        self.assertEqual(order, sorted(order, reverse=True), "segments out of order: %s" % order)
        self.assertEqual(snap["fullPaintDiffers"], 0,
                         "painting only what changed left pixels that a whole paint would not")
        self.assertGameOver(page, line)

    def test_the_game_windows_name_from_its_two_parts(self):
        # The game window's name for a screen reader is the module's two texts: the level and the
        # scores, then where the bonus lies; either alone when the other is empty. Told by the
        # module's own calls of the page, in a game whose clock is stopped (no tick tells them again).
        page = Page(self.driver, "?draws=" + FAR_CORNER)
        page.start("abc")
        cases = [
            ("bramlo niveau 1, Score Niveau 0", "bonus : 3 cases à droite.", "bramlo niveau 1, Score Niveau 0. bonus : 3 cases à droite."),
            ("bramlo niveau 1, Score Niveau 0", "", "bramlo niveau 1, Score Niveau 0"),
            ("", "bonus : 3 cases à droite.", "bonus : 3 cases à droite."),
            ("", "", ""),
        ]
        for name, where, expected in cases:
            with self.subTest(name=name, where=where):
                self.assertEqual(self.driver.execute_script("""
                    const page = bramloTest.module().page;
                    page.spokenName(arguments[0]);
                    page.description(arguments[1]);
                    return document.getElementById('screen').getAttribute('aria-label');""", name, where), expected)

    def test_a_cancelled_name_is_empty(self):
        page = Page(self.driver, "?draws=" + FAR_CORNER)
        page.start("5")
        line = self.lose(page, None)
        self.assertEqual(line, "votre score est de 0 ")
        self.assertGameOver(page, line)

    def test_ten_bonuses_open_the_gate_to_level_2(self):
        # Ten bonuses one after the other on the head's row, then up through the gate at Left 3600.
        page = Page(self.driver, "?seed=5&draws=" + bonus_draws(*[(x, 28) for x in range(9, 19)]))
        # What needs the right tick is done in the page right after that tick,
        # whatever the machine's speed: the turn up under the open gate, a look
        # at the gate once it opens, a look at level 2 as it starts, and the
        # time of every tick.
        self.driver.execute_script("""
            window.ticksSeen = [];
            // When the player answers a box, before the page's own handlers.
            window.answeredAt = [];
            document.addEventListener('click', () => answeredAt.push(performance.now()), true);
            bramloTest.everyTick(() => {
                const s = bramloTest.state();
                ticksSeen.push([s.ticks, s.level, performance.now()]);
                return false;
            });
            bramloTest.everyTick(() => {
                const s = bramloTest.state();
                if (s.left !== 3600 || s.dir !== 6 || s.gate === 0) return false;
                document.dispatchEvent(new KeyboardEvent('keydown', {key: '8', code: 'Digit8', bubbles: true}));
                document.activeElement.blur();   // as if the player clicked beside the game window
                return true;
            });""")
        page.look_when("gate-open", "s.lit === 40")
        page.look_when("level-2", "s.level === 2")
        page.start("300")
        box = page.box(0)
        self.assertEqual(box.text, "niveau suivant")
        # Five periods at least with the box open: every tick that fell due was dropped.
        page.wait(lambda: self.driver.execute_script("return bramloTest.dropped()") >= 5, "five ticks due")
        self.assertEqual(page.state()["ticks"], box.look["ticks"], "a tick ran while the box was open")
        box.answer("OK")
        # The game window has the keys again, as the desktop's window after its box,
        # though it had lost the focus before the box.
        self.assertEqual(self.driver.execute_script("return document.activeElement.id"), "screen")
        # Level 2 goes on, unsteered, into a bar or a wall: the end.
        self.assertEqual(self.lose(page, "Ana", first=1), "votre score est de 100 Ana")

        # The tick that went through the gate ran the box; the next one came a
        # whole period after the box was answered, never at once: ticks due
        # meanwhile were dropped. (A timer never fires early; it may fire late.)
        seen = self.driver.execute_script("return ticksSeen")
        answered = self.driver.execute_script("return answeredAt")
        looks = page.looks()
        opened, second = looks.get("gate-open"), looks["level-2"]
        through = next(i for i, t in enumerate(seen) if t[1] == 2)
        self.assertEqual(seen[through + 1][0], seen[through][0] + 1)
        ok_at = max(t for t in answered if t < seen[through + 1][2])   # the box's "OK"
        self.assertGreaterEqual(seen[through + 1][2] - ok_at, 300 - 1,
                                "ticks held during the box ran at once afterwards")

        self.assertIsNotNone(opened, "the trail was never complete")
        r = opened["ratio"]
        self.assertEqual(opened["wall"][dev(3700, r)], GATE, "the open gate is not drawn")
        self.assertEqual(opened["wall"][dev(3500, r)], BLACK)
        self.assertEqual(opened["state"]["bonusLeft"], 15000, "the bonus is not out of reach once the trail is complete")

        s = second["state"]
        self.assertEqual((s["level"], s["score"], s["total"], s["lit"]), (2, 0, 100, 0))
        self.assertEqual((s["left"], s["top"]), (1000, 3000), "level 2 does not start at 1000, 3000")
        self.assertHeadDrawnAt(second, 1000, 3000)
        self.assertEqual((second["title"], second["caption"]), ("Bramlo niveau 2", "Bramlo niveau 2"))
        # Level 2's bar obs1 (2800, 2000, 100 × 2000) is drawn black, on the head's row.
        self.assertEqual(second["row"][dev(2850, r)], BLACK, "level 2's bar obs1 is not drawn black")

    def test_the_open_gate_stays_drawn_as_the_head_meets_the_wall_beside_it(self):
        # Ten bonuses on the head's row open the gate (3600 to 3800 on the top wall); the head then goes
        # up beside it into the wall, on its left and on its right: touching the gate's ends, whose
        # segment is painted again with the wall's, or a step away, where only the wall's reaches into
        # the places painted and must be clipped to them. The gate and the whole picture stay as a whole
        # paint leaves them.
        for left in (3300, 3400, 3800, 3900):
            with self.subTest(head_at=left):
                page = Page(self.driver, "?seed=5&draws=" + bonus_draws(*[(x, 28) for x in range(9, 19)]))
                self.driver.execute_script("""
                    const left = arguments[0];
                    bramloTest.everyTick(() => {
                        const s = bramloTest.state();
                        if (s.left !== left || s.dir !== 6 || s.lit !== 40) return false;
                        document.dispatchEvent(new KeyboardEvent('keydown', {key: '8', code: 'Digit8', bubbles: true}));
                        return true;
                    });""", left)
                page.look_when("beside-gate-%d" % left, "s.lit === 40 && s.dir === 8 && s.top === 100")
                page.start("20")
                self.assertEqual(page.box(0).text, "vous avez perdu")
                look = page.looks()["beside-gate-%d" % left]
                self.assertEqual(look["state"]["left"], left)
                r = look["ratio"]
                wall = look["wall"]
                self.assertEqual([x for x in range(dev(3600, r) + 1, dev(3800, r) - 1) if wall[x] != GATE], [],
                                 "the open gate is painted over at these x")
                self.assertEqual(look["fullPaintDiffers"], 0,
                                 "painting only what changed left pixels that a whole paint would not")
                self.assertTopRowIsBackground(look)


class BoxesTest(WebTest):
    """The game's boxes as the page's own modal dialogs, titled "Bramlo", in French."""

    # The boxes of a lost game, each answered its own way: the first notice; what is
    # typed in the name box and how it is closed; the score notice; the name the game got.
    LOST_GAMES = [
        ("Enter", "Ana", "Enter", "Enter", "Ana"),
        ("OK", "Zoé <b>&amp;</b>", "OK", "OK", "Zoé <b>&amp;</b>"),
        ("Space", "8642", "Escape", "Escape", ""),     # digits typed in the name box steer nothing
        ("Escape", "Ana", "Annuler", "close", ""),
        ("close", "Ana", "close", "Space", ""),
    ]

    def assertBoxShown(self, box, text, asking):
        look = box.look
        self.assertTrue(look["open"])
        self.assertEqual((look["text"], look["title"]), (text, "Bramlo"))
        self.assertEqual(look["buttons"], ["OK", "Annuler"] if asking else ["OK"])
        self.assertEqual(look["field"], asking)
        # The name's text box takes the focus; a notice's "OK" does.
        self.assertEqual(look["focus"], "field" if asking else "OK")
        # Modal, the rest of the page inert.
        self.assertEqual((look["role"], look["modal"], look["inert"]), ("alertdialog", "true", True))

    def assertHeardAsAlertDialog(self, box):
        """The box as a screen reader reads it: an alert dialog named "Bramlo" described
        by the box's text, and nothing of the page outside it (the whole accessibility
        tree where the browser gives it, as Chromium does; WebDriver's view elsewhere)."""
        dialog = self.driver.find_element(By.ID, "box")
        self.assertEqual((dialog.aria_role, dialog.accessible_name), ("alertdialog", "Bramlo"))
        if not hasattr(self.driver, "execute_cdp_cmd"):
            return
        nodes = [n for n in self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
                 if not n.get("ignored")]
        value = lambda n, key: n.get(key, {}).get("value")
        self.assertEqual([(value(n, "name"), value(n, "description")) for n in nodes
                          if value(n, "role") == "alertdialog"], [("Bramlo", box.text)])
        # The box's buttons only: its close box is the mouse's (Escape does the same), and
        # nothing of the game window (its canvas, its close box) or of the page.
        self.assertEqual(sorted(value(n, "name") for n in nodes if value(n, "role") == "button"),
                         sorted(box.look["buttons"]))
        self.assertFalse([n for n in nodes if value(n, "role") in ("image", "img", "canvas", "link")],
                         "the page outside the box is heard")

    def test_the_boxes_of_a_lost_game(self):
        for first, typed, name_closed_by, last, name in self.LOST_GAMES:
            with self.subTest(first=first, typed=typed, name_closed_by=name_closed_by, last=last):
                page = Page(self.driver, "?draws=" + FAR_CORNER)
                # The browser's own boxes, were the page to open one, are only counted.
                self.driver.execute_script("""
                    window.browserBoxes = [];
                    for (const name of ['alert', 'prompt', 'confirm']) window[name] = () => browserBoxes.push(name);""")
                page.start("5")   # the head runs into the right wall after 61 ticks
                box = page.box(0)
                self.assertBoxShown(box, "vous avez perdu", asking=False)
                self.assertHeardAsAlertDialog(box)
                # Nothing behind the box can be clicked.
                with self.assertRaises((ElementClickInterceptedException, ElementNotInteractableException)):
                    self.driver.find_element(By.ID, "Form1Close").click()
                ticks = box.look["ticks"]
                box.answer(first)
                box = page.box(1)
                self.assertBoxShown(box, "Entrez votre nom", asking=True)
                self.assertEqual(box.look["fieldName"], "boxText", "the text box is not named by the box's text")
                self.assertHeardAsAlertDialog(box)
                box.answer(name_closed_by, typed)
                box = page.box(2)
                line = "votre score est de 0 " + name
                self.assertBoxShown(box, line, asking=False)
                box.answer(last)
                # One tick ran all three boxes: no tick, no key reached the game meanwhile.
                self.assertEqual(page.state()["ticks"], ticks)
                self.assertEqual(self.driver.execute_script("return bramloTest.keysSent"), [])
                self.assertEqual(self.driver.execute_script("return bramloTest.boxes"),
                                 ["vous avez perdu", "Entrez votre nom", line])
                self.assertEqual(self.driver.execute_script("return browserBoxes"), [])
                self.assertGameOver(page, line)

    def test_no_tick_and_no_key_reach_the_game_during_a_box(self):
        page = Page(self.driver, "?draws=" + FAR_CORNER)
        page.start("20")
        box = page.box(0)
        state = page.state()
        # Ticks fall due and are dropped; keys pressed in the page or typed in the box reach nothing.
        page.wait(lambda: self.driver.execute_script("return bramloTest.dropped()") >= 5, "five ticks due")
        for key, code in (("8", "Digit8"), ("ArrowUp", "ArrowUp"), ("4", "Numpad4")):
            self.assertEqual(page.dispatch(key, code), [], "key %s reached the game during a box" % key)
        box.answer("Enter")
        box = page.box(1)
        box.press("8642" + Keys.ARROW_UP)
        self.assertEqual(page.state(), state)
        self.assertEqual(self.driver.execute_script("return bramloTest.keysSent"), [])
        self.assertEqual(self.driver.execute_script("return document.activeElement.value"), "8642")
        page.shot("box-name")

    def test_a_name_of_100000_characters_is_shown_whole(self):
        # Without a blank to break at: the box wraps it anywhere and scrolls, never leaving the screen.
        name = ("Zoé-Ana_" * 12500)[:100000]
        driver = self.driver
        for size in ((1000, 800), (320, 480)):
            with self.subTest(size=size):
                # Chromium's headless window is at least 500 pixels wide: the viewport is emulated.
                if hasattr(driver, "execute_cdp_cmd"):
                    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                        "width": size[0], "height": size[1], "deviceScaleFactor": 1, "mobile": False})
                else:
                    driver.set_window_size(*size)
                page = Page(driver, "?draws=" + FAR_CORNER)
                if hasattr(driver, "execute_cdp_cmd"):
                    self.assertEqual(driver.execute_script("return [innerWidth, innerHeight]"), list(size))
                page.start("5")
                page.box(0).answer("Enter")
                box = page.box(1)
                # Pasted, as a player would.
                driver.execute_script("document.activeElement.value = arguments[0]", name)
                box.answer("Enter")
                box = page.box(2)
                self.assertEqual(box.text, "votre score est de 0 " + name)
                fit = driver.execute_script("""
                    const inside = (e) => { const r = e.getBoundingClientRect();
                        return r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight; };
                    const t = document.getElementById('boxText');
                    const before = [t.scrollWidth <= t.clientWidth, t.scrollHeight > t.clientHeight];
                    t.scrollTop = t.scrollHeight;
                    return [inside(document.getElementById('box')), inside(document.querySelector('#box .boxOk')),
                            ...before, Math.abs(t.scrollTop + t.clientHeight - t.scrollHeight) <= 1];""")
                self.assertEqual(fit, [True] * 5,
                                 "box and OK inside the screen, text wrapped, scrolling, its end reachable")
                page.shot("box-long-name-%sx%s" % size)
                box.answer("OK")
                self.assertEqual(driver.execute_script("return document.getElementById('overText').textContent"),
                                 "Partie terminée : votre score est de 0 %s." % name)


# The module called past the page, in one go (no tick of the clock between):
# three ticks, the keypad's 8, the canvas painted whole again; what the game
# counted, painted and said of its end before and after.
CALLS_INTO_THE_MODULE = """
const m = bramloTest.module(), c = document.getElementById('screen');
const seen = () => ({state: bramloTest.state(), paints: bramloTest.paints(), ends: bramloTest.ends()});
const before = seen();
for (let i = 0; i < 3; ++i) m._bramlo_tick();
bramloTest.writeKey(bramloTest.keys.heading(8));
const typed = m._bramlo_key();
m._bramlo_canvas(c.width, c.height, bramloTest.ratio());
return {before, after: seen(), typed};
"""


class CloseTest(WebTest):
    def test_closing_a_window_ends_the_program(self):
        for window in ("Form2", "Form1"):
            with self.subTest(window=window):
                page = Page(self.driver, "?draws=" + FAR_CORNER)
                if window == "Form1":
                    page.start("500")   # the wall 60 ticks ahead: the window is closed in play
                    page.wait(lambda: page.state()["ticks"] >= 2, "two ticks")
                self.driver.find_element(By.ID, window + "Close").click()
                page.wait(lambda: self.driver.find_element(By.ID, "over").is_displayed(), "the end notice")
                self.assertEqual(self.driver.execute_script(
                    "return document.getElementById('overText').textContent"), "Partie terminée.")
                self.assertFalse(self.driver.execute_script("return bramloTest.clockRunning()"))
                state = page.state()
                time.sleep(0.3)
                self.assertEqual(page.state(), state, "the game goes on after its window was closed")
                if window == "Form2":
                    self.assertEqual(state["ticks"], -1, "closing the speed dialog started a game")
                else:
                    self.assertEqual(state["ended"], 1)

    def test_nothing_of_the_game_runs_after_its_end(self):
        """The host says the end once, the page hears it once, and after the end or a
        close no tick is counted, nothing painted, no key typed, whoever calls the module."""
        for how in ("lost", "closed"):
            with self.subTest(end=how):
                page = Page(self.driver, "?draws=" + FAR_CORNER)
                page.start("5" if how == "lost" else "500")   # the wall 61 ticks ahead
                page.wait(lambda: page.state()["ticks"] >= 1, "a tick")
                # In play the same calls reach the game: the calls are those that would.
                playing = self.driver.execute_script(CALLS_INTO_THE_MODULE)
                before, after = playing["before"], playing["after"]
                self.assertEqual(after["state"]["ticks"], before["state"]["ticks"] + 3)
                self.assertEqual((playing["typed"], after["state"]["dir"]), (1, UP))
                self.assertGreater(after["paints"], before["paints"])
                self.assertEqual((before["ends"], after["ends"]), (0, 0))
                if how == "lost":
                    self.lose(page, "Ana")
                else:
                    self.driver.find_element(By.ID, "Form1Close").click()
                page.wait(lambda: self.driver.find_element(By.ID, "over").is_displayed(), "the end notice")
                ended = self.driver.execute_script(CALLS_INTO_THE_MODULE)
                self.assertEqual(ended["before"]["ends"], 1 if how == "lost" else 0,
                                 "the end not said once by the host (a close is no end of the game's)")
                self.assertEqual(ended["before"]["state"]["ended"], 1)
                self.assertEqual(ended["after"], ended["before"], "the game ran after its end")
                self.assertEqual(ended["typed"], 0, "a key was typed into the game after its end")


class KeysTest(WebTest):
    def test_what_each_key_hands_the_game(self):
        page = Page(self.driver)
        page.start("abc")   # a stopped clock: the keys are handed over, nothing moves
        cases = [
            ("8", "Digit8", {}, "8"),
            ("_", "Digit8", {}, "8"),                   # AZERTY: the key printed 8, without Shift
            ("é", "Digit2", {}, "2"),
            ("(", "Digit5", {}, "5"),
            ("'", "Digit4", {}, "4"),
            ("-", "Digit6", {}, "6"),
            ("8", "Digit8", {"shiftKey": True}, "8"),   # AZERTY with Shift types the digit itself
            ("*", "Digit8", {"shiftKey": True}, "*"),   # QWERTY with Shift: a star, no digit
            ("ArrowUp", "ArrowUp", {}, "8"),
            ("ArrowRight", "ArrowRight", {}, "6"),
            ("ArrowLeft", "ArrowLeft", {}, "4"),
            ("ArrowDown", "ArrowDown", {}, "2"),
            ("ArrowUp", "Numpad8", {}, "8"),            # the keypad, NumLock off
            ("Clear", "Numpad5", {}, "5"),
            ("Home", "Numpad7", {}, "7"),
            ("8", "Numpad8", {}, "8"),                  # the keypad, NumLock on
            ("Home", "Home", {}, ""),
            ("Shift", "ShiftLeft", {"shiftKey": True}, ""),
            ("8", "Digit8", {"ctrlKey": True}, ""),
            ("a", "KeyQ", {}, "a"),
            ("Enter", "Enter", {}, "\r"),
            ("Dead", "BracketLeft", {}, ""),
            ("F5", "F5", {}, ""),
            ("€", "KeyE", {"ctrlKey": True, "altKey": True, "modifierAltGraph": True}, "€"),   # AltGr on Windows
            ("€", "KeyE", {}, "€"),                     # AltGr on X11: the character alone
            ("😀", "KeyX", {}, "😀"),                    # two UTF-16 units, each handed over as on the desktop
        ]
        # WebKit's KeyboardEvent takes no modifierAltGraph: a page cannot make the event Windows sends for AltGr.
        alt_graph = self.driver.execute_script(
            "return new KeyboardEvent('keydown', {modifierAltGraph: true}).getModifierState('AltGraph')")
        for key, code, modifiers, typed in cases:
            with self.subTest(key=key, code=code, **modifiers):
                if modifiers.get("modifierAltGraph") and not alt_graph:
                    self.skipTest("this engine's key events cannot carry AltGraph")
                units = page.dispatch(key, code, **modifiers)
                self.assertEqual(units, utf16_units(typed))
        self.assertEqual(page.state()["dir"], RIGHT, "a key moved the head at a stopped clock")


class HiDpiTest(WebTest):
    scale = 2

    def test_crisp_edges_and_a_round_head_at_ratio_2(self):
        page = Page(self.driver, "?draws=" + FAR_CORNER)
        page.start("abc")
        snap = page.snapshot()
        self.assertEqual(snap["ratio"], 2)
        css_width = self.driver.execute_script("return document.getElementById('screen').clientWidth")
        self.assertEqual(snap["width"], 2 * css_width, "the canvas is not at the device's pixels")
        self.assertHeadDrawnAt(snap, 1000, 3000)
        # The top row, half a CSS pixel high, as the whole canvas: painted.
        self.assertTopRowIsBackground(snap)
        # A row across the empty field: the frame's two edges are 2 device pixels of black, the rest background.
        row = pixels(self.driver.execute_script(
            "return Array.from(document.getElementById('screen').getContext('2d')"
            ".getImageData(0, arguments[0], arguments[1], 1).data)", dev(1200, 2), dev(7300, 2)))
        left, right = dev(100, 2), dev(7200, 2)
        expected = [BACKGROUND] * left + [BLACK] * 2 + [BACKGROUND] * (right - left - 4) + [BLACK] * 2
        expected += [BACKGROUND] * (len(row) - len(expected))
        self.assertEqual(row, expected)
        # The head is antialiased: shades between its fill, its outline and the background.
        left, top = dev(1000, 2), dev(3000, 2)
        size = dev(1200, 2) - left
        head = pixels(self.driver.execute_script(
            "return Array.from(document.getElementById('screen').getContext('2d')"
            ".getImageData(arguments[0], arguments[1], arguments[2], arguments[2]).data)", left, top, size))
        self.assertTrue(set(head) - {HEAD, HEAD_OUTLINE, BACKGROUND}, "the head's edge is not smoothed")
        page.shot("hidpi-x2")


if __name__ == "__main__":
    SITE = sys.argv[1]
    SHOTS = sys.argv[2] if len(sys.argv) > 2 else None
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
    with served(SITE) as base:
        BASE = base
        unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[3:])
