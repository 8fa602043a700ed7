// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// NIVEAU1..NIVEAU10 set up a level from the data of levels.h: its bars, its caption, its bonus glyph.

#include "game/form1.h"

namespace game {

void Form1::setUpLevel(int level)
{
    const Bars& bars = barsOf(level);
    for (int i = 1; i <= barCount; ++i) {
        const Rect& bar = bars[static_cast<std::size_t>(i - 1)];
        PLACE(obs(i), bar.Height, bar.Left, bar.Top, bar.Width);
    }
    // Level 1's own caption is in lower case; the next levels write "Bramlo niveau N".
    if (level == 1)
        Caption = "bramlo niveau 1";
    if (const auto glyph = glyphOf(level))
        bonus.Caption.assign(glyph->begin(), glyph->end());
}

void Form1::NIVEAU1() { setUpLevel(1); }
void Form1::NIVEAU2() { setUpLevel(2); }
void Form1::NIVEAU3() { setUpLevel(3); }
void Form1::NIVEAU4() { setUpLevel(4); }
void Form1::NIVEAU5() { setUpLevel(5); }
void Form1::NIVEAU6() { setUpLevel(6); }
void Form1::NIVEAU7() { setUpLevel(7); }
void Form1::NIVEAU8() { setUpLevel(8); }
void Form1::NIVEAU9() { setUpLevel(9); }
void Form1::NIVEAU10() { setUpLevel(10); }

const std::array<void (Form1::*)(), levelCount> Form1::levelProcedures{
    &Form1::NIVEAU1, &Form1::NIVEAU2, &Form1::NIVEAU3, &Form1::NIVEAU4, &Form1::NIVEAU5,
    &Form1::NIVEAU6, &Form1::NIVEAU7, &Form1::NIVEAU8, &Form1::NIVEAU9, &Form1::NIVEAU10,
};

} // namespace game
