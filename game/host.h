#pragma once
// The one host of the game, whatever shows it: it runs the game window's
// handlers one at a time, none after the end, does what the speed dialog's
// "Vallider" does, and after each handler tells its screen only what changed.
// An edition (the Qt window, the web page, a test's recording screen) is a
// Screen plus a Toolkit: it draws what it is told and forwards ticks, keys and closes.

#include "game/form1.h"
#include "game/keys.h"
#include "game/speech.h"
#include "game/toolkit.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

/// One drawn object of the game window, as it stands now.
using DrawnObject = std::variant<const Shape*, const Label*, const Line*>;

/// Where an object stands: Left, Top, Width, Height, or a line's X1, Y1, X2, Y2.
inline std::array<int, 4> geometryOf(const Rect& object) { return {object.Left, object.Top, object.Width, object.Height}; }
inline std::array<int, 4> geometryOf(const Line& line) { return {line.X1, line.Y1, line.X2, line.Y2}; }

/// An object whose look on the screen differs from what the screen was last told.
struct ObjectChange {
    enum class Kind {
        Appeared,   ///< hidden before, shown now
        Moved,      ///< shown before and now, at another place or size
        Changed,    ///< shown before and now, at the same place, with another text
        Went,       ///< shown before, hidden now
    };
    Kind kind;
    int index;            ///< its place in the window's stack, 0 the lowest (Form1::forEachObjectBottomUp)
    DrawnObject object;   ///< as it is now
    /// Where it was last shown (geometryOf); meaningless when it appeared.
    std::array<int, 4> before{};
};

/// What an edition implements to show the game window. The host calls it only
/// with what changed since the last call, and not at all when nothing did.
class Screen {
public:
    virtual ~Screen() = default;
    /// The game window comes into being: show it, not modal, as the active window that takes the keys.
    virtual void open() = 0;
    /// The window's caption (UTF-8).
    virtual void caption(const std::string& text) = 0;
    /// What a screen reader says of the window: its caption, the level and the total score.
    virtual void spokenName(const std::string& text) = 0;
    /// The window's outer frame on the screen, in twips.
    virtual void frame(const Rect& outer) = 0;
    /// The clock's period in milliseconds; 0 stops it. The screen's clock calls Host::tick().
    virtual void period(int milliseconds) = 0;
    /// The objects that appeared, moved, changed or went, lowest of the stack first; never empty.
    virtual void objects(const std::vector<ObjectChange>& changes) = 0;
    /// A short text for a screen reader to say once, politely, after what it is saying:
    /// what changed in the scores, the level and the gate (game/speech.h).
    virtual void announce(const std::string& text) = 0;
    /// The window's description for a screen reader, read when the player asks
    /// (where-am-I), never announced by itself: where the bonus lies, the heading.
    virtual void description(const std::string& text) = 0;
    /// The game is over, after its last box: stop the clock and take the window away.
    virtual void gameEnded() = 0;
};

/// Owns the game window Form1 and plays it on a toolkit, shown on a screen.
class Host {
public:
    /// The game window at its initial values; nothing is shown until vallider().
    explicit Host(Toolkit& toolkit);
    Host(Toolkit& toolkit, Screen& screen);
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    /// The screen told from now on, and told everything at the next showChanges();
    /// until a screen is set the host shows nothing.
    void setScreen(Screen& screen);

    Form1& form() { return form_; }
    const Form1& form() const { return form_; }

    /// "Vallider" of the speed dialog: the period read from what the player typed,
    /// then the game window shown and loaded, then its clock given the period.
    void vallider(std::string_view speedText);
    /// One tick of the game clock.
    void tick();
    /// A key pressed in the game window: the characters that the key table gives
    /// for it, one KeyPress each. False when it is no key of the game, which the
    /// screen then leaves to the desktop or the browser (their shortcuts).
    bool key(const Key& key);
    /// Characters typed in the game window, one KeyPress each (UTF-16 units).
    void type(std::u16string_view units);
    /// The player closed the game window: nothing of the game runs again.
    void close();
    /// Tells the screen what changed since it was last told, e.g. after a change made
    /// to the game from outside a handler.
    void showChanges();

    /// True once the game has ended the program (after its last box).
    bool ended() const { return ended_; }
    /// True once the player has closed the game window.
    bool closed() const { return closed_; }
    /// Ticks that ran to their end or to the end of the game.
    int ticks() const { return ticks_; }

private:
    template <class Handler>
    void run(Handler&& handler);

    /// What the screen was last told of one object.
    struct Shown {
        std::array<int, 4> geometry{};   ///< geometryOf the object
        bool visible = false;
        std::string caption;             ///< a label's text
    };

    Form1 form_;
    Screen* screen_;
    bool opened_ = false;   ///< "Vallider" has brought the game window into being
    bool announcing_ = false;   ///< the game has loaded: its progress is said as it changes
    bool busy_ = false;     ///< a handler is running, its boxes included
    bool ended_ = false;
    bool closed_ = false;
    int ticks_ = 0;
    std::optional<std::string> caption_, spokenName_;
    std::optional<Rect> frame_;
    std::optional<int> period_;
    std::optional<std::string> description_;
    Progress heard_;   ///< the progress as last said, or as the window showed it when it opened
    std::vector<Shown> shown_;   ///< empty until the screen was first told
};

} // namespace game
