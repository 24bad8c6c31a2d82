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

# as_user COMMAND: runs the shell command COMMAND as the user, in the copy,
# with no DISPLAY and no environment of ours.
as_user() {
    runuser -u "$user" -- env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$home" LANG=C.UTF-8 TERM=dumb \
        CI="${CI:-}" bash -c "cd \"\$0\" && $1" "$copy"
}

# nothing_left WHEN: fails unless the user has no process running (one that
# ended and awaits its reaping counts as gone), no file in /tmp and no
# ~/.cache.
nothing_left() {
    local running='' left _
    for _ in $(seq 100); do
        running=$(ps -u "$user" -o stat=,pid=,args= | awk '$1 !~ /^Z/' || true)
        [ -z "$running" ] && break
        sleep 0.1
    done
    [ -z "$running" ] || { echo "$1: processes of $user still running:" >&2; echo "$running" >&2; exit 1; }
    left=$(find /tmp -user "$user" 2>/dev/null || true)
    [ -z "$left" ] || { echo "$1: files of $user left in /tmp:" >&2; echo "$left" >&2; exit 1; }
    [ ! -e "$home/.cache" ] || { echo "$1: the tests wrote into $home/.cache:" >&2; find "$home/.cache" >&2; exit 1; }
    echo "ok: $1: nothing of $user's left in /tmp or ~/.cache, no process running"
}

echo "== The test command as $user, umask 002, no DISPLAY"
status=0
as_user 'umask 002 && scripts/test.sh' || status=$?
[ "$status" -eq 0 ] || { echo "scripts/test.sh failed as $user, status $status" >&2; exit "$status"; }
nothing_left "after the test command"

# interrupted ctest|group SECONDS: starts the end-to-end tests in a process
# group of their own, and SECONDS after a test has started the program, sends
# SIGINT to ctest alone, or to the whole group as Ctrl+C in a terminal does.
interrupted() {
    local runner ctest='' status=0 _
    # A background job of a script starts with SIGINT ignored, unless job
    # control is on, which it is not where the script runs with no terminal
    # (a CI runner's): ctest gets it back as a terminal's command has it.
    as_user 'exec setsid env --default-signal=INT ctest --test-dir build -L e2e' >/dev/null 2>&1 &
    runner=$!
    for _ in $(seq 600); do
        ctest=$(pgrep -u "$user" -x ctest || true)
        [ -n "$ctest" ] && pgrep -u "$user" -x strokva >/dev/null && break
        sleep 0.1
    done
    [ -n "$ctest" ] || { echo "ctest did not start a test within 60 s" >&2; exit 1; }
    sleep "$2"
    if [ "$1" = group ]; then kill -INT -- "-$ctest"; else kill -INT "$ctest"; fi
    wait "$runner" || status=$?
    [ "$status" -ne 0 ] || { echo "ctest ended with status 0: the SIGINT did not stop it" >&2; exit 1; }
    nothing_left "after SIGINT to $([ "$1" = group ] && echo "ctest's process group" || echo ctest) part way through"
}
echo "== Interrupted end-to-end tests, as $user"
interrupted ctest 0
interrupted group 0
interrupted ctest 3
interrupted group 3
echo "== Passed as $user"
