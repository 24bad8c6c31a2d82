#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Strokva developers
# SPDX-License-Identifier: MIT

# Runs the README's test command and then the Wayland desktops' stage in a
# fresh minimal root of each Debian release named (default: trixie and forky,
# Debian 13 and testing), from this checkout's source tarball (no git there),
# as root in the root, the way a new user's first run goes. On trixie the
# in-process tests are also built with Clang. RELEASE-arm64
# (trixie-arm64) cross-builds for arm64 in a root of RELEASE and runs the whole
# test suite there under qemu-user (scripts/test-arm64.sh). Needs root (or
# sudo); exits non-zero when a release fails. The roots are cached as
# scripts/roots.sh says.
# Usage: scripts/test-releases.sh [RELEASE...]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
as_root "$@"
source scripts/roots.sh
source scripts/source.sh
install_missing git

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

# The roots get this checkout's files as a release's source tarball carries
# them, the ones not committed yet included.
version=$(source_version)
source_tar=$(mktemp "${TMPDIR:-/var/tmp}/strokva-source.XXXXXX")
trap 'remove_root; rm -f "$source_tar"' EXIT
source_tarball . "$source_tar" "strokva-$version" "$(date +%s)"

failed=()
for release in "${releases[@]}"; do
    echo "==== $release ($(date -u +%H:%M:%S))"
    start=$SECONDS
    if run_in_root "$release" "${release%-arm64}" "$source_tar" "$(command_for "$release")"; then
        echo "==== $release: passed in $((SECONDS - start)) s"
    else
        echo "==== $release: FAILED after $((SECONDS - start)) s"
        failed+=("$release")
    fi
done
[ ${#failed[@]} -eq 0 ] || { echo "Failed on: ${failed[*]}" >&2; exit 1; }
echo "== Passed on: ${releases[*]}"
