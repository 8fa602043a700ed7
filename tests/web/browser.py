"""A fresh browser on a folder served from 127.0.0.1: what the web tests and
the web benchmark share. Run with Debian's Python (/usr/bin/python3).

Two engines: headless Chromium (chromedriver), the default, and WebKitGTK
(Debian's MiniBrowser driven by WebKitWebDriver through Selenium's Remote
driver, on an Xvfb of its own, since WebKitGTK has no headless mode). A test
picks one with `browser(ENGINE)`; `engine()` reads BRAMLO_BROWSER, so the same
test file runs in either (CTest runs each browser test once per engine).
"""

import atexit
import contextlib
import functools
import glob
import http.server
import os
import shutil
import socketserver
import subprocess
import tempfile
import threading

from selenium import webdriver
from selenium.common.exceptions import UnexpectedAlertPresentException
from selenium.webdriver.chrome.service import Service as ChromeService
from selenium.webdriver.webkitgtk.options import Options as WebKitOptions
from selenium.webdriver.webkitgtk.service import Service as WebKitService

ENGINES = ("chromium", "webkitgtk")
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
WEBKIT_DRIVER = "/usr/bin/WebKitWebDriver"
# Debian ships WebKitGTK's own small browser with the library (libwebkit2gtk-4.1-0).
MINIBROWSER = (glob.glob("/usr/lib/*/webkit2gtk-4.1/MiniBrowser") + [""])[0]
XVFB = "/usr/bin/Xvfb"


def engine():
    """The engine the tests are asked for: BRAMLO_BROWSER, Chromium when unset."""
    name = os.environ.get("BRAMLO_BROWSER", "chromium")
    if name not in ENGINES:
        raise SystemExit("BRAMLO_BROWSER=%s: not one of %s" % (name, ", ".join(ENGINES)))
    return name


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript", ".webmanifest": "application/manifest+json"}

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
def browser(name=None, scale=1, size=(1000, 800)):
    """A fresh browser of the engine `name` (engine() when None), its own profile,
    nothing from the network, its viewport about `size` CSS pixels at the device
    pixel ratio `scale`. The driver has .engine, and .profile_dir (Chromium)."""
    name = name or engine()
    with (chromium if name == "chromium" else webkitgtk)(scale=scale, size=size) as driver:
        driver.engine = name
        yield driver


@contextlib.contextmanager
def chromium(scale=1, size=(1000, 800), mobile=None, headless=True, accessible=False):
    """A fresh Chromium (its own profile, nothing from the network): headless,
    or in a window of the X server on DISPLAY; with `mobile` (width, height,
    pixel ratio), a phone's or a tablet's screen with touch; accessible, it
    tells a screen reader what its pages hold."""
    profile = tempfile.mkdtemp(prefix="bramlo-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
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
    # A browser box, were the page ever to open one, stays open for the test to see.
    options.set_capability("unhandledPromptBehavior", "ignore")
    driver = webdriver.Chrome(service=ChromeService(CHROMEDRIVER), options=options)
    driver.engine = "chromium"
    driver.profile_dir = profile
    try:
        yield driver
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


_display = None


def _xvfb_display():
    """An Xvfb for this process's WebKitGTK windows, started once, at a free display
    number, never reset (Xvfb resets its keymap when its last client leaves)."""
    global _display
    if _display is None:
        read, write = os.pipe()
        server = subprocess.Popen([XVFB, "-displayfd", str(write), "-noreset", "-nolisten", "tcp",
                                   "-screen", "0", "1600x1200x24"],
                                  pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as answer:
            number = answer.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        _display = ":" + number

        def stop():
            server.terminate()
            server.wait()
        atexit.register(stop)
    return _display


class _MiniBrowserOptions(WebKitOptions):
    def to_capabilities(self):
        capabilities = super().to_capabilities()
        for old in ("platform", "version"):        # Selenium's defaults, not W3C capabilities
            capabilities.pop(old, None)
        return capabilities


@contextlib.contextmanager
def webkitgtk(scale=1, size=(1000, 800)):
    """A fresh WebKitGTK MiniBrowser on this process's Xvfb: its own data and cache
    folders (no service worker or cache of an earlier run), at an integer ratio."""
    if scale != int(scale):
        raise ValueError("WebKitGTK on X11 scales by whole numbers only (GDK_SCALE)")
    home = tempfile.mkdtemp(prefix="bramlo-webkitgtk-")
    for folder in ("data", "cache", "config"):
        os.mkdir(os.path.join(home, folder))
    environment = dict(os.environ, DISPLAY=_xvfb_display(), GDK_SCALE=str(int(scale)), GDK_BACKEND="x11",
                       XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"),
                       XDG_CONFIG_HOME=os.path.join(home, "config"), MESA_SHADER_CACHE_DISABLE="true")
    environment.pop("WAYLAND_DISPLAY", None)
    service = WebKitService(WEBKIT_DRIVER, env=environment)
    service.start()
    options = _MiniBrowserOptions()
    options.binary_location = MINIBROWSER
    options.add_argument("--automation")
    options.set_capability("unhandledPromptBehavior", "ignore")
    try:
        driver = webdriver.Remote(command_executor=service.service_url, options=options)
    except BaseException:
        service.stop()
        raise
    driver.engine = "webkitgtk"
    try:
        driver.set_window_size(*size)
        yield driver
    finally:
        try:
            driver.quit()
        finally:
            service.stop()
            shutil.rmtree(home, ignore_errors=True)


# The test build's hooks come with the page's modules, which an engine may still
# be fetching when navigation returns: this waits for them, then for the module.
_LOADED = """
const done = arguments[arguments.length - 1];
const wait = () => window.bramloTest ? bramloTest.loaded().then(() => done(true)) : setTimeout(wait, 10);
wait();
"""


def game_loaded(driver):
    """Waits until the page's test hooks are there and the game's module has loaded."""
    driver.execute_async_script(_LOADED)


def page_errors(driver):
    """The errors the page met: Chromium's console log (uncaught exceptions,
    console.error, failed loads), which it empties; and in every engine what the
    page's test hooks caught (WebKitWebDriver keeps no console log)."""
    errors = []
    if driver.engine == "chromium":
        errors += [e["message"] for e in driver.get_log("browser") if e.get("level") == "SEVERE"]
    try:
        errors += driver.execute_script("return window.bramloTest ? bramloTest.errors.splice(0) : []")
    except UnexpectedAlertPresentException:
        pass      # a box of the game is open: the page cannot be asked meanwhile
    return errors
