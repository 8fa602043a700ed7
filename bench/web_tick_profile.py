# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Where the page's script time goes in real ticks: the game played at the
period 100 in headless Chromium, the head steered round the square by
bench/web_bench.py's autopilot with the same draws of chance, and the
renderer's main thread sampled by V8's profiler (every 50 µs) over SECONDS of
play. Prints the time per tick by kind (the module's WebAssembly, JavaScript
with the canvas's calls, V8's own work) and the functions that take the most,
self time.

    /usr/bin/python3 bench/web_tick_profile.py SITE_FOLDER [start|trail] [SECONDS]

Ticks here come 100 ms apart, caches cold as in play, unlike
bench/web_tick_cpu.py's ticks back to back; samples are few per tick, so a
figure under about 10 µs is noise, and a busy machine moves all of them.
"""

import collections
import os
import sys
import time

from selenium.webdriver.common.by import By

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import chromium, game_loaded, served  # noqa: E402 (after sys.path reaches tests/web/)
from web_bench import AUTOPILOT, START_DRAWS, TRAIL_DRAWS, SEGMENTS  # noqa: E402 (after sys.path reaches bench/)


def kind(function, url):
    if function in ("(idle)", "(program)", "(garbage collector)"):
        return function
    if url.endswith(".wasm") or function.startswith("wasm-function"):
        return "the module (WebAssembly)"
    return "JavaScript and the canvas's calls"


def main():
    if not 2 <= len(sys.argv) <= 4:
        raise SystemExit(__doc__)
    site = sys.argv[1]
    trail = (sys.argv[2] if len(sys.argv) > 2 else "start") == "trail"
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 20
    with served(site) as base, chromium() as driver:
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": AUTOPILOT})
        driver.get(base + "?seed=11&draws=" + ",".join(repr(v) for v in (TRAIL_DRAWS if trail else START_DRAWS)))
        game_loaded(driver)
        field = driver.find_element(By.ID, "Text1")
        field.clear()
        field.send_keys("100")
        driver.find_element(By.ID, "Command1").click()
        lit = lambda: driver.execute_script("return bramloTest.state().lit")
        while trail and lit() != SEGMENTS:
            time.sleep(0.2)
        time.sleep(2)   # the module and the page warmed up as in play
        driver.execute_cdp_cmd("Profiler.enable", {})
        driver.execute_cdp_cmd("Profiler.setSamplingInterval", {"interval": 50})
        first = driver.execute_script("return bramloTest.state().ticks")
        driver.execute_cdp_cmd("Profiler.start", {})
        time.sleep(seconds)
        profile = driver.execute_cdp_cmd("Profiler.stop", {})["profile"]
        ticks = driver.execute_script("return bramloTest.state().ticks") - first
        if driver.execute_script("return bramloTest.state().ended") != 0 or lit() != (SEGMENTS if trail else 0):
            raise SystemExit("the autopilot failed: the game ended, or the trail is not as asked")

    nodes = {node["id"]: node["callFrame"] for node in profile["nodes"]}
    by_function = collections.Counter()
    by_kind = collections.Counter()
    # Each sample's time is the gap to the next one.
    for sample, gap in zip(profile["samples"], profile["timeDeltas"][1:] + [0]):
        frame = nodes[sample]
        name = frame["functionName"] or "(anonymous)"
        by_kind[kind(name, frame["url"])] += gap
        if name != "(idle)":
            by_function["%s %s" % (name, os.path.basename(frame["url"]))] += gap
    print("%d ticks in %g s, %s; µs per tick:" % (ticks, seconds, "the whole trail lit" if trail else "start of play"))
    for name, us in by_kind.most_common():
        if name != "(idle)":
            print("  %8.1f  %s" % (us / ticks, name))
    print("the functions that take the most (self time):")
    for name, us in by_function.most_common(15):
        print("  %8.1f  %s" % (us / ticks, name))


if __name__ == "__main__":
    main()
