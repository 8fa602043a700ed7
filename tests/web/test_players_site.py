# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The site that players get (site/), beside its test build (site-test/): no
test hook in it, its module exporting what the page calls and nothing of the
tests, every script the page loads there and nothing more, its service worker
keeping every file; and a whole game played on it, to its end, by what a
player sees.

    /usr/bin/python3 tests/web/test_players_site.py SITE_FOLDER TEST_SITE_FOLDER

The game is played in the engine BRAMLO_BROWSER names (tests/web/browser.py).
Each look for a test hook is made in the test build too, where it must find
one: a look that finds nothing anywhere proves nothing.
"""

import os
import re
import sys
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import browser, served  # noqa: E402 (after sys.path reaches this folder)
from test_offline import kept_files, version_of  # noqa: E402 (after sys.path reaches this folder)

SITE = TEST_SITE = None
PATIENCE = float(os.environ.get("BRAMLO_WEB_PATIENCE", "300"))

# What the page calls in the module, and what the test build adds for its hooks.
PAGE_CALLS = {"vallider", "tick", "key", "key_record", "close", "canvas"}
TEST_CALLS = {"test_seed", "test_draw", "test_state"}


def files(site):
    return sorted(f for f in os.listdir(site) if os.path.isfile(os.path.join(site, f)))


def text(site, name):
    with open(os.path.join(site, name), "rb") as f:
        return f.read().decode("utf-8", errors="replace")


def exports(site):
    """The module's functions that the page can call (bramlo.js's Module["_bramlo_..."])."""
    return set(re.findall(r'Module\["_bramlo_(\w+)"\]', text(site, "bramlo.js")))


def scripts_loaded(site):
    """Every script the page loads: index.html's scripts (modules, and a classic one) and all they import, by name."""
    found, waiting = set(), re.findall(r'<script (?:type="module" )?src="([^"]+)"', text(site, "index.html"))
    while waiting:
        name = waiting.pop()
        if name in found:
            continue
        found.add(name)
        if os.path.exists(os.path.join(site, name)):
            waiting += re.findall(r"""(?:^|\n)\s*(?:import|export)\b[^'";]*?['"]\./([^'"]+)['"]""", text(site, name))
    return found


class SiteTest(unittest.TestCase):
    # Each look for what only the tests use: (what it is, whether a folder's files show it).
    TEST_HOOKS = [
        ("a test's file", lambda site: [f for f in files(site) if f.startswith("test_")]),
        ("the tests' object", lambda site: [f for f in files(site) if "bramloTest" in text(site, f)]),
        ("the module's test functions", lambda site: [f for f in files(site) if "bramlo_test" in text(site, f)]),
        ("the address read for a seed or draws", lambda site: [f for f in files(site)
                                                               if "URLSearchParams" in text(site, f)]),
    ]

    def test_no_test_hook_on_the_players_site(self):
        for what, look in self.TEST_HOOKS:
            with self.subTest(hook=what):
                self.assertTrue(look(TEST_SITE), "the test build shows no %s: the look finds nothing" % what)
                self.assertEqual(look(SITE), [], "%s on the players' site" % what)

    def test_the_module_exports_what_the_page_calls(self):
        self.assertEqual(exports(SITE), PAGE_CALLS)
        self.assertEqual(exports(TEST_SITE), PAGE_CALLS | TEST_CALLS)
        called = set()
        for name in scripts_loaded(SITE):
            called |= set(re.findall(r"\._bramlo_(\w+)\(", text(SITE, name)))
        self.assertEqual(called, PAGE_CALLS, "the page calls other functions of the module than it exports")

    def test_every_script_the_page_loads_is_there_and_no_other(self):
        for site in (SITE, TEST_SITE):
            with self.subTest(site=os.path.basename(site)):
                loaded = scripts_loaded(site)
                self.assertIn("bramlo.js", loaded)
                self.assertEqual(sorted(n for n in loaded if n not in files(site)), [], "missing from the site")
                self.assertEqual(sorted(f for f in files(site) if f.endswith(".js") and f != "sw.js"),
                                 sorted(loaded), "scripts the page never loads")

    def test_the_service_worker_keeps_every_file(self):
        kept, version = kept_files(SITE)
        self.assertEqual(sorted(kept), [f for f in files(SITE) if f != "sw.js"])
        self.assertEqual(version, version_of(SITE, kept))


class PlayersGameTest(unittest.TestCase):
    """A whole game on the players' page, seen as a player sees it: the head runs
    into the right wall, and the three boxes lead to the end notice."""

    def wait(self, driver, condition, what):
        WebDriverWait(driver, PATIENCE, poll_frequency=0.05).until(lambda _: condition(), "no " + what)

    def next_box(self, driver, before):
        """The text of the next box, once it is open with the focus inside: another text than `before`."""
        script = """
            const d = document.querySelector('dialog[open]');
            return d && d.contains(document.activeElement) ? d.querySelector('.boxText').textContent : null;"""
        found = []
        self.wait(driver, lambda: found.append(driver.execute_script(script)) or found[-1] not in (None, before),
                  "a box after %r" % before)
        return found[-1]

    def test_a_game_played_to_its_end(self):
        with served(SITE) as base, browser() as driver:
            driver.get(base)
            self.wait(driver, lambda: driver.execute_script(
                "return document.activeElement && document.activeElement.id === 'Text1'"), "speed dialog")
            field = driver.find_element(By.ID, "Text1")
            field.clear()
            field.send_keys("5")
            driver.find_element(By.ID, "Command1").click()
            self.wait(driver, lambda: driver.title == "bramlo niveau 1", "the game window")
            self.assertEqual(driver.execute_script("return document.activeElement.id"), "screen")
            self.assertEqual(self.next_box(driver, None), "vous avez perdu")
            driver.switch_to.active_element.send_keys(Keys.ENTER)
            self.assertEqual(self.next_box(driver, "vous avez perdu"), "Entrez votre nom")
            driver.switch_to.active_element.send_keys("Ana" + Keys.ENTER)
            score = self.next_box(driver, "Entrez votre nom")
            self.assertRegex(score, r"^votre score est de [0-9]+ Ana$")
            driver.switch_to.active_element.send_keys(Keys.ENTER)
            self.wait(driver, lambda: driver.find_element(By.ID, "over").is_displayed(), "the end notice")
            self.assertEqual(driver.execute_script("return document.getElementById('overText').textContent"),
                             "Partie terminée : %s." % score)
            self.assertEqual(driver.title, "Bramlo : partie terminée")
            self.assertFalse(driver.find_element(By.ID, "Form1").is_displayed())
            if driver.engine == "chromium":
                errors = [e["message"] for e in driver.get_log("browser") if e.get("level") == "SEVERE"]
                self.assertEqual(errors, [], "the page reported errors")


if __name__ == "__main__":
    SITE, TEST_SITE = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[3:])
