// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// bramlo: choose the speed, then play.

#include "desktop/program.h"

int main(int argc, char* argv[]) { return desktop::runProgram(argc, argv); }
