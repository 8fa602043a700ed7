// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's start, whoever starts it: the application with its desktop
// name and Qt's own French, the speed dialog, then the event loop, until the
// game ends the program.

#include "desktop/session.h"

#include <functional>

namespace desktop {

/// Runs the program to its end and returns its exit status: 0 once the game has ended.
/// `created`, when given, is told of the new game as "Vallider" brings it into being, before it loads.
int runProgram(int argc, char* argv[], const std::function<void(Session&)>& created = {});

} // namespace desktop
