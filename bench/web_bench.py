# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the web edition costs, in headless Chromium and in headless Firefox
ESR, beside a floor page that does the least a game of this kind must: one
circle moved one step on a 2D canvas of the game window's size every 100 ms;
and in Chromium beside them the same floor on a desynchronized canvas, drawn
in place between pictures as the game's is.

    /usr/bin/python3 bench/web_bench.py SITE_FOLDER TEST_SITE_FOLDER RAW_FOLDER [RUNS] [PLAY_SECONDS]

Prints "name value" lines, one a figure and run, and keeps them in RAW_FOLDER
(one file a figure, one line a run). The sizes are those of the players' site
(SITE_FOLDER, every file the page loads before play); the game is played on
its test build (TEST_SITE_FOLDER), whose hooks tell the bench where it stands.
Each run starts fresh browsers, each with a fresh profile:

- start: the game at the start of play (only the head moves) and the floor
  page, each in its own browser, measured over the same seconds;
- trail: the game with the whole trail lit (40 segments following the head)
  and the floor page again, alike;
- idle: the game with the period 0 (no clock: nothing should run);
- then start, trail and idle again in Firefox, the game and the floor each in
  a Firefox of its own (figures named ff_...);
- then the players' site's first and second visit on a phone's network and
  processor, served compressed, beside the floor page's first paint (phone.),
  and the game clock's pacing beside setInterval's and a drift-free floor's in
  Chromium and Firefox (pacing., ff_pacing.): bench/web_phone.py.

