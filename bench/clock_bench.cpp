// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game clock as it runs: the ticks that the game window's own timer delivers
// over a stretch of time against the nominal count, and the largest and the
// smallest gap between two ticks. The head is steered round a loop with key
// presses sent to the window, so play never ends.
//   clock_bench game PERIOD SECONDS   the game window, desktop::GameView over a game
//   clock_bench bare PERIOD SECONDS   a bare Qt window whose timer sets a label
//   clock_bench sleep PERIOD SECONDS  no toolkit: the system's own floor, a thread
//                                     that sleeps to each deadline as Qt schedules them

#include "bare.h"
#include "scene.h"
#include "desktop/gameview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto s = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return s(usage.ru_utime) + s(usage.ru_stime);
}

/// Sees each timeout of the game window's clock before the window does, and
/// types the key that keeps the head on the loop, as a player would.
class TickWatch : public QObject {
public:
    TickWatch(desktop::GameView& view, int period) : view_(view), period_(period) {}
    std::vector<Clock::time_point> ticks;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The window's clock is the one QTimer of the program with the game's period.
        if (event->type() == QEvent::Timer) {
            const auto* timer = qobject_cast<QTimer*>(watched);
            if (timer && timer->interval() == period_ && timer->timerType() == Qt::PreciseTimer) {
                ticks.push_back(Clock::now());
                if (const std::int16_t key = bench::loopKey(view_.form())) {
                    QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (key - '0'), Qt::NoModifier, QString(QChar(key)));
                    QCoreApplication::sendEvent(&view_, &press);
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    desktop::GameView& view_;
    int period_;
};

void report(const std::vector<Clock::time_point>& ticks, int period, double seconds, double cpu)
{
    // Ticks counted over `seconds` from the first one.
    const Clock::time_point end =
        ticks.front() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::size_t count = 0;
    double largest = 0, smallest = 1e9;
    for (std::size_t i = 0; i < ticks.size() && ticks[i] < end; ++i) {
        ++count;
        if (i > 0) {
            const double gap = std::chrono::duration<double, std::milli>(ticks[i] - ticks[i - 1]).count();
            largest = std::max(largest, gap);
            smallest = std::min(smallest, gap);
        }
    }
    const double nominal = seconds * 1000.0 / period;
    std::printf("ticks %zu\nnominal %.0f\nticks_pct %.3f\nmax_gap_ms %.3f\nmin_gap_ms %.3f\ncpu_pct %.3f\n", count,
                nominal, 100.0 * static_cast<double>(count) / nominal, largest, smallest, 100.0 * cpu / seconds);
}

/// Sleeps to each deadline and schedules the next as a precise Qt timer does:
/// one period after the last deadline, or after now when that one has passed.
std::vector<Clock::time_point> sleepTicks(int period, double seconds)
{
    std::vector<Clock::time_point> ticks;
    const auto interval = std::chrono::milliseconds(period);
    const auto end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)) + interval;
    auto next = Clock::now() + interval;
    while (next < end) {
        const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(next.time_since_epoch()).count();
        const timespec deadline{static_cast<time_t>(sinceEpoch / 1000000000),
                                static_cast<long>(sinceEpoch % 1000000000)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) != 0) {
        }
        const auto woke = Clock::now();
        ticks.push_back(woke);
        next += interval;
        if (next < woke)
            next = woke + interval;
    }
    return ticks;
}

} // namespace

int main(int argc, char* argv[])
{
    static_assert(std::is_same_v<Clock::duration::period, std::nano>);
    const char* kind = argc == 4 ? argv[1] : "";
    if (std::strcmp(kind, "game") != 0 && std::strcmp(kind, "bare") != 0 && std::strcmp(kind, "sleep") != 0) {
        std::fprintf(stderr, "usage: %s game|bare|sleep PERIOD SECONDS\n", argv[0]);
        return 2;
    }
    const bool game = std::strcmp(kind, "game") == 0;
    const int period = std::atoi(argv[2]);
    const double seconds = std::atof(argv[3]);
    if (period <= 0 || seconds <= 0)
        return 2;
    if (std::strcmp(kind, "sleep") == 0) {
        const double cpuFrom = cpuSeconds();
        const std::vector<Clock::time_point> ticks = sleepTicks(period, seconds);
        report(ticks, period, seconds, cpuSeconds() - cpuFrom);
        return 0;
    }
    QApplication application(argc, argv);

    std::vector<Clock::time_point> ticks;
    ticks.reserve(static_cast<std::size_t>(seconds * 1000.0 / period * 1.2) + 16);
    double cpuFrom = 0;
    const auto finish = [&](const std::vector<Clock::time_point>& delivered) {
        const double cpu = cpuSeconds() - cpuFrom;
        if (delivered.size() < 2) {
            std::fprintf(stderr, "clock_bench: the clock did not run\n");
            QCoreApplication::exit(1);
            return;
        }
        report(delivered, period, seconds, cpu);
        QCoreApplication::exit(0);
    };

    // Half a second to settle after the window shows, then the stretch measured.
    const int settle = 500;
    // A late first tick still has its whole stretch.
    const int stretch = static_cast<int>(seconds * 1000) + 2 * period + 500;

    if (game) {
        testing_support::HostedGame played(bench::seed);
        game::Host& host = played.host;
        game::Form1& form = played.form;
        desktop::GameView view(host);
        TickWatch watch(view, period);
        played.vallider();
        QTimer::singleShot(settle, [&] {
            application.installEventFilter(&watch);
            form.Timer1.Interval = period; // as "Vallider" sets it
            cpuFrom = cpuSeconds();
            host.showChanges();
            QTimer::singleShot(stretch, [&] {
                if (!played.toolkit.boxes.empty() || view.hasEnded())
                    std::fprintf(stderr, "clock_bench: the head hit something\n");
                finish(watch.ticks);
            });
        });
        return QApplication::exec();
    }

    bench::BareWindow bare;
    QObject::connect(&bare.timer, &QTimer::timeout, &bare.label, [&] {
        ticks.push_back(Clock::now());
        bare.label.setNum(static_cast<int>(ticks.size()));
    });
    bare.window.show();
    QTimer::singleShot(settle, [&] {
        cpuFrom = cpuSeconds();
        bare.timer.start(period);
        QTimer::singleShot(stretch, [&] { finish(ticks); });
    });
    return QApplication::exec();
}
