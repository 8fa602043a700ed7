# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's first and second visit on a phone's network, and the game clock's
pacing beside two floors: what bench/web_bench.py measures in each run beside
its floor page. Run with Debian's Python (/usr/bin/python3).

    /usr/bin/python3 bench/web_phone.py SITE_FOLDER TEST_SITE_FOLDER [RUNS] [--phone]

Prints "name value" lines, one a figure and run; --phone, the phone's figures
only. Each folder gets bench/web_bench.py's floor page (floor.html) and the
pacing page beside the site's files, in a copy.

- The phone: Chromium with the network of a phone (150 ms of latency, 1.6
  Mbit/s down, 750 kbit/s up; DevTools' Network.emulateNetworkConditions) and
  its processor 4 times slower (Emulation.setCPUThrottlingRate), a fresh
  profile, served by `compressing()` below, which compresses as a web host
  does (gzip, ETag, Cache-Control: no-cache). The first visit, then the second
  in the same browser once its service worker keeps the build, of the
  players' site: the speed dialog painted (first contentful paint) and the
  game playable (the page started and the module instantiated: `PLAYABLE`),
  from the navigation's start; the files the page loaded until then and their
  bytes as sent (compressed), and how many came from the network;
  the requests the server answered and the bytes it sent before the game was
  playable, and all of them within the visit. The limit of the network: one
  round trip for the page, one for what it loads, and the bytes the first
  visit really took at 1.6 Mbit/s. The floor page's first paint on the same
  profile.
- The pacing: the game clock (the site's clock.js) over 300 ticks at 100 ms
  and 500 at 20 ms, in Chromium, Firefox and WebKitGTK, beside a floor that ticks with
  setInterval and one that aims each tick at its start plus whole periods
  with setTimeout (drift-free): the ticks a second, the drift at the end (the
  |last tick's time less its start plus the ticks' periods|) and the spread (p99
  of |interval - period|), each kind in a browser of its own, side by side.
"""

import contextlib
import email.utils
import gzip
import hashlib
import http.server
import mimetypes
import os
import shutil
import socketserver
import sys
import threading
import time
from urllib.parse import unquote, urlsplit

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import _QuietHandler, browser, chromium  # noqa: E402

LATENCY_MS = 150
DOWN_BITS = 1.6e6
UP_BITS = 750e3
CPU_SLOWDOWN = 4
SERVER_LIFETIME = 3600      # seconds: the server stops by itself after that, whatever happens
COMPRESSED = (".html", ".js", ".css", ".wasm", ".svg", ".webmanifest")


class _CompressingHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"        # kept-alive connections, as a host's
    timeout = 60

    def log_message(self, *args):
        pass

    def do_GET(self):
        path = unquote(urlsplit(self.path).path).lstrip("/") or "index.html"
        file = os.path.join(self.server.folder, os.path.normpath(path))
        if not os.path.realpath(file).startswith(os.path.realpath(self.server.folder)) or not os.path.isfile(file):
            self.send_error(404)
            return
        with open(file, "rb") as f:
            body = f.read()
        tag = '"%s"' % hashlib.sha256(body).hexdigest()[:16]
        extension = os.path.splitext(file)[1]
        kind = _QuietHandler.extensions_map.get(extension) or mimetypes.guess_type(file)[0] or "application/octet-stream"
        headers = {"Content-Type": kind,
                   "Cache-Control": "no-cache", "ETag": tag, "X-Content-Type-Options": "nosniff",
                   "Last-Modified": email.utils.formatdate(os.path.getmtime(file), usegmt=True)}
        if self.headers.get("If-None-Match") == tag:
            status, body = 304, b""
        else:
            status = 200
            if extension in COMPRESSED and "gzip" in self.headers.get("Accept-Encoding", ""):
                body = gzip.compress(body, 6, mtime=0)
                headers["Content-Encoding"] = "gzip"
                headers["Vary"] = "Accept-Encoding"
        self.send_response(status)
        for name, value in headers.items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
        with self.server.lock:
            self.server.answered.append((time.time(), path, status, len(body)))


@contextlib.contextmanager
def compressing(folder):
    """Serves the folder on 127.0.0.1 at a free port, compressed as a host does; yields
    the server: its address as .base, and .answered, (time, file, status, bytes) a request."""
    with socketserver.ThreadingTCPServer(("127.0.0.1", 0), _CompressingHandler) as server:
        server.daemon_threads = True
        server.folder, server.lock, server.answered = folder, threading.Lock(), []
        server.base = "http://127.0.0.1:%d/" % server.server_address[1]
        thread = threading.Thread(target=server.serve_forever, daemon=True)
        thread.start()
        deadline = threading.Timer(SERVER_LIFETIME, server.shutdown)
        deadline.daemon = True
        deadline.start()
        try:
            yield server
        finally:
            deadline.cancel()
            server.shutdown()


def as_a_phone(driver):
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
        "offline": False, "latency": LATENCY_MS,
        "downloadThroughput": DOWN_BITS / 8, "uploadThroughput": UP_BITS / 8})
    driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": CPU_SLOWDOWN})


# Put into the players' page before it loads: the game is playable once the page has started (its
# listeners on: the event "bramlo-started") and the game's module is compiled and instantiated, a task
# after instantiateStreaming, when the module's loader has run.
PLAYABLE = """
(() => {
  let started = false, compiled = false;
  const mark = () => {
    if (started && compiled && !performance.getEntriesByName('bramlo-playable').length) {
      performance.mark('bramlo-playable');
    }
  };
  document.addEventListener('bramlo-started', () => { started = true; mark(); });
  const streaming = WebAssembly.instantiateStreaming;
  WebAssembly.instantiateStreaming = (...args) => streaming(...args).then((result) => {
    setTimeout(() => { compiled = true; mark(); });
    return result;
  });
})();
"""

TIMING = """
const [game, done] = [arguments[0], arguments[arguments.length - 1]];
const m = (n) => (performance.getEntriesByName(n)[0] || {}).startTime;
const wait = () => m('first-contentful-paint') !== undefined && (!game || m('bramlo-playable') !== undefined)
    ? done([m('first-contentful-paint'), m('bramlo-playable'), performance.timeOrigin]) : setTimeout(wait, 20);
wait();"""

KEPT = """
const done = arguments[arguments.length - 1];
const wait = async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  const names = (await caches.keys()).filter((n) => n.startsWith('bramlo-'));
  if (registration && registration.active && registration.active.state === 'activated' && names.length === 1
      && navigator.serviceWorker.controller) done(true);
  else setTimeout(wait, 50);
};
wait();"""


def visit(driver, server, url, game):
    """One visit: its first paint and, for the game, when it is playable (ms from the
    navigation's start), and the requests and bytes the server answered before and in all."""
    with server.lock:
        server.answered.clear()
    driver.get(url)
    paint, ready, origin = driver.execute_async_script(TIMING, game)
    # What the page itself loaded until it was playable (not what its service worker asks for), as sent.
    loaded = driver.execute_script("""
        const until = arguments[0];
        const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
            .filter((e) => e.responseEnd <= until);
        return [entries.length, entries.reduce((sum, e) => sum + (e.transferSize > 0 ? e.encodedBodySize : 0), 0),
                entries.filter((e) => e.transferSize > 0).length];""", ready if ready is not None else paint)
    time.sleep(2)       # what the visit asks for afterwards (the worker's check for a new build)
    with server.lock:
        answered = list(server.answered)
    until = origin / 1000 + (ready if ready is not None else paint) / 1000
    before = [a for a in answered if a[0] <= until]
    out = {"paint_ms": paint, "files_loaded": loaded[0], "bytes_loaded": loaded[1], "from_network": loaded[2],
           "requests_before": len(before), "bytes_before": sum(a[3] for a in before),
           "requests": len(answered), "bytes": sum(a[3] for a in answered)}
    if game:
        out["playable_ms"] = ready
    return out


def phone(folder):
    """The game's first and second visit and the floor page's first, on the phone's profile; `folder`
    holds the players' site and the floor page."""
    out = {}
    with compressing(folder) as server:
        with chromium() as driver:
            as_a_phone(driver)
            driver.set_script_timeout(120)
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PLAYABLE})
            first = visit(driver, server, server.base, game=True)
            driver.execute_async_script(KEPT)
            second = visit(driver, server, server.base, game=True)
        with chromium() as driver:
            as_a_phone(driver)
            driver.set_script_timeout(120)
            floor = visit(driver, server, server.base + "floor.html", game=False)
    for name, figures in (("first", first), ("second", second), ("floor", floor)):
        for key, value in figures.items():
            out["%s_%s" % (name, key)] = value
    # The network's limit on the first visit: a round trip for the page, one for what it loads, and the
    # bytes it took (compressed) at the network's rate.
    limit = 2 * LATENCY_MS + 1000 * first["bytes_loaded"] * 8 / DOWN_BITS
    out["limit_ms"] = limit
    out["first_playable_over_limit"] = first["playable_ms"] / limit
    out["first_paint_over_floor"] = first["paint_ms"] / floor["paint_ms"]
    return out


