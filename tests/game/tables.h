// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tests' own copy of the places and colours the game fixes once and for all: the
// game window's objects as it is created, where every level starts, and the bars of
// each of the ten levels. It is written from the game's design, apart from the game's
// code: where the two copies differ, one of them has a slip.

#include <array>
#include <string_view>

namespace tables {

/// Left, top, width and height, in twips.
struct Box {
    int left, top, width, height;
};

struct Colour {
    int red, green, blue;
};

/// An object of the game window by its name, where it stands and whether it shows.
struct Placed {
    std::string_view name;
    Box box;
    bool visible;
};

/// A line from (x1, y1) to (x2, y2), and whether it shows.
struct Ends {
    int x1, y1, x2, y2;
    bool visible;
};

// ---------------------------------------------------------------- the window as it is created

/// The window's own frame and the objects in it as the window is created, all of them shown.
constexpr std::array<Placed, 8> objectsAsCreated{{
    {"Form1", {1170, 1860, 7980, 7125}, true},
    {"carre", {240, 240, 6375, 5655}, true},
    {"tovrin", {1080, 1995, 195, 195}, true},
    {"bonus", {1440, 6480, 180, 195}, true},
    {"Label1", {6600, 240, 1335, 255}, true},
    {"lblscore", {6720, 720, 975, 255}, true},
    {"Label2", {6600, 1800, 1455, 255}, true},
    {"Lblscoretot", {6840, 2280, 975, 255}, true},
}};

/// The gate as the window is created: upright near the bottom right of the field, hidden.
constexpr Ends gateAsCreated{5760, 5040, 5760, 5520, false};

struct Segment {
    int left, top;
    Colour fill;
};

/// The side of every segment as the window is created.
constexpr int segmentSideAsCreated = 135;

/// The trail's segments as the window is created, Q1 first, all shown; their fill
/// colours stay for the whole game. Q21..Q40 repeat the colours of Q1..Q20 but for
/// RGB(192, 192, 255), which they leave out, so that Q35 and Q36 share RGB(255, 128, 0).
constexpr std::array<Segment, 40> segmentsAsCreated{{
    {840, 2040, {255, 192, 192}},  // Q1
    {600, 2040, {255, 224, 192}},  // Q2
    {360, 2040, {255, 255, 192}},  // Q3
    {360, 1800, {192, 255, 192}},  // Q4
    {360, 1560, {192, 255, 255}},  // Q5
    {360, 1320, {192, 192, 255}},  // Q6
    {360, 1080, {255, 192, 255}},  // Q7
    {360, 840, {255, 128, 128}},   // Q8
    {360, 600, {255, 192, 128}},   // Q9
    {360, 360, {255, 255, 128}},   // Q10
    {600, 360, {128, 255, 128}},   // Q11
    {840, 360, {128, 255, 255}},   // Q12
    {1080, 360, {128, 128, 255}},  // Q13
    {1320, 360, {255, 128, 255}},  // Q14
    {1560, 360, {255, 0, 0}},      // Q15
    {1800, 360, {255, 128, 0}},    // Q16
    {2040, 360, {255, 255, 0}},    // Q17
    {2280, 360, {0, 255, 0}},      // Q18
    {2520, 360, {0, 255, 255}},    // Q19
    {2760, 360, {0, 0, 255}},      // Q20
    {3000, 360, {255, 192, 192}},  // Q21
    {3240, 360, {255, 224, 192}},  // Q22
    {3480, 360, {255, 255, 192}},  // Q23
    {3720, 360, {192, 255, 192}},  // Q24
    {3960, 360, {192, 255, 255}},  // Q25
    {4200, 360, {255, 192, 255}},  // Q26
    {4200, 600, {255, 128, 128}},  // Q27
    {4200, 840, {255, 192, 128}},  // Q28
    {4200, 1080, {255, 255, 128}}, // Q29
    {4200, 1320, {128, 255, 128}}, // Q30
    {4200, 1560, {128, 255, 255}}, // Q31
    {4200, 1800, {128, 128, 255}}, // Q32
    {4200, 2040, {255, 128, 255}}, // Q33
    {3960, 2040, {255, 0, 0}},     // Q34
    {3720, 2040, {255, 128, 0}},   // Q35
    {3480, 2040, {255, 128, 0}},   // Q36
    {3240, 2040, {255, 255, 0}},   // Q37
    {3000, 2040, {0, 255, 0}},     // Q38
    {2760, 2040, {0, 255, 255}},   // Q39
    {2520, 2040, {0, 0, 255}},     // Q40
}};

/// The bars as the window is created, obs1 first, all shown and black; level 1's
/// layout replaces them while the window loads, so no player ever sees them.
constexpr std::array<Box, 16> barsAsCreated{{
    {2040, 1920, 135, 1815}, // obs1
    {4680, 1920, 135, 1815}, // obs2
    {2160, 3600, 2535, 135}, // obs3
    {2160, 1920, 1695, 135}, // obs4
    {3360, 3720, 135, 1455}, // obs5
    {3120, 360, 135, 1575},  // obs6
    {480, 2640, 1575, 135},  // obs7
    {4800, 2640, 1575, 135}, // obs8
    {1080, 840, 1215, 135},  // obs9
    {4920, 4440, 1455, 135}, // obs10
    {960, 4440, 1695, 135},  // obs11
    {4920, 840, 1455, 135},  // obs12
    {1560, 480, 135, 975},   // obs13
    {5520, 3840, 135, 1215}, // obs14
    {5520, 1200, 135, 1215}, // obs15
    {1320, 3840, 135, 1215}, // obs16
}};

// ---------------------------------------------------------------- where every level starts

/// The window, the field, the head and the score labels as every level starts, the
/// first included: the labels moved to Left 7300, the rest of them as created.
constexpr std::array<Placed, 7> objectsAtEveryStart{{
    {"Form1", {1500, 1500, 9000, 6800}, true},
    {"carre", {100, 100, 7100, 6100}, true},
    {"tovrin", {1000, 3000, 200, 200}, true},
    {"Label1", {7300, 240, 1335, 255}, true},
    {"lblscore", {7300, 720, 975, 255}, true},
    {"Label2", {7300, 1800, 1455, 255}, true},
    {"Lblscoretot", {7300, 2280, 975, 255}, true},
}};

/// Each of the forty segments as every level starts: parked under the head, on its centre, hidden.
constexpr Box segmentAtEveryStart{1050, 3050, 100, 100};
constexpr bool segmentShownAtStart = false;

/// The gate as every level starts: in the top wall, hidden until the trail is complete.
constexpr Ends gateAtEveryStart{3600, 100, 3800, 100, false};

/// The bonus's size from start-up on: 180 twips square.
constexpr int bonusSide = 180;

// ---------------------------------------------------------------- each level's bars

/// A bar out of play: the zero rectangle, at the window's corner, outside the field.
constexpr Box out{0, 0, 0, 0};

/// Each level's sixteen bars, obs1 first. A layout sets a bar's place alone: every bar
/// stays shown at every level, those out of play included.
constexpr bool barsShown = true;

constexpr std::array<std::array<Box, 16>, 10> barsOfLevel{{
    // Level 1's bars: none in play.
    {{out, out, out, out, out, out, out, out, out, out, out, out, out, out, out, out}},
    // Level 2's bars: the two arms of the U, 100 twips wide.
    {{{2800, 2000, 100, 2000},
      {4800, 2000, 100, 2000},
      out,
      out,
      out,
      out,
      out,
      out,
      out,
      out,
      out,
      out,
      out,
      out,
      out,
      out}},
    // Level 3's bars: the arms 200 wide, and the bottom of the U.
    {{{2800, 2000, 200, 2000},
      {4800, 2000, 200, 2000},
      {3000, 3800, 2000, 200},
      out,
      out,
      out,
      out,
      out,
      out,
      out,
      out,
      out,
      out,
      out,
      out,
      out}},
    // Level 4's bars: the U and a lid 200 twips above its arms.
    {{{2800, 2000, 200, 2000},
      {4800, 2000, 200, 2000},
      {3000, 3800, 2000, 200},
      {2900, 1600, 2000, 200},
      out,
      out,
      out,
      out,
      out,
      out,
      out,
      out,
      out,
      out,
      out,
      out}},
    // Level 5's bars: the lid resting on the left arm, and the middle going down.
    {{{2800, 2000, 200, 2000},
      {4800, 2000, 200, 2000},
      {3000, 3800, 2000, 200},
      {2800, 1800, 1500, 200},
      {3800, 3800, 200, 1800},
      out,
      out,
      out,
      out,
      out,
      out,
      out,
      out,
      out,
      out,
      out}},
    // Level 6's bars: the middle going up too.
    {{{2800, 2000, 200, 2000},
      {4800, 2000, 200, 2000},
      {3000, 3800, 2000, 200},
      {2800, 1800, 1500, 200},
      {3800, 3800, 200, 1800},
      {3800, 600, 200, 1200},
      out,
      out,
      out,
      out,
      out,
      out,
      out,
      out,
      out,
      out}},
    // Level 7's bars: an arm reaching out to the left.
    {{{2800, 2000, 200, 2000},
      {4800, 2000, 200, 2000},
      {3000, 3800, 2000, 200},
      {2800, 1800, 1500, 200},
      {3800, 3800, 200, 1800},
      {3800, 600, 200, 1200},
      {1300, 2800, 1500, 200},
      out,
      out,
      out,
      out,
      out,
      out,
      out,
      out,
      out}},
    // Level 8's bars: the lid and the left arm longer, an arm reaching out to the right.
    {{{2800, 2000, 200, 2000},
      {4800, 2000, 200, 2000},
      {3000, 3800, 2000, 200},
      {2800, 1800, 1600, 200},
      {3800, 3800, 200, 1800},
      {3800, 600, 200, 1200},
      {1400, 2800, 1600, 200},
      {4800, 2800, 1600, 200},
      out,
      out,
      out,
      out,
      out,
      out,
      out,
      out}},
    // Level 9's bars: thin crosses in the top-left and bottom-right corners.
    {{{2800, 2000, 200, 2000},
      {4800, 2000, 200, 2000},
      {3000, 3800, 2000, 200},
      {2800, 1800, 1600, 200},
      {3800, 3800, 200, 1800},
      {3800, 600, 200, 1200},
      {1400, 2800, 1600, 200},
      {4800, 2800, 1600, 200},
      {900, 1000, 1600, 100},
      {4800, 5200, 1600, 100},
      out,
      out,
      {1600, 400, 100, 1400},
      {5600, 4600, 100, 1400},
      out,
      out}},
    // Level 10's bars: a cross in every corner, the bottom-right one 100 twips further right.
    {{{2800, 2000, 200, 2000},
      {4800, 2000, 200, 2000},
      {3000, 3800, 2000, 200},
      {2800, 1800, 1600, 200},
      {3800, 3800, 200, 1800},
      {3800, 600, 200, 1200},
      {1400, 2800, 1600, 200},
      {4800, 2800, 1600, 200},
      {900, 1000, 1600, 100},
      {4900, 5200, 1600, 100},
      {900, 5200, 1600, 100},
      {4900, 1000, 1600, 100},
      {1600, 400, 100, 1400},
      {5600, 4600, 100, 1400},
      {5600, 400, 100, 1400},
      {1600, 4600, 100, 1400}}},
}};

} // namespace tables
