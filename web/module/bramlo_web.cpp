// The game in a web page: the game's host on the page's own modal boxes, clock
// and keys, shown on a canvas. The page (page.js) owns the elements, the clock
// and the keyboard, forwards them to the host, and draws what the host tells
// this file changed.

#include "game/chance.h"
#include "game/host.h"
#include "game/paint.h"
#include "web/module/css.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The page's side, reached through the object it handed to the module as `page`.
// Texts cross as UTF-8; a text handed back is malloc'ed here and freed by the caller.

// clang-format off
// The boxes wait for the player's answer without holding the page: the tick
// that opens one is paused there (Asyncify, see web/CMakeLists.txt) while the
// page goes on, and resumed once the box is answered.
EM_ASYNC_JS(void, jsNotice, (const char* text), { await Module.page.notice(UTF8ToString(text)); });
EM_ASYNC_JS(char*, jsAsk, (const char* text), {
    const answer = await Module.page.ask(UTF8ToString(text));
    const size = lengthBytesUTF8(answer) + 1;
    const copy = _malloc(size);
    if (copy) stringToUTF8(answer, copy, size);
    return copy;
});
// The end of the program, once the page was told the game is over: the tick
// that ended it stays paused for good.
EM_ASYNC_JS(void, jsStopForGood, (), {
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
// The drawing calls of a paint (game/paint.h) as numbers, `paintStride` to a call, the places they paint,
// and whether they need the clip to those places.
EM_JS(void, jsPaint, (const double* places, int placeCount, const double* ops, int opCount, int clip), {
    Module.page.paint(HEAPF64.subarray(places >> 3, (places >> 3) + 4 * placeCount),
                      HEAPF64.subarray(ops >> 3, (ops >> 3) + 10 * opCount), UTF8ToString, clip !== 0);
});
EM_JS(void, jsFont, (int id, const char* css), { Module.page.font(id, UTF8ToString(css)); });
EM_JS(void, jsEnded, (), { Module.page.ended(); });
EM_JS(void, jsTickDone, (), { Module.page.tickDone(); });
EM_JS(void, jsAnnounce, (const char* text, int announcer), { Module.page.announce(UTF8ToString(text), announcer); });
EM_JS(void, jsDescription, (const char* text), { Module.page.description(UTF8ToString(text)); });
// clang-format on

namespace web {
namespace {

/// A text handed over by the page, freed when it goes out of scope.
std::string taken(char* text)
{
    const std::unique_ptr<char, decltype(&std::free)> owner(text, &std::free);
    return text ? std::string(text) : std::string();
}

/// The desktop services in the page: its own modal boxes, which the tick that
/// opens them waits for while the page goes on (no tick, no key reaches the game).
class WebToolkit final : public game::Toolkit {
public:
    void MsgBox(const std::string& text) override { jsNotice(text.c_str()); }
    std::string InputBox(const std::string& prompt) override { return taken(jsAsk(prompt.c_str())); }
    /// The end of the program, after the host has told the page: the tick that
    /// ended it is never resumed, so nothing of the game runs after it (the
    /// page is built without exceptions, web/CMakeLists.txt).
    [[noreturn]] void End() override
    {
        jsStopForGood();
        std::abort();   // never reached: the tick is not resumed
    }

    double Rnd() override { return chance.next(); }
    void Randomize() override { chance.randomize(); }

    game::Chance chance;   ///< its test hooks fix the seed or queue draws
};

constexpr double noColour = -1;

double packed(const std::optional<game::Rgb>& colour)
{
    return colour ? (colour->r << 16) | (colour->g << 8) | colour->b : noColour;
}

/// The numbers of one drawing call, as the page's painter reads them.
constexpr int paintStride = 10;
enum class Call { Fill = 0, Ellipse = 1, Segment = 2, Text = 3 };

/// The game window on the page: the host's screen. It turns each change into
/// the game's drawing calls and hands them to the page's canvas in one go.
class WebScreen final : public game::Screen {
public:
    explicit WebScreen(const game::Form1& form) : form_(form) {}

    void open() override { jsShowGame(); }
    void caption(const std::string& text) override { jsCaption(text.c_str()); }
    // The score labels are painted, not elements: the canvas tells a screen
    // reader the level and both scores, as the desktop window does.
    void spokenName(const std::string& text) override { jsSpokenName(text.c_str()); }
    void frame(const game::Rect& r) override { jsFrame(r.Left, r.Top, r.Width, r.Height); }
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
        for (const game::PaintOp& op : ops)
            std::visit([this](const auto& call) { add(call); }, op);
        jsPaint(numbers_.data(), static_cast<int>(places.size()), numbers_.data() + first,
                static_cast<int>((numbers_.size() - first) / paintStride), game::needsClip(ops, places) ? 1 : 0);
    }

    void add(Call call, std::initializer_list<double> values)
    {
        numbers_.push_back(static_cast<double>(call));
        numbers_.insert(numbers_.end(), values);
        numbers_.resize(numbers_.size() + paintStride - 1 - values.size());
    }
    void add(const game::FillOp& f)
    {
        add(Call::Fill, {double(f.rect.left), double(f.rect.top), double(f.rect.right), double(f.rect.bottom),
                         packed(f.colour)});
    }
    void add(const game::EllipseOp& e)
    {
        add(Call::Ellipse, {e.left, e.top, e.right, e.bottom, packed(e.outline), packed(e.fill), e.pen});
    }
    void add(const game::SegmentOp& s)
    {
        add(Call::Segment, {s.x1, s.y1, s.x2, s.y2, packed(s.colour), noColour, s.pen});
    }
    void add(const game::TextOp& t)
    {
        // The text is read where it lies in the module's memory, during the call.
        add(Call::Text, {double(t.rect.left), double(t.rect.top), double(t.rect.right), double(t.rect.bottom),
                         packed(t.colour), double(reinterpret_cast<std::uintptr_t>(t.text->c_str())),
                         double(fontId(t.font)), t.centred ? 1.0 : 0.0});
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
    std::vector<double> numbers_;      ///< the places, then the calls, as handed to the page
    std::vector<game::FontInUse> fonts_;   ///< the fonts told to the page, by number
};

/// One game in the page: its toolkit, its screen and the host that plays it.
struct WebGame {
    WebToolkit toolkit;
    game::Host host{toolkit};
    WebScreen screen{host.form()};
    WebGame() { host.setScreen(screen); }
};

std::unique_ptr<WebGame> theGame;
// Test hooks given before "Vallider" wait here for the game's toolkit.
std::optional<std::uint64_t> pendingSeed;
std::deque<double> pendingDraws;
/// What the last key handed to the game, for the test hooks.
std::u16string lastTyped;

} // namespace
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
    if (web::pendingSeed)
        theGame->toolkit.chance.fixSeed(*web::pendingSeed);
    for (const double r : web::pendingDraws)
        theGame->toolkit.chance.queue(r);
    theGame->host.vallider(web::taken(jsSpeedText()));
}

/// One tick of the game clock. A tick that opens a box returns from here at once
/// and goes on when the box is answered; the page is told when it has run to its end.
EMSCRIPTEN_KEEPALIVE void bramlo_tick()
{
    if (theGame)
        theGame->host.tick();
    jsTickDone();
}

/// A key pressed in the game window, as the page describes it in the game's terms:
/// the `length` UTF-16 units it types (0 to 2), its place (0 elsewhere, 1 top row,
/// 2 arrow, 3 keypad) and position there, the modifiers held (1 Shift, 2 Ctrl,
/// 4 Alt, 8 Meta, 16 AltGr). Returns how many units the game's key table handed
/// to the game: 0 when it is no key of the game.
EMSCRIPTEN_KEEPALIVE int bramlo_key(int length, int unit0, int unit1, int place, int position, int modifiers)
{
    if (!theGame)
        return 0;
    game::Key key;
    const char16_t units[] = {static_cast<char16_t>(unit0), static_cast<char16_t>(unit1)};
    key.text.assign(units, static_cast<std::size_t>(std::clamp(length, 0, 2)));
    if (place >= 0 && place <= static_cast<int>(game::Key::Place::Keypad))
        key.place = static_cast<game::Key::Place>(place);
    key.position = position;
    key.shift = (modifiers & 1) != 0;
    key.ctrl = (modifiers & 2) != 0;
    key.alt = (modifiers & 4) != 0;
    key.meta = (modifiers & 8) != 0;
    key.altGr = (modifiers & 16) != 0;
    web::lastTyped = theGame->host.key(key);
    return static_cast<int>(web::lastTyped.size());
}

/// The game window's canvas took a size in device pixels, at a device pixel ratio: paint all of it.
EMSCRIPTEN_KEEPALIVE void bramlo_canvas(int width, int height, double ratio)
{
    if (theGame)
        theGame->screen.canvas(width, height, ratio > 0 ? ratio : 1);
}

/// Twips to a CSS pixel, the game's one scale.
EMSCRIPTEN_KEEPALIVE int bramlo_twips_per_pixel()
{
    return game::twipsPerPixel;
}

EMSCRIPTEN_KEEPALIVE void bramlo_close()
{
    if (theGame)
        theGame->host.close();
}

// Test hooks, used by the page only when its address asks for them (?test).

/// Seeds the random source instead of the clock: the same seed, the same bonuses.
EMSCRIPTEN_KEEPALIVE void bramlo_test_seed(double seed)
{
    web::pendingSeed = static_cast<std::uint64_t>(seed);
}

/// The next value the random source gives, before the seeded ones; kept within [0, 1).
EMSCRIPTEN_KEEPALIVE void bramlo_test_draw(double r)
{
    web::pendingDraws.push_back(r);
}

/// What a test reads of the game: 0 ticks run, 1-2 head Left/Top, 3 DIRECTION,
/// 4-5 bonus Left/Top, 6 SCORE, 7 SCORETOTAL, 8 NIVEAU, 9 clock period,
/// 10 TOUCHELIBRE, 11 ended, 12 segments lit; 13 on, the UTF-16 units that
/// the last key handed to the game, -1 past them; -1 before "Vallider".
EMSCRIPTEN_KEEPALIVE int bramlo_test_state(int index)
{
    if (!theGame)
        return -1;
    const game::Host& host = theGame->host;
    const game::Form1& f = host.form();
    int lit = 0;
    for (int i = 1; i <= game::segmentCount; ++i)
        lit += f.Q(i).Visible ? 1 : 0;
    switch (index) {
    case 0: return host.ticks();
    case 1: return f.tovrin.Left;
    case 2: return f.tovrin.Top;
    case 3: return f.DIRECTION;
    case 4: return f.bonus.Left;
    case 5: return f.bonus.Top;
    case 6: return f.SCORE;
    case 7: return f.SCORETOTAL;
    case 8: return f.NIVEAU;
    case 9: return f.Timer1.Interval;
    case 10: return f.TOUCHELIBRE;
    case 11: return host.ended() || host.closed() ? 1 : 0;
    case 12: return lit;
    default:
        if (index >= 13 && static_cast<std::size_t>(index - 13) < web::lastTyped.size())
            return web::lastTyped[static_cast<std::size_t>(index - 13)];
        return -1;
    }
}

} // extern "C"
