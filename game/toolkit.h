// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the game asks of the desktop: plain objects placed in twips, and a few services (dialogs,
// the end of the program, chance). No Qt here, so the game and its tests build without a display.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// A colour, each component 0..255.
struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

/// Twips to a logical (CSS) pixel: 1440 to the inch at 96 pixels to the inch;
/// the device pixel ratio does the rest. Every edition draws at this scale.
constexpr int twipsPerPixel = 15;

/// Twips to pixels at a device pixel ratio (1: logical pixels), unrounded.
constexpr double toPixels(int twips, double ratio = 1) { return twips * ratio / twipsPerPixel; }

/// Twips to the nearest pixel edge, halves away from zero: std::lround without a C library call per edge.
constexpr int toDevicePixels(int twips, double ratio = 1)
{
    const double pixels = toPixels(twips, ratio);
    const double whole = pixels < 0 ? -static_cast<double>(static_cast<long long>(0.5 - pixels))
                                    : static_cast<double>(static_cast<long long>(pixels + 0.5));
    return static_cast<int>(whole);
}

/// The one rectangle in twips: shapes, labels, bars, start places and a window's outer frame.
struct Rect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool Visible = true;
};

/// A rectangle written in PLACE's order of arguments: Height, Left, Top, Width.
constexpr Rect placed(int H, int L, int T, int W) { return {L, T, W, H}; }

/// True when two rectangles have the same place and size, shown or not.
constexpr bool samePlace(const Rect& a, const Rect& b)
{
    return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height;
}

/// A filled or outlined rectangle, or a circle inscribed in its box.
struct Shape : Rect {
    enum class Kind { Rectangle, Circle };
    Kind kind = Kind::Rectangle;
    std::optional<Rgb> fill;    ///< none: not filled, the background shows through
    std::optional<Rgb> outline; ///< none: the toolkit's default outline (black)
};

/// A font by preference: the first family installed wins; empty means the toolkit's default.
struct Font {
    std::vector<std::string> families;
    double pointSize = 0;   ///< 0: the toolkit's default size
    bool monospace = false; ///< style hint when no family is installed
    friend bool operator==(const Font&, const Font&) = default;
};

/// The windows' own font, for labels that ask for none: the classic sans serif of desktop forms, or a look-alike.
inline Font defaultWindowFont()
{
    return {{"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "DejaVu Sans"}, 8.25, false};
}

/// A one-line or wrapped text on an opaque background.
struct Label : Rect {
    enum class Align { Left, Center };
    std::string Caption;           ///< UTF-8
    std::optional<Rgb> back, fore; ///< none: the window's own colours
    Font font;
    Align align = Align::Left;
};

/// Where a line's two ends stand, in twips.
struct LineEnds {
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    friend bool operator==(const LineEnds&, const LineEnds&) = default;
};

struct Line : LineEnds {
    bool Visible = true;
    Rgb colour{};
};

/// A periodic clock; the toolkit fires the owner's tick once per period.
struct Timer {
    int Interval = 100; ///< milliseconds; 0 (or less) stops the clock
};

/// Thrown by a toolkit's End() to unwind the rules up to the host; the rules never catch it.
struct GameEnded {};

/// The desktop services that the rules need, injected into the game window.
class Toolkit {
public:
    virtual ~Toolkit() = default;
    virtual void MsgBox(const std::string& text) = 0;            ///< modal; returns when dismissed
    virtual std::string InputBox(const std::string& prompt) = 0; ///< modal; "" when cancelled
    /// The end of the program: the rules go no further, by throwing GameEnded
    /// (the desktop) or by never resuming the handler (the page).
    [[noreturn]] virtual void End() = 0;
    virtual double Rnd() = 0;     ///< uniform in [0, 1)
    virtual void Randomize() = 0; ///< seed the random source from the clock
};

/// Gives O a new height, left, top and width, in this order of arguments.
inline void PLACE(Rect& O, int H, int L, int T, int W)
{
    O.Height = H;
    O.Left = L;
    O.Top = T;
    O.Width = W;
}

} // namespace game
