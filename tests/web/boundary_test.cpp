// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The module's side of what it says to the page (web/module/records.h): each
// key field read by its declared name, each drawing call written field by
// field, every field the declaration has and none it lacks. A field declared
// in boundary.h that the module does not write, or reads from another slot,
// fails here; the page's side is checked by boundary_test.mjs.

#include "web/module/boundary.h"
#include "web/module/records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

namespace b = web::boundary;

/// A key as the page writes it: its text's units, place, position, modifiers.
struct WrittenKey {
    // UTF-16 units, one to a slot: U+1F600 takes two, 0xd83d then 0xde00.
    std::vector<int> text;
    int place;
    int position;
    int modifiers;
};

// Builds the record that web::keyOf and web::writeTyped work on. The length is an argument of its
// own, not text.size(), so that a case can state a wrong one: 7 for two units, or -4 for one. The
// text must fit its field: the copy below does not check, and a longer one would spill into other
// slots or past the end.
std::vector<std::int32_t> recordOf(const WrittenKey& k, int length)
{
    std::vector<std::int32_t> record(static_cast<std::size_t>(b::key.slots()), 0);
    record[b::key["textLength"]] = length;
    for (std::size_t i = 0; i < k.text.size(); ++i)
        record[b::key["text"] + i] = k.text[i];
    record[b::key["place"]] = k.place;
    record[b::key["position"]] = k.position;
    record[b::key["modifiers"]] = k.modifiers;
    return record;
}

TEST(KeyRecord, EachFieldIsReadByItsName)
{
    using Place = game::Key::Place;
    struct Case {
        WrittenKey written;
        int length;
        std::u16string text;
        Place place;
        int position;
        bool shift, ctrl, alt, meta, altGr;
    };
    // Taken by name, so the cases follow the declaration if its numbers change. They are joined
    // with |: for ctrl | alt | altGraph all three flags are expected, not altGr alone.
    const int shift = b::modifier["shift"], ctrl = b::modifier["ctrl"], alt = b::modifier["alt"];
    const int meta = b::modifier["meta"], altGraph = b::modifier["altGraph"];
    /* clang-format off */ // one case a row: clang-format would put each field of a long row on its own line
    const Case cases[] = {
        {{{'8'}, b::place["topRow"], 7, 0}, 1, u"8", Place::TopRow, 7, false, false, false, false, false},
        {{{'_'}, b::place["topRow"], 7, shift}, 1, u"_", Place::TopRow, 7, true, false, false, false, false},
        {{{}, b::place["arrow"], 8, 0}, 0, u"", Place::Arrow, 8, false, false, false, false, false},
        {{{'4'}, b::place["keypad"], 4, ctrl | alt}, 1, u"4", Place::Keypad, 4, false, true, true, false, false},
        {{{0x20ac}, b::place["elsewhere"], 0, ctrl | alt | altGraph}, 1, u"\u20ac", Place::Unknown, 0, false, true,
         true, false, true},
        {{{'a'}, b::place["elsewhere"], 0, meta}, 1, u"a", Place::Unknown, 0, false, false, false, true, false},
        {{{0xd83d, 0xde00}, b::place["elsewhere"], 0, 0}, 2, u"\U0001F600", Place::Unknown, 0, false, false, false,
         false, false},
        // A length beyond the record's text is the text's slots; a place the page does not declare is none.
        {{{'x', 'y'}, 99, 3, 0}, 7, u"xy", Place::Unknown, 3, false, false, false, false, false},
        {{{'x'}, -1, 3, 0}, -4, u"", Place::Unknown, 3, false, false, false, false, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "place " << c.written.place << ", modifiers " << c.written.modifiers);
        // The record is a temporary that lives to the end of this statement; the checks below look
        // at the key after it is gone.
        const game::Key key = web::keyOf(recordOf(c.written, c.length).data());
        EXPECT_EQ(key.text, c.text);
        EXPECT_EQ(key.place, c.place);
        EXPECT_EQ(key.position, c.position);
        // All five flags in one comparison, in the order of Case. The extra parentheses keep the
        // commas between the braces from splitting the macro's arguments.
        EXPECT_EQ((std::vector<bool>{key.shift, key.ctrl, key.alt, key.meta, key.altGr}),
                  (std::vector<bool>{c.shift, c.ctrl, c.alt, c.meta, c.altGr}));
    }
}

