#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Strokva developers
# SPDX-License-Identifier: MIT

# Runs scripts/test-releases.sh with its cache of roots in every state a machine can
# leave it in, with stand-ins for mmdebstrap and the namespace runner, and
# checks which roots it made, which it reused, and where it ran the command.
# Usage: tests/check_releases.sh (from anywhere; nothing is built or fetched)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stubs=$work/bin
log=$work/calls.log
# The script unpacks its roots under TMPDIR: here, in this folder.
mkdir "$stubs" "$work/tmp"

# mmdebstrap ... RELEASE TARGET: fails as the real one does when TARGET's
# folder is missing, else writes a tiny root whose marker names this call.
cat >"$stubs/mmdebstrap" <<'EOF'
#!/usr/bin/env bash
set -eu
target=${*: -1} release=${*: -2:1}
echo "mmdebstrap $*" >>"$STANDIN_LOG"
[ -d "$(dirname "$target")" ] || { echo "E: unable to get absolute path of target directory $target" >&2; exit 1; }
if [ -n "${STANDIN_MMDEBSTRAP_FAILS:-}" ]; then
    echo partial >"$target"
    exit 1
fi
tree=$(mktemp -d)
mkdir -p "$tree/etc" "$tree/var/cache/apt/archives"
echo "$release from call $(grep -c '^mmdebstrap' "$STANDIN_LOG")" >"$tree/etc/stand-in-root"
tar -cf "$target" -C "$tree" .
rm -rf "$tree"
EOF

# unshare ... run ROOT APT COMMAND: records what the root holds and what would
# run in it, and exits with STANDIN_STATUS.
cat >"$stubs/unshare" <<'EOF'
#!/usr/bin/env bash
set -eu
root=${*: -3:1} apt=${*: -2:1} command=${*: -1}
echo "root $root" >>"$STANDIN_LOG"
echo "ran '$command' in a root of $(cat "$root/etc/stand-in-root")" >>"$STANDIN_LOG"
[ -f "$root/src/README.md" ] && echo "checkout copied" >>"$STANDIN_LOG"
[ -d "$apt" ] && echo "apt cache $apt" >>"$STANDIN_LOG"
# A command that runs until it is killed, as a long test run does.
[ -z "${STANDIN_HANG:-}" ] || exec sleep 300
exit "${STANDIN_STATUS:-0}"
EOF

