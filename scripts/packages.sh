# shellcheck shell=bash disable=SC2034 # the lists are read by the scripts that source this file
# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by ./run and ./test: installs the Debian packages that are missing,
# and does nothing (quickly) when all are there.

need_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing: ${missing[*]}" >&2
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Please install as root: ${missing[*]}" >&2; return 1; }
        sudo=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# What building and playing need.
# Qt's own French (standard buttons, context menus) comes with qt6-translations-l10n;
# rsvg-convert (librsvg2-bin) draws the game's icon for the windows that carry it.
build_packages=(cmake g++ ninja-build pkg-config qt6-base-dev fonts-dejavu-core fonts-liberation2
                qt6-translations-l10n librsvg2-bin)
# What the tests add: GoogleTest, and a real X server to type and click in
# (Xlib for the helper that closes windows as a window manager does), its
# keyboard layouts (setxkbmap), a screen reader's view of the windows over
# AT-SPI, the Orca screen reader itself with its speech and a window manager
# that gives new windows the focus, a headless Wayland compositor for a second
# pass of the Qt tests, the desktops players run, started headless (GNOME
# Shell with its screenshots and the session's xsettings (gsd-xsettings, which
# tells X11 programs the scale); KWin with the Breeze look and cursor, and what
# its fake input's client is built from; each one's Xwayland, and GLib's
# D-Bus in Python to drive them), and clang with its libFuzzer for the fuzz tests.
test_packages=(libgtest-dev libgmock-dev xvfb xauth xdotool x11-utils imagemagick libx11-dev
               desktop-file-utils appstream man-db x11-xkb-utils
               dbus at-spi2-core python3-pyatspi
               orca speech-dispatcher speech-dispatcher-espeak-ng openbox
               weston qt6-wayland
               gnome-shell gnome-screenshot libglib2.0-bin gnome-settings-daemon
               kwin-wayland kwin-style-breeze breeze-cursor-theme plasma-wayland-protocols libwayland-dev libwayland-bin
               xwayland python3-gi procps
               clang-14 libclang-rt-14-dev)

# What the web edition adds (web/serve, and ./test for its tests): Debian's
# Emscripten, Node for its tools and the core's tests in WebAssembly, GoogleTest's
# sources to build for it (googletest), rsvg-convert for the home screen's
# pictures of the game's icon (librsvg2-bin), headless Chromium driven by
# Selenium, a second engine for the browser tests: WebKitGTK's MiniBrowser
# (with its library) and its WebDriver, on an X server of their own, and a
# third: Firefox ESR, whose own WebDriver servers Selenium reaches without
# geckodriver (Marionette over a socket, WebDriver BiDi over a WebSocket), and
# Debian's acorn, with which the boundary's test reads the page's scripts.
web_packages=(emscripten nodejs node-acorn googletest librsvg2-bin chromium chromium-driver python3-selenium
              fonts-dejavu-core fonts-liberation2 webkit2gtk-driver libwebkit2gtk-4.1-0 xvfb
              firefox-esr python3-websocket)

# What building and checking the Debian package adds (scripts/build-package,
# beside build_packages, which hold its Build-Depends): dpkg-buildpackage and
# debhelper, lintian, blhc for the build log, hardening-check (devscripts),
# man for the manual page's check, mmdebstrap for a clean Debian 12 root to
# build or install it in, and reuse for the licence of every file. The test of
# the installed package (tests/package) plays it with test_packages' X tools.
package_packages=(dpkg-dev debhelper lintian blhc devscripts man-db mmdebstrap reuse)

# Configures a build folder (quick when it is already configured).
configure() {
    local dir=$1
    shift
    local generator=()
    [ -f "$dir/CMakeCache.txt" ] || generator=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
    cmake -S . -B "$dir" "${generator[@]}" "$@" >/dev/null
}

# Configures a build folder of the web edition with Emscripten's toolchain
# (optimized for size unless a CMAKE_BUILD_TYPE is given).
configure_web() {
    local dir=$1
    shift
    local generator=()
    [ -f "$dir/CMakeCache.txt" ] || generator=(-G Ninja)
    emcmake cmake -S . -B "$dir" "${generator[@]}" "$@" >/dev/null
}

# What scripts/lint adds (./test runs it): the C++ formatter, shellcheck, flake8
# for Debian's Python, Node with npm for eslint (Debian's nodejs comes without
# npm; a Node from elsewhere may bring its own), and reuse for the licences.
lint_packages=(clang-format-14 shellcheck flake8 nodejs reuse)
command -v npm >/dev/null || lint_packages+=(npm)

# What bench/run adds: Google Benchmark, callgrind, and an X server to play the whole program in.
bench_packages=(libbenchmark-dev valgrind xvfb libx11-dev libxtst-dev libxdamage-dev)
