#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Debian package, built and tested as installed:
#   1. scripts/build-package builds the source and binary packages into
#      WORK/packages and checks them (lintian, blhc, hardening-check);
#   2. `reuse lint` passes on the source tree and on the source package
#      unpacked from its .dsc;
#   3. a minimal Debian 12 root made by mmdebstrap from this machine's apt
#      sources gets the .deb with `apt-get install ./bramlo_*.deb`, so that apt
#      alone pulls in what the game needs (its recommends too), then man-db;
#   4. installed.sh checks the program, its version and its man page there,
#      and plays a short game: the program runs in the root, the X server and
#      the tools that drive it run here.
# The root is made once per set of sources and kept as a tarball in WORK; each
# run unpacks a fresh copy, so each run installs into a clean root.
#
# Usage: package_test.sh SOURCE_DIR WORK VERSION   (as root; BRAMLO_FIND_COLOUR set as for the e2e tests)

set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 SOURCE_DIR WORK VERSION" >&2; exit 2; }
source_dir=$1
work=$2
version=$3
here=$(cd "$(dirname "$0")" && pwd)
packages=$work/packages
root=

started=$SECONDS
phase=$SECONDS
step()
{
    echo "== $* ($((SECONDS - phase)) s; $((SECONDS - started)) s in all)"
    phase=$SECONDS
}

fail()
{
    echo "FAIL: $*" >&2
    exit 1
}

# Nothing may stay mounted under a root that is about to be removed: the
# mounts live in in_root.sh's namespaces, and this only makes sure of it.
remove_root()
{
    local dir=$1
    if findmnt -rn -o TARGET | grep -q "^$dir/"; then
        findmnt -rn -o TARGET | grep "^$dir/" | sort -r | xargs -r -n1 umount -l
    fi
    rm -rf "$dir"
}

cleanup()
{
    local status=$?
    set +e
    [ -n "$root" ] && remove_root "$root"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

[ "$(id -u)" -eq 0 ] || fail "needs root (chroot and mounts)"
mkdir -p "$work"
work=$(cd "$work" && pwd)
# The roots that a killed run left behind.
for old in "$work"/root.*/; do
    [ -d "$old" ] && remove_root "${old%/}"
done

# 1. The packages.
rm -rf "$packages"
"$source_dir/scripts/build-package" "$packages" || fail "scripts/build-package failed (logs in $packages)"
deb=$(find "$packages" -maxdepth 1 -name "bramlo_${version}_*.deb")
dsc=$packages/bramlo_$version.dsc
{ [ -f "$deb" ] && [ -f "$dsc" ]; } || fail "no bramlo_${version}_*.deb and bramlo_$version.dsc in $packages"
step "built $(basename "$deb") and $(basename "$dsc"), clean for lintian (scripts/build-package)"

# 2. The licences of every file, in the source tree and in the source package.
reuse --root "$source_dir" lint >"$work/reuse-tree.log" 2>&1 || {
    cat "$work/reuse-tree.log"
    fail "reuse lint fails on the source tree"
}
dpkg-source --no-check -x "$dsc" "$packages/source" >/dev/null
reuse --root "$packages/source" lint >"$work/reuse-source-package.log" 2>&1 || {
    cat "$work/reuse-source-package.log"
    fail "reuse lint fails on the source package unpacked from $(basename "$dsc")"
}
step "reuse lint passes on the source tree and the source package"

# 3. A clean Debian 12 from this machine's apt sources (the files apt reads),
# whose Valid-Until dates may have passed: the mirror can be a snapshot.
sources=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -s "$file" ] && sources+=("$file")
done
[ ${#sources[@]} -gt 0 ] || fail "no apt sources in /etc/apt"
# dpkg in the root skips its syncs to disk: a root lives for one run.
options=(--variant=apt --format=tar --aptopt='Acquire::Check-Valid-Until "false"' --dpkgopt=force-unsafe-io bookworm)
key=$({ printf '%s\n' "${options[@]}"; cat "${sources[@]}"; } | sha256sum | cut -c1-16)
tarball=$work/root-$key.tar
if [ ! -f "$tarball" ]; then
    rm -f "$work"/root-*.tar
    mmdebstrap --quiet "${options[@]}" "$tarball.part" "${sources[@]}" >"$work/mmdebstrap.log" 2>&1 || {
        cat "$work/mmdebstrap.log"
        fail "mmdebstrap could not make the root"
    }
    mv "$tarball.part" "$tarball"
    step "made the root $(basename "$tarball") with mmdebstrap from ${sources[*]}"
fi
root=$(mktemp -d "$work/root.XXXXXX")
tar -xf "$tarball" -C "$root"
chmod 0755 "$root"
step "unpacked a fresh root"

cp "$deb" "$root/tmp/"
in_root=("$here/in_root.sh" "$root")
"${in_root[@]}" apt-get update -qq >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get update failed in the root"; }
"${in_root[@]}" apt-get install -y "/tmp/$(basename "$deb")" >>"$work/apt.log" 2>&1 || {
    cat "$work/apt.log"
    fail "apt-get cannot install $(basename "$deb") in a clean Debian 12"
}
# shellcheck disable=SC2016 # dpkg-query's own field
installed=$("${in_root[@]}" dpkg-query -W -f '${db:Status-Abbrev}\n' | grep -c '^ii')
step "installed $(basename "$deb") with what apt pulls in: $installed packages in the root"
"${in_root[@]}" apt-get install -y --no-install-recommends man-db >>"$work/apt.log" 2>&1 || {
    cat "$work/apt.log"
    fail "apt-get cannot install man-db in the root"
}
step "installed man-db"

# 4. The game as installed.
"$here/installed.sh" "$version" "$work/installed" "${in_root[@]}"
step "bramlo plays as installed (screenshots in $work/installed/play)"
