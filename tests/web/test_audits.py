#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's audits: Lighthouse on the players' site, served on 127.0.0.1, in
Debian's Chromium, as a phone and as a desktop; and axe-core on the test build
in Chromium, in four states of the page (the speed dialog, play, the loss box,
the end notice). Both come from node_modules/ as package-lock.json pins them.

    test_audits.py PLAYERS_SITE TEST_SITE NODE_MODULES [unittest names...]

Lighthouse must give 100 in accessibility, best practices and SEO and at least
95 in performance, every audit of those three categories passed, and axe-core
find no violation. One audit is forgiven, by its id, on a phone only:
"font-size". The game window's labels and the speed dialog are drawn in the
windows' 8.25 pt font (game/toolkit.h), the font the game is laid out for, and
the whole desktop is scaled to the screen as one picture (web/README.md);
Lighthouse reads the font's size before the scale. The categories are then
scored without it, by Lighthouse's own weights.
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_web  # noqa: E402 (after sys.path reaches this folder)
from browser import served  # noqa: E402

PLAYERS_SITE = TEST_SITE = NODE_MODULES = None
CHROMIUM = "/usr/bin/chromium"
# Headless, and nothing asked of the network but the page's server: no update,
# no sync, no component, no crash report.
CHROMIUM_FLAGS = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync"]
if os.geteuid() == 0:
    CHROMIUM_FLAGS.append("--no-sandbox")     # Chromium's sandbox refuses to run as root
CATEGORIES = {"performance": 0.95, "accessibility": 1, "best-practices": 1, "seo": 1}
FORGIVEN = {"mobile": {"font-size"}, "desktop": set()}


def lighthouse(url, form_factor):
    """Lighthouse's report of the page at `url`, as JSON."""
    with tempfile.TemporaryDirectory(prefix="bramlo-lighthouse-") as folder:
        report = os.path.join(folder, "report.json")
        command = [os.path.join(NODE_MODULES, ".bin", "lighthouse"), url,
                   "--only-categories=" + ",".join(CATEGORIES), "--output=json", "--output-path=" + report,
                   "--chrome-path=" + CHROMIUM, "--chrome-flags=" + " ".join(CHROMIUM_FLAGS),
                   "--no-enable-error-reporting", "--quiet"]
        command.append("--preset=desktop" if form_factor == "desktop" else "--form-factor=mobile")
        # Its own folder for Chromium's profile and Lighthouse's settings, gone with the test.
        environment = dict(os.environ, HOME=folder, XDG_CONFIG_HOME=folder, TMPDIR=folder)
        subprocess.run(command, check=True, env=environment, timeout=600)
        with open(report, encoding="utf-8") as f:
            return json.load(f)


def failed(report, category):
    """The audits of the category that failed, by id."""
    return sorted(ref["id"] for ref in report["categories"][category]["auditRefs"]
                  if report["audits"][ref["id"]]["score"] is not None
                  and report["audits"][ref["id"]]["scoreDisplayMode"] in ("binary", "numeric", "metricSavings")
                  and report["audits"][ref["id"]]["score"] < 1 and ref["weight"] > 0)


def score(report, category, forgiven):
    """The category's score by Lighthouse's weights, the forgiven audits left out."""
    refs = [ref for ref in report["categories"][category]["auditRefs"]
            if ref["id"] not in forgiven and ref["weight"] > 0
            and report["audits"][ref["id"]]["score"] is not None]
    return sum(ref["weight"] * report["audits"][ref["id"]]["score"] for ref in refs) / sum(r["weight"] for r in refs)


class LighthouseTest(unittest.TestCase):
    def audit(self, form_factor):
        with served(PLAYERS_SITE) as base:
            report = lighthouse(base, form_factor)
        self.assertEqual(report.get("runtimeError"), None)
        forgiven = FORGIVEN[form_factor]
        for category, least in CATEGORIES.items():
            with self.subTest(category=category):
                found = report["categories"][category]["score"]
                if category != "performance":
                    self.assertEqual([a for a in failed(report, category) if a not in forgiven], [],
                                     "%s: failed audits" % category)
                    # The forgiven audit is left out of the score only if it is all that keeps it below 100.
                    found = max(found, score(report, category, forgiven))
                self.assertGreaterEqual(found, least, "%s: %s" % (category, failed(report, category)))

    def test_mobile(self):
        self.audit("mobile")

    def test_desktop(self):
        self.audit("desktop")


AXE_RUN = """
const done = arguments[arguments.length - 1];
axe.run(document, {resultTypes: ['violations']}).then(
    (r) => done(r.violations.map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', '))),
    (e) => done(['axe failed: ' + e]));
"""


class AxeTest(test_web.WebTest):
    """axe-core finds no violation in any state of the page that a player meets."""

    def check(self, state):
        with open(os.path.join(NODE_MODULES, "axe-core", "axe.min.js"), encoding="utf-8") as f:
            self.driver.execute_script(f.read())
        with self.subTest(state=state):
            self.assertEqual(self.driver.execute_async_script(AXE_RUN), [], "axe-core in " + state)

    def test_every_state_of_the_page(self):
        page = test_web.Page(self.driver, "?draws=" + test_web.FAR_CORNER)
        self.check("the speed dialog")
        page.start("5")
        self.check("play")
        box = page.box(0)
        self.assertEqual(box.text, "vous avez perdu")
        self.check("the loss box")
        box.answer("Enter")
        page.box(1).answer("Escape")
        page.box(2).answer("Enter")
        page.wait(lambda: self.driver.find_element("id", "over").is_displayed(), "the end notice")
        self.check("the end notice")


if __name__ == "__main__":
    PLAYERS_SITE, TEST_SITE, NODE_MODULES = sys.argv[1:4]
    with served(TEST_SITE) as base:
        test_web.BASE = base
        unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[4:])
