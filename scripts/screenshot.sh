#!/usr/bin/env bash
# Remakes docs/strokva.png, the README's picture, from a real session under a
# private Xvfb display.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/xvfb.sh

install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
start_private_xvfb

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target strokva-screenshot
build/tests/strokva-screenshot docs/strokva.png