TEST(KeyRecord, TheUnitsTypedAreLeftAfterTheKey)
{
    const struct {
        std::u16string units;
        std::vector<int> left;
    } cases[] = {{u"", {}}, {u"8", {'8'}}, {u"\U0001F600", {0xd83d, 0xde00}}};
    for (const auto& c : cases) {
        std::vector<std::int32_t> record = recordOf({{'k', 'l'}, b::place["arrow"], 6, 1}, 2);
        const std::vector<std::int32_t> before = record;
        const int count = web::writeTyped(record.data(), c.units);
        // Ends the test on a mismatch, because count bounds the loop below and a larger one would
        // index past c.left.
        ASSERT_EQ(count, static_cast<int>(c.left.size()));
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(record[b::key["typed"] + i], c.left[static_cast<std::size_t>(i)]);
        // The key as written stays: only the typed units change.
        for (int slot = 0; slot < b::key["typed"]; ++slot)
            EXPECT_EQ(record[static_cast<std::size_t>(slot)], before[static_cast<std::size_t>(slot)]) << slot;
    }
}

/// The numbers of one call, every slot NaN until written.
std::vector<double> unwritten() { return std::vector<double>(b::callSlots, std::numeric_limits<double>::quiet_NaN()); }

/// Every field of the record written, each at its declared slot, and no slot beyond them.
template <std::size_t N>
void expectWrittenWhole(const b::Record<N>& record, const std::vector<double>& call)
{
    // The slot of the kind comes before the record's fields, so the walk below does not reach it;
    // if it were not put in here, the kind would count as a stray slot.
    std::set<int> declared{b::callKind};
    // Fields lie back to back from `first`, so a running sum gives the slot of each: from slot 1,
    // fields of 1, 2 and 1 slots start at 1, 2 and 4.
    int slot = record.first;
    for (const b::Field& f : record.fields) {
        for (int i = 0; i < f.slots; ++i)
            declared.insert(slot + i);
        // NaN compares unequal even to itself, so it takes std::isnan to tell a slot still
        // unwritten; a written 0 or -1 passes.
        EXPECT_FALSE(std::isnan(call[static_cast<std::size_t>(slot)])) << record.name << "." << f.name << " unwritten";
        slot += f.slots;
    }
    for (int s = 0; s < b::callSlots; ++s)
        if (!declared.count(s))
            EXPECT_TRUE(std::isnan(call[static_cast<std::size_t>(s)])) << record.name << " writes slot " << s;
}

TEST(PaintCall, AFillByItsFields)
{
    // A colour is packed with red highest: 0x12 << 16 | 0x34 << 8 | 0x56 is 0x123456. No colour is
    // -1, which no packed colour can be.
    const struct {
        game::FillOp op;
        double colour;
    } cases[] = {{{{1, 2, 30, 40}, game::Rgb{0x12, 0x34, 0x56}}, 0x123456}, {{{0, 0, 598, 429}, std::nullopt}, -1}};
    for (const auto& c : cases) {
        // Filled with NaN again for each case, or the first case's numbers would hide a field that
        // the second leaves unwritten.
        std::vector<double> call = unwritten();
        web::writeCall(c.op, call.data());
        expectWrittenWhole(b::fill, call);
        EXPECT_EQ(call[b::callKind], b::call["fill"]);
        EXPECT_EQ((std::vector<double>{call[b::fill["left"]], call[b::fill["top"]], call[b::fill["right"]],
                                       call[b::fill["bottom"]], call[b::fill["colour"]]}),
                  (std::vector<double>{double(c.op.rect.left), double(c.op.rect.top), double(c.op.rect.right),
                                       double(c.op.rect.bottom), c.colour}));
        // Ties the table's literal -1 to b::noColour and to the missing colour: for 0x123456 both
        // sides are false, for -1 both are true.
        EXPECT_EQ(c.colour == b::noColour, !c.op.colour);
    }
}

