#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The package bramlo as installed, checked as a player meets it:
#   - the command bramlo on the PATH is /usr/games/bramlo, a file of the package;
#   - `bramlo --version` prints "bramlo VERSION";
#   - `man 6 bramlo` shows its page, without a warning from the formatter;
#   - a short game plays to its end (play.sh), the screenshots in OUTPUT_FOLDER/play.
#
# Usage: installed.sh VERSION OUTPUT_FOLDER [RUNNER...]
#   RUNNER runs each command where the package is installed: nothing in an
#   autopkgtest testbed (here), `in_root.sh ROOT` for a root of its own. The man
#   page needs man-db installed there.

set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 VERSION OUTPUT_FOLDER [RUNNER...]" >&2; exit 2; }
version=$1
out=$2
shift 2
run=("$@")
here=$(dirname "$0")

fail()
{
    echo "FAIL: $*" >&2
    exit 1
}

mkdir -p "$out"

# shellcheck disable=SC2016 # the PATH of the place it runs in
program=$("${run[@]}" sh -c 'PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games command -v bramlo') ||
    fail "no command bramlo on a player's PATH"
[ "$program" = /usr/games/bramlo ] || fail "the command bramlo is $program, not /usr/games/bramlo"
owner=$("${run[@]}" dpkg-query -S /usr/games/bramlo) || fail "no package holds /usr/games/bramlo"
[ "$owner" = "bramlo: /usr/games/bramlo" ] || fail "dpkg-query -S /usr/games/bramlo says \"$owner\""
echo "the program: $owner"

said=$("${run[@]}" /usr/games/bramlo --version) || fail "bramlo --version failed: $said"
[ "$said" = "bramlo $version" ] || fail "bramlo --version says \"$said\", not \"bramlo $version\""
echo "bramlo --version: $said"

# The page formatted as a terminal of 80 columns shows it; groff's warnings go to stderr.
"${run[@]}" env MANWIDTH=80 man --warnings 6 bramlo >"$out/man.txt" 2>"$out/man.log" ||
    fail "man 6 bramlo failed: $(cat "$out/man.log")"
[ ! -s "$out/man.log" ] || fail "man 6 bramlo warns: $(cat "$out/man.log")"
if ! grep -q '^NAME' "$out/man.txt" || ! grep -qE '^ +bramlo +- ' "$out/man.txt"; then
    fail "man 6 bramlo shows no page named bramlo ($out/man.txt)"
fi
echo "man 6 bramlo: $(wc -l <"$out/man.txt") lines ($out/man.txt)"

bash "$here/play.sh" "$out/play" "${run[@]}" /usr/games/bramlo
