// The level procedures of the game window: NIVEAU1..NIVEAU10 lay out the bars
// of the levels' data (levels.h), and PLACEBONUS puts the bonus on a cell that
// BONNEPLACE finds clear of every bar.

#include "game/form1.h"

namespace game {

void Form1::layOut(int level)
{
    const Layout& layout = layoutOf(level);
    for (int i = 1; i <= barCount; ++i) {
        const Rect& bar = layout[static_cast<std::size_t>(i - 1)];
        PLACE(obs(i), bar.Height, bar.Left, bar.Top, bar.Width);
    }
    // Level 1's own caption is in lower case; the next levels write "Bramlo niveau N".
    if (level == 1)
        Caption = "bramlo niveau 1";
    if (const auto glyph = glyphOf(level))
        bonus.Caption.assign(glyph->begin(), glyph->end());
}

void Form1::NIVEAU1() { layOut(1); }
void Form1::NIVEAU2() { layOut(2); }
void Form1::NIVEAU3() { layOut(3); }
void Form1::NIVEAU4() { layOut(4); }
void Form1::NIVEAU5() { layOut(5); }
void Form1::NIVEAU6() { layOut(6); }
void Form1::NIVEAU7() { layOut(7); }
void Form1::NIVEAU8() { layOut(8); }
void Form1::NIVEAU9() { layOut(9); }
void Form1::NIVEAU10() { layOut(10); }

const std::array<void (Form1::*)(), levelCount> Form1::levelLayouts{
    &Form1::NIVEAU1, &Form1::NIVEAU2, &Form1::NIVEAU3, &Form1::NIVEAU4, &Form1::NIVEAU5,
    &Form1::NIVEAU6, &Form1::NIVEAU7, &Form1::NIVEAU8, &Form1::NIVEAU9, &Form1::NIVEAU10,
};

void Form1::PLACEBONUS()
{
    do {
        BONUSX = static_cast<std::int16_t>(bonusColumns * toolkit_.Rnd() + 1);
        BONUSY = static_cast<std::int16_t>(bonusRows * toolkit_.Rnd() + 1);
        bonus.Left = bonusLeftOf(BONUSX);
        bonus.Top = bonusTopOf(BONUSY);
    } while (!BONNEPLACE());
}

bool Form1::BONNEPLACE()
{
    // The test point is where the head's centre stands when the head is on the bonus.
    const int x = bonus.Left + 100;
    const int y = bonus.Top + 100;
    for (int i = 1; i <= barCount; ++i)
        if (insideBar(obs(i), x, y))
            return false;
    return true;
}

} // namespace game
