// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Drives a whole program in an X server (Xvfb) as a player would and measures it:
// from start to its first window mapped and to that window's first picture; for
// the game, from a click on "Vallider" to the game window mapped and drawn; its
// resident, proportional and anonymous memory with that window open; its CPU time
// and wake-ups over a stretch of play.
//
//   xdriver game PROGRAM PERIOD SECONDS   the game: type PERIOD in the speed dialog, validate, play
//   xdriver bare PROGRAM PERIOD SECONDS   a bare Qt window: PROGRAM PERIOD opens it
//
// Prints one "name value" line per figure. During play at a running period the
// head is steered round a square with the digit keys, so the game never ends.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

double now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

pid_t child = 0;

[[noreturn]] void fail(const std::string& why)
{
    std::fprintf(stderr, "xdriver: %s\n", why.c_str());
    if (child > 0)
        kill(child, SIGKILL);
    std::exit(1);
}

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

void pause(double seconds)
{
    if (seconds <= 0)
        return;
    timespec ts{static_cast<time_t>(seconds),
                static_cast<long>((seconds - static_cast<double>(static_cast<time_t>(seconds))) * 1e9)};
    while (nanosleep(&ts, &ts) != 0) {
    }
}

/// A top-level window as the driver has seen it.
struct Seen {
    double mapped = 0;     ///< when it was mapped, 0 until then
    double firstDrawn = 0; ///< when something was first drawn in it once mapped
    std::string title;     ///< as it was when mapped
};

/// Windows come and go while the driver looks at them: an error about one
/// already gone is no reason to stop.
int ignoreError(Display*, XErrorEvent*) { return 0; }

class X {
public:
    /// Only the windows of this process count: another program on the display is not ours.
    explicit X(const pid_t& owner) : owner_(owner)
    {
        XSetErrorHandler(ignoreError);
        display_ = XOpenDisplay(nullptr);
        if (!display_)
            fail("cannot open the display");
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(display_, &event, &error, &major, &minor))
            fail("the X server has no XTEST");
        if (!XDamageQueryExtension(display_, &damageEvent_, &error))
            fail("the X server has no DAMAGE");
        root_ = DefaultRootWindow(display_);
        // Without a window manager, top-level windows are the root's children:
        // their creation and mapping show on the root.
        XSelectInput(display_, root_, SubstructureNotifyMask);
        XSync(display_, False);
    }
    ~X() { XCloseDisplay(display_); }

    std::map<Window, Seen> windows;

    /// Handles the events that came, waiting at most `timeout` seconds for the first.
    void pump(double timeout)
    {
        if (!XPending(display_)) {
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(timeout * 1000));
        }
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            const double at = now();
            if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
                // Watch its drawing from the start, so its first picture is not missed.
                XDamageCreate(display_, event.xcreatewindow.window, XDamageReportNonEmpty);
                windows[event.xcreatewindow.window];
            } else if (event.type == MapNotify && !event.xmap.override_redirect && pidOf(event.xmap.window) == owner_) {
                Seen& seen = windows[event.xmap.window];
                seen.mapped = at;
                seen.title = title(event.xmap.window);
            } else if (event.type == damageEvent_ + XDamageNotify) {
                const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
                const auto it = windows.find(damage.drawable);
                if (it != windows.end() && it->second.mapped > 0 && it->second.firstDrawn == 0)
                    it->second.firstDrawn = at;
                XDamageSubtract(display_, damage.damage, None, None);
            }
        }
    }

    /// Waits until a window whose title starts with `prefix` (any case) is mapped
    /// and drawn; None after `timeout` seconds.
    Window waitForPicture(const std::string& prefix, double timeout)
    {
        const double deadline = now() + timeout;
        for (;;) {
            for (const auto& [window, seen] : windows)
                if (seen.firstDrawn > 0 && lower(seen.title).rfind(lower(prefix), 0) == 0)
                    return window;
            if (now() >= deadline)
                return None;
            pump(std::max(0.0, deadline - now()));
        }
    }

    bool anyTitled(const std::string& title) const
    {
        return std::any_of(windows.begin(), windows.end(), [&](const auto& w) { return w.second.title == title; });
    }

    void focus(Window window)
    {
        XSetInputFocus(display_, window, RevertToParent, CurrentTime);
        XSync(display_, False);
    }

    void key(KeySym symbol, bool withControl = false)
    {
        const KeyCode control = XKeysymToKeycode(display_, XK_Control_L);
        const KeyCode code = XKeysymToKeycode(display_, symbol);
        if (withControl)
            XTestFakeKeyEvent(display_, control, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        if (withControl)
            XTestFakeKeyEvent(display_, control, False, CurrentTime);
        XFlush(display_);
    }

    void type(const std::string& text)
    {
        for (const char c : text)
            key(static_cast<KeySym>(static_cast<unsigned char>(c))); // digits: their Latin-1 keysyms
    }

    /// Moves the pointer to a point of a window's client area.
    void pointAt(Window window, int x, int y)
    {
        int rootX = 0, rootY = 0;
        Window under = None;
        XTranslateCoordinates(display_, window, root_, x, y, &rootX, &rootY, &under);
        XTestFakeMotionEvent(display_, DefaultScreen(display_), rootX, rootY, CurrentTime);
        XSync(display_, False);
    }

    void click()
    {
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XFlush(display_);
    }

private:
    /// The process that owns a window, as it says in _NET_WM_PID; 0 when it does not say.
    pid_t pidOf(Window window)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        pid_t pid = 0;
        if (XGetWindowProperty(display_, window, XInternAtom(display_, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                               &type, &format, &count, &after, &data) == Success &&
            data) {
            if (format == 32 && count == 1)
                pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
            XFree(data);
        }
        return pid;
    }

    /// The title of a window: _NET_WM_NAME, else WM_NAME.
    std::string title(Window window)
    {
        for (const char* property : {"_NET_WM_NAME", "WM_NAME"}) {
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            const Atom atom = XInternAtom(display_, property, False);
            if (XGetWindowProperty(display_, window, atom, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                                   &after, &data) == Success &&
                data) {
                std::string text(reinterpret_cast<char*>(data), count);
                XFree(data);
                if (!text.empty())
                    return text;
            }
        }
        return {};
    }

    const pid_t& owner_;
    Display* display_ = nullptr;
    Window root_ = None;
    int damageEvent_ = 0;
};