TEST(PaintCall, AnEllipseByItsFields)
{
    // The fractions are halves and quarters, exact in binary, so the doubles can be compared with
    // == below. The fill 128, 255, 128 packs to 0x80ff80.
    const struct {
        game::EllipseOp op;
        double fill;
    } cases[] = {{{66.5, 200.25, 79.5, 213.25, 1.5, game::Rgb{128, 255, 128}, game::Rgb{64, 0, 64}}, 0x80ff80},
                 {{1, 2, 3, 4, 2, std::nullopt, game::Rgb{0, 0, 0}}, b::noColour}};
    for (const auto& c : cases) {
        std::vector<double> call = unwritten();
        web::writeCall(c.op, call.data());
        expectWrittenWhole(b::ellipse, call);
        EXPECT_EQ(call[b::callKind], b::call["ellipse"]);
        // Unlike the fill, the outline is not optional: 64, 0, 64 packs to 0x400040, and black to
        // 0, which is a colour and not the lack of one.
        EXPECT_EQ((std::vector<double>{call[b::ellipse["left"]], call[b::ellipse["top"]], call[b::ellipse["right"]],
                                       call[b::ellipse["bottom"]], call[b::ellipse["pen"]], call[b::ellipse["fill"]],
                                       call[b::ellipse["outline"]]}),
                  (std::vector<double>{c.op.left, c.op.top, c.op.right, c.op.bottom, c.op.pen, c.fill,
                                       double((c.op.outline.r << 16) | (c.op.outline.g << 8) | c.op.outline.b)}));
    }
}

TEST(PaintCall, ASegmentByItsFields)
{
    // A vertical segment, 32 long from 336 to 368; 192 is 0xc0, so the colour is expected as
    // 0xc0c0c0.
    const game::SegmentOp op{384.5, 336, 384.5, 368, 2, game::Rgb{192, 192, 192}};
    std::vector<double> call = unwritten();
    web::writeCall(op, call.data());
    expectWrittenWhole(b::segment, call);
    EXPECT_EQ(call[b::callKind], b::call["segment"]);
    EXPECT_EQ((std::vector<double>{call[b::segment["fromX"]], call[b::segment["fromY"]], call[b::segment["toX"]],
                                   call[b::segment["toY"]], call[b::segment["pen"]], call[b::segment["colour"]]}),
              (std::vector<double>{384.5, 336, 384.5, 368, 2, 0xc0c0c0}));
}

TEST(PaintCall, ATextByItsFields)
{
    // The caption and the families are declared outside the loop because TextOp holds their
    // addresses: both must outlive the op, and the caption's address is itself one of the numbers
    // checked.
    const std::string caption = "Score Niveau";
    const std::vector<std::string> families{"MS Sans Serif"};
    // `font` is the number handed to writeCall beside the op; the call carries that number, while
    // the families and the size stay in the op.
    const struct {
        bool centred;
        std::optional<game::Rgb> colour;
        int font;
    } cases[] = {{false, game::Rgb{128, 255, 255}, 2}, {true, std::nullopt, 0}};
    for (const auto& c : cases) {
        const game::TextOp op{{440, 16, 529, 33}, &caption, {&families, 9.75, false}, c.colour, c.centred};
        std::vector<double> call = unwritten();
        web::writeCall(op, c.font, call.data());
        expectWrittenWhole(b::text, call);
        EXPECT_EQ(call[b::callKind], b::call["text"]);
        // 128, 255, 255 packs to 0x80ffff. The call holds only doubles, so the flag travels as 1
        // or 0.
        EXPECT_EQ((std::vector<double>{call[b::text["left"]], call[b::text["top"]], call[b::text["right"]],
                                       call[b::text["bottom"]], call[b::text["colour"]], call[b::text["font"]],
                                       call[b::text["centred"]]}),
                  (std::vector<double>{440, 16, 529, 33, c.colour ? 0x80ffff : b::noColour, double(c.font),
                                       c.centred ? 1.0 : 0.0}));
        // Where the caption lies in the module's memory, read there during the paint.
        EXPECT_EQ(call[b::text["caption"]], double(reinterpret_cast<std::uintptr_t>(caption.c_str())));
    }
}

TEST(PaintCall, EveryKindFitsTheCallsSlots)
{
    // Equality rather than "at least": a buffer too short for the longest record fails, and so
    // does one longer than any record needs.
    EXPECT_EQ(b::callSlots, std::max({b::fill.slots(), b::ellipse.slots(), b::segment.slots(), b::text.slots()}));
    for (const int first : {b::fill.first, b::ellipse.first, b::segment.first, b::text.first})
        EXPECT_EQ(first, b::callKind + 1);
    // A set drops duplicates, so two equal numbers would leave fewer than four.
    const std::set<int> kinds{b::call["fill"], b::call["ellipse"], b::call["segment"], b::call["text"]};
    EXPECT_EQ(kinds.size(), 4u) << "two kinds of call share a number";
}

} // namespace
