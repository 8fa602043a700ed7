#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs COMMAND inside the Debian root ROOT, as a player's program runs there:
# in a mount namespace of its own, where /proc, an empty /dev/shm, the host's
# X sockets (/tmp/.X11-unix) and the X cookie ($XAUTHORITY) are mounted for it
# alone. The mounts go with the namespace, however the command ends: nothing
# stays mounted on the host. The command replaces this script (same process,
# same exit status), with a plain environment: root's PATH and /usr/games,
# DISPLAY, the cookie and Qt's X platform.
#
# Usage: in_root.sh ROOT COMMAND [ARGUMENTS...]   (as root)

[ $# -ge 2 ] || { echo "usage: $0 ROOT COMMAND [ARGUMENTS...]" >&2; exit 2; }
# shellcheck disable=SC2016 # expanded by the inner shell
exec unshare --mount --propagation private -- sh -ec '
    root=$1
    shift
    mount -t proc proc "$root/proc"
    mount -t tmpfs -o mode=1777,size=64m shm "$root/dev/shm"
    cookie=
    if [ -n "${DISPLAY:-}" ]; then
        mkdir -p "$root/tmp/.X11-unix"
        mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
        if [ -f "${XAUTHORITY:-}" ]; then
            cookie=/run/bramlo-xauthority
            : >"$root$cookie"
            mount --bind "$XAUTHORITY" "$root$cookie"
        fi
    fi
    mkdir -p -m 0700 "$root/run/bramlo-runtime"
    exec chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin:/usr/games \
        HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive XDG_RUNTIME_DIR=/run/bramlo-runtime \
        ${DISPLAY:+DISPLAY="$DISPLAY"} ${cookie:+XAUTHORITY="$cookie"} ${DISPLAY:+QT_QPA_PLATFORM=xcb} "$@"
' in_root "$@"
