"""What the web edition costs, in headless Chromium: the page's size, the time
from navigation to the speed dialog drawn, and the CPU over seconds of play.

    /usr/bin/python3 bench/web_bench.py SITE_FOLDER RAW_FOLDER [RUNS] [PLAY_SECONDS]

Prints "name value" lines, one a figure and run, and keeps them in RAW_FOLDER.
Every run is a fresh browser with a fresh profile. The player is a small
autopilot put into the page before it loads: after each tick it turns the head
round a square of 40 × 40 steps (through the page's own key listener), so the
game never ends. The CPU figures come from Chromium's own counters
(Performance.getMetrics: the renderer's process and main-thread time, script,
layout and style work) and from /proc for every process of the browser.
"""

import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import chromium, served  # noqa: E402

AUTOPILOT = """
(() => {
  const plain = window.setInterval.bind(window);
  const turns = {6: [(s) => s[1] >= 5000, '8'], 8: [(s) => s[2] <= 1000, '4'],
                 4: [(s) => s[1] <= 1000, '2'], 2: [(s) => s[2] >= 5000, '6']};
  window.setInterval = (callback, ms) => plain(() => {
    callback();
    if (!window.bramloTest) return;
    const s = [1, 2, 3].map((i) => bramloTest.state(i));
    s.unshift(0);
    const turn = turns[s[3]];
    if (turn && turn[0](s))
      document.dispatchEvent(new KeyboardEvent('keydown', {key: turn[1], code: 'Digit' + turn[1]}));
  }, ms);
})();
"""

METRICS = ("ProcessTime", "ThreadTime", "TaskDuration", "ScriptDuration", "LayoutCount", "RecalcStyleCount")


def metrics(driver):
    values = {m["name"]: m["value"] for m in driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]}
    return {name: values.get(name, 0.0) for name in METRICS}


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


def sizes(site):
    files = ["index.html", "bramlo.js", "bramlo.wasm"]
    raw = {f: os.path.getsize(os.path.join(site, f)) for f in files}
    packed = {f: len(gzip.compress(open(os.path.join(site, f), "rb").read(), 9)) for f in files}
    return raw, packed


FLOOR_PAGE = "<!doctype html><html lang=fr><meta charset=utf-8><title>Bramlo</title><p>Bramlo</p>\n"


def play(base, period, seconds, blank=False):
    """One fresh browser: start-up figures, then CPU and work over `seconds` of play.
    With `blank`, the floor: a page of one paragraph and no script, measured alike."""
    out = {}
    with chromium() as driver:
        driver.execute_cdp_cmd("Performance.enable", {})
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": AUTOPILOT})
        user_data = "--user-data-dir=" + driver.profile_dir   # marks this browser's processes
        # The first visit in a new browser, then the page again in the same browser.
        for visit in ("", "warm_"):
            driver.get(base + ("floor.html" if blank else "?test&seed=11"))
            if not blank:
                driver.execute_async_script("bramloTest.loaded().then(arguments[arguments.length - 1])")
            else:
                time.sleep(0.5)
            timing = driver.execute_script("""
                const p = performance.getEntriesByName('first-contentful-paint')[0];
                const m = (n) => (performance.getEntriesByName(n)[0] || {}).startTime;
                return [p ? p.startTime : null, m('speed-dialog-drawn'), m('bramlo-ready')];""")
            for name, value in zip(("first_paint_ms", "dialog_frame_ms", "module_ready_ms"), timing):
                out[visit + name] = value
        if not blank:
            field = driver.find_element("id", "Text1")
            field.clear()
            field.send_keys(str(period))
            driver.find_element("id", "Command1").click()
            time.sleep(0.5)
        time.sleep(2)   # let the new browser settle
        before, cpu0, t0 = metrics(driver), browser_cpu_seconds(user_data), time.monotonic()
        ticks0 = 0 if blank else driver.execute_script("return bramloTest.state(0)")
        time.sleep(seconds)
        after, cpu1, t1 = metrics(driver), browser_cpu_seconds(user_data), time.monotonic()
        ticks1 = 0 if blank else driver.execute_script("return bramloTest.state(0)")
        if not blank and driver.execute_script("return bramloTest.state(11)") != 0:
            raise SystemExit("the game ended during the run: the autopilot failed")
        wall = t1 - t0
        out["renderer_cpu_pct"] = 100 * (after["ProcessTime"] - before["ProcessTime"]) / wall
        out["renderer_main_thread_pct"] = 100 * (after["ThreadTime"] - before["ThreadTime"]) / wall
        out["browser_cpu_pct"] = 100 * (cpu1 - cpu0) / wall
        out["task_ms_per_s"] = 1000 * (after["TaskDuration"] - before["TaskDuration"]) / wall
        out["script_ms_per_s"] = 1000 * (after["ScriptDuration"] - before["ScriptDuration"]) / wall
        out["layouts"] = after["LayoutCount"] - before["LayoutCount"]
        out["style_recalcs"] = after["RecalcStyleCount"] - before["RecalcStyleCount"]
        out["ticks_per_s"] = (ticks1 - ticks0) / wall
        if ticks1 > ticks0:
            out["task_us_per_tick"] = 1e6 * (after["TaskDuration"] - before["TaskDuration"]) / (ticks1 - ticks0)
    return out


def main():
    site, raw_dir = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    seconds = float(sys.argv[4]) if len(sys.argv) > 4 else 20
    os.makedirs(raw_dir, exist_ok=True)
    lines = []
    raw, packed = sizes(site)
    for name in raw:
        lines.append(("size_raw_%s" % name, raw[name]))
        lines.append(("size_gzip_%s" % name, packed[name]))
    lines.append(("size_raw_total", sum(raw.values())))
    lines.append(("size_gzip_total", sum(packed.values())))
    # The floor page stands beside the game's, in a folder of its own.
    floor = os.path.join(raw_dir, "site")
    os.makedirs(floor, exist_ok=True)
    for f in os.listdir(site):
        with open(os.path.join(site, f), "rb") as src, open(os.path.join(floor, f), "wb") as dst:
            dst.write(src.read())
    with open(os.path.join(floor, "floor.html"), "w") as f:
        f.write(FLOOR_PAGE)
    with served(floor) as base:
        for run in range(runs):
            for label, period, blank in (("web100", 100, False), ("web0", 0, False), ("blank", 0, True)):
                for name, value in play(base, period, seconds, blank).items():
                    if value is not None:
                        lines.append(("%s.%s" % (label, name), value))
            print("  run %d of %d" % (run + 1, runs), file=sys.stderr)
    for name, value in lines:
        print(name, value)
        with open(os.path.join(raw_dir, name), "a") as f:
            f.write("%s\n" % value)


if __name__ == "__main__":
    main()
