// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The speed dialog's description, which both editions build their dialog from.

#include "game/speed_dialog.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

TEST(SpeedDialog, EachObjectIsFoundByItsNameAndNoOtherName)
{
    // Addresses are compared, not contents: the lookup must return the table's own entry, and two
    // entries sharing a name would fail here.
    for (const game::DialogObject& object : game::speedDialog.objects)
        EXPECT_EQ(&game::speedDialogObject(object.name), &object) << object.name;
    // An unknown name, the empty one included, throws rather than giving back some default object.
    EXPECT_THROW(game::speedDialogObject("Text2"), std::out_of_range);
    EXPECT_THROW(game::speedDialogObject(""), std::out_of_range);
    EXPECT_EQ(game::speedTextHelp(), "Choisissez la vitesse de 1 à 1000 (1 trés trés rapide, 1000 trés trés lent)"
                                     " Les touches: 8=haut 6=droite 4=gauche 2 et 5 égale bas.");
}

TEST(SpeedDialog, AnObjectIsSpokenByItsOwnNameOrItsTextWithoutTheBlanksAtItsEnds)
{
    // Text1 and Command1 are the controls; the labels are spoken by their text.
    const std::pair<const char*, const char*> spoken[] = {
        {"Label2", "Choisissez la vitesse de 1 à 1000"},
        {"Label5", "Les touches: 8=haut 6=droite 4=gauche 2 et 5 égale bas."},
        {"Label6", "Explication:"},
        {"Text1", "Vitesse"},
        {"Command1", "Vallider"},
    };
    for (const auto& [name, words] : spoken)
        EXPECT_EQ(game::accessibleNameOf(game::speedDialogObject(name)), words) << name;
    // This is a copy, so changing its text leaves the shared description as it was for other
    // tests.
    game::DialogObject blanks = game::speedDialogObject("Label6");
    // A text of blanks alone is trimmed down to nothing, and the spoken name is then empty.
    blanks.text = "   ";
    EXPECT_EQ(game::accessibleNameOf(blanks), "");
    blanks.text = "  Explication  ";
    EXPECT_EQ(game::accessibleNameOf(blanks), "Explication");
}
