// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game in a web page: the host on the page's own boxes, clock and keys, shown on a canvas. The page
// (page.js) owns the elements, forwards them to the host, and draws what this file tells it changed.

#include "game/chance.h"
#include "game/host.h"
#include "game/paint.h"
#include "web/module/boundary.h"
#include "web/module/css.h"
#include "web/module/game_in_page.h"
#include "web/module/records.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The page's side, reached through the object it gave the module as `page`.
// Texts cross as UTF-8; a text the page returns is malloc'ed here and freed by the caller.

/* clang-format off */ // the bodies of EM_JS and EM_ASYNC_JS are JavaScript, not C++
// A box waits for the answer without holding the page: the tick that opens it is paused there
// (Asyncify, see web/CMakeLists.txt) while the page goes on, and resumed once the box is answered.
EM_ASYNC_JS(void, jsNotice, (const char* text), { await Module.page.notice(UTF8ToString(text)); });
EM_ASYNC_JS(char*, jsAsk, (const char* text), {
    const answer = await Module.page.ask(UTF8ToString(text));
    const size = lengthBytesUTF8(answer) + 1;
    const copy = _malloc(size);
    if (copy) stringToUTF8(answer, copy, size);
    return copy;
});
// The tick that ended the game stays paused for good; the page forgets its box as if the tick had ended.
EM_ASYNC_JS(void, jsPauseForGood, (), {
    Module.page.tickDone();
    await new Promise(() => {});
});
EM_JS(char*, jsSpeedText, (), {
    const text = Module.page.speedText();
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    if (copy) stringToUTF8(text, copy, size);
    return copy;
});
EM_JS(void, jsShowGame, (), { Module.page.showGame(); });
EM_JS(void, jsCaption, (const char* caption), { Module.page.caption(UTF8ToString(caption)); });
EM_JS(void, jsSpokenName, (const char* name), { Module.page.spokenName(UTF8ToString(name)); });
EM_JS(void, jsFrame, (int left, int top, int width, int height), { Module.page.frame(left, top, width, height); });
EM_JS(void, jsPeriod, (int milliseconds), { Module.page.period(milliseconds); });
// A paint's calls, `callSlots` numbers each (boundary.h), the places they paint, and whether they need the clip.
EM_JS(void, jsPaint, (const double* places, int placeCount, const double* calls, int numbers, int clip), {
    Module.page.paint(HEAPF64.subarray(places >> 3, (places >> 3) + 4 * placeCount),
                      HEAPF64.subarray(calls >> 3, (calls >> 3) + numbers), UTF8ToString, clip !== 0);
});
EM_JS(void, jsFont, (int id, const char* css), { Module.page.font(id, UTF8ToString(css)); });
EM_JS(void, jsEnded, (), { Module.page.ended(); });
EM_JS(void, jsTickDone, (), { Module.page.tickDone(); });
EM_JS(void, jsAnnounce, (const char* text, int announcer), { Module.page.announce(UTF8ToString(text), announcer); });
EM_JS(void, jsDescription, (const char* text), { Module.page.description(UTF8ToString(text)); });
// clang-format on

namespace web {
namespace {

/// A copy of a text that the page malloc'ed for the module, which is freed.
std::string copiedAndFreed(char* text)
{
    const std::unique_ptr<char, decltype(&std::free)> owner(text, &std::free);
    return text ? std::string(text) : std::string();
}

/// The desktop services in the page: its own boxes, which the tick that opens one waits for.
class WebToolkit final : public game::Toolkit {
public:
    void MsgBox(const std::string& text) override { jsNotice(text.c_str()); }
    std::string InputBox(const std::string& prompt) override { return copiedAndFreed(jsAsk(prompt.c_str())); }
    /// The host has told its screen already (WebScreen::gameEnded, the page's one way to its end); the tick
    /// stays paused for good rather than unwind, as the page is built without exceptions (web/CMakeLists.txt).
    [[noreturn]] void End() override
    {
        jsPauseForGood();
        std::abort(); // never reached: the tick is not resumed
    }

    double Rnd() override { return chance().next(); }
    void Randomize() override { chance().randomize(); }
};

/// The game window on the page: each change as the game's drawing calls, handed to the canvas in one go.
class WebScreen final : public game::Screen {
public:
    explicit WebScreen(const game::Form1& form) : form_(form) {}

    void open() override { jsShowGame(); }
    void caption(const std::string& text) override { jsCaption(text.c_str()); }
    // The score labels are painted: the canvas's name tells a screen reader the level and both scores.
    void spokenName(const std::string& text) override { jsSpokenName(text.c_str()); }
    // In CSS pixels, converted as the desktop converts its frame.
    void frame(const game::Rect& r) override
    {
        using game::toDevicePixels;
        jsFrame(toDevicePixels(r.Left), toDevicePixels(r.Top), toDevicePixels(r.Width), toDevicePixels(r.Height));
    }
    void period(int milliseconds) override { jsPeriod(milliseconds); }
    void gameEnded() override { jsEnded(); }
    void announce(const std::string& text, int announcer) override { jsAnnounce(text.c_str(), announcer); }
    void description(const std::string& text) override { jsDescription(text.c_str()); }
    void objects(const std::vector<game::ObjectChange>& changes) override
    {
        paint(game::repaintPlaces(changes, ratio_));
    }