The player is a small autopilot put into the game's page before it loads: it
counts the ticks, as the floor page counts its steps, and turns the head round
a square of 40 × 40 steps (through the page's own key listener), so the game
never ends. The first draws of chance are queued (&draws=): at the start the
bonus lies off the square, so nothing is eaten; for the trail, the first ten
bonuses lie on the head's way, one after the other, and each lights four
segments. Measures start and end right after a tick (or a step of the floor),
so a window holds whole ticks. The figures come from Chromium's own counters
(Performance.getMetrics: the renderer's process and main-thread time, task,
script, layout and style work) and from /proc for every process of each
browser; Firefox has no such counters to read: its figures are the CPU time
of its processes (the first one and all it started, from /proc), the ticks,
and the first paint (the Paint Timing API, as in Chromium).
"""

import contextlib
import gzip
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import chromium, firefox, game_loaded, served  # noqa: E402
import web_phone  # noqa: E402

AUTOPILOT = """
(() => {
  // The head starts at Left 1000, Top 3000, heading right, one cell a tick: it
  // turns up after tick 40 (Left 5000), left after tick 60 (Top 1000), then
  // every 40 ticks round the square. The ticks are counted here, as the floor
  // page counts its steps, told by the test hooks as each ends (caught as the
  // hooks are set): reading the game's state at each tick would add the
  // bench's own calls into the module to the game's script time. The key is
  // typed once the tick has returned, as a player's would be.
  const turns = ['8', '4', '2', '6'];
  let ticks = 0, turned = 0, next = 40, hooks;
  const counted = () => {
    ticks += 1;
    if (ticks === next) {
      const key = turns[turned++ % 4];
      queueMicrotask(() => document.dispatchEvent(new KeyboardEvent('keydown', {key, code: 'Digit' + key})));
      next += turned === 1 ? 20 : 40;
    }
    return false;
  };
  Object.defineProperty(window, 'bramloTest', {
    configurable: true,
    get: () => hooks,
    set: (value) => { hooks = value; hooks.everyTick(counted); },
  });
})();
"""

# The head starts at Left 1000, Top 3000, heading right, 100 twips a tick; the
# autopilot keeps it on the square of Left and Top 1000 to 5000. A bonus is
# eaten when the head stands exactly on it (same Left, same Top); bonus cells
# stand at Left 200 + 100 c, Top 200 + 100 r, chosen by two draws.


def cell_draws(column, row):
    return [(column - 1 + 0.5) / 68, (row - 1 + 0.5) / 58]


# At the start: one bonus at Left 6200, Top 5200, off the square.
START_DRAWS = cell_draws(60, 50)
# The whole trail: ten bonuses on the head's first leg (Top 3000), every other
# cell from Left 1200 to 3000; each is placed when the one before is eaten, so
# each lies ahead of the head. After the tenth the bonus goes out of reach.
TRAIL_DRAWS = [d for column in range(10, 29, 2) for d in cell_draws(column, 28)]
SEGMENTS = 40

FLOOR_PAGE = """<!doctype html>
<html lang="fr">
<head><meta charset="utf-8"><title>Plancher</title><link rel="icon" href="data:,">
<style>html, body { margin: 0; } canvas { display: block; }</style></head>
<body><canvas id="c"></canvas>
<script>
// The least a game of this kind does: one circle, the head's size, moved one
// step round a square every 100 ms on a canvas of the game window's size,
// crisp at the screen's ratio; the old place is cleared, the new one drawn.
(() => {
  const w = 598, h = 429, size = 200 / 15, step = 100 / 15;    // CSS pixels
  const ratio = window.devicePixelRatio || 1;
  const canvas = document.getElementById('c');
  canvas.style.width = `${w}px`;
  canvas.style.height = `${h}px`;
  canvas.width = Math.round(w * ratio);
  canvas.height = Math.round(h * ratio);
  // ?desynchronized: the canvas drawn in place between pictures, as the game's.
  const desynchronized = new URLSearchParams(location.search).has('desynchronized');
  const ctx = canvas.getContext('2d', { alpha: false, desynchronized });
  ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
  ctx.fillStyle = 'rgb(239, 239, 239)';
  ctx.fillRect(0, 0, w, h);
  const waiters = [];
  const floor = { steps: 0, next: () => new Promise((resolve) => waiters.push(resolve)) };
  window.floor = floor;
  const at = (n) => {            // round a square of 40 steps a side
    const k = n % 160, side = Math.floor(k / 40), along = (k % 40) * step;
    const x0 = 1000 / 15, y0 = 1000 / 15, far = 40 * step;
    return [[x0 + along, y0], [x0 + far, y0 + along], [x0 + far - along, y0 + far], [x0, y0 + far - along]][side];
  };
  const draw = ([x, y]) => {
    ctx.beginPath();
    ctx.arc(x + size / 2, y + size / 2, (size - 1) / 2, 0, 2 * Math.PI);
    ctx.fillStyle = 'rgb(128, 255, 128)';
    ctx.fill();
    ctx.lineWidth = 1;
    ctx.strokeStyle = 'rgb(64, 0, 64)';
    ctx.stroke();
  };
  draw(at(0));
  setInterval(() => {
    const [x, y] = at(floor.steps);
    ctx.fillStyle = 'rgb(239, 239, 239)';
    ctx.fillRect(x - 1, y - 1, size + 2, size + 2);
    floor.steps += 1;
    draw(at(floor.steps));
    if (waiters.length) for (const resolve of waiters.splice(0)) resolve();
  }, 100);
})();
</script>
</body>
</html>
"""

METRICS = ("ProcessTime", "ThreadTime", "TaskDuration", "ScriptDuration", "LayoutCount", "RecalcStyleCount")
PATIENCE = 120   # seconds for the trail to light; only tells a fault from a slow machine


def browser_cpu_seconds(profile_marker):
    """CPU time (user + system) of every process of this browser, in seconds."""
    ticks = os.sysconf("SC_CLK_TCK")
    total = 0
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                if profile_marker.encode() not in f.read():
                    continue
            with open("/proc/%s/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except OSError:
            continue
    return total / ticks


def process_tree_cpu_seconds(root):
    """CPU time (user + system) of the process `root` and of every process it started, in seconds."""
    ticks = os.sysconf("SC_CLK_TCK")
    parent, used = {}, {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        parent[int(pid)], used[int(pid)] = int(fields[1]), int(fields[11]) + int(fields[12])
    total = 0
    for pid, spent in used.items():
        p = pid
        while p > 1 and p != root:
            p = parent.get(p, 0)
        if p == root:
            total += spent
    return total / ticks


def sizes(site):
    """Raw and gzip -9 sizes of what the page loads before play: index.html, its scripts, the module."""
    files = ["index.html"] + sorted(f for f in os.listdir(site) if f.endswith(".js") and f != "sw.js") + ["bramlo.wasm"]
    raw = {f: os.path.getsize(os.path.join(site, f)) for f in files}
    packed = {f: len(gzip.compress(open(os.path.join(site, f), "rb").read(), 9)) for f in files}
    return raw, packed


class Page:
    """One fresh browser on one page: the game's (its test build, with its hooks) or the floor."""

    def __init__(self, stack, url, game, engine="chromium"):
        self.game, self.engine = game, engine
        if engine == "chromium":
            self.driver = stack.enter_context(chromium())
            self.driver.execute_cdp_cmd("Performance.enable", {})
            if game:
                self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": AUTOPILOT})
            self.marker = "--user-data-dir=" + self.driver.profile_dir   # marks this browser's processes
        else:
            self.driver = stack.enter_context(firefox())
            if game:
                self.driver.bidi.send("script.addPreloadScript", {"functionDeclaration": "() => {%s}" % AUTOPILOT})
            self.root = self.driver.caps["moz:processID"]   # Firefox's first process, which starts the others
        self.startup = {}
        # The first visit in a new browser, then the page again in the same browser.
        for visit in ("", "warm_"):
            self.driver.get(url)
            if game:
                game_loaded(self.driver)
            else:
                self.driver.execute_async_script("floor.next().then(arguments[arguments.length - 1])")
            # The first contentful paint may come after the module is ready: wait for it.
            timing = self.driver.execute_async_script("""
                const done = arguments[arguments.length - 1], until = performance.now() + 10000;
                const m = (n) => (performance.getEntriesByName(n)[0] || {}).startTime;
                const wait = () => m('first-contentful-paint') !== undefined || performance.now() > until
                    ? done([m('first-contentful-paint'), m('bramlo-ready')]) : setTimeout(wait, 20);
                wait();""")
            for name, value in zip(("first_paint_ms", "module_ready_ms"), timing):
                if value is not None:
                    self.startup[visit + name] = value

    def vallider(self, period):
        field = self.driver.find_element("id", "Text1")
        field.clear()
        field.send_keys(str(period))
        self.driver.find_element("id", "Command1").click()
        self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const wait = () => bramloTest.state().period >= 0 ? done() : setTimeout(wait, 20);
            wait();""")

    def state(self, name):
        return self.driver.execute_script("return bramloTest.state()[arguments[0]]", name)

    def mark(self, moving=True):
        """Right after the page's next tick (or step): how many it has run, and the counters."""
        count = 0
        if moving and self.game:
            count = self.driver.execute_async_script("""
                const done = arguments[arguments.length - 1];
                bramloTest.ticks(bramloTest.state().ticks + 1).then(() => done(bramloTest.state().ticks));""")
        elif moving:
            count = self.driver.execute_async_script(
                "floor.next().then(() => arguments[arguments.length - 1](floor.steps))")
        if self.engine != "chromium":
            return count, {}, process_tree_cpu_seconds(self.root), time.monotonic()
        values = {m["name"]: m["value"] for m in self.driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]}
        counters = {name: values.get(name, 0.0) for name in METRICS}
        return count, counters, browser_cpu_seconds(self.marker), time.monotonic()


