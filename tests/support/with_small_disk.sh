#!/usr/bin/env bash
# with_small_disk.sh KIB COMMAND...: runs COMMAND with KROSSVORD_SMALL_DISK naming a
# folder on a file system of KIB kibibytes of its own, so that a test can fill the disk
# without root and without touching any other file system: a tmpfs in a mount namespace
# of a user namespace (unshare -rm), gone when the command ends.
#
# Where no such namespace can be made, COMMAND runs with KROSSVORD_SMALL_DISK empty and
# KROSSVORD_SMALL_DISK_WHY saying why; a test then skips what needs a full disk, and says so.
set -euo pipefail
kib=$1
shift
if unshare -rm true 2>/dev/null; then
    exec unshare -rm bash -c '
        set -euo pipefail
        disk=$(mktemp -d)
        mount -t tmpfs -o "size=$1k,mode=1777" krossvord-small-disk "$disk"
        shift
        KROSSVORD_SMALL_DISK=$disk exec "$@"' with_small_disk "$kib" "$@"
fi
KROSSVORD_SMALL_DISK= KROSSVORD_SMALL_DISK_WHY="unshare -rm is not allowed here" exec "$@"
