# SPDX-FileCopyrightText: 2026 The Strokva developers
# SPDX-License-Identifier: MIT

# shellcheck shell=bash
# Sourced, as root, by the scripts that work in fresh minimal roots of Debian
# releases: run_in_root unpacks one, with a source tarball in its /src, and
# runs a command there.
#
# The minimal roots and the packages downloaded into them are cached under
# STROKVA_ROOTS (default /var/cache/strokva-roots): every run unpacks a new
# root from the cached one, so it starts from a fresh system without
# downloading it again. A cached root older than a week is made anew.
# Sourcing this file (after deps.sh) sets the traps that remove a root when
# the script ends.

install_missing mmdebstrap
cache=${STROKVA_ROOTS:-/var/cache/strokva-roots}
mkdir -p "$cache"

# cached_root RELEASE: the path of a minimal root of RELEASE as a tarball,
# made with mmdebstrap when missing or stale.
cached_root() {
    local tar=$cache/$1.tar options=()
    if [ -f "$tar" ] && [ -z "$(find "$tar" -mtime +7)" ]; then
        echo "$tar"
        return
    fi
    # Testing's Release file on a mirror or a mirror's snapshot can be past
    # its Valid-Until date, since testing is signed anew only when it
    # migrates; a stable release's date is kept current, so only testing
    # skips the check. The option stays in the root for its own apt.
    case $1 in
    forky | testing | sid | unstable) options+=(--aptopt='Acquire::Check-Valid-Until "false"') ;;
    esac
    rm -rf "$tar.new"
    local start=$SECONDS
    mmdebstrap --quiet --variant=minbase --format=tar "${options[@]}" "$1" "$tar.new" >&2 &&
        mv "$tar.new" "$tar" || return 1
    echo "==== $1: made a minimal root in $((SECONDS - start)) s, cached as $tar" >&2
    echo "$tar"
}

# The root being used and the process running in it, if any: the root is
# over 1 GB once its packages are in, so it goes when the script ends for any
# reason, Ctrl-C and kill included. Its mounts live in the process's own
# namespace and end with it, so removing the root never reaches the host's
# /dev or /sys.
root='' runner=''
remove_root() {
    if [ -n "$runner" ]; then
        kill -KILL "$runner" 2>/dev/null || true
        wait "$runner" 2>/dev/null || true
        runner=''
    fi
    if [ -n "$root" ]; then
        rm -rf --one-file-system "$root"
        root=''
    fi
}
trap remove_root EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# run_in_root NAME RELEASE SOURCE COMMAND [OUT]: unpacks a fresh root of
# RELEASE, and the source tarball SOURCE into its /src, and runs the shell
# command COMMAND there as root; with OUT, copies what the command left in
# the root's /out into the folder OUT. Mounts and processes live in
# namespaces of their own, so they end with the command, whatever it leaves
# behind. The command runs in the background so that a signal is acted on at
# once, not when the command ends.
run_in_root() {
    local name=$1 release=$2 source=$3 command=$4 out=${5:-} tar status=0
    tar=$(cached_root "$release") || return 1
    echo "==== $name: a fresh root of $release, from $tar"
    # Not /tmp, which may be a small tmpfs: the root is over 1 GB.
    root=$(mktemp -d "${TMPDIR:-/var/tmp}/strokva-$name.XXXXXX")
    mkdir -p "$cache/apt-$release"
    tar -xf "$tar" -C "$root" && mkdir -p "$root/src" "$root/out" &&
        tar -xzf "$source" -C "$root/src" --strip-components=1 || status=$?
    if [ "$status" -ne 0 ]; then
        remove_root
        return "$status"
    fi
    # shellcheck disable=SC2016 # the inner script expands its own arguments, inside the namespaces
    unshare --mount --pid --fork --kill-child --propagation private bash -euc '
        root=$1 apt=$2 command=$3
        mount -t proc proc "$root/proc"
        mount --rbind /dev "$root/dev"
        mount --rbind /sys "$root/sys"
        mount --bind "$apt" "$root/var/cache/apt/archives"
        cp /etc/resolv.conf "$root/etc/resolv.conf"
        exec chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
            LANG=C.UTF-8 TERM=dumb CI="${CI:-}" bash -c "cd /src && $command"
    ' run "$root" "$cache/apt-$release" "$command" &
    runner=$!
    wait "$runner" || status=$?
    runner=''
    if [ "$status" -eq 0 ] && [ -n "$out" ]; then
        cp -r "$root/out/." "$out" || status=$?
    fi
    remove_root
    return $status
}