# The real installer, checkout listing and user are not under test: every
# package counts as installed, the checkout is its README, and the script
# runs as root, which it needs; everything it does as root is a stand-in
# above, so it runs as any user. sudo must not be called.
cat >"$stubs/dpkg-query" <<'EOF'
#!/bin/sh
echo "install ok installed"
EOF
cat >"$stubs/git" <<'EOF'
#!/bin/sh
printf 'README.md\0'
EOF
cat >"$stubs/id" <<'EOF'
#!/bin/sh
if [ "$*" = -u ]; then echo 0; else exec /usr/bin/id "$@"; fi
EOF
cat >"$stubs/sudo" <<'EOF'
#!/bin/sh
echo "test-releases.sh called sudo $*" >&2
exit 1
EOF
chmod +x "$stubs"/*

passes=0 failures=0
pass() {
    echo "ok - $case"
    passes=$((passes + 1))
}
fail() {
    echo "not ok - $case: $*"
    sed 's/^/    /' "$log" "$work/out"
    failures=$((failures + 1))
}

# releases CACHE RELEASE...: runs the matrix script on CACHE; its status
# goes to $status, its output to $work/out, its calls to $log.
releases() {
    local cache=$1
    shift
    : >"$log"
    status=0
    env PATH="$stubs:$PATH" STANDIN_LOG="$log" STROKVA_ROOTS="$cache" TMPDIR="$work/tmp" \
        "$src/scripts/test-releases.sh" "$@" >"$work/out" 2>&1 || status=$?
}

# expect_made CACHE WHAT: the run passed, made a new trixie root exactly once
# (the first call of this run), ran the command in it and left it cached.
expect_made() {
    local cache=$1
    if [ "$status" -ne 0 ]; then fail "exited $status"; return; fi
    if [ "$(grep -c '^mmdebstrap' "$log")" -ne 1 ] ||
       ! grep -q "^mmdebstrap .* trixie $cache/trixie.tar.new$" "$log"; then
        fail "did not make the root exactly once, in the cache"; return
    fi
    grep -q "^ran '.*' in a root of trixie from call 1$" "$log" || { fail "did not run in the new root"; return; }
    [ "$(tar -xOf "$cache/trixie.tar" ./etc/stand-in-root)" = "trixie from call 1" ] ||
        { fail "the new root is not cached"; return; }
    [ ! -e "$cache/trixie.tar.new" ] || { fail "left a .new behind"; return; }
    pass
}

# expect_reused CACHE: the run passed on the cached trixie root, made no new one.
expect_reused() {
    local cache=$1
    if [ "$status" -ne 0 ]; then fail "exited $status"; return; fi
    ! grep -q '^mmdebstrap' "$log" || { fail "made a root where a fresh one was cached"; return; }
    grep -q "^ran '.*' in a root of trixie cached$" "$log" || { fail "did not run in the cached root"; return; }
    pass
}

# cached_tarball CACHE MARKER [AGE]: a root of trixie in CACHE, AGE old.
cached_tarball() {
    mkdir -p "$1" "$work/tree/etc"
    echo "trixie $2" >"$work/tree/etc/stand-in-root"
    tar -cf "$1/trixie.tar" -C "$work/tree" .
    [ -z "${3:-}" ] || touch -d "$3" "$1/trixie.tar"
}

# next_cache: sets $cache to a path in a folder of its own that does not exist yet.
n=0
next_cache() {
    n=$((n + 1))
    cache=$work/cache$n/roots
}

case="no cache folder, nor its parent"
next_cache
releases "$cache" trixie
expect_made "$cache"

case="an empty cache folder"
next_cache
mkdir -p "$cache"
releases "$cache" trixie
expect_made "$cache"

case="a stale root, eight days old"
next_cache
cached_tarball "$cache" stale '8 days ago'
releases "$cache" trixie
expect_made "$cache"

case="a half-written root left by a killed run"
next_cache
mkdir -p "$cache"
echo partial >"$cache/trixie.tar.new"
releases "$cache" trixie
expect_made "$cache"

case="a fresh cached root"
next_cache
cached_tarball "$cache" cached '2 days ago'
releases "$cache" trixie
expect_reused "$cache"

case="a fresh cached root beside a half-written one"
next_cache
cached_tarball "$cache" cached
echo partial >"$cache/trixie.tar.new"
releases "$cache" trixie
expect_reused "$cache"

case="each release its own root, command and apt cache; arm64 in trixie's"
next_cache
releases "$cache" trixie forky trixie-arm64
if [ "$status" -ne 0 ]; then
    fail "exited $status"
elif [ "$(grep -c '^mmdebstrap' "$log")" -ne 2 ]; then
    fail "did not make one root for each release, and none for arm64"
elif ! grep -q "^mmdebstrap .*Check-Valid-Until \"false\".* forky $cache/forky.tar.new$" "$log" ||
     grep -q "^mmdebstrap .*Check-Valid-Until.* trixie " "$log"; then
    fail "testing's expired Release check is not skipped for forky alone"
elif ! grep -q "^ran 'scripts/test.sh && scripts/test-clang.sh && scripts/test-wayland.sh' in a root of trixie" "$log" ||
     ! grep -q "^ran 'scripts/test.sh && scripts/test-wayland.sh' in a root of forky" "$log" ||
     ! grep -q "^ran 'scripts/test-arm64.sh' in a root of trixie from call 1$" "$log"; then
    fail "not the release's own command"
elif [ "$(grep -c '^checkout copied$' "$log")" -ne 3 ] || [ "$(grep -c "^apt cache $cache/apt-trixie$" "$log")" -ne 2 ] ||
     ! grep -q "^apt cache $cache/apt-forky$" "$log"; then
    fail "a root lacked the checkout or its apt cache"
else
    pass
fi

case="a root that cannot be made"
next_cache
STANDIN_MMDEBSTRAP_FAILS=1 releases "$cache" trixie
if [ "$status" -eq 0 ] || ! grep -q '^Failed on: trixie$' "$work/out"; then
    fail "reported success"
elif grep -q '^ran ' "$log" || [ -e "$cache/trixie.tar" ]; then
    fail "ran in, or cached, a root that was not made"
else
    releases "$cache" trixie
    expect_made "$cache"
fi

case="a command that fails in its root"
next_cache
cached_tarball "$cache" cached
STANDIN_STATUS=3 releases "$cache" trixie forky
root=$(sed -n 's/^root //p' "$log" | head -n1)
if [ "$status" -eq 0 ] || ! grep -q '^Failed on: trixie forky$' "$work/out"; then
    fail "reported success"
elif [ -z "$root" ] || [ -e "$root" ]; then
    fail "left its root behind: ${root:-none}"
else
    pass
fi

# Ctrl-C reaches a script as SIGINT, kill as SIGTERM. A background job of a
# script ignores SIGINT unless job control is on.
set -m
for signal in INT TERM; do
    case="interrupted with SIG$signal while its command runs"
    next_cache
    cached_tarball "$cache" cached
    : >"$log"
    env PATH="$stubs:$PATH" STANDIN_LOG="$log" STROKVA_ROOTS="$cache" TMPDIR="$work/tmp" STANDIN_HANG=1 \
        "$src/scripts/test-releases.sh" trixie >"$work/out" 2>&1 &
    pid=$!
    for _ in $(seq 100); do
        grep -q '^ran ' "$log" && break
        sleep 0.1
    done
    root=$(sed -n 's/^root //p' "$log")
    kill -"$signal" "$pid"
    status=0
    wait "$pid" || status=$?
    if [ -z "$root" ]; then
        fail "never ran its command"
    elif [ "$status" -eq 0 ]; then
        fail "exited 0"
    elif [ -e "$root" ]; then
        fail "left its root behind: $root"
    else
        pass
    fi
done
set +m

case="no root left behind by any run"
left=$(find "$work/tmp" -mindepth 1 -maxdepth 1 -printf '%f ')
if [ -n "$left" ]; then
    fail "left $left"
else
    pass
fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
