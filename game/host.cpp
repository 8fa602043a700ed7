// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/host.h"

#include "game/period.h"

#include <cstdlib>

namespace game {
namespace {

class BusyGuard {
public:
    explicit BusyGuard(bool& busy) : busy_(busy) { busy_ = true; }
    ~BusyGuard() { busy_ = false; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    bool& busy_;
};

class NoScreen final : public Screen {
public:
    void open() override {}
    void caption(const std::string&) override {}
    void spokenName(const std::string&) override {}
    void frame(const Rect&) override {}
    void period(int) override {}
    void objects(const std::vector<ObjectChange>&) override {}
    void announce(const std::string&, int) override {}
    void description(const std::string&) override {}
    void gameEnded() override {}
};

NoScreen noScreen;

} // namespace

Host::Host(Toolkit& toolkit) : Host(toolkit, noScreen) {}

Host::Host(Toolkit& toolkit, Screen& screen) : toolkit_(*this, toolkit), form_(toolkit_), screen_(&screen) {}

void Host::setScreen(Screen& screen)
{
    screen_ = &screen;
    scene_.forget();
    narrator_.forget();
}

void Host::vallider(std::string_view speedText)
{
    if (opened_ || ended_ || closed_)
        return; // the game window exists already: "Vallider" went with its dialog
    opened_ = true;
    const int period = readPeriod(speedText);
    // Reaching the clock loads the game window: it is shown as created, Load runs, then the clock starts.
    showChanges();
    screen_->open();
    run([this] { form_.Form_Load(); });
    form_.Timer1.Interval = period;
    showChanges();
    // The window's name says the level and the scores as it opens; from now on
    // each change of them is said once.
    narrator_.startAnnouncing();
}

void Host::tick()
{
    run([this] {
        ++ticks_;
        form_.Timer1_Timer();
    });
}

std::u16string Host::key(const Key& key)
{
    std::u16string units = gameCharacters(key);
    type(units);
    return units;
}

void Host::type(std::u16string_view units)
{
    for (const char16_t unit : units) {
        std::int16_t KeyAscii = static_cast<std::int16_t>(unit);
        run([this, &KeyAscii] { form_.Form_KeyPress(KeyAscii); });
    }
}

void Host::close() { closed_ = true; }

// Every call into the game goes through here. A tick or a key that comes while a box runs its event loop
// inside a handler is dropped, not queued: no tick runs under an open box, and none is replayed.
template <class Handler>
void Host::run(Handler&& handler)
{
    if (busy_ || ended_ || closed_)
        return;
    try {
        const BusyGuard running(busy_);
        handler();
    } catch (const GameEnded&) {
        // The edition's End() unwound the rules; the host was told of the end before.
    }
    showChanges();
}

void Host::showChanges()
{
    if (ended_ || closed_)
        return; // the window is gone
    const WindowChanges window = scene_.changes(form_);
    if (window.caption)
        screen_->caption(*window.caption);
    if (window.frame)
        screen_->frame(*window.frame);
    if (window.period)
        screen_->period(*window.period);
    if (!window.objects.empty())
        screen_->objects(window.objects);
    const Narration narration = narrator_.changes(form_);
    if (narration.spokenName)
        screen_->spokenName(*narration.spokenName);
    if (narration.description)
        screen_->description(*narration.description);
    if (narration.announcement)
        screen_->announce(narration.announcement->text, narration.announcement->announcer);
}

void Host::gameOver()
{
    if (ended_)
        return;
    ended_ = true;
    screen_->gameEnded();
}

void Host::HostedToolkit::End()
{
    host_.gameOver();
    edition_.End();
    std::abort(); // an End() that returned would let the rules run on
}

} // namespace game
