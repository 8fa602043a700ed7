#pragma once
// The ten layouts of obstacle bars and the bonus glyph of each level, as data.

#include <array>
#include <optional>
#include <string_view>

namespace game {

/// A bar's rectangle in twips; all zero means out of play.
struct Bar {
    int left = 0, top = 0, width = 0, height = 0;
};

constexpr int levelCount = 10;
constexpr int barCount = 16;

using Layout = std::array<Bar, barCount>;

/// The bars of level 1..levelCount, obs1 first.
const Layout& layoutOf(int level);

/// The glyph that level 1..levelCount gives the bonus; none where the level keeps the previous one.
std::optional<std::string_view> glyphOf(int level);

} // namespace game
