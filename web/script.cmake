# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Copies the page's SCRIPT into FOLDER as players get it: without the lines
# that are only a comment (a line comment, or a block comment that starts its
# line) and without blank lines; the code is as written. No line of a template
# literal in the page's scripts may start with "//" or "/*".
file(READ ${SCRIPT} text)
set(text "\n${text}")
string(REGEX REPLACE "\n[ \t]*/\\*([^*]|\\*+[^*/])*\\*+/[ \t]*" "\n" text "${text}")
string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" text "${text}")
string(REGEX REPLACE "\n[ \t]*(\n[ \t]*)*\n" "\n" text "${text}")
string(REGEX REPLACE "^\n+" "" text "${text}")
get_filename_component(name ${SCRIPT} NAME)
file(WRITE ${FOLDER}/${name} "${text}")
