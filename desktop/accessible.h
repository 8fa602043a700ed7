// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader is told of the game's widgets, where Qt's own account of them falls short.

#include <QString>

namespace desktop {

/// The object name of the announcers: notifications that a screen reader says as they are shown.
inline constexpr const char* announcerName = "announcer";

/// A top-level widget that a screen reader knows as a window, with a
/// description read when the player asks for it, never announced by itself.
class DescribedWindow {
public:
    virtual QString description() const = 0;

protected:
    ~DescribedWindow() = default;
};

/// Installs, once, the roles of a DescribedWindow and of the announcers, and the one-line text boxes'
/// text read whole. Call it before any of them is created.
void installAccessibles();

} // namespace desktop