    /// The canvas took a size in device pixels at a device pixel ratio: all of it is painted.
    void canvas(int width, int height, double ratio)
    {
        ratio_ = ratio;
        paint({game::PixelRect{0, 0, width, height}});
    }

private:
    void paint(const std::vector<game::PixelRect>& places)
    {
        if (places.empty())
            return;
        const std::vector<game::PaintOp> ops = game::paintList(form_, ratio_, places);
        numbers_.clear();
        for (const game::PixelRect& p : places)
            numbers_.insert(numbers_.end(), {double(p.left), double(p.top), double(p.right), double(p.bottom)});
        const std::size_t first = numbers_.size();
        numbers_.resize(first + ops.size() * boundary::callSlots);
        for (std::size_t i = 0; i < ops.size(); ++i) {
            double* call = numbers_.data() + first + i * boundary::callSlots;
            std::visit([&](const auto& op) { write(op, call); }, ops[i]);
        }
        jsPaint(numbers_.data(), static_cast<int>(places.size()), numbers_.data() + first,
                static_cast<int>(numbers_.size() - first), game::needsClip(ops, places) ? 1 : 0);
    }

    void write(const game::TextOp& t, double* call) { writeCall(t, fontId(t.font), call); }
    template <class Op>
    void write(const Op& op, double* call)
    {
        writeCall(op, call);
    }

    /// The page's number for a font, told to it once, the first time it is used.
    int fontId(const game::FontInUse& font)
    {
        for (std::size_t id = 0; id < fonts_.size(); ++id)
            if (fonts_[id] == font)
                return static_cast<int>(id);
        fonts_.push_back(font);
        const int id = static_cast<int>(fonts_.size() - 1);
        jsFont(id, cssFont({*font.families, font.pointSize, font.monospace}).c_str());
        return id;
    }

    const game::Form1& form_;
    double ratio_ = 1;
    std::vector<double> numbers_;        ///< the places, then the calls, as the page reads them
    std::vector<game::FontInUse> fonts_; ///< the fonts told to the page, by number
};

struct WebGame {
    WebToolkit toolkit;
    game::Host host{toolkit};
    WebScreen screen{host.form()};
    WebGame() { host.setScreen(screen); }

    bool over() const { return host.ended() || host.closed(); }
};

std::unique_ptr<WebGame> theGame;
/// The key the page writes for the game, and the units it typed into the game (boundary::key).
std::int32_t keyRecord[boundary::key.slots()] = {};

} // namespace

const game::Host* playedHost() { return theGame ? &theGame->host : nullptr; }

game::Chance& chance()
{
    static game::Chance theChance;
    return theChance;
}

} // namespace web

using web::theGame;

// What the page calls. Each returns at once when there is no game, or no more.
extern "C" {

/// "Vallider" in the speed dialog: read the period, bring the game window into being, give its clock the period.
EMSCRIPTEN_KEEPALIVE void bramlo_vallider()
{
    if (theGame)
        return;
    theGame = std::make_unique<web::WebGame>();
    theGame->host.vallider(web::copiedAndFreed(jsSpeedText()));
}

/// One tick of the game clock. A tick that opens a box returns from here at once
/// and goes on when the box is answered; the page is told when it has run to its end.
EMSCRIPTEN_KEEPALIVE void bramlo_tick()
{
    if (theGame)
        theGame->host.tick();
    jsTickDone();
}

/// Where the page writes a key for bramlo_key(): the key record (boundary::key).
EMSCRIPTEN_KEEPALIVE std::int32_t* bramlo_key_record() { return web::keyRecord; }

/// The key in the key record: the units the key table gives are typed into the game and left in the
/// record; returns how many, 0 when it is no key of the game.
EMSCRIPTEN_KEEPALIVE int bramlo_key()
{
    if (!theGame || theGame->over())
        return 0;
    return web::writeTyped(web::keyRecord, theGame->host.key(web::keyOf(web::keyRecord)));
}

/// The game window's canvas took a size in device pixels, at a device pixel ratio: paint all of it.
EMSCRIPTEN_KEEPALIVE void bramlo_canvas(int width, int height, double ratio)
{
    if (theGame && !theGame->over())
        theGame->screen.canvas(width, height, ratio > 0 ? ratio : 1);
}

EMSCRIPTEN_KEEPALIVE void bramlo_close()
{
    if (theGame)
        theGame->host.close();
}

} // extern "C"
