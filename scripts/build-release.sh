#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Strokva developers
# SPDX-License-Identifier: MIT

# Builds from this tree what a release carries beside its source, each
# through its checks, and leaves it in OUT:
#   strokva_VERSION_amd64.deb     through the package checks
#   strokva_VERSION_arm64.deb     cross-built, its dependencies read off the
#                                 arm64 libraries; the same checks
#   strokva-VERSION-setup.exe     the Windows installer (scripts/build-windows.sh)
#   strokva-VERSION-win64.zip     the Windows zip
# Made for the fresh root that scripts/release.sh runs it in: it adds arm64
# to dpkg's architectures, and with CI=true, as root, the package checks
# install the amd64 package and start it on an Xvfb display. Every file is
# dated SOURCE_DATE_EPOCH, or where it is unset the newest changelog entry.
# Usage: scripts/build-release.sh OUT
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/xvfb.sh
mkdir -p "$1"
out=$(cd "$1" && pwd)

add_arm64
install_missing "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" xvfb crossbuild-essential-arm64 \
    "${ARM64_BUILD_PACKAGES[@]/%/:arm64}" "${WINDOWS_BUILD_PACKAGES[@]}"
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l data/changelog -S Timestamp)}
export SOURCE_DATE_EPOCH
start_private_xvfb

echo "== The package for amd64"
cmake -S . -B build-dist -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build build-dist -j "$(nproc)"
tests/check_package.sh build-dist

echo "== The package for arm64, cross-built"
cmake -S . -B build-dist-arm64 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
    "${ARM64_CMAKE_OPTIONS[@]}" -DCPACK_DEBIAN_PACKAGE_ARCHITECTURE=arm64 >/dev/null
cmake --build build-dist-arm64 -j "$(nproc)"
# dpkg-shlibdeps reads the dependencies off the libraries of the
# architecture that DEB_HOST_ARCH names. The package is not installed here:
# its program would run only under qemu.
DEB_HOST_ARCH=arm64 CI='' tests/check_package.sh build-dist-arm64

echo "== The Windows installer and zip"
scripts/build-windows.sh

cp build-dist/strokva_*_amd64.deb build-dist-arm64/strokva_*_arm64.deb \
    build-windows/strokva-*-setup.exe build-windows/strokva-*-win64.zip "$out"
