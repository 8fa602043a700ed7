# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Play offline and add to the home screen: the page opened once, its server
stopped, the page opened again and a whole game played to the rules; a new
build's files replacing the old ones as a whole, from the visit after the one
that found them; the service worker's version
a hash of every file it keeps; the web app manifest valid, with the game's icon.

    /usr/bin/python3 tests/web/test_offline.py SITE_FOLDER [SCREENSHOT_FOLDER] [CMAKE_COMMAND]

Runs in the engine BRAMLO_BROWSER names (tests/web/browser.py). CMAKE_COMMAND
(default: cmake) writes a new build's sw.js with web/sw.cmake.
"""

import contextlib
import hashlib
import json
import os
import re
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_web  # noqa: E402 (after sys.path reaches this folder)
from browser import served  # noqa: E402 (after sys.path reaches this folder)
from test_web import Page, WebTest, bonus_draws  # noqa: E402 (after sys.path reaches this folder)

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ICON = os.path.join(SOURCE, "data", "icons", "hicolor", "scalable", "apps", "bramlo.svg")
CMAKE = "cmake"
NEW_BUILD = '<meta name="build" content="new">'
NEW_BUILD_SHOWN = "return !!document.querySelector('meta[name=build]')"


def contents(path, mode="rb"):
    with open(path, mode, **({} if "b" in mode else {"encoding": "utf-8"})) as f:
        return f.read()


def kept_files(site):
    """The site's files that its service worker keeps, and the version it names its cache by."""
    worker = contents(os.path.join(site, "sw.js"), "r")
    version = re.search(r"const version = '([0-9a-f]+)';", worker).group(1)
    files = json.loads(re.search(r"const files = (\[.*\]);", worker).group(1).replace("'", '"'))
    return ["index.html" if f == "./" else f for f in files], version


def version_of(site, files):
    """What the build names the cache by: 16 hex digits of the SHA-256 of "<SHA-256> <file>\\n" lines."""
    lines = "".join("%s %s\n" % (hashlib.sha256(contents(os.path.join(site, f))).hexdigest(), f)
                    for f in files)
    return hashlib.sha256(lines.encode()).hexdigest()[:16]


@contextlib.contextmanager
def at(base):
    """The Page helper opens its pages at `base` meanwhile."""
    old, test_web.BASE = test_web.BASE, base
    try:
        yield
    finally:
        test_web.BASE = old


