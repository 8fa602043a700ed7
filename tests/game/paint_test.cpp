// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How the game window is painted, for every edition: each object's drawing
// calls in device pixels at ratios 1, 1.5 and 2, and what a change paints again.

#include "game/host.h"
#include "game/paint.h"
#include "tests/shared/hosted_game.h"
#include "tests/shared/recording_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace testing_support;
using game::FillOp;
using game::PixelRect;

namespace {

constexpr game::Rgb black{0, 0, 0}, red{255, 0, 0}, grey{128, 128, 128};

game::Shape rectangle(int left, int top, int width, int height)
{
    game::Shape s;
    PLACE(s, height, left, top, width);
    return s;
}

template <class Object>
std::vector<game::PaintOp> opsOf(const Object& object, double ratio)
{
    std::vector<game::PaintOp> ops;
    game::paintObject(object, ratio, ops);
    return ops;
}

struct RectangleCase {
    double ratio;
    PixelRect box; ///< the shape's 150 × 300 twips at 300, 150
    int band;      ///< the outline's width in device pixels
};

class Rectangles : public ::testing::TestWithParam<RectangleCase> {};

// A filled rectangle: its outline (black when it names none) of one logical
// pixel, in whole device pixels, inside its box, and its fill within; without
// a fill, the outline as four bands; filled in its outline's colour, one box.
TEST_P(Rectangles, defaultOutlineInsideTheBoxAndTheFillWithin)
{
    const auto [ratio, box, band] = GetParam();
    game::Shape s = rectangle(300, 150, 150, 300);
    s.fill = red;
    const PixelRect within{box.left + band, box.top + band, box.right - band, box.bottom - band};
    EXPECT_EQ(opsOf(s, ratio), (std::vector<game::PaintOp>{FillOp{box, black}, FillOp{within, red}}));
    EXPECT_EQ(game::paintedRect(s, ratio),
              (PixelRect{box.left - band, box.top - band, box.right + band, box.bottom + band}));

    s.fill.reset();
    EXPECT_EQ(opsOf(s, ratio), (std::vector<game::PaintOp>{
                                   FillOp{{box.left, box.top, box.right, box.top + band}, black},
                                   FillOp{{box.left, box.bottom - band, box.right, box.bottom}, black},
                                   FillOp{{box.left, box.top, box.left + band, box.bottom}, black},
                                   FillOp{{box.right - band, box.top, box.right, box.bottom}, black},
                               }));
    s.fill = grey;
    s.outline = grey;
    EXPECT_EQ(opsOf(s, ratio), (std::vector<game::PaintOp>{FillOp{box, grey}}));
}

INSTANTIATE_TEST_SUITE_P(AtEachRatio, Rectangles,
                         ::testing::Values(RectangleCase{0.25, {5, 3, 8, 8}, 1}, // a page zoomed out to a quarter
                                           RectangleCase{1, {20, 10, 30, 30}, 1},
                                           RectangleCase{1.5, {30, 15, 45, 45}, 2},
                                           RectangleCase{2, {40, 20, 60, 60}, 2}),
                         [](const auto& info) { return "ratio" + std::to_string(int(info.param.ratio * 10)); });

TEST(Painting, twipsGoToTheNearestDevicePixelAndHalvesAwayFromZero)
{
    struct Case {
        int twips;
        double ratio;
        int pixels;
    };
    for (const auto [twips, ratio, pixels] :
         {Case{7, 1, 0}, Case{8, 1, 1}, Case{-8, 1, -1}, Case{5, 1.5, 1}, Case{-5, 1.5, -1}, Case{15, 1.5, 2},
          Case{-15, 1.5, -2}, Case{6480, 2, 864}, Case{100, 0.25, 2}})
        EXPECT_EQ(game::toDevicePixels(twips, ratio), pixels) << twips << " twips at " << ratio;
}

TEST(Painting, aNarrowShapeIsOutlinedWithinItsBoxAndAnEmptyOneNotAtAll)
{
    game::Shape thin = rectangle(8, 150, 8, 150); // one device pixel wide at ratio 2, under the outline's two
    thin.outline = grey;
    EXPECT_EQ(opsOf(thin, 2), (std::vector<game::PaintOp>{
                                  FillOp{{1, 20, 2, 22}, grey},
                                  FillOp{{1, 38, 2, 40}, grey},
                                  FillOp{{1, 20, 2, 40}, grey},
                                  FillOp{{1, 20, 2, 40}, grey},
                              }));
    game::Shape flat = rectangle(150, 8, 150, 8); // one device pixel tall
    flat.outline = grey;
    EXPECT_EQ(opsOf(flat, 2), (std::vector<game::PaintOp>{
                                  FillOp{{20, 1, 40, 2}, grey},
                                  FillOp{{20, 1, 40, 2}, grey},
                                  FillOp{{20, 1, 22, 2}, grey},
                                  FillOp{{38, 1, 40, 2}, grey},
                              }));
    EXPECT_TRUE(opsOf(rectangle(150, 150, 0, 150), 1).empty());
    EXPECT_TRUE(game::paintedRect(rectangle(150, 150, 0, 150), 1).empty());
}

/// The fills of `ops` painted on a grid of red channels, as a canvas paints
/// them; a fill that paints nothing or has crossed sides fails.
std::vector<std::vector<int>> painted(const std::vector<game::PaintOp>& ops, int width, int height)
{
    std::vector<std::vector<int>> grid(static_cast<std::size_t>(height),
                                       std::vector<int>(static_cast<std::size_t>(width), -1));
    for (const game::PaintOp& op : ops) {
        const FillOp& fill = std::get<FillOp>(op);
        EXPECT_FALSE(fill.rect.empty());
        for (int y = std::max(0, fill.rect.top); y < std::min(height, fill.rect.bottom); ++y)
            for (int x = std::max(0, fill.rect.left); x < std::min(width, fill.rect.right); ++x)
                grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = fill.colour->r;
    }
    return grid;
}

TEST(Painting, aFilledBoxOfAnySizeIsItsOutlineBandsAndItsFillWithin)
{
    for (const auto& [ratio, band] : {std::pair{1.0, 1}, std::pair{3.0, 3}}) {
        const int twips = 15 / band; // one device pixel
        // Off the window's corner, so that a box's sides are not its sizes; nothing painted round it.
        for (const int at : {0, 3 * band})
            for (int w = 1; w <= 2 * band + 2; ++w)
                for (int h = 1; h <= 2 * band + 2; ++h) {
                    game::Shape s = rectangle(at * twips, at * twips, w * twips, h * twips);
                    s.fill = red;
                    s.outline = grey;
                    const auto grid = painted(opsOf(s, ratio), at + w + 1, at + h + 1);
                    for (int y = 0; y <= at + h; ++y)
                        for (int x = 0; x <= at + w; ++x) {
                            const bool inside = x >= at && y >= at && x < at + w && y < at + h;
                            const bool edge =
                                x < at + band || y < at + band || x >= at + w - band || y >= at + h - band;
                            EXPECT_EQ(grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)], !inside ? -1
                                                                                                      : edge  ? grey.r
                                                                                                              : red.r)
                                << w << " × " << h << " at " << at << ", ratio " << ratio << ": " << x << ", " << y;
                        }
                }
    }
}

