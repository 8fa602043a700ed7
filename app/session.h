#pragma once
// One run of the game on the desktop: its services, its window model and the window.

#include "game/form1.h"
#include "ui/gameview.h"
#include "ui/qttoolkit.h"

namespace app {

struct Session {
    Session() { toolkit.setDialogParent(&view); }
    ui::QtToolkit toolkit;
    game::Form1 Form1{toolkit};
    ui::GameView view{Form1};
};

} // namespace app
