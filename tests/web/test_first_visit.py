# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The first visit on a slow network: what the player does on the speed dialog
as soon as it shows, while the page's scripts or the game's module are still on
their way, is done once they have come; nothing is lost.

    /usr/bin/python3 tests/web/test_first_visit.py SITE_FOLDER [SCREENSHOT_FOLDER]

The server holds back the files a case names until the test lets them go; the
page is opened without waiting for it to load (its load waits for them), and
the dialog is played as soon as it shows. Runs in the engine BRAMLO_BROWSER
names (tests/web/browser.py).
"""

import contextlib
import functools
import os
import socketserver
import sys
import threading
import unittest
from urllib.parse import urlsplit

from selenium.common.exceptions import StaleElementReferenceException, TimeoutException
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_web  # noqa: E402 (after sys.path reaches this folder)
from browser import _QuietHandler, browser, page_errors  # noqa: E402 (after sys.path reaches this folder)
from test_web import PATIENCE  # noqa: E402 (after sys.path reaches this folder)


class _HoldingHandler(_QuietHandler):
    def do_GET(self):
        name = os.path.basename(urlsplit(self.path).path)
        if name in self.server.held:
            with self.server.lock:
                self.server.asked.add(name)
            self.server.released.wait(PATIENCE)
        super().do_GET()


@contextlib.contextmanager
def holding(folder, held):
    """Serves the folder on 127.0.0.1, each file named in `held` answered only once
    the server's `released` is set; yields the server, its address as .base and the
    held files asked for so far as .asked."""
    handler = functools.partial(_HoldingHandler, directory=str(folder))
    with socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler) as server:
        server.daemon_threads = True
        server.held, server.asked, server.lock = set(held), set(), threading.Lock()
        server.released = threading.Event()
        server.base = "http://127.0.0.1:%d/" % server.server_address[1]
        thread = threading.Thread(target=server.serve_forever, daemon=True)
        thread.start()
        try:
            yield server
        finally:
            server.released.set()
            server.shutdown()


def scripts(site):
    """Every script the page loads as a module, and the game's module: all but the classic early.js."""
    return {f for f in os.listdir(site) if f.endswith(".js") and f not in ("early.js", "sw.js")} | {"bramlo.wasm"}


# What the player does at once, and what follows once the page can act.
VALLIDER_CLICKED = "click"
VALLIDER_BY_ENTER = "enter"
CLOSED = "close"


class FirstVisitTest(unittest.TestCase):
    def setUp(self):
        self._browser = browser(page_load="none")
        self.driver = self._browser.__enter__()
        self.driver.set_script_timeout(PATIENCE)

    def tearDown(self):
        try:
            self.assertEqual(page_errors(self.driver), [], "the page reported errors")
        finally:
            self._browser.__exit__(None, None, None)

    def wait(self, condition, what):
        try:
            WebDriverWait(self.driver, PATIENCE, poll_frequency=0.02).until(lambda _: condition())
        except TimeoutException:
            raise AssertionError("timed out waiting for " + what) from None

    def shown(self, element_id):
        try:
            found = self.driver.find_elements(By.ID, element_id)
            return bool(found) and found[0].is_displayed()
        except StaleElementReferenceException:    # the blank page, going as the page comes
            return False

    def test_nothing_done_on_the_dialog_before_the_page_is_ready_is_lost(self):
        site = test_web.SITE
        # (what is held back, what the player does at first paint, the period typed)
        cases = [
            ("scripts and module", VALLIDER_CLICKED, "50"),
            ("scripts and module", VALLIDER_BY_ENTER, "200"),
            ("scripts and module", CLOSED, "50"),
            ("module", VALLIDER_CLICKED, "50"),
        ]
        for held, action, period in cases:
            with self.subTest(held=held, action=action):
                files = scripts(site) if held == "scripts and module" else {"bramlo.wasm"}
                with holding(site, files) as server:
                    self.driver.get(server.base + "?seed=3")
                    self.wait(lambda: self.shown("Command1"), "the speed dialog")
                    if held == "module":
                        # The page's scripts have run: only the module is on its way.
                        self.wait(lambda: self.driver.execute_script("return !!window.bramloTest"), "the page's scripts")
                    # The page waits for what is held (a browser asks for a few files at a time).
                    self.wait(lambda: server.asked, "the page to ask for a file held back")
                    # A key of the player's: the period, typed into the dialog's text box.
                    field = self.driver.find_element(By.ID, "Text1")
                    field.clear()
                    field.send_keys(period)
                    if action == VALLIDER_CLICKED:
                        self.driver.find_element(By.ID, "Command1").click()
                    elif action == VALLIDER_BY_ENTER:
                        self.driver.find_element(By.ID, "Command1").send_keys(Keys.ENTER)
                    else:
                        self.driver.find_element(By.ID, "Form2Close").click()
                    # Nothing could act yet: the click is kept, and the page says it works.
                    self.assertTrue(self.shown("Form2"), "the dialog went before the module came")
                    self.assertFalse(self.shown("Form1"))
                    if held == "scripts and module":
                        self.assertTrue(self.driver.execute_script(
                            "return document.documentElement.classList.contains('starting')"),
                            "no sign that the click was taken")
                    server.released.set()
                    self.wait(lambda: self.driver.execute_script(
                        "return !!window.bramloTest && bramloTest.state().ticks >= 0 || "
                        "!document.getElementById('over').hidden"), "the page to act on the click")
                    self.assertFalse(self.driver.execute_script(
                        "return document.documentElement.classList.contains('starting')"))
                    if action == CLOSED:
                        self.assertTrue(self.shown("over"))
                        self.assertEqual(self.driver.execute_script(
                            "return document.getElementById('overText').textContent"), "Partie terminée.")
                        self.assertEqual(self.driver.execute_script("return bramloTest.state().ticks"), -1)
                    else:
                        self.assertTrue(self.shown("Form1"), "the game window did not open")
                        self.assertEqual(self.driver.find_elements(By.ID, "Form2"), [], "the dialog stays")
                        state = self.driver.execute_script("return bramloTest.state()")
                        self.assertEqual(state["period"], int(period), "not the period typed")
                        self.assertTrue(self.driver.execute_script("return bramloTest.clockRunning()"))
                        self.wait(lambda: self.driver.execute_script("return bramloTest.state().ticks") >= 2, "the game to run")


if __name__ == "__main__":
    test_web.SITE = sys.argv[1]
    test_web.SHOTS = sys.argv[2] if len(sys.argv) > 2 else None
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[3:])