TEST(Painting, theHeadIsAnEllipseInWholeDevicePixelsWithItsPenInside)
{
    game::Shape head = rectangle(1000, 3000, 200, 200);
    head.kind = game::Shape::Kind::Circle;
    head.fill = red;
    // At ratio 2 its box is 133..160 × 400..427 (200 twips are 26.7 pixels); the pen, 2 pixels, is centred 1 inside.
    EXPECT_EQ(opsOf(head, 2), (std::vector<game::PaintOp>{game::EllipseOp{134, 401, 159, 426, 2, red, black}}));
    head.fill.reset();
    head.outline = grey;
    EXPECT_EQ(opsOf(head, 1), (std::vector<game::PaintOp>{game::EllipseOp{67.5, 200.5, 79.5, 212.5, 1, {}, grey}}));
}

TEST(Painting, levelLinesAreBandsOfWholePixelsAndOthersSegments)
{
    game::Line gate; // over the field's top edge, from 3600 to 3800 twips
    gate.X1 = 3600, gate.Y1 = 100, gate.X2 = 3800, gate.Y2 = 100;
    gate.colour = grey;
    EXPECT_EQ(opsOf(gate, 1), (std::vector<game::PaintOp>{FillOp{{240, 7, 253, 8}, grey}}));
    EXPECT_EQ(opsOf(gate, 2), (std::vector<game::PaintOp>{FillOp{{480, 13, 507, 15}, grey}}));
    std::swap(gate.X1, gate.X2); // drawn from right to left: the same band
    EXPECT_EQ(opsOf(gate, 2), (std::vector<game::PaintOp>{FillOp{{480, 13, 507, 15}, grey}}));

    game::Line upright{{150, 150, 150, 300}, true, black};
    EXPECT_EQ(opsOf(upright, 1), (std::vector<game::PaintOp>{FillOp{{10, 10, 11, 20}, black}}));
    game::Line downright{{150, 300, 150, 150}, true, black}; // drawn upwards: the same band
    EXPECT_EQ(opsOf(downright, 1), (std::vector<game::PaintOp>{FillOp{{10, 10, 11, 20}, black}}));

    game::Line slant{{0, 0, 150, 300}, true, red};
    EXPECT_EQ(opsOf(slant, 2), (std::vector<game::PaintOp>{game::SegmentOp{0, 0, 20, 40, 2, red}}));
    game::Line back{{150, 0, 0, 300}, true, red}; // leaning the other way
    EXPECT_EQ(opsOf(back, 2), (std::vector<game::PaintOp>{game::SegmentOp{20, 0, 0, 40, 2, red}}));
    game::Line rising{{0, 300, 150, 0}, true, red};
    EXPECT_EQ(opsOf(rising, 2), (std::vector<game::PaintOp>{game::SegmentOp{0, 40, 20, 0, 2, red}}));

    // Where a line may paint: its band, one logical pixel around it.
    std::swap(gate.X1, gate.X2);
    EXPECT_EQ(game::paintedRect(gate, 2), (PixelRect{478, 11, 511, 17}));
    EXPECT_EQ(game::paintedRect(upright, 1), (PixelRect{9, 9, 12, 22}));

    gate.Visible = false;
    EXPECT_TRUE(opsOf(gate, 1).empty());
    EXPECT_TRUE(game::paintedRect(gate, 1).empty());
}

