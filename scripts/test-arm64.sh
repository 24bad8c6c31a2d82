#!/usr/bin/env bash
# Cross-builds Strokva, its tests and benchmarks for arm64 on amd64 Debian and
# runs the whole test suite under a private Xvfb display, the arm64 programs
# under qemu-user. Made for a fresh root (scripts/releases.sh trixie-arm64): it
# adds arm64 to dpkg's architectures. qemu's binfmt_misc format for arm64 must
# be registered, as releases.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/xvfb.sh

if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    if [ "$(id -u)" -eq 0 ]; then dpkg --add-architecture arm64; else sudo dpkg --add-architecture arm64; fi
fi
# binutils: the hardening check reads the arm64 executable with the host's readelf.
install_missing cmake make crossbuild-essential-arm64 binutils xvfb "${ARM64_PACKAGES[@]/%/:arm64}"
if ! /lib/ld-linux-aarch64.so.1 --version >/dev/null 2>&1; then
    echo "arm64 programs do not run here: qemu-aarch64 is not registered with binfmt_misc" >&2
    exit 1
fi
start_private_xvfb

echo "== Tests, built for arm64"
cmake -S . -B build-arm64 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTROKVA_WERROR=ON \
    -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=aarch64 \
    -DCMAKE_C_COMPILER=aarch64-linux-gnu-gcc -DCMAKE_CXX_COMPILER=aarch64-linux-gnu-g++
cmake --build build-arm64 -j "$(nproc)"
ctest --test-dir build-arm64 --output-on-failure -j "$(nproc)"
echo "== All passed on arm64"