class OfflineTest(WebTest):
    def setUp(self):
        super().setUp()
        # A copy of the site of its own: a test may make a new build of it.
        self.site = tempfile.mkdtemp(prefix="bramlo-site-")
        shutil.copytree(test_web.SITE, self.site, dirs_exist_ok=True)
        self.addCleanup(shutil.rmtree, self.site, ignore_errors=True)
        self.files, self.version = kept_files(self.site)

    def kept(self, page, version):
        """Waits until the page's service worker is active with the cache of `version`
        holding every file, and no other cache of the game is left."""
        files = ["./" if f == "index.html" else f for f in self.files]
        expected = sorted(page.d.execute_script(
            "return arguments[0].map((f) => new URL(f, location.href).href)", files))
        script = """
            const [name, done] = [arguments[0], arguments[arguments.length - 1]];
            (async () => {
                const worker = await navigator.serviceWorker.getRegistration();
                const names = (await caches.keys()).filter((n) => n.startsWith('bramlo-'));
                const urls = names.includes(name) ? (await (await caches.open(name)).keys()).map((r) => r.url) : [];
                return [worker && worker.active ? worker.active.state : null, names, urls.sort()];
            })().then(done, (e) => done(String(e)));"""
        name = "bramlo-" + version
        page.wait(lambda: page.d.execute_async_script(script, name) == ["activated", [name], expected],
                  "the service worker with the cache %s of %d files" % (name, len(expected)))

    def assertDown(self, base):
        port = int(base.rstrip("/").rsplit(":", 1)[1])
        with self.assertRaises(ConnectionRefusedError, msg="the server still answers"):
            socket.create_connection(("127.0.0.1", port), timeout=5).close()

    def test_a_game_played_offline_after_one_visit(self):
        # The first bonus on the head's row, 4 steps ahead; the next one far away.
        query = "?seed=3&draws=" + bonus_draws((12, 28), (68, 58))
        with served(self.site) as base, at(base):
            page = Page(self.driver, query)
            self.kept(page, self.version)
        self.assertDown(base)
        with at(base):
            page = Page(self.driver, query)      # from the service worker alone
        self.assertTrue(self.driver.execute_script("return !!navigator.serviceWorker.controller"))
        page.look_when("offline-eaten", "s.score === 10")
        page.start("50")
        line = test_web.WebTest.lose(self, page, "Ana")
        self.assertEqual(line, "votre score est de 10 Ana")
        state = page.looks()["offline-eaten"]["state"]
        self.assertEqual((state["total"], state["lit"], state["bonusLeft"], state["bonusTop"]), (10, 4, 7000, 6000))
        # The end, and another game from the link: the page again, offline too.
        test_web.PlayTest.assertGameOver(self, page, line)
        page.shot("offline-again")

    def test_a_new_build_replaces_the_kept_one(self):
        with served(self.site) as base, at(base):
            page = Page(self.driver)
            self.kept(page, self.version)
            # A new build: another page, so another worker and another cache.
            index = os.path.join(self.site, "index.html")
            html = contents(index, "r").replace("</head>", NEW_BUILD + "\n</head>")
            with open(index, "w", encoding="utf-8") as out:
                out.write(html)
            subprocess.run([CMAKE, "-DSITE=" + self.site, "-DFILES=" + ",".join(self.files),
                            "-DTEMPLATE=" + os.path.join(SOURCE, "web", "page", "sw.js"),
                            "-P", os.path.join(SOURCE, "web", "sw.cmake")], check=True)
            new_version = kept_files(self.site)[1]
            self.assertEqual(new_version, version_of(self.site, self.files))
            self.assertNotEqual(new_version, self.version)
            # The next visit plays the kept build at once, without waiting on the server, and the
            # worker finds the new build meanwhile and keeps it whole; the visit after plays it.
            page = Page(self.driver)
            self.assertFalse(self.driver.execute_script(NEW_BUILD_SHOWN), "the visit waited on the server")
            self.kept(page, new_version)
            Page(self.driver)
            self.assertTrue(self.driver.execute_script(NEW_BUILD_SHOWN), "the new build was not taken")
        self.assertDown(base)
        with at(base):
            Page(self.driver)
        self.assertTrue(self.driver.execute_script(NEW_BUILD_SHOWN))

    def test_the_version_is_a_hash_of_every_file_kept(self):
        on_site = sorted(f for f in os.listdir(self.site) if f != "sw.js")
        self.assertEqual(sorted(self.files), on_site, "the service worker does not keep every file of the site")
        self.assertEqual(self.version, version_of(self.site, self.files))

    def test_the_manifest_and_its_icons(self):
        manifest = json.loads(contents(os.path.join(self.site, "bramlo.webmanifest"), "r"))
        self.assertEqual({k: manifest[k] for k in ("name", "short_name", "lang", "start_url", "display")},
                         {"name": "Bramlo", "short_name": "Bramlo", "lang": "fr", "start_url": "./",
                          "display": "standalone"})
        for icon in manifest["icons"]:
            with self.subTest(icon=icon["src"]):
                data = contents(os.path.join(self.site, icon["src"]))
                if icon["type"] == "image/svg+xml":
                    self.assertEqual(icon["sizes"], "any")
                    self.assertEqual(data, contents(ICON), "not the game's own icon")
                else:
                    self.assertEqual(icon["type"], "image/png")
                    self.assertEqual(data[:8], b"\x89PNG\r\n\x1a\n")
                    self.assertEqual("%dx%d" % struct.unpack(">II", data[16:24]), icon["sizes"])
        with served(self.site) as base, at(base):
            Page(self.driver)
            self.assertEqual(self.driver.execute_script(
                "return document.querySelector('link[rel=manifest]').href"), base + "bramlo.webmanifest")

    def test_chromium_reads_the_manifest_without_errors(self):
        if self.driver.engine != "chromium":
            self.skipTest("only Chromium's DevTools protocol reads the manifest as the browser does")
        with served(self.site) as base, at(base):
            Page(self.driver)
            read = self.driver.execute_cdp_cmd("Page.getAppManifest", {})
            self.assertEqual(read["url"], base + "bramlo.webmanifest")
            self.assertEqual(read["errors"], [])
            self.assertEqual((read["manifest"]["name"], read["manifest"]["display"]), ("Bramlo", "kStandalone"))
            # Installable: the manifest, its icons, a service worker.
            self.assertEqual(self.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {}),
                             {"installabilityErrors": []})


if __name__ == "__main__":
    test_web.SITE = sys.argv[1]
    test_web.SHOTS = sys.argv[2] if len(sys.argv) > 2 else None
    CMAKE = sys.argv[3] if len(sys.argv) > 3 else CMAKE
    if test_web.SHOTS:
        os.makedirs(test_web.SHOTS, exist_ok=True)
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[4:])
