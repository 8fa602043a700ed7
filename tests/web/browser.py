"""Headless Chromium on a folder served from 127.0.0.1: what the web tests and
the web benchmark share. Run with Debian's Python (/usr/bin/python3)."""

import contextlib
import functools
import http.server
import shutil
import socketserver
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript"}

    def log_message(self, *args):
        pass


@contextlib.contextmanager
def served(folder):
    """Serves the folder on 127.0.0.1 at a free port; yields the base address."""
    handler = functools.partial(_QuietHandler, directory=str(folder))
    with socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler) as server:
        server.daemon_threads = True
        thread = threading.Thread(target=server.serve_forever, daemon=True)
        thread.start()
        try:
            yield "http://127.0.0.1:%d/" % server.server_address[1]
        finally:
            server.shutdown()


@contextlib.contextmanager
def chromium(scale=1, size=(1000, 800), mobile=None, headless=True, accessible=False):
    """A fresh Chromium (its own profile, nothing from the network): headless,
    or in a window of the X server on DISPLAY; with `mobile` (width, height,
    pixel ratio), a phone's or a tablet's screen with touch; accessible, it
    tells a screen reader what its pages hold."""
    profile = tempfile.mkdtemp(prefix="bramlo-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    if headless:
        options.add_argument("--headless")
    else:
        options.add_argument("--window-position=0,0")
    if accessible:
        options.add_argument("--force-renderer-accessibility")
    for flag in ("--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--disable-dev-shm-usage", "--user-data-dir=" + profile,
                 "--window-size=%d,%d" % size, "--force-device-scale-factor=%g" % scale):
        options.add_argument(flag)
    if mobile:
        width, height, ratio = mobile
        options.add_experimental_option("mobileEmulation", {"deviceMetrics": {
            "width": width, "height": height, "pixelRatio": ratio, "touch": True}})
    # Alerts stay open for the test to read and answer.
    options.set_capability("unhandledPromptBehavior", "ignore")
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.profile_dir = profile
    try:
        yield driver
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
