#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's tests on the page's scripts as StrykerJS mutated them: the command
of its command runner (tests/web/stryker.config.mjs), run in its sandbox.

The test build of the site (BRAMLO_MUTANT_SITE, built beforehand) is copied
with the sandbox's page scripts in place of its own, which hold every mutant
at once, and a classic script that names the one mutant active
(__STRYKER_ACTIVE_MUTANT__; none for the run of the scripts as they are) before
any module runs. The tests below then play that copy in Chromium, side by side:
the first to fail ends the run, which fails, and the mutant is killed.

The tests: every group of test_web.py (the speed dialog, play, the boxes, the
closes, the keys, HiDPI), and of test_phone.py the fit, the turns and the
desktop on a touch screen (its play by touch, its longest, left out)."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
TESTS = [("test_web.py", group) for group in
         ("SpeedDialogTest", "PlayTest", "BoxesTest", "CloseTest", "KeysTest", "HiDpiTest")]
TESTS += [("test_phone.py", group) for group in ("FitTest", "RotateTest", "DesktopTest")]
# The scripts the site takes from web/page/ as they are; the service worker is
# written by the build from its template (web/sw.cmake), and stays as built.
AS_BUILT = {"sw.js"}


def mutated_site(sandbox, site, into):
    """The site in `into`, its page scripts the sandbox's, the active mutant named first."""
    shutil.copytree(site, into)
    for script in (sandbox / "web" / "page").glob("*.js"):
        if (into / script.name).exists() and script.name not in AS_BUILT:
            shutil.copyfile(script, into / script.name)
    active = os.environ.get("__STRYKER_ACTIVE_MUTANT__")
    namespace = {"activeMutant": active} if active is not None else {}
    (into / "stryker_mutant.js").write_text("globalThis.__stryker__ = %s;\n" % json.dumps(namespace))
    page = (into / "index.html").read_text()
    head = '<meta charset="utf-8">\n'
    assert head in page, "index.html has no <meta charset> to put the mutant's name after"
    (into / "index.html").write_text(page.replace(head, head + '<script src="stryker_mutant.js"></script>\n', 1))


def main():
    site = Path(os.environ["BRAMLO_MUTANT_SITE"])
    with tempfile.TemporaryDirectory(prefix="bramlo-mutant-") as work:
        work = Path(work)
        mutated_site(Path.cwd(), site, work / "site")
        env = dict(os.environ, BRAMLO_WEB_PATIENCE=os.environ.get("BRAMLO_WEB_PATIENCE", "120"))
        running = []
        for script, group in TESTS:
            log = open(work / ("%s-%s.log" % (script, group)), "w")
            running.append((group, log, subprocess.Popen(
                ["/usr/bin/python3", str(HERE / script), str(work / "site"), str(work / "shots"), group],
                stdout=log, stderr=subprocess.STDOUT, env=env, start_new_session=True)))
        failed = None
        while running and failed is None:
            for entry in list(running):
                group, log, process = entry
                if process.poll() is None:
                    continue
                running.remove(entry)
                log.close()
                if process.returncode != 0:
                    failed = group
                    break
            time.sleep(0.2)
        for group, log, process in running:
            os.killpg(process.pid, 9)
            process.wait()
            log.close()
        if failed:
            tail = (work / ("%s.log" % next("%s-%s" % t for t in TESTS if t[1] == failed))).read_text()
            print("killed by %s\n%s" % (failed, tail[-2000:]))
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
