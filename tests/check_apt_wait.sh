#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Strokva developers
# SPDX-License-Identifier: MIT

# Runs the scripts' installer (install_missing, scripts/deps.sh) while another
# process holds one of apt's locks, as unattended-upgrades or a software
# centre does after login: it must say that it waits, call apt-get only once
# the lock is let go, and give up with the holder's name when it is held too
# long. The locks are files of this test's own, held with flock(1); apt-get,
# sudo and dpkg-query are stand-ins, so it runs as any user.
# Usage: tests/check_apt_wait.sh (from anywhere; nothing is installed)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
holder=''
trap '[ -z "$holder" ] || kill "$holder" 2>/dev/null; rm -rf "$work"' EXIT
stubs=$work/bin
mkdir "$stubs"
lock=$work/lock-frontend
release=$work/holding
touch "$lock" "$work/lists-lock"

# apt-get: records each call and whether the lock was free then.
cat >"$stubs/apt-get" <<STUB
#!/bin/sh
if flock --nonblock "$lock" true; then state=free; else state=held; fi
echo "apt-get \$* (lock \$state)" >>"$work/calls"
STUB
# Every package is missing; sudo runs its command as it is.
cat >"$stubs/dpkg-query" <<'STUB'
#!/bin/sh
exit 1
STUB
cat >"$stubs/sudo" <<'STUB'
#!/bin/sh
exec "$@"
STUB
chmod +x "$stubs"/*

passes=0 failures=0
pass() {
    echo "ok - $case"
    passes=$((passes + 1))
}
fail() {
    echo "not ok - $case: $*"
    sed 's/^/    /' "$work/out" "$work/calls" 2>/dev/null || true
    failures=$((failures + 1))
}

# hold: holds the lock with flock(1) until $release is removed.
hold() {
    touch "$release"
    flock "$lock" sh -c "while [ -e '$release' ]; do sleep 0.05; done" &
    holder=$!
    while flock --nonblock "$lock" true; do sleep 0.05; done
}

# let_go: removes $release and waits for the holder to end.
let_go() {
    rm "$release"
    wait "$holder"
    holder=''
}

# install WAIT: install_missing of one package in the background, waiting
# up to WAIT seconds for the locks; its pid goes to $installer.
install() {
    : >"$work/calls"
    # shellcheck disable=SC2016 # the inner script expands its own arguments
    env PATH="$stubs:$PATH" bash -c '
        source "$1/scripts/deps.sh"
        APT_LOCKS=("$2" "$3") APT_LOCK_WAIT=$4
        install_missing some-package' run "$src" "$work/lists-lock" "$lock" "$1" >"$work/out" 2>&1 &
    installer=$!
}

case="no lock held: installs at once, saying nothing of waiting"
install 600
status=0
wait "$installer" || status=$?
if [ "$status" -ne 0 ]; then
    fail "exited $status"
elif grep -q Waiting "$work/out" ||
     ! grep -q '^apt-get install .*DPkg::Lock::Timeout=600.* some-package (lock free)$' "$work/calls"; then
    fail "waited, or did not install with apt's own wait"
else
    pass
fi

case="the lock held, then let go: says it waits, installs once it is free"
hold
install 600
while ! grep -q Waiting "$work/out" && kill -0 "$installer" 2>/dev/null; do sleep 0.05; done
early=$(cat "$work/calls")
let_go
status=0
wait "$installer" || status=$?
if [ "$status" -ne 0 ]; then
    fail "exited $status"
elif ! grep -q "^Waiting for another package manager to finish, up to 600 s: process [0-9]* (flock $lock sh" "$work/out"; then
    fail "did not say that it waits, and for which process"
elif [ -n "$early" ] || grep -q '(lock held)' "$work/calls" || ! grep -q '^apt-get install .* (lock free)$' "$work/calls"; then
    fail "called apt-get while the lock was held, or not at all"
else
    pass
fi

case="the lock held too long: gives up, naming the holder, and installs nothing"
hold
install 1
status=0
wait "$installer" || status=$?
let_go
if [ "$status" -eq 0 ]; then
    fail "exited 0"
elif ! grep -q "still holds apt's lock after 1 s: process [0-9]* (flock $lock sh" "$work/out"; then
    fail "did not say who holds the lock"
elif [ -s "$work/calls" ]; then
    fail "called apt-get"
else
    pass
fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