def figures(before, after):
    """What one page did between two marks."""
    (n0, m0, cpu0, t0), (n1, m1, cpu1, t1) = before, after
    wall = t1 - t0
    if not m0:      # no counters of the engine's own: the processes' CPU and the ticks
        out = {"browser_cpu_pct": 100 * (cpu1 - cpu0) / wall, "ticks_per_s": (n1 - n0) / wall}
        if n1 > n0:
            out["browser_cpu_us_per_tick"] = 1e6 * (cpu1 - cpu0) / (n1 - n0)
        return out
    d = {name: m1[name] - m0[name] for name in METRICS}
    out = {
        "renderer_cpu_pct": 100 * d["ProcessTime"] / wall,
        "renderer_main_thread_pct": 100 * d["ThreadTime"] / wall,
        "browser_cpu_pct": 100 * (cpu1 - cpu0) / wall,
        "task_ms_per_s": 1000 * d["TaskDuration"] / wall,
        "script_ms_per_s": 1000 * d["ScriptDuration"] / wall,
        "layouts": d["LayoutCount"],
        "style_recalcs": d["RecalcStyleCount"],
        "ticks_per_s": (n1 - n0) / wall,
    }
    if n1 > n0:
        ticks = n1 - n0
        out["script_us_per_tick"] = 1e6 * d["ScriptDuration"] / ticks
        out["task_us_per_tick"] = 1e6 * d["TaskDuration"] / ticks
        out["renderer_cpu_us_per_tick"] = 1e6 * d["ProcessTime"] / ticks
    return out


def measure(pages, seconds, moving=True):
    """The pages over the same `seconds`; one dict of figures a page."""
    before = [page.mark(moving) for page in pages]
    time.sleep(seconds)
    after = [page.mark(moving) for page in pages]
    return [figures(b, a) for b, a in zip(before, after)]


def draws(values):
    return "&draws=" + ",".join(repr(v) for v in values)


def paired(base, seconds, trail, engine="chromium"):
    """The game (at the start, or with the whole trail lit) and the floor, side by
    side; and in Chromium the floor on a desynchronized canvas, as the game draws,
    beside them (None elsewhere)."""
    with contextlib.ExitStack() as stack:
        game = Page(stack, base + "?seed=11" + draws(TRAIL_DRAWS if trail else START_DRAWS), game=True, engine=engine)
        game.vallider(100)
        if trail:
            deadline = time.monotonic() + PATIENCE
            while game.state("lit") != SEGMENTS:
                if time.monotonic() > deadline or game.state("ended") != 0:
                    raise SystemExit("the trail was not lit: %d segments" % game.state("lit"))
                time.sleep(0.2)
        floor = Page(stack, base + "floor.html", game=False, engine=engine)
        pages = [game, floor]
        if engine == "chromium":
            pages.append(Page(stack, base + "floor.html?desynchronized", game=False))
        time.sleep(2)   # let the new browsers settle
        game_figures, floor_figures, *in_place_figures = measure(pages, seconds)
        in_place_figures = in_place_figures[0] if in_place_figures else None
        lit = game.state("lit")
        if game.state("ended") != 0:
            raise SystemExit("the game ended during the run: the autopilot failed")
        if lit != (SEGMENTS if trail else 0):
            raise SystemExit("%d segments lit at the end of the run" % lit)
        return game, game_figures, floor, floor_figures, in_place_figures


