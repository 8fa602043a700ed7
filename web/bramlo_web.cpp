// The game in a web page: Form1 on the page's own modal boxes, clock and keys,
// painted on a canvas. Every call from the page into the game goes through
// run(), which repaints once the handler has ended; the page (page.js) owns
// the elements, the clock and the keyboard, and draws what this file asks.

#include "game/form1.h"
#include "game/period.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <type_traits>

// The page's side, reached through the object it handed to the module as `page`.
// Texts cross as UTF-8; a text handed back is malloc'ed here and freed by the caller.

// clang-format off
EM_JS(void, jsAlert, (const char* text), { Module.page.alert(UTF8ToString(text)); });
EM_JS(char*, jsPrompt, (const char* text), {
    const answer = Module.page.prompt(UTF8ToString(text));
    const size = lengthBytesUTF8(answer) + 1;
    const copy = _malloc(size);
    if (copy) stringToUTF8(answer, copy, size);
    return copy;
});
EM_JS(char*, jsSpeedText, (), {
    const text = Module.page.speedText();
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    if (copy) stringToUTF8(text, copy, size);
    return copy;
});
EM_JS(void, jsShowGame, (), { Module.page.showGame(); });
EM_JS(void, jsCaption, (const char* caption, const char* accessibleName), {
    Module.page.caption(UTF8ToString(caption), UTF8ToString(accessibleName));
});
EM_JS(void, jsFrame, (int left, int top, int width, int height), { Module.page.frame(left, top, width, height); });
EM_JS(void, jsPeriod, (int milliseconds), { Module.page.period(milliseconds); });
EM_JS(void, jsBeginPaint, (), { Module.page.beginPaint(); });
EM_JS(void, jsShape, (int circle, int left, int top, int width, int height, int fill, int outline), {
    Module.page.shape(circle, left, top, width, height, fill, outline);
});
EM_JS(void, jsLabel, (int left, int top, int width, int height, int back, int fore, const char* font, int centred,
                      const char* text), {
    Module.page.label(left, top, width, height, back, fore, UTF8ToString(font), centred, UTF8ToString(text));
});
EM_JS(void, jsLine, (int x1, int y1, int x2, int y2, int colour), { Module.page.line(x1, y1, x2, y2, colour); });
EM_JS(void, jsEndPaint, (), { Module.page.endPaint(); });
EM_JS(void, jsEnded, (), { Module.page.ended(); });
// clang-format on

namespace web {
namespace {

/// A text handed over by the page, freed when it goes out of scope.
std::string taken(char* text)
{
    const std::unique_ptr<char, decltype(&std::free)> owner(text, &std::free);
    return text ? std::string(text) : std::string();
}

/// The desktop services on the browser: its own modal alert() and prompt(),
/// which hold the page's event loop (no tick, no key) until they are answered.
class WebToolkit final : public game::Toolkit {
public:
    void MsgBox(const std::string& text) override { jsAlert(text.c_str()); }
    std::string InputBox(const std::string& prompt) override { return taken(jsPrompt(prompt.c_str())); }
    [[noreturn]] void End() override { throw game::GameEnded{}; }

    double Rnd() override
    {
        if (!draws_.empty()) {
            const double r = draws_.front();
            draws_.pop_front();
            return r;
        }
        return game::unitInterval(random_());
    }

    void Randomize() override
    {
        if (fixedSeed_)
            return;
        random_.seed(game::seedFromClock());
    }

    /// Test hook: the same seed replays the same bonuses (Randomize then keeps it).
    void seed(std::uint64_t value)
    {
        random_.seed(value);
        fixedSeed_ = true;
    }
    /// Test hook: the next values of Rnd(), before the generator's.
    void queueDraw(double r) { draws_.push_back(r); }

private:
    std::mt19937_64 random_{};
    bool fixedSeed_ = false;
    std::deque<double> draws_;
};

constexpr int noColour = -1;

int packed(const std::optional<game::Rgb>& colour)
{
    return colour ? (colour->r << 16) | (colour->g << 8) | colour->b : noColour;
}

/// The CSS font of a label: its families in order of preference, then a generic
/// family; a label that asks for no font takes the window's.
std::string cssFont(const game::Font& asked)
{
    const game::Font window = game::defaultWindowFont();
    const game::Font& font = asked.families.empty() ? window : asked;
    std::string families;
    for (const std::string& family : font.families)
        families += (families.empty() ? "\"" : ", \"") + family + "\"";
    families += font.monospace ? ", monospace" : ", sans-serif";
    char size[32];
    std::snprintf(size, sizeof size, "%gpt ", asked.pointSize > 0 ? asked.pointSize : window.pointSize);
    return size + families;
}

/// The game window on the page: forwards ticks and keys to Form1 and paints it.
class WebGame {
public:
    WebGame() : form_(toolkit_) {}

    WebToolkit& toolkit() { return toolkit_; }
    const game::Form1& form() const { return form_; }
    int ticks() const { return ticks_; }
    bool ended() const { return ended_; }

    /// "Vallider": the game window comes into being and loads, then its clock gets the period.
    void start(int period)
    {
        jsShowGame();
        sync();   // the window's values as created
        run([this] { form_.Form_Load(); });
        form_.Timer1.Interval = period;
        sync();
    }

