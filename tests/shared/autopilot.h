// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A player for tests: after each tick it names the key that takes the head, by
// a shortest safe way, onto the bonus, and once the trail is complete out
// through the gate. Driving it from level 1 on proves that every level can be
// finished; random tests mix its keys with their own.

#include "game/form1.h"

#include <array>
#include <cstdint>
#include <vector>

namespace testing_support {

class Autopilot {
public:
    /// The key to type now, between two ticks, or 0 when the head is already heading the right way.
    char keyFor(const game::Form1& form)
    {
        const Cell head = cellOfHead(form);
        const Goal goal = goalOf(form);
        if (next_ >= plan_.size() || head != expected_ || goal != goal_ || lit(form) != lit_ || form.NIVEAU != level_ ||
            form.DIRECTION != heading_)
            replan(form, head, goal);
        if (next_ >= plan_.size())
            return 0; // nowhere safe to go: let the head run on
        const std::int16_t heading = plan_[next_++];
        expected_ = moved(head, heading);
        const bool turn = heading != form.DIRECTION;
        heading_ = heading;
        return turn ? keyOf(heading) : 0;
    }

    /// The key that turns the head to a heading code.
    static char keyOf(std::int16_t heading) { return static_cast<char>('0' + heading); }

private:
    // Places the head can take: Left 100..7000 and Top 100..6000 in steps of 100,
    // plus one more above the gate.
    static constexpr int columns = 70, rows = 60, cells = columns * rows, exitCell = cells;

    struct Cell {
        int x = 0, y = 0; ///< the head's Left / 100 - 1 and Top / 100 - 1
        friend bool operator==(const Cell&, const Cell&) = default;
    };
    struct Goal {
        bool gate = false;
        Cell cell;
        friend bool operator==(const Goal&, const Goal&) = default;
    };

    static Cell cellOf(int left, int top) { return {left / 100 - 1, top / 100 - 1}; }
    static Cell cellOfHead(const game::Form1& form) { return cellOf(form.tovrin.Left, form.tovrin.Top); }
    static bool inField(Cell c) { return c.x >= 0 && c.x < columns && c.y >= 0 && c.y < rows; }
    static int indexOf(Cell c) { return c.y * columns + c.x; }
    static Cell moved(Cell c, std::int16_t heading)
    {
        const game::Offset move = game::stepOf(heading, 1); // one cell
        return {c.x + move.dx, c.y + move.dy};
    }
    static std::int16_t reverseOf(std::int16_t heading) { return static_cast<std::int16_t>(10 - heading); }

    static Goal goalOf(const game::Form1& form)
    {
        if (form.Line1.Visible)
            return {true, cellOf(form.Line1.X1, form.Line1.Y1)};
        return {false, cellOf(form.bonus.Left, form.bonus.Top)};
    }

    /// How many segments are lit: they light from Q1 on, so the highest one lit.
    static int lit(const game::Form1& form)
    {
        for (int i = 40; i >= 1; --i)
            if (form.Q(i).Visible)
                return i;
        return 0;
    }