/// The value of a "Name:   N kB" line of a /proc file, in KiB.
long field(const std::string& path, const std::string& name)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(name + ":", 0) == 0)
            return std::strtol(line.c_str() + name.size() + 1, nullptr, 10);
    fail("no " + name + " in " + path);
}

/// CPU time and wake-ups of every thread of a process.
struct Usage {
    double cpuSeconds = 0;
    long wakeups = 0; ///< context switches, voluntary or not: each is a sleep ended or a thread preempted
};

Usage usageOf(pid_t pid)
{
    Usage usage;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir)
        fail("cannot read " + tasks);
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        const std::string task = tasks + "/" + entry->d_name;
        std::ifstream schedstat(task + "/schedstat"); // nanoseconds on the CPU, first
        double ns = 0;
        if (schedstat >> ns)
            usage.cpuSeconds += ns * 1e-9;
        usage.wakeups +=
            field(task + "/status", "voluntary_ctxt_switches") + field(task + "/status", "nonvoluntary_ctxt_switches");
    }
    closedir(dir);
    return usage;
}

pid_t launch(const std::vector<std::string>& command)
{
    const pid_t pid = fork();
    if (pid < 0)
        fail("fork failed");
    if (pid == 0) {
        std::vector<char*> argv;
        for (const std::string& a : command)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        std::perror("execv");
        _exit(127);
    }
    return pid;
}

/// Ends the program: politely, then for good after 3 s.
void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 300; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        pause(0.01);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

void report(const char* name, double value) { std::printf("%s %.3f\n", name, value); }

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 5 || (std::strcmp(argv[1], "game") != 0 && std::strcmp(argv[1], "bare") != 0)) {
        std::fprintf(stderr, "usage: %s game|bare PROGRAM PERIOD SECONDS\n", argv[0]);
        return 2;
    }
    const bool game = std::strcmp(argv[1], "game") == 0;
    const std::string program = argv[2];
    const int period = std::atoi(argv[3]);
    const double seconds = std::atof(argv[4]);

    X x(child);
    const double started = now();
    child = game ? launch({program}) : launch({program, std::to_string(period)});
    const Window first = x.waitForPicture(game ? "Form2" : "bare", 20);
    if (!first)
        fail("no first window");
    report("start_ms", (x.windows[first].mapped - started) * 1000);
    report("start_drawn_ms", (x.windows[first].firstDrawn - started) * 1000);

    Window window = first;
    if (game) {
        // The speed dialog as a player meets it: the period typed over the "100" offered.
        pause(0.3);
        x.focus(first);
        pause(0.1);
        x.key(XK_a, true);
        x.type(std::to_string(period));
        x.pointAt(first, 104 + 129 / 2, 168 + 49 / 2); // the middle of "Vallider"
        pause(0.3);
        x.pump(0);
        const double clicked = now();
        x.click();
        window = x.waitForPicture("bramlo niveau", 20);
        if (!window)
            fail("no game window after \"Vallider\"");
        report("vallider_ms", (x.windows[window].mapped - clicked) * 1000);
        report("vallider_drawn_ms", (x.windows[window].firstDrawn - clicked) * 1000);
        x.focus(window);
    }

    pause(1.0);
    const std::string rollup = "/proc/" + std::to_string(child) + "/smaps_rollup";
    report("rss_kib", static_cast<double>(field(rollup, "Rss")));
    report("pss_kib", static_cast<double>(field(rollup, "Pss")));
    // The process's own memory (heap, stacks), which no other process shares.
    report("anonymous_kib", static_cast<double>(field(rollup, "Anonymous")));

    // Play: a square of about 20 steps a side, one turn every 20 periods.
    const Usage before = usageOf(child);
    const double from = now();
    const double turnEvery = period > 0 ? std::clamp(period * 20 / 1000.0, 0.2, 5.0) : 0;
    const char turns[] = {'8', '6', '2', '4'}; // up, right, down, left: clockwise
    int turn = 0;
    double nextTurn = from;
    while (now() < from + seconds) {
        if (game && turnEvery > 0 && now() >= nextTurn) {
            x.type(std::string(1, turns[turn++ % 4]));
            nextTurn += turnEvery;
        }
        x.pump(std::min(0.05, std::max(0.0, from + seconds - now())));
    }
    const Usage after = usageOf(child);
    const double elapsed = now() - from;
    report("cpu_pct", (after.cpuSeconds - before.cpuSeconds) / elapsed * 100);
    report("wakeups_per_s", static_cast<double>(after.wakeups - before.wakeups) / elapsed);

    x.pump(0);
    const bool alive = waitpid(child, nullptr, WNOHANG) == 0;
    stop(child);
    child = 0;
    if (!alive)
        fail("the program ended during play");
    if (x.anyTitled("Bramlo"))
        fail("a box of the game opened during play: the head hit something");
    return 0;
}