    void tick()
    {
        run([this] {
            ++ticks_;
            form_.Timer1_Timer();
        });
    }

    void key(std::int16_t KeyAscii)
    {
        run([this, &KeyAscii] { form_.Form_KeyPress(KeyAscii); });
    }

    /// The player closed the game window: nothing of the game runs again.
    void close()
    {
        if (ended_)
            return;
        ended_ = true;
        jsEnded();
    }

    void repaint()
    {
        if (ended_)
            return;
        jsBeginPaint();
        form_.forEachObjectBottomUp([](const auto& object) {
            if (!object.Visible)
                return;
            using T = std::decay_t<decltype(object)>;
            if constexpr (std::is_same_v<T, game::Shape>) {
                jsShape(object.kind == game::Shape::Kind::Circle, object.Left, object.Top, object.Width, object.Height,
                        packed(object.fill), packed(object.outline.value_or(game::Rgb{0, 0, 0})));
            } else if constexpr (std::is_same_v<T, game::Label>) {
                jsLabel(object.Left, object.Top, object.Width, object.Height, packed(object.back), packed(object.fore),
                        cssFont(object.font).c_str(), object.align == game::Label::Align::Center,
                        object.Caption.c_str());
            } else {
                jsLine(object.X1, object.Y1, object.X2, object.Y2, packed(object.colour));
            }
        });
        jsEndPaint();
    }

private:
    // A box of the game blocks the page's event loop inside the handler, so
    // nothing re-enters; the flag keeps it so should a box ever stop blocking.
    template <class Handler>
    void run(Handler&& handler)
    {
        if (busy_ || ended_)
            return;
        busy_ = true;
        try {
            handler();
        } catch (const game::GameEnded&) {
            ended_ = true;
        }
        busy_ = false;
        if (ended_) {
            jsEnded();
            return;
        }
        sync();
        repaint();
    }

    void sync()
    {
        // The score labels are painted, not elements: the canvas tells a screen
        // reader the level and both scores, as the desktop window does.
        const std::string name = form_.spokenName();
        if (form_.Caption != caption_ || name != accessibleName_) {
            caption_ = form_.Caption;
            accessibleName_ = name;
            jsCaption(caption_.c_str(), accessibleName_.c_str());
        }
        const game::Rect& frame = form_;
        if (!game::samePlace(frame, frame_)) {
            frame_ = frame;
            jsFrame(frame.Left, frame.Top, frame.Width, frame.Height);
        }
        if (form_.Timer1.Interval != period_) {
            period_ = form_.Timer1.Interval;
            jsPeriod(period_ > 0 ? period_ : 0);   // 0 or less: no clock at all
        }
    }

    WebToolkit toolkit_;
    game::Form1 form_;
    bool busy_ = false, ended_ = false;
    int ticks_ = 0;
    std::string caption_, accessibleName_;
    game::Rect frame_{-1, -1, -1, -1, false};
    int period_ = -1;
};

std::unique_ptr<WebGame> theGame;
// Test hooks given before "Vallider" wait here for the game's toolkit.
std::optional<std::uint64_t> pendingSeed;
std::deque<double> pendingDraws;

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
    const int period = game::readPeriod(web::taken(jsSpeedText()));
    theGame = std::make_unique<web::WebGame>();
    if (web::pendingSeed)
        theGame->toolkit().seed(*web::pendingSeed);
    for (const double r : web::pendingDraws)
        theGame->toolkit().queueDraw(r);
    theGame->start(period);
}

EMSCRIPTEN_KEEPALIVE void bramlo_tick()
{
    if (theGame)
        theGame->tick();
}

/// One UTF-16 unit typed in the game window.
EMSCRIPTEN_KEEPALIVE void bramlo_key(int unit)
{
    if (theGame)
        theGame->key(static_cast<std::int16_t>(unit));
}

EMSCRIPTEN_KEEPALIVE void bramlo_close()
{
    if (theGame)
        theGame->close();
}

/// The device pixel ratio changed (zoom, another screen): paint again, nothing else.
EMSCRIPTEN_KEEPALIVE void bramlo_repaint()
{
    if (theGame)
        theGame->repaint();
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
    if (!(r >= 0.0))
        r = 0.0;
    if (r >= 1.0)
        r = 0x1.fffffffffffffp-1;
    web::pendingDraws.push_back(r);
}

/// What a test reads of the game: 0 ticks run, 1-2 head Left/Top, 3 DIRECTION,
/// 4-5 bonus Left/Top, 6 SCORE, 7 SCORETOTAL, 8 NIVEAU, 9 clock period,
/// 10 TOUCHELIBRE, 11 ended, 12 segments lit; -1 before "Vallider".
EMSCRIPTEN_KEEPALIVE int bramlo_test_state(int index)
{
    if (!theGame)
        return -1;
    const game::Form1& f = theGame->form();
    int lit = 0;
    for (int i = 1; i <= 40; ++i)
        lit += f.Q(i).Visible ? 1 : 0;
    switch (index) {
    case 0: return theGame->ticks();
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
    case 11: return theGame->ended() ? 1 : 0;
    case 12: return lit;
    default: return -1;
    }
}

} // extern "C"
