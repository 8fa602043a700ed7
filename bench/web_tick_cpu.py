# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The main thread's CPU time per tick of the page in headless Chromium, ticks
run back to back: the module's tick, its paint list and the painter's canvas
calls, without the timer, the raster or the compositor. CPU time, not wall
time, so that other work on the machine weighs less than on bench/web's
script times; it compares builds of the page, one after the other, alike.

    /usr/bin/python3 bench/web_tick_cpu.py [--browsers N] SITE_FOLDER...

Each site is played in N fresh browsers (default 6), the sites taking turns;
each browser runs 7 rounds of 1500 ticks at the start of play (only the head
moves) and with the whole trail lit (40 segments), the head steered round the
square of bench/web_bench.py with the same draws of chance. Prints, per site
and case, the median over the browsers of each browser's median round, and
the least round, in µs of the main thread's CPU (Performance.getMetrics'
ThreadTime) per tick.
"""

import os
import statistics
import sys

from selenium.webdriver.common.by import By

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import chromium, game_loaded, served  # noqa: E402 (after sys.path reaches tests/web/)
from web_bench import START_DRAWS, TRAIL_DRAWS, SEGMENTS  # noqa: E402 (after sys.path reaches bench/)

# `arguments[0]` ticks back to back, each the module's tick as the page's clock calls it (no box opens on
# the square), the head turned round the square after each.
TICKS = """
const game = bramloTest.module();
const turns = {6: [(l, t) => l >= 5000, '8'], 8: [(l, t) => t <= 1000, '4'],
               4: [(l, t) => l <= 1000, '2'], 2: [(l, t) => t >= 5000, '6']};
for (let i = 0; i < arguments[0]; ++i) {
  game._bramlo_tick();
  const s = bramloTest.state();
  const turn = turns[s.dir];
  if (turn && turn[0](s.left, s.top))
    document.dispatchEvent(new KeyboardEvent('keydown', {key: turn[1], code: 'Digit' + turn[1]}));
}
"""
ROUNDS, TICKS_PER_ROUND = 7, 1500


def rounds(base, trail):
    """Each round's CPU time per tick, in µs, in one fresh browser."""
    with chromium() as driver:
        driver.set_script_timeout(300)
        driver.get(base + "?seed=11&draws=" + ",".join(repr(v) for v in (TRAIL_DRAWS if trail else START_DRAWS)))
        game_loaded(driver)
        field = driver.find_element(By.ID, "Text1")
        field.clear()
        field.send_keys("1000")   # the clock's own ticks a second apart: they hardly fall in a round
        driver.find_element(By.ID, "Command1").click()
        if trail:
            for _ in range(400):
                driver.execute_script(TICKS, 1)
                if driver.execute_script("return bramloTest.state().lit") == SEGMENTS:
                    break
        driver.execute_cdp_cmd("Performance.enable", {"timeDomain": "threadTicks"})

        def cpu():
            metrics = driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
            return next(m["value"] for m in metrics if m["name"] == "ThreadTime")

        driver.execute_script(TICKS, 200)   # warm up
        out = []
        for _ in range(ROUNDS):
            before = cpu()
            driver.execute_script(TICKS, TICKS_PER_ROUND)
            out.append((cpu() - before) * 1e6 / TICKS_PER_ROUND)
        lit = driver.execute_script("return bramloTest.state().lit")
        if driver.execute_script("return bramloTest.state().ended") != 0 or lit != (SEGMENTS if trail else 0):
            raise SystemExit("the autopilot failed: %d segments lit, or the game ended" % lit)
        return out


def main():
    args = sys.argv[1:]
    browsers = 6
    if args[:1] == ["--browsers"]:
        browsers, args = int(args[1]), args[2:]
    results = {(site, trail): [] for site in args for trail in (False, True)}
    for turn in range(browsers):
        for site in (args if turn % 2 == 0 else list(reversed(args))):
            with served(site) as base:
                for trail in (False, True):
                    results[(site, trail)].append(rounds(base, trail))
    for (site, trail), runs in results.items():
        print("%s %s: %.1f µs per tick (median of %d browsers' medians), least round %.1f"
              % (site, "whole trail" if trail else "start of play", statistics.median(map(statistics.median, runs)),
                 len(runs), min(map(min, runs))))


if __name__ == "__main__":
    main()