TEST(Painting, aLabelIsOpaqueAndTakesTheWindowsFontAndColoursWhereItGivesNone)
{
    game::Label plain;
    PLACE(plain, 300, 150, 150, 1500);
    plain.Caption = "Score Niveau";
    const std::vector<game::PaintOp> ops = opsOf(plain, 1);
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(std::get<FillOp>(ops[0]), (FillOp{{10, 10, 110, 30}, std::nullopt}));
    const auto& text = std::get<game::TextOp>(ops[1]);
    EXPECT_EQ(text.rect, (PixelRect{10, 10, 110, 30}));
    EXPECT_EQ(*text.text, "Score Niveau");
    EXPECT_EQ(*text.font.families, game::defaultWindowFont().families);
    EXPECT_EQ(text.font.pointSize, game::defaultWindowFont().pointSize);
    EXPECT_FALSE(text.colour);
    EXPECT_FALSE(text.centred);

    game::Label styled = plain;
    styled.back = grey;
    styled.fore = red;
    styled.font = {{"DejaVu Sans Mono"}, 0, true};
    styled.align = game::Label::Align::Center;
    const std::vector<game::PaintOp> own = opsOf(styled, 1);
    EXPECT_EQ(std::get<FillOp>(own[0]).colour, grey);
    const auto& ownText = std::get<game::TextOp>(own[1]);
    EXPECT_EQ(*ownText.font.families, std::vector<std::string>{"DejaVu Sans Mono"});
    EXPECT_EQ(ownText.font.pointSize, game::defaultWindowFont().pointSize);
    for (const double size : {9.75, 1.0}) { // a size of its own is kept, however small
        styled.font.pointSize = size;
        EXPECT_EQ(std::get<game::TextOp>(opsOf(styled, 1)[1]).font.pointSize, size);
    }
    styled.font.pointSize = -1; // no size: the window's
    EXPECT_EQ(std::get<game::TextOp>(opsOf(styled, 1)[1]).font.pointSize, game::defaultWindowFont().pointSize);
    styled.Visible = false;
    EXPECT_TRUE(opsOf(styled, 1).empty());
    EXPECT_TRUE(ownText.font.monospace);
    EXPECT_EQ(ownText.colour, red);
    EXPECT_TRUE(ownText.centred);
}

