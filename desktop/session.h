// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One run of the game on the desktop: its toolkit, the host with Form1, and the window that shows it.

#include "game/host.h"
#include "desktop/gameview.h"
#include "desktop/qttoolkit.h"

namespace desktop {

struct Session {
    Session() { toolkit.setDialogParent(&view); }
    QtToolkit toolkit;
    game::Host host{toolkit};
    game::Form1& Form1 = host.form();
    GameView view{host};
};

} // namespace desktop
