#pragma once
// What a screen reader is told of the game's widgets, where Qt's own account
// of them falls short.

#include <QString>

namespace desktop {

/// The object name of the widgets that say an announcement to a screen reader
/// as they are shown (a notification each).
inline constexpr const char* announcerName = "announcer";

/// A top-level widget that a screen reader knows as a window, with a
/// description read when the player asks for it, never announced by itself.
class DescribedWindow {
public:
    virtual QString description() const = 0;

protected:
    ~DescribedWindow() = default;
};

/// Installs, once, the accessible roles of the game's own widgets (a
/// DescribedWindow and the announcers) and the one-line text boxes' text as read whole.
/// Call it before any of them is created.
void installAccessibles();

} // namespace desktop
