# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A fresh browser on a folder served from 127.0.0.1: what the web tests and
the web benchmark share. Run with Debian's Python (/usr/bin/python3).

Three engines, each driven by Selenium: headless Chromium (chromedriver), the
default; WebKitGTK (Debian's MiniBrowser driven by WebKitWebDriver through
Selenium's Remote driver, on an Xvfb of its own, since WebKitGTK has no
headless mode); and Firefox ESR, headless, whose own WebDriver server
(Marionette) Selenium's Remote driver speaks to through `_Marionette` below, in
place of geckodriver. A test picks one with `browser(ENGINE)`; `engine()` reads
BRAMLO_BROWSER, so the same test file runs in any (CTest runs each browser
test once per engine).
"""

import atexit
import contextlib
import functools
import glob
import http.server
import json
import os
import shutil
import socket
import socketserver
import subprocess
import tempfile
import threading
import time

import websocket

from selenium import webdriver
from selenium.common.exceptions import UnexpectedAlertPresentException
from selenium.webdriver.chrome.service import Service as ChromeService
from selenium.webdriver.remote.command import Command
from selenium.webdriver.remote.remote_connection import RemoteConnection
from selenium.webdriver.webkitgtk.options import Options as WebKitOptions
from selenium.webdriver.webkitgtk.service import Service as WebKitService

ENGINES = ("chromium", "webkitgtk", "firefox")
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
WEBKIT_DRIVER = "/usr/bin/WebKitWebDriver"
# Debian ships WebKitGTK's own small browser with the library (libwebkit2gtk-4.1-0).
MINIBROWSER = (glob.glob("/usr/lib/*/webkit2gtk-4.1/MiniBrowser") + [""])[0]
XVFB = "/usr/bin/Xvfb"
FIREFOX = "/usr/bin/firefox-esr"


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
def browser(name=None, scale=1, size=(1000, 800), page_load="normal"):
    """A fresh browser of the engine `name` (engine() when None), its own profile,
    nothing from the network, its viewport about `size` CSS pixels at the device
    pixel ratio `scale`; navigation returns once the page has loaded, or with
    page_load "none" at once. The driver has .engine, and .profile_dir (Chromium, Firefox)."""
    name = name or engine()
    with {"chromium": chromium, "webkitgtk": webkitgtk, "firefox": firefox}[name](
            scale=scale, size=size, page_load=page_load) as driver:
        driver.engine = name
        yield driver


# The engines that can be a phone or a tablet: a screen's viewport and pixel
# ratio, and touch (WebKitWebDriver gives neither touch nor a phone's screen).
PHONE_ENGINES = ("chromium", "firefox")


@contextlib.contextmanager
def phone(screen, name=None):
    """A fresh browser of the engine `name` (engine() when None) as a phone or a
    tablet: `screen` is (width, height, pixel ratio), with touch."""
    name = name or engine()
    if name not in PHONE_ENGINES:
        raise SystemExit("%s cannot be a phone: only %s" % (name, ", ".join(PHONE_ENGINES)))
    with (chromium if name == "chromium" else firefox)(mobile=screen) as driver:
        yield driver


def touch(driver, frames):
    """One gesture of real touches, as a touch screen sends them: `frames` is a
    list of (kind, points, when), kind "touchStart", "touchMove" or "touchEnd",
    points the fingers' places in CSS pixels of the viewport (none for the
    end), when each frame's time in seconds (a finger's, not the machine's).
    Chromium takes each frame through the DevTools protocol with its time;
    Firefox takes the whole gesture as one WebDriver action of touch pointers,
    a frame to a tick, each move lasting as long as the finger took."""
    if driver.engine == "chromium":
        for kind, points, when in frames:
            driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
                "type": kind, "touchPoints": [{"x": x, "y": y} for x, y in points], "timestamp": when})
        return
    fingers = max(len(points) for _, points, _ in frames)
    sources = [{"type": "pointer", "id": "finger%d" % i, "parameters": {"pointerType": "touch"}, "actions": []}
               for i in range(fingers)]
    down = 0
    previous = frames[0][2]
    for kind, points, when in frames:
        ms = max(0, int(round((when - previous) * 1000)))
        previous = when
        if kind == "touchStart":
            for i, source in enumerate(sources):
                source["actions"].append({"type": "pointerMove", "x": round(points[i][0]), "y": round(points[i][1]),
                                          "duration": 0} if i < len(points) else {"type": "pause", "duration": 0})
            for i, source in enumerate(sources):
                source["actions"].append({"type": "pointerDown", "button": 0} if i < len(points)
                                         else {"type": "pause", "duration": 0})
            down = len(points)
        elif kind == "touchMove":
            for i, source in enumerate(sources):
                source["actions"].append({"type": "pointerMove", "x": round(points[i][0]), "y": round(points[i][1]),
                                          "duration": ms} if i < len(points) else {"type": "pause", "duration": ms})
        else:
            for i, source in enumerate(sources):
                source["actions"].append({"type": "pointerUp", "button": 0} if i < down
                                         else {"type": "pause", "duration": 0})
            down = 0
    driver.execute(Command.W3C_ACTIONS, {"actions": sources})
    driver.execute(Command.W3C_CLEAR_ACTIONS)


@contextlib.contextmanager
def chromium(scale=1, size=(1000, 800), mobile=None, headless=True, accessible=False, page_load="normal"):
    """A fresh Chromium (its own profile, nothing from the network): headless,
    or in a window of the X server on DISPLAY; with `mobile` (width, height,
    pixel ratio), a phone's or a tablet's screen with touch; accessible, it
    tells a screen reader what its pages hold."""
    profile = tempfile.mkdtemp(prefix="bramlo-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    options.page_load_strategy = page_load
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
def webkitgtk(scale=1, size=(1000, 800), page_load="normal"):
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
    options.page_load_strategy = page_load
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


# Selenium's commands as Marionette, Firefox's own WebDriver server, names them
# (the same W3C commands over a socket: what geckodriver translates HTTP into).
_MARIONETTE_COMMANDS = {
    Command.NEW_SESSION: "WebDriver:NewSession",
    Command.QUIT: "WebDriver:DeleteSession",
    Command.GET: "WebDriver:Navigate",
    Command.REFRESH: "WebDriver:Refresh",
    Command.GET_CURRENT_URL: "WebDriver:GetCurrentURL",
    Command.GET_TITLE: "WebDriver:GetTitle",
    Command.W3C_EXECUTE_SCRIPT: "WebDriver:ExecuteScript",
    Command.W3C_EXECUTE_SCRIPT_ASYNC: "WebDriver:ExecuteAsyncScript",
    Command.SET_TIMEOUTS: "WebDriver:SetTimeouts",
    Command.FIND_ELEMENT: "WebDriver:FindElement",
    Command.FIND_ELEMENTS: "WebDriver:FindElements",
    Command.FIND_CHILD_ELEMENT: "WebDriver:FindElement",
    Command.FIND_CHILD_ELEMENTS: "WebDriver:FindElements",
    Command.W3C_GET_ACTIVE_ELEMENT: "WebDriver:GetActiveElement",
    Command.CLICK_ELEMENT: "WebDriver:ElementClick",
    Command.CLEAR_ELEMENT: "WebDriver:ElementClear",
    Command.SEND_KEYS_TO_ELEMENT: "WebDriver:ElementSendKeys",
    Command.GET_ELEMENT_TEXT: "WebDriver:GetElementText",
    Command.GET_ELEMENT_TAG_NAME: "WebDriver:GetElementTagName",
    Command.GET_ELEMENT_RECT: "WebDriver:GetElementRect",
    Command.GET_ELEMENT_PROPERTY: "WebDriver:GetElementProperty",
    Command.GET_ELEMENT_ARIA_ROLE: "WebDriver:GetComputedRole",
    Command.GET_ELEMENT_ARIA_LABEL: "WebDriver:GetComputedLabel",
    Command.IS_ELEMENT_ENABLED: "WebDriver:IsElementEnabled",
    Command.SCREENSHOT: "WebDriver:TakeScreenshot",
    Command.W3C_ACTIONS: "WebDriver:PerformActions",
    Command.W3C_CLEAR_ACTIONS: "WebDriver:ReleaseActions",
    Command.SET_WINDOW_RECT: "WebDriver:SetWindowRect",
    Command.GET_WINDOW_RECT: "WebDriver:GetWindowRect",
    Command.W3C_GET_CURRENT_WINDOW_HANDLE: "WebDriver:GetWindowHandle",
    Command.W3C_GET_WINDOW_HANDLES: "WebDriver:GetWindowHandles",
}


class _Marionette(RemoteConnection):
    """Selenium's command executor for Firefox: each command sent to Marionette
    (a length, a colon, then `[0, id, name, parameters]` as JSON; the answer
    `[1, id, error, result]`), so that Selenium drives Firefox as it drives the
    other engines, by the W3C commands that Firefox itself carries out."""

    def __init__(self, port):
        self._socket = socket.create_connection(("127.0.0.1", port))
        self._reader = self._socket.makefile("rb")
        self._next = 0
        self._lock = threading.Lock()
        self._read()                      # Marionette's greeting

    def _read(self):
        length = b""
        while True:
            c = self._reader.read(1)
            if not c:
                raise ConnectionError("Marionette closed the connection")
            if c == b":":
                break
            length += c
        return json.loads(self._reader.read(int(length)))

    def send(self, name, parameters):
        with self._lock:
            self._next += 1
            data = json.dumps([0, self._next, name, parameters]).encode()
            self._socket.sendall(b"%d:%s" % (len(data), data))
            while True:
                kind, number, error, result = self._read()
                if kind == 1 and number == self._next:
                    return error, result

    def execute(self, command, params):
        name = _MARIONETTE_COMMANDS.get(command)
        if name is None:
            raise NotImplementedError("no Marionette command for Selenium's %s" % command)
        parameters = {k: v for k, v in (params or {}).items() if k != "sessionId"}
        if command == Command.NEW_SESSION:
            # Marionette takes the capabilities themselves, matched already.
            asked = parameters.get("capabilities", {})
            parameters = dict(asked.get("alwaysMatch", {}), **(asked.get("firstMatch") or [{}])[0])
        elif command == Command.SCREENSHOT:
            parameters = {"full": False}      # the viewport, as the other engines take it
        elif command == Command.SEND_KEYS_TO_ELEMENT:
            parameters = {"id": parameters["id"], "text": parameters["text"]}
        error, result = self.send(name, parameters)
        if error:
            return {"status": error["error"], "message": error["message"], "value": error}
        if not (isinstance(result, dict) and set(result) <= {"value"}):
            result = {"value": result}
        return result

    def close(self):
        self._socket.close()


# What a test's Firefox needs of its profile: Marionette at a port of its own
# choosing (written to MarionetteActivePort), and nothing asked of the network
# (Firefox's own recommended automation preferences do the rest).
_FIREFOX_PREFS = {
    "marionette.port": 0,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.healthreport.uploadEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.auto": False,
    "app.normandy.enabled": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
    "browser.safebrowsing.blockedURIs.enabled": False,
    "extensions.update.enabled": False,
    "extensions.getAddons.cache.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "services.settings.server": "data:,#remote-settings-off/v1",
    "browser.newtabpage.enabled": False,
    "browser.aboutwelcome.enabled": False,
}


class _BiDi:
    """The WebDriver BiDi side of a Firefox session (its webSocketUrl): the few
    commands that classic WebDriver lacks, a viewport's size and pixel ratio."""

    def __init__(self, url):
        # Firefox refuses a WebSocket that names an origin, as a page's would.
        self._socket = websocket.create_connection(url, suppress_origin=True)
        self._next = 0

    def send(self, method, params):
        self._next += 1
        self._socket.send(json.dumps({"id": self._next, "method": method, "params": params}))
        while True:
            answer = json.loads(self._socket.recv())
            if answer.get("id") == self._next:
                if answer.get("type") != "success":
                    raise RuntimeError("%s: %s" % (method, answer.get("message", answer)))
                return answer["result"]

    def close(self):
        self._socket.close()


