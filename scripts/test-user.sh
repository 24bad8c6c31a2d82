#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Strokva developers
# SPDX-License-Identifier: MIT

# Runs the test command as a contributor does: a normal user with no root,
# no sudo and no DISPLAY, under umask 002 (a user with a private group), in a
# copy of this checkout in that user's home. Then checks that the run left
# none of that user's files in /tmp, none of its processes running, and
# nothing in its ~/.cache. Needs root, to make the user (USER, default
# strokva-test) where it does not exist yet; CI runs it as root.
# Usage: scripts/test-user.sh [USER]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
[ "$(id -u)" -eq 0 ] || { echo "test-user.sh needs root, to make the user and run as them" >&2; exit 1; }
user=${1:-strokva-test}

# As root, since the user cannot.
install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}" "${CHECK_PACKAGES[@]}" \
    "${PACKAGE_PACKAGES[@]}" git
id "$user" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$user"
home=$(getent passwd "$user" | cut -d: -f6)

copy=$(runuser -u "$user" -- mktemp -d "$home/strokva.XXXXXX")
trap 'rm -rf "$copy"' EXIT
git ls-files -z --cached --others --exclude-standard |
    tar --null --files-from=- --ignore-failed-read -c | runuser -u "$user" -- tar -x -C "$copy"

echo "== The test command as $user, umask 002, no DISPLAY"
status=0
# shellcheck disable=SC2016 # expanded by the user's shell
runuser -u "$user" -- env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$home" LANG=C.UTF-8 TERM=dumb \
    CI="${CI:-}" bash -c 'umask 002 && cd "$1" && scripts/test.sh' run "$copy" || status=$?
[ "$status" -eq 0 ] || { echo "scripts/test.sh failed as $user, status $status" >&2; exit "$status"; }

# An ended process that has not been reaped yet (state Z) is gone.
running=""
for _ in $(seq 50); do
    running=$(ps -u "$user" -o stat=,pid=,args= | awk '$1 !~ /^Z/' || true)
    [ -z "$running" ] && break
    sleep 0.1
done
[ -z "$running" ] || { echo "processes of $user still running:" >&2; echo "$running" >&2; exit 1; }
left=$(find /tmp -user "$user" 2>/dev/null || true)
[ -z "$left" ] || { echo "files of $user left in /tmp:" >&2; echo "$left" >&2; exit 1; }
[ ! -e "$home/.cache" ] || { echo "the tests wrote into $home/.cache:" >&2; find "$home/.cache" >&2; exit 1; }
echo "== Passed as $user: nothing left in /tmp, no process running, nothing in ~/.cache"
