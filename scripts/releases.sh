#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Strokva developers
# SPDX-License-Identifier: MIT

# Runs the README's test command and then the Wayland desktops' stage in a
# fresh minimal root of each Debian release named (default: trixie and forky,
# Debian 13 and testing), from this checkout's files, as root in the root, the
# way a new user's first run goes. On trixie the in-process tests are also
# built with Clang. RELEASE-arm64
# (trixie-arm64) cross-builds for arm64 in a root of RELEASE and runs the whole
# test suite there under qemu-user (scripts/test-arm64.sh). Needs root (or
# sudo); exits non-zero when a release fails.
#
# The minimal roots and the packages downloaded into them are cached under
# STROKVA_ROOTS (default /var/cache/strokva-roots): every run unpacks a new
# root from the cached one, so it starts from a fresh system without
# downloading it again. A cached root older than a week is made anew.
# Usage: scripts/releases.sh [RELEASE...]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "releases.sh needs root (or sudo) to make and enter roots" >&2; exit 1; }
    exec sudo --preserve-env=CI,STROKVA_ROOTS "$0" "$@"
fi
source scripts/deps.sh
install_missing mmdebstrap git

cache=${STROKVA_ROOTS:-/var/cache/strokva-roots}
mkdir -p "$cache"
releases=("$@")
[ ${#releases[@]} -gt 0 ] || releases=(trixie forky)

# What each release runs inside its root.
command_for() {
    case $1 in
    trixie) echo 'scripts/test.sh && scripts/test-clang.sh && scripts/test-wayland.sh' ;;
    *-arm64) echo 'scripts/test-arm64.sh' ;;
    *) echo 'scripts/test.sh && scripts/test-wayland.sh' ;;
    esac
}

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

# run_in RELEASE: unpacks a fresh root, copies this checkout into it and runs
# the release's command there. Mounts and processes live in namespaces of
# their own, so they end with the command, whatever it leaves behind. The
# command runs in the background so that a signal is acted on at once, not
# when the command ends.
run_in() {
    local name=$1 release=${1%-arm64} tar status=0
    tar=$(cached_root "$release") || return 1
    # Not /tmp, which may be a small tmpfs: the root is over 1 GB.
    root=$(mktemp -d "${TMPDIR:-/var/tmp}/strokva-$name.XXXXXX")
    mkdir -p "$cache/apt-$release"
    tar -xf "$tar" -C "$root" && mkdir -p "$root/src" &&
        git ls-files -z --cached --others --exclude-standard |
        tar --null --files-from=- --ignore-failed-read -c | tar -x -C "$root/src" || status=$?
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
    ' run "$root" "$cache/apt-$release" "$(command_for "$name")" &
    runner=$!
    wait "$runner" || status=$?
    runner=''
    remove_root
    return $status
}

failed=()
for release in "${releases[@]}"; do
    echo "==== $release: a fresh root ($(date -u +%H:%M:%S))"
    start=$SECONDS
    if run_in "$release"; then
        echo "==== $release: passed in $((SECONDS - start)) s"
    else
        echo "==== $release: FAILED after $((SECONDS - start)) s"
        failed+=("$release")
    fi
done
[ ${#failed[@]} -eq 0 ] || { echo "Failed on: ${failed[*]}" >&2; exit 1; }
echo "== Passed on: ${releases[*]}"