def idle(base, seconds, engine="chromium"):
    """The game with the period 0: no clock."""
    with contextlib.ExitStack() as stack:
        game = Page(stack, base + "?seed=11" + draws(START_DRAWS), game=True, engine=engine)
        game.vallider(0)
        time.sleep(2)
        return measure([game], seconds, moving=False)[0]


def ratio(a, b, name):
    return a[name] / b[name] if name in a and b.get(name) else None


def main():
    site, test_site, raw_dir = sys.argv[1], sys.argv[2], sys.argv[3]
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    seconds = float(sys.argv[5]) if len(sys.argv) > 5 else 20
    os.makedirs(raw_dir, exist_ok=True)
    lines = []
    raw, packed = sizes(site)
    for name in raw:
        lines.append(("size_raw_%s" % name, raw[name]))
        lines.append(("size_gzip_%s" % name, packed[name]))
    lines.append(("size_raw_total", sum(raw.values())))
    lines.append(("size_gzip_total", sum(packed.values())))
    # The floor page stands beside the game's files, in a copy of the test build.
    served_dir = os.path.join(raw_dir, "site")
    os.makedirs(served_dir, exist_ok=True)
    for f in os.listdir(test_site):
        if os.path.isfile(os.path.join(test_site, f)):
            shutil.copyfile(os.path.join(test_site, f), os.path.join(served_dir, f))
    with open(os.path.join(served_dir, "floor.html"), "w") as f:
        f.write(FLOOR_PAGE)
    # The phone's visits play the players' site, served compressed, the floor page beside it.
    phone_dir = web_phone.beside_floor(site, os.path.join(raw_dir, "phone-site"), FLOOR_PAGE)

    def keep(label, values):
        for name, value in values.items():
            if value is not None:
                lines.append(("%s.%s" % (label, name), value))

    with served(served_dir) as base:
        for run in range(runs):
            game, start, floor, floor1, in_place1 = paired(base, seconds, trail=False)
            keep("game", game.startup)
            keep("floor", floor.startup)
            keep("start", start)
            keep("floor1", floor1)
            keep("in_place1", in_place1)
            _, trail, _, floor2, in_place2 = paired(base, seconds, trail=True)
            keep("trail", trail)
            keep("floor2", floor2)
            keep("in_place2", in_place2)
            keep("idle", idle(base, seconds))
            keep("ratio", {
                "start_script_per_tick": ratio(start, floor1, "script_us_per_tick"),
                "trail_script_per_tick": ratio(trail, floor2, "script_us_per_tick"),
                "start_renderer_cpu": ratio(start, floor1, "renderer_cpu_pct"),
                "trail_renderer_cpu": ratio(trail, floor2, "renderer_cpu_pct"),
                "start_browser_cpu": ratio(start, floor1, "browser_cpu_pct"),
                "trail_browser_cpu": ratio(trail, floor2, "browser_cpu_pct"),
                "start_script_per_tick_in_place": ratio(start, in_place1, "script_us_per_tick"),
                "trail_script_per_tick_in_place": ratio(trail, in_place2, "script_us_per_tick"),
                "start_renderer_cpu_in_place": ratio(start, in_place1, "renderer_cpu_pct"),
                "trail_renderer_cpu_in_place": ratio(trail, in_place2, "renderer_cpu_pct"),
            })
            # The same in Firefox, in the same run.
            game, start, floor, floor1, _ = paired(base, seconds, trail=False, engine="firefox")
            keep("ff_game", game.startup)
            keep("ff_floor", floor.startup)
            keep("ff_start", start)
            keep("ff_floor1", floor1)
            _, trail, _, floor2, _ = paired(base, seconds, trail=True, engine="firefox")
            keep("ff_trail", trail)
            keep("ff_floor2", floor2)
            keep("ff_idle", idle(base, seconds, engine="firefox"))
            keep("ff_ratio", {
                "start_browser_cpu": ratio(start, floor1, "browser_cpu_pct"),
                "trail_browser_cpu": ratio(trail, floor2, "browser_cpu_pct"),
            })
            # The phone's first and second visit, and the clock's pacing beside its floors, in the same run.
            lines.extend(web_phone.figures(phone_dir))
            print("  run %d of %d" % (run + 1, runs), file=sys.stderr)
    for name, value in lines:
        print(name, value)
        with open(os.path.join(raw_dir, name), "a") as f:
            f.write("%s\n" % value)


if __name__ == "__main__":
    main()