@contextlib.contextmanager
def firefox(scale=1, size=(1000, 800), mobile=None, headless=True, accessible=False, page_load="normal"):
    """A fresh Firefox ESR (its own profile, nothing from the network), headless
    or in a window of the X server on DISPLAY, its viewport `size` CSS pixels at
    the device pixel ratio `scale`; with `mobile` (width, height, pixel ratio),
    a phone's or a tablet's screen: its viewport and ratio, touch, and a coarse
    pointer (a finger) and no other, as far as desktop Firefox can be a phone;
    accessible, it tells a screen reader what its pages hold."""
    if mobile:
        size, scale = mobile[:2], mobile[2]
    profile = tempfile.mkdtemp(prefix="bramlo-firefox-")
    prefs = dict(_FIREFOX_PREFS)
    if mobile:
        # 0x01: a coarse pointer and nothing else (no fine pointer, no hover).
        prefs.update({"dom.w3c_touch_events.enabled": 1, "ui.primaryPointerCapabilities": 1,
                      "ui.allPointerCapabilities": 1})
    if accessible:
        prefs["accessibility.force_disabled"] = -1     # never turned off, whoever asks
    with open(os.path.join(profile, "user.js"), "w") as out:
        out.writelines('user_pref("%s", %s);\n' % (name, json.dumps(value)) for name, value in prefs.items())
    command = [FIREFOX, "--marionette", "--remote-debugging-port=0", "--no-remote", "--profile", profile]
    if headless:
        command.insert(1, "--headless")
    process = subprocess.Popen(command + ["about:blank"], env=dict(os.environ, MOZ_CRASHREPORTER_DISABLE="1"),
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    driver = None
    try:
        # Firefox writes the port once Marionette listens.
        port_file = os.path.join(profile, "MarionetteActivePort")
        port = None
        while not port:
            if process.poll() is not None:
                raise RuntimeError("Firefox ended before Marionette listened (%d)" % process.returncode)
            time.sleep(0.05)
            if os.path.exists(port_file):
                with open(port_file) as written:
                    port = written.read().strip()
        options = webdriver.FirefoxOptions()
        options.page_load_strategy = page_load
        # A browser box, were the page ever to open one, stays open for the test to see.
        options.set_capability("unhandledPromptBehavior", "ignore")
        options.set_capability("webSocketUrl", True)
        driver = webdriver.Remote(command_executor=_Marionette(int(port)), options=options)
        driver.engine = "firefox"
        driver.profile_dir = profile
        driver.bidi = _BiDi(driver.caps["webSocketUrl"])
        if not headless:
            # A window that holds the viewport whole, its frame and toolbars around it.
            driver.set_window_rect(0, 0, size[0], size[1])
            inner = driver.execute_script("return [innerWidth, innerHeight]")
            rect = driver.get_window_rect()
            driver.set_window_rect(0, 0, rect["width"] + max(0, size[0] - inner[0]),
                                   rect["height"] + max(0, size[1] - inner[1]))
        set_viewport(driver, size[0], size[1], scale)
        yield driver
    finally:
        if driver is None:
            process.kill()          # it never answered: nothing of it to keep
        else:
            try:
                driver.command_executor.send("Marionette:Quit", {})
            except (OSError, ConnectionError):
                pass
            driver.command_executor.close()
            if hasattr(driver, "bidi"):
                driver.bidi.close()
        try:
            process.wait(timeout=60)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
        shutil.rmtree(profile, ignore_errors=True)


def set_viewport(driver, width, height, ratio=None):
    """Firefox's viewport `width` × `height` CSS pixels, at the device pixel ratio
    `ratio` (the one it has when None), whatever the window's size."""
    params = {"context": driver.current_window_handle, "viewport": {"width": width, "height": height}}
    if ratio is not None:
        params["devicePixelRatio"] = ratio
    driver.bidi.send("browsingContext.setViewport", params)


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
