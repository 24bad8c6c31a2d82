#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Strokva developers
# SPDX-License-Identifier: MIT

# Runs the scripts' installer (install_missing, scripts/deps.sh) while another
# process holds one of apt's locks, as unattended-upgrades or a software
# centre does after login: it must show apt's word that it waits and for
# which process, install once the lock is let go, and give up with apt's
# word when it is held too long. The locks are files of this test's own,
# held with flock(1). apt-get is a stand-in that does what Debian 12's does
# (measured): `install` waits for dpkg's lock up to DPkg::Lock::Timeout,
# printing a line each second that names the holder, and `update` fails at
# once while the package lists' lock is held. sudo and dpkg-query are
# stand-ins too, so it runs as any user.
# Usage: tests/check_apt_wait.sh (from anywhere; nothing is installed)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
holder=''
trap '[ -z "$holder" ] || kill "$holder" 2>/dev/null; rm -rf "$work"' EXIT
stubs=$work/bin
mkdir "$stubs"
dpkg_lock=$work/lock-frontend
lists_lock=$work/lists-lock
release=$work/holding
touch "$dpkg_lock" "$lists_lock"

# apt-get: records each call and whether its lock was free when it went on.
cat >"$stubs/apt-get" <<STUB
#!/usr/bin/env bash
held_by() { echo "It is held by process \$(cat "$work/holder") (flock)"; }
case " \$* " in
*" update "*)
    if ! flock --nonblock "$lists_lock" true; then
        echo "E: Could not get lock $lists_lock. \$(held_by)" >&2
        exit 100
    fi
    echo "apt-get update (lists free)" >>"$work/calls" ;;
*" install "*)
    timeout=\$(sed -n 's/.*DPkg::Lock::Timeout=\([0-9]*\).*/\1/p' <<<"\$*")
    for ((tenths = 0; ; tenths++)); do
        flock --nonblock "$dpkg_lock" true && break
        if [ "\$tenths" -ge "\$((timeout * 10))" ]; then
            echo "E: Could not get lock $dpkg_lock. \$(held_by)"
            exit 100
        fi
        [ \$((tenths % 10)) -ne 0 ] || echo "Waiting for cache lock: Could not get lock $dpkg_lock. \$(held_by)..."
        sleep 0.1
    done
    echo "apt-get \$* (dpkg free)" >>"$work/calls" ;;
esac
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

# hold LOCK: holds LOCK with flock(1) until $release is removed.
hold() {
    touch "$release"
    flock "$1" sh -c "while [ -e '$release' ]; do sleep 0.05; done" &
    holder=$!
    echo "$holder" >"$work/holder"
    while flock --nonblock "$1" true; do sleep 0.05; done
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
        APT_LOCK_WAIT=$2
        install_missing some-package' run "$src" "$1" >"$work/out" 2>&1 &
    installer=$!
}

# waited_for TEXT: waits until the installer has said TEXT, or has ended,
# or 30 s have gone.
waited_for() {
    local _
    for _ in $(seq 600); do
        grep -q "$1" "$work/out" && return
        kill -0 "$installer" 2>/dev/null || return
        sleep 0.05
    done
}

case="no lock held: installs at once, saying nothing of waiting"
install 600
status=0
wait "$installer" || status=$?
if [ "$status" -ne 0 ]; then
    fail "exited $status"
elif grep -q -i Waiting "$work/out" ||
     ! grep -q '^apt-get install .*DPkg::Lock::Timeout=600.* some-package (dpkg free)$' "$work/calls"; then
    fail "waited, or did not install with apt's own wait"
else
    pass
fi

for lock in "$dpkg_lock" "$lists_lock"; do
    case="$(basename "$lock") held, then let go: shows apt's word that it waits, once, and installs"
    hold "$lock"
    install 600
    waited_for "Could not get lock $lock. It is held by process $holder (flock)"
    sleep 1.5
    early=$(grep -c install "$work/calls" || true)
    let_go
    status=0
    wait "$installer" || status=$?
    if [ "$status" -ne 0 ]; then
        fail "exited $status"
    elif [ "$(grep -c "Could not get lock $lock. It is held by process [0-9]* (flock)" "$work/out")" -ne 1 ]; then
        fail "did not show apt's word that it waits, and for which process, once"
    elif [ "$early" -ne 0 ] || ! grep -q '^apt-get install .* some-package (dpkg free)$' "$work/calls"; then
        fail "installed while the lock was held, or not at all"
    else
        pass
    fi
done

case="dpkg's lock held too long: gives up with apt's word, naming the holder"
hold "$dpkg_lock"
install 1
status=0
wait "$installer" || status=$?
let_go
if [ "$status" -eq 0 ]; then
    fail "exited 0"
elif ! grep -q "^E: Could not get lock $dpkg_lock. It is held by process [0-9]* (flock)$" "$work/out"; then
    fail "did not say who holds the lock"
elif grep -q '(dpkg free)' "$work/calls"; then
    fail "installed"
else
    pass
fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