/// A game on a recording screen, whose changes are turned into the places to paint again.
struct PlayedGame : HostedGame {
    RecordingScreen screen;

    PlayedGame()
    {
        host.setScreen(screen);
        vallider(34, 29, "100"); // the bonus in the middle of the field, far from the head
    }
};

TEST(Repainting, aStepPaintsOnePlaceThatHoldsTheHeadWhereItWasAndIsNow)
{
    PlayedGame g;
    const PixelRect was = game::paintedRect(g.form.tovrin, 1);
    g.host.tick();
    const PixelRect now = game::paintedRect(g.form.tovrin, 1);
    ASSERT_NE(was, now);
    EXPECT_EQ(game::repaintPlaces(g.screen.changes, 1), std::vector<PixelRect>{game::united(was, now)});
}

TEST(Repainting, aStraightRunOfTheTrailIsOnePlaceAndATurnTwo)
{
    HostedGame g;
    RecordingScreen screen;
    g.host.setScreen(screen);
    g.vallider(10, 28, "100"); // two steps ahead of the head
    g.tick();
    g.toolkit.queueCell(60, 50);
    g.tick(); // eaten: four segments lit behind the head
    g.tick();
    EXPECT_EQ(game::repaintPlaces(screen.changes, 1).size(), 1u) << "the head and its trail in a row";
    g.key('8');
    g.tick();
    EXPECT_EQ(game::repaintPlaces(screen.changes, 1).size(), 2u) << "the head turned up, the trail still in its row";
}

TEST(Repainting, aPlaceNeedsNoClipUnlessACallReachesOutOfIt)
{
    // Where calls reach: a stroke half its pen beyond its path, out to whole pixels; a text its box.
    EXPECT_EQ(game::reachOf(game::EllipseOp{140.5, 200.5, 152.5, 212.5, 1, {}, {}}), (PixelRect{140, 200, 153, 213}));
    EXPECT_EQ(game::reachOf(game::EllipseOp{140, 200, 152, 212, 3, {}, {}}), (PixelRect{138, 198, 154, 214}));
    EXPECT_EQ(game::reachOf(game::SegmentOp{30, 20.5, 10, 20.5, 3, {}}), (PixelRect{8, 19, 32, 22}));
    EXPECT_EQ(game::reachOf(game::TextOp{PixelRect{1, 2, 3, 4}, nullptr, {}, {}, false}), (PixelRect{1, 2, 3, 4}));

    // A step of the head, at 1 and 2 device pixels to a pixel: every call inside its place.
    for (const double ratio : {1.0, 2.0}) {
        PlayedGame g;
        g.host.tick();
        const std::vector<PixelRect> places = game::repaintPlaces(g.screen.changes, ratio);
        EXPECT_FALSE(game::needsClip(game::paintList(g.form, ratio, places), places)) << ratio;
    }
    // By the wall, the field's outline band runs out of the place; a circle cut by a place is no better.
    PlayedGame g;
    const PixelRect byTheWall{5, 100, 12, 110};
    EXPECT_TRUE(game::needsClip(game::paintList(g.form, 1, {byTheWall}), {byTheWall}));
    PixelRect halfTheHead = game::paintedRect(g.form.tovrin, 1);
    halfTheHead.right -= (halfTheHead.right - halfTheHead.left) / 2;
    EXPECT_TRUE(game::needsClip(game::paintList(g.form, 1, {halfTheHead}), {halfTheHead}));
}

/// A shown shape whose place at ratio 1 is `place`: its box, and a pixel of margin round it.
game::Shape paintedAt(const PixelRect& place)
{
    return rectangle(15 * (place.left + 1), 15 * (place.top + 1), 15 * (place.right - place.left - 2),
                     15 * (place.bottom - place.top - 2));
}

