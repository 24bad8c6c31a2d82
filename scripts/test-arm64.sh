#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Strokva developers
# SPDX-License-Identifier: MIT

# Cross-builds Strokva, its tests and benchmarks for arm64 on amd64 Debian and
# runs the whole test suite, each test program on an Xvfb display of its own,
# the arm64 programs under qemu-user. Made for a fresh root
# (scripts/test-releases.sh trixie-arm64): it adds arm64 to dpkg's
# architectures, and where the kernel has no arm64 format yet it registers
# this release's qemu-user with binfmt_misc.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
add_arm64
# binutils: the hardening check reads the arm64 executable with the host's readelf.
install_missing cmake make crossbuild-essential-arm64 binutils xvfb qemu-user-binfmt "${ARM64_PACKAGES[@]/%/:arm64}"

# The kernel runs arm64 programs through the interpreter of the format named
# qemu-aarch64. Flag F in Debian's format opens the interpreter as it is
# registered, so the format works in every root and outlives this one. A
# machine that registered its own qemu keeps it: Debian 12's qemu 7.2 runs
# these tests about three times slower than Debian 13's qemu 10.
formats=/proc/sys/fs/binfmt_misc
if [ ! -e "$formats/register" ]; then
    echo "== Mounting binfmt_misc on $formats"
    "${sudo[@]}" mount -t binfmt_misc binfmt_misc "$formats"
fi
if [ ! -e "$formats/qemu-aarch64" ]; then
    echo "== Registering $(qemu-aarch64 --version | head -n1) with binfmt_misc, so that arm64 programs run"
    "${sudo[@]}" tee "$formats/register" </usr/lib/binfmt.d/qemu-aarch64.conf >/dev/null
fi
if ! /lib/ld-linux-aarch64.so.1 --version >/dev/null 2>&1; then
    echo "arm64 programs do not run here, though binfmt_misc has a qemu-aarch64 format:" >&2
    cat "$formats/qemu-aarch64" >&2
    exit 1
fi

echo "== Tests, built for arm64"
cmake -S . -B build-arm64 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTROKVA_WERROR=ON "${ARM64_CMAKE_OPTIONS[@]}"
cmake --build build-arm64 -j "$(nproc)"
# Under qemu-user the programs run 2 to 30 times slower, and tests in
# parallel share the cores: waits get four times their deadline
# (tests/e2e/poll.h).
STROKVA_TEST_TIME_SCALE=4 ctest --test-dir build-arm64 --output-on-failure -j "$(nproc)"
echo "== All passed on arm64"
