// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/speed_dialog.h"

#include <stdexcept>

namespace game {

// The reference points into the constant table, so it stays valid for the whole program.
const DialogObject& speedDialogObject(std::string_view name)
{
    for (const DialogObject& object : speedDialog.objects)
        if (object.name == name)
            return object;
    throw std::out_of_range("no such object in the speed dialog");
}

std::string accessibleNameOf(const DialogObject& object)
{
    if (!object.accessibleName.empty())
        return std::string(object.accessibleName);
    const std::string_view text = object.text;
    const std::size_t first = text.find_first_not_of(' ');
    // Empty or all blanks: substr would throw at npos.
    if (first == std::string_view::npos)
        return {};
    // Both ends count, hence the + 1: "Explication: " gives 0 and 11, so 12 characters.
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string speedTextHelp()
{
    std::string help;
    // No separator is added: the blanks ending Label2's text and starting Label5's keep the three
    // apart.
    for (const std::string_view name : speedTextDescribedBy)
        help += speedDialogObject(name).text;
    return help;
}

} // namespace game
