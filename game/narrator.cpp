// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/narrator.h"

#include <cmath>
#include <cstdlib>

namespace game {
namespace {

std::string cells(int count) { return std::to_string(count) + (count == 1 ? " case" : " cases"); }

std::string across(int steps)
{
    if (steps == 0)
        return "même colonne";
    return cells(std::abs(steps)) + (steps > 0 ? " à droite" : " à gauche");
}

std::string upOrDown(int steps)
{
    if (steps == 0)
        return "même ligne";
    return cells(std::abs(steps)) + (steps > 0 ? " plus bas" : " plus haut");
}

std::string heading(std::int16_t code)
{
    switch (code) {
    case headingUp: return "La tête va vers le haut.";
    case headingRight: return "La tête va vers la droite.";
    case headingLeft: return "La tête va vers la gauche.";
    case headingDown: return "La tête va vers le bas.";
    default: return "La tête est immobile.";
    }
}

/// The side of a cell of the field, in twips: the head's step and the bonus's grid.
constexpr int cell = bonusLeftOf(1) - bonusLeftOf(0);

int cellsIn(int twips) { return static_cast<int>(std::lround(static_cast<double>(twips) / cell)); }

} // namespace

std::string whereTheBonusLies(const Form1& form)
{
    // Measured corner to corner: a bonus is eaten when its top-left corner is the head's.
    std::string where;
    if (!form.bonus.Visible || form.bonus.Left >= bonusOutOfReach)
        where = form.Line1.Visible ? "Plus de bonus : la porte est ouverte." : "Plus de bonus.";
    else {
        const int dx = cellsIn(form.bonus.Left - form.tovrin.Left);
        const int dy = cellsIn(form.bonus.Top - form.tovrin.Top);
        where = dx == 0 && dy == 0 ? "bonus : sous la tête." : "bonus : " + across(dx) + ", " + upOrDown(dy) + ".";
    }
    return where + " " + heading(form.DIRECTION);
}

Progress progressOf(const Form1& form)
{
    return {form.Label1.Caption + " " + form.lblscore.Caption, form.Label2.Caption + " " + form.Lblscoretot.Caption,
            form.NIVEAU, form.Line1.Visible};
}

std::optional<std::string> announcement(const Progress& before, const Progress& now)
{
    std::string said;
    const auto add = [&said](const std::string& part) { said += (said.empty() ? "" : ". ") + part; };
    if (now.level != before.level)
        add("Niveau " + std::to_string(now.level));
    if (now.levelScore != before.levelScore || now.totalScore != before.totalScore)
        add(now.levelScore + ", " + now.totalScore);
    if (now.gateOpen && !before.gateOpen)
        add("La porte est ouverte");
    if (said.empty())
        return std::nullopt;
    return said;
}

void Narrator::forget()
{
    spokenName_.reset();
    description_.reset();
}

Narration Narrator::changes(const Form1& form)
{
    Narration told;
    if (std::string name = form.spokenName(); spokenName_ != name)
        told.spokenName = spokenName_ = std::move(name);
    if (std::string where = whereTheBonusLies(form); description_ != where)
        told.description = description_ = std::move(where);
    const Progress now = progressOf(form);
    if (announcing_) {
        // A screen reader that falls behind drops an announcement when a newer one of the
        // same announcer waits: taken in turns, the newer one is another's, so no score is dropped.
        if (std::optional<std::string> said = announcement(told_, now)) {
            told.announcement = Announcement{std::move(*said), nextAnnouncer_};
            nextAnnouncer_ = (nextAnnouncer_ + 1) % announcerCount;
        }
    }
    told_ = now;
    return told;
}

} // namespace game