PACING_PAGE = """<!doctype html>
<html lang="fr">
<head><meta charset="utf-8"><title>Cadence</title><link rel="icon" href="data:,"></head>
<body>
<script type="module">
// Ticks as the kind asked for says (the game's clock.js, setInterval, or setTimeout aimed at the start plus
// whole periods), for `ticks` ticks at each period asked for; keeps each tick's time.
import { createClock } from './clock.js';
const params = new URLSearchParams(location.search);
const kind = params.get('kind');
const runs = params.get('runs').split(',').map((run) => run.split('x').map(Number));
window.pacing = { done: false, results: [] };
const one = ([period, ticks]) => new Promise((resolve) => {
  const times = [];
  const start = performance.now();
  let stop = () => {};
  const tick = () => {
    times.push(performance.now());
    if (times.length === ticks) {
      stop();
      resolve({ period, start, times });
    }
  };
  if (kind === 'clock') {
    const clock = createClock(tick);
    clock.setPeriod(period);
    stop = () => clock.stop();
  } else if (kind === 'interval') {
    const id = setInterval(tick, period);
    stop = () => clearInterval(id);
  } else {
    let n = 0, id = 0;
    const next = () => { n += 1; id = setTimeout(() => { next(); tick(); }, start + n * period - performance.now()); };
    next();
    stop = () => clearTimeout(id);
  }
});
(async () => {
  await new Promise((resolve) => setTimeout(resolve, 1000));    // the page settled
  for (const run of runs) window.pacing.results.push(await one(run));
  window.pacing.done = true;
})();
</script>
</body>
</html>
"""

