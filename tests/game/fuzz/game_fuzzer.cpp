// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzing a whole game: the bytes are a player's actions (ticks, keys of any
// code, stretches steered by the autopilot), the names typed or cancelled in
// the name box, and the chance that places the bonuses. The game window plays
// them on a recording desktop, and after every key and every tick the referee,
// which keeps its own account of the game from the rules alone, checks every
// rule it knows. The game's end (End()) ends the run; a broken rule aborts it.
//
// Reading the bytes: actions and names from the front, chance from the back,
// so that a change in the actions leaves the draws alone. A draw takes one
// byte b, repeated over 64 bits: 0 draws 0, 0xff the largest number below 1.
//
//   action byte a            what the player does
//   0x00..0x3f               (a & 0x0f) + 1 ticks
//   0x40..0x7f               the steering key "86425"[a % 5]
//   0x80..0x9f               the key whose 16-bit code the next two bytes give
//   0xa0..0xbf               the autopilot steers for 8 × (a - 0x9f) ticks
//   0xc0..0xcf               the autopilot steers until the level changes
//   0xd0..0xff               16 × (a - 0xcf) ticks untouched
//
//   name byte n              the name typed
//   0, or no bytes left      cancelled: ""
//   1..0x7f                  the next n bytes, as they are
//   0x80..0xff               one of the awkward names of random play

#include "tests/shared/autopilot.h"
#include "tests/shared/referee.h"
#include "game/form1.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using testing_support::Autopilot;
using testing_support::Referee;

constexpr long ticksPerRunAtMost = 20'000; // room for all ten levels on autopilot, and then some
constexpr long ticksToChangeLevelAtMost = 4'000;

/// The fuzzer's bytes, read from both ends.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : front_(data), back_(data + size) {}

    bool empty() const { return front_ == back_; }
    std::size_t left() const { return static_cast<std::size_t>(back_ - front_); }
    std::uint8_t front() { return empty() ? 0 : *front_++; }
    std::string front(std::size_t count)
    {
        count = std::min(count, left());
        std::string taken(reinterpret_cast<const char*>(front_), count);
        front_ += count;
        return taken;
    }
    /// One byte from the back, when there is one.
    bool back(std::uint8_t& byte)
    {
        if (empty())
            return false;
        byte = *--back_;
        return true;
    }

private:
    const std::uint8_t* front_;
    const std::uint8_t* back_;
};

/// The desktop of a fuzzed game: each draw of chance queued from a byte at the
/// back as the game draws it, and each name read from the front as its box opens.
class FuzzToolkit final : public testing_support::TestToolkit {
public:
    // Once the bytes run out, chance goes on from a fixed seed: a bonus must find a free cell.
    explicit FuzzToolkit(Bytes& bytes) : TestToolkit(20'190'101), bytes_(bytes)
    {
        testing_support::answerEachNameWith(*this, [this] { return answer(); });
    }

    double Rnd() override
    {
        if (std::uint8_t byte = 0; bytes_.back(byte))
            chance.queue(game::unitInterval(byte * 0x0101'0101'0101'0101ULL));
        return TestToolkit::Rnd();
    }

private:
    std::string answer()
    {
        const std::uint8_t n = bytes_.front();
        if (n == 0)
            return {};
        if (n < 0x80)
            return bytes_.front(n);
        return testing_support::names()[n % testing_support::names().size()];
    }

    Bytes& bytes_;
};

/// BRAMLO_FUZZ_TELL=1 says where a run ended, =2 where it stands after each action:
/// what a seed does, before it goes in the corpus.
int telling()
{
    static const int level = [] {
        const char* tell = std::getenv("BRAMLO_FUZZ_TELL");
        return tell ? std::atoi(tell) : 0;
    }();
    return level;
}

void tell(const Referee& referee, const game::Form1& form, Referee::Outcome outcome)
{
    if (telling())
        std::fprintf(stderr, "%ld ticks, %ld keys, %ld bonuses, level %d, %s; head at %d, %d heading %d, gate %s\n",
                     referee.ticks, referee.keys, referee.eaten, referee.level,
                     outcome == Referee::Outcome::Lost ? "lost" : "going", form.tovrin.Left, form.tovrin.Top,
                     form.DIRECTION, form.Line1.Visible ? "open" : "shut");
}

/// BRAMLO_FUZZ_TALLY=1 sums up, at the exit, what all the runs played.
struct Tally {
    long runs = 0, ticks = 0, keys = 0, bonuses = 0, lost = 0, names = 0;
    std::array<long, 12> reaching{}; ///< runs by the highest level reached

    static Tally& of()
    {
        static Tally tally;
        return tally;
    }
    void add(const Referee& referee, const FuzzToolkit& toolkit, Referee::Outcome outcome)
    {
        if (runs++ == 0 && std::getenv("BRAMLO_FUZZ_TALLY"))
            std::atexit([] { of().print(); });
        ticks += referee.ticks;
        keys += referee.keys;
        bonuses += referee.eaten;
        lost += outcome == Referee::Outcome::Lost ? 1 : 0;
        names += static_cast<long>(toolkit.named.size());
        ++reaching[static_cast<std::size_t>(std::clamp(referee.level, 1, 11))];
    }
    void print() const
    {
        std::fprintf(stderr,
                     "%ld games, %ld ticks, %ld keys, %ld bonuses, %ld names, %ld lost; by the highest level:", runs,
                     ticks, keys, bonuses, names, lost);
        for (int level = 1; level <= 11; ++level)
            std::fprintf(stderr, " %ld", reaching[static_cast<std::size_t>(level)]);
        std::fprintf(stderr, "\n");
    }
};

[[noreturn]] void broken(const Referee& referee)
{
    std::fprintf(stderr, "tick %ld, key %ld, level %d: %s\n", referee.ticks, referee.keys, referee.level,
                 referee.breach.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes bytes(data, size);
    FuzzToolkit toolkit(bytes);
    game::Form1 form(toolkit);
    Referee referee(form, toolkit);
    Autopilot pilot;
    if (!referee.load())
        broken(referee);

    Referee::Outcome outcome = Referee::Outcome::Going;
    const auto tick = [&] {
        outcome = referee.tick();
        if (outcome == Referee::Outcome::Broken)
            broken(referee);
        return outcome == Referee::Outcome::Going && referee.ticks < ticksPerRunAtMost;
    };
    const auto key = [&](std::int16_t code) {
        if (!referee.key(code))
            broken(referee);
    };
    const auto steer = [&] {
        if (const char k = pilot.keyFor(form))
            key(k);
        return tick();
    };

    bool going = true;
    while (going && !bytes.empty()) {
        const std::uint8_t a = bytes.front();
        if (a < 0x40) {
            for (int n = (a & 0x0f) + 1; n > 0 && going; --n)
                going = tick();
        } else if (a < 0x80) {
            key("86425"[a % 5]);
        } else if (a < 0xa0) {
            const std::uint8_t high = bytes.front();
            key(static_cast<std::int16_t>(static_cast<std::uint16_t>(high << 8 | bytes.front())));
        } else if (a < 0xc0) {
            for (int n = 8 * (a - 0x9f); n > 0 && going; --n)
                going = steer();
        } else if (a < 0xd0) {
            const int level = referee.level;
            for (long n = ticksToChangeLevelAtMost; n > 0 && going && referee.level == level; --n)
                going = steer();
        } else {
            for (int n = 16 * (a - 0xcf); n > 0 && going; --n)
                going = tick();
        }
        if (telling() > 1)
            tell(referee, form, outcome);
    }
    tell(referee, form, outcome);
    Tally::of().add(referee, toolkit, outcome);
    return 0;
}
