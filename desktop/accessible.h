#pragma once
// What a screen reader is told of the game's widgets, where Qt's own account
// of them falls short.

namespace desktop {

/// Installs, once, the accessible roles of the game's own widgets (the game
/// window and its announcer) and the one-line text boxes' text as read whole.
/// Call it before any of them is created.
void installAccessibles();

} // namespace desktop