    /// Finds the shortest way that meets no bar, no wall and no lit segment at the
    /// moment the head gets there, and keeps its headings as the plan.
    void replan(const game::Form1& form, Cell head, Goal goal)
    {
        goal_ = goal;
        lit_ = lit(form);
        level_ = form.NIVEAU;
        heading_ = form.DIRECTION;
        plan_.clear();
        next_ = 0;
        if (!inField(head))
            return;

        // A bar catches the head whose centre lies on it, edges included.
        for (int i = 0; i < cells; ++i) {
            const int cx = (i % columns + 1) * 100 + 100, cy = (i / columns + 1) * 100 + 100;
            bar_[static_cast<std::size_t>(i)] = false;
            for (int b = 1; b <= 16; ++b) {
                const game::Shape& o = form.obs(b);
                if (o.Left <= cx && cx <= o.Left + o.Width && o.Top <= cy && cy <= o.Top + o.Height)
                    bar_[static_cast<std::size_t>(i)] = true;
            }
        }
        // Segment k stands where the head was k ticks ago, so in d ticks segment k + d
        // stands where segment k (the head for k = 0) stands now.
        trail_.fill(0);
        trail_[static_cast<std::size_t>(indexOf(head))] |= 1;
        for (int k = 1; k <= 40; ++k) {
            const Cell c = cellOf(form.Q(k).Left - 50, form.Q(k).Top - 50);
            if (inField(c))
                trail_[static_cast<std::size_t>(indexOf(c))] |= std::uint64_t{1} << k;
        }

        std::vector<int> order{indexOf(head)};
        depth_.fill(-1);
        depth_[static_cast<std::size_t>(indexOf(head))] = 0;
        for (std::size_t at = 0; at < order.size(); ++at) {
            const int from = order[at];
            if (from == exitCell)
                break;
            const Cell c{from % columns, from / columns};
            const int d = depth_[static_cast<std::size_t>(from)] + 1;
            for (const std::int16_t heading :
                 {game::headingUp, game::headingRight, game::headingLeft, game::headingDown}) {
                if (at == 0 && heading == reverseOf(form.DIRECTION))
                    continue;
                const int to = stepTo(c, heading, goal, d);
                if (to < 0 || depth_[static_cast<std::size_t>(to)] >= 0)
                    continue;
                depth_[static_cast<std::size_t>(to)] = d;
                cameBy_[static_cast<std::size_t>(to)] = heading;
                order.push_back(to);
            }
        }

        const int target = goal.gate ? exitCell : (inField(goal.cell) ? indexOf(goal.cell) : -1);
        if (target >= 0 && depth_[static_cast<std::size_t>(target)] > 0) {
            for (int at = target; at != indexOf(head);) {
                const std::int16_t heading = cameBy_[static_cast<std::size_t>(at)];
                plan_.insert(plan_.begin(), heading);
                const Cell c = at == exitCell ? goal.cell : moved(Cell{at % columns, at / columns}, reverseOf(heading));
                at = indexOf(c);
            }
            return;
        }
        // No way there now: take the first move that leaves the most room, and look again after it.
        int best = -1;
        for (const std::int16_t heading : {game::headingUp, game::headingRight, game::headingLeft, game::headingDown}) {
            if (heading == reverseOf(form.DIRECTION))
                continue;
            const int to = stepTo(head, heading, Goal{}, 1);
            if (to < 0 || to == exitCell)
                continue;
            const int room = roomFrom(to);
            if (room > best) {
                best = room;
                plan_.assign(1, heading);
            }
        }
    }

    /// Where one move from c leads at tick d, or -1 when it would end the game.
    int stepTo(Cell c, std::int16_t heading, const Goal& goal, int d) const
    {
        const Cell to = moved(c, heading);
        if (!inField(to))
            return goal.gate && heading == game::headingUp && c == goal.cell ? exitCell : -1;
        const int i = indexOf(to);
        if (bar_[static_cast<std::size_t>(i)])
            return -1;
        // Lit segments from Q3 on catch the head: segment j = k + d with 3 <= j <= lit.
        const int low = 3 - d, high = lit_ - d;
        if (high >= 0 && high >= low) {
            const int from = low < 0 ? 0 : low;
            const std::uint64_t band = ((std::uint64_t{1} << (high - from + 1)) - 1) << from;
            if (trail_[static_cast<std::size_t>(i)] & band)
                return -1;
        }
        return i;
    }

    /// The places reachable from a cell past the bars and the trail as it stands.
    int roomFrom(int start)
    {
        std::vector<int> seen{start};
        std::array<bool, cells> mark{};
        mark[static_cast<std::size_t>(start)] = true;
        for (std::size_t at = 0; at < seen.size(); ++at) {
            const Cell c{seen[at] % columns, seen[at] / columns};
            for (const std::int16_t heading :
                 {game::headingUp, game::headingRight, game::headingLeft, game::headingDown}) {
                const int to = stepTo(c, heading, Goal{}, 2);
                if (to >= 0 && to != exitCell && !mark[static_cast<std::size_t>(to)]) {
                    mark[static_cast<std::size_t>(to)] = true;
                    seen.push_back(to);
                }
            }
        }
        return static_cast<int>(seen.size());
    }

    std::vector<std::int16_t> plan_;
    std::size_t next_ = 0;
    Cell expected_{-1, -1};
    Goal goal_;
    int lit_ = -1;
    int level_ = -1;
    std::int16_t heading_ = 0;
    std::array<bool, cells> bar_{};
    std::array<std::uint64_t, cells> trail_{};
    std::array<int, cells + 1> depth_{};
    std::array<std::int16_t, cells + 1> cameBy_{};
};

} // namespace testing_support