TEST(Repainting, overlappingPlacesMergeWhereTheirUnionIsNoLargerThanTheTwo)
{
    const struct {
        const char* what;
        std::vector<PixelRect> appeared; // the places of objects that appeared, lowest first
        std::vector<PixelRect> places;
    } cases[] = {
        {"a straight run", {{100, 100, 140, 140}, {120, 100, 160, 140}}, {{100, 100, 160, 140}}},
        {"a union just as large as the two", {{100, 100, 140, 140}, {120, 100, 160, 120}}, {{100, 100, 160, 140}}},
        {"a turn by the window's corner", {{10, 10, 40, 20}, {30, 10, 40, 60}}, {{10, 10, 40, 20}, {30, 10, 40, 60}}},
        {"a merged place that reaches one the two parts missed",
         {{200, 100, 220, 120}, {100, 100, 200, 200}, {120, 120, 220, 220}},
         {{100, 100, 220, 220}}},
    };
    for (const auto& c : cases) {
        std::vector<game::Shape> shapes;
        for (const PixelRect& place : c.appeared)
            shapes.push_back(paintedAt(place));
        std::vector<game::ObjectChange> changes;
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            ASSERT_EQ(game::paintedRect(shapes[i], 1), c.appeared[i]) << c.what;
            changes.push_back({game::ObjectChange::Kind::Appeared, static_cast<int>(i), &shapes[i], game::Rect{}});
        }
        EXPECT_EQ(game::repaintPlaces(changes, 1), c.places) << c.what;
    }
}

TEST(Repainting, unitingAnEmptyPlaceGivesTheOther)
{
    const PixelRect r{1, 2, 3, 4};
    EXPECT_EQ(game::united({}, r), r);
    EXPECT_EQ(game::united(r, {}), r);
    EXPECT_EQ(game::united(r, {2, 0, 5, 3}), (PixelRect{1, 0, 5, 4}));
}

TEST(Repainting, whatAppearsWentOrJumpedIsPaintedWhereItWasAndWhereItIs)
{
    PlayedGame g;
    g.host.tick();
    const PixelRect bonusWas = game::paintedRect(g.form.bonus, 2);
    g.form.bonus.Left += 3000; // far: two places
    g.form.Line1.Visible = true;
    g.host.showChanges();
    const std::vector<PixelRect> places = game::repaintPlaces(g.screen.changes, 2);
    const std::vector<PixelRect> expected{bonusWas, game::paintedRect(g.form.bonus, 2),
                                          game::paintedRect(g.form.Line1, 2)};
    EXPECT_EQ(places, expected);

    g.form.Line1.Visible = false;
    g.host.showChanges();
    g.form.Line1.Visible = true; // it went: painted where it was, which is where it is drawn again
    EXPECT_EQ(game::repaintPlaces(g.screen.changes, 2), std::vector<PixelRect>{expected[2]});

    // A segment moved while hidden appears: painted where it is, not where it was last seen (and the gate with it).
    g.form.Q(5).Left += 3000;
    g.form.Q(5).Visible = true;
    g.host.showChanges();
    EXPECT_EQ(game::repaintPlaces(g.screen.changes, 1),
              (std::vector<PixelRect>{game::paintedRect(g.form.Q(5), 1), game::paintedRect(g.form.Line1, 1)}));
}

TEST(Repainting, aPlaceIsClearedThenGetsEveryObjectReachingIntoItLowestFirst)
{
    PlayedGame g;
    const PixelRect aroundTheHead = game::paintedRect(g.form.tovrin, 1);
    const std::vector<game::PaintOp> ops = game::paintList(g.form, 1, {aroundTheHead});
    // The segments parked under the head are hidden; the field lies under the head, its outline far away.
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(std::get<FillOp>(ops.front()), (FillOp{aroundTheHead, std::nullopt}));
    ASSERT_TRUE(std::holds_alternative<game::EllipseOp>(ops.back()));
    // Next to the left wall, the field's left band is painted, and only that one.
    const PixelRect byTheWall{5, 100, 12, 110};
    const std::vector<game::PaintOp> wall = game::paintList(g.form, 1, {byTheWall});
    ASSERT_EQ(wall.size(), 2u);
    EXPECT_EQ(std::get<FillOp>(wall.back()).rect.left, game::toDevicePixels(g.form.carre.Left, 1));
    EXPECT_EQ(
        std::count_if(ops.begin(), ops.end(), [](const auto& op) { return std::holds_alternative<game::TextOp>(op); }),
        0);

    // The whole window: every shown object, the four score labels and the bonus's glyph included.
    const std::vector<game::PaintOp> whole = game::paintList(g.form, 1, {PixelRect{0, 0, 600, 453}});
    EXPECT_EQ(std::count_if(whole.begin(), whole.end(),
                            [](const auto& op) { return std::holds_alternative<game::TextOp>(op); }),
              5);
    EXPECT_TRUE(game::paintList(g.form, 1, {}).empty());
}

} // namespace
