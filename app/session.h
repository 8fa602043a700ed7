#pragma once
// One run of the game on the desktop: its services, the game's host with its
// window model, and the window that shows it.

#include "game/host.h"
#include "ui/gameview.h"
#include "ui/qttoolkit.h"

namespace app {

struct Session {
    Session() { toolkit.setDialogParent(&view); }
    ui::QtToolkit toolkit;
    game::Host host{toolkit};
    game::Form1& Form1 = host.form();
    ui::GameView view{host};
};

} // namespace app