PACING_KINDS = ("clock", "interval", "drift_free")
PACING_RUNS = ((100, 300), (20, 500))


def p99(values):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(0.99 * len(ordered)))]


def pacing(folder, engine):
    """The game clock and the two floors, side by side, each in a browser of its own."""
    with open(os.path.join(folder, "pacing.html"), "w") as f:
        f.write(PACING_PAGE)
    query = "&runs=" + ",".join("%dx%d" % run for run in PACING_RUNS)
    out = {}
    with compressing(folder) as server, contextlib.ExitStack() as stack:
        drivers = {}
        for kind in PACING_KINDS:
            drivers[kind] = stack.enter_context(browser(engine))
            drivers[kind].get(server.base + "pacing.html?kind=" + kind + query)
        seconds = 2 + sum(period * ticks for period, ticks in PACING_RUNS) / 1000
        deadline = time.monotonic() + 3 * seconds
        for kind, driver in drivers.items():
            while not driver.execute_script("return pacing.done"):
                if time.monotonic() > deadline:
                    raise SystemExit("%s: the %s pacing page did not finish" % (engine, kind))
                time.sleep(0.5)
            for result in driver.execute_script("return pacing.results"):
                period, start, times = result["period"], result["start"], result["times"]
                ticks = len(times)
                label = "%s_%d" % (kind, period)
                out[label + "_ticks_per_s"] = 1000 * ticks / (times[-1] - start)
                out[label + "_drift_ms"] = abs(times[-1] - (start + ticks * period))
                intervals = [b - a for a, b in zip([start] + times[:-1], times)]
                out[label + "_spread_p99_ms"] = p99([abs(i - period) for i in intervals])
    for period, _ in PACING_RUNS:
        for floor in ("interval", "drift_free"):
            out["clock_%d_spread_over_%s_ms" % (period, floor)] = (
                out["clock_%d_spread_p99_ms" % period] - out["%s_%d_spread_p99_ms" % (floor, period)])
    return out


def beside_floor(site, folder, floor_page):
    """A copy of the site in `folder`, the floor page (floor.html) beside its files."""
    os.makedirs(folder, exist_ok=True)
    for f in os.listdir(site):
        if os.path.isfile(os.path.join(site, f)):
            shutil.copyfile(os.path.join(site, f), os.path.join(folder, f))
    with open(os.path.join(folder, "floor.html"), "w") as f:
        f.write(floor_page)
    return folder


PACING_PREFIXES = {"chromium": "pacing", "firefox": "ff_pacing", "webkitgtk": "wk_pacing"}


def figures(site_copy, engines=tuple(PACING_PREFIXES)):
    """One run's figures, as (name, value): the phone's, then the pacing's in each engine."""
    out = [("phone." + name, value) for name, value in phone(site_copy).items()]
    for engine in engines:
        prefix = PACING_PREFIXES[engine]
        out += [("%s.%s" % (prefix, name), value) for name, value in pacing(site_copy, engine).items()]
    return out


def main():
    import tempfile
    import web_bench
    site = sys.argv[1]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 and sys.argv[3].isdigit() else 1
    with tempfile.TemporaryDirectory(prefix="bramlo-phone-") as folder:
        beside_floor(site, folder, web_bench.FLOOR_PAGE)
        for _ in range(runs):
            for name, value in figures(folder, () if "--phone" in sys.argv else tuple(PACING_PREFIXES)):
                print(name, value)


if __name__ == "__main__":
    main()
