#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Strokva developers
# SPDX-License-Identifier: MIT

# Builds Strokva for 64-bit Windows with Debian's mingw-w64, and leaves in
# build-windows/:
#   strokva.exe                   one static GUI executable
#   strokva-VERSION-setup.exe     the installer
#   strokva-VERSION-win64.zip     the executable and its licence
# freeglut is built for Windows from Debian's own freeglut source package,
# fetched with apt (whose signed indexes check it) through a private apt
# configuration made from this machine's own package sources: the machine's
# configuration is left as it is, and this works as a normal user too.
# Usage: scripts/build-windows.sh [CMAKE-OPTION...]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

install_missing "${WINDOWS_BUILD_PACKAGES[@]}"
out=build-windows
freeglut=$PWD/$out/freeglut
toolchain=$PWD/cmake/mingw-w64.cmake

# apt_private ARGS...: apt-get with its sources, lists and cache in
# $freeglut/apt, as the user running this.
apt_private() {
    apt-get -qq -o Dir::Etc::SourceList="$freeglut/apt/sources.list" -o Dir::Etc::SourceParts="$freeglut/apt/sources" \
        -o Dir::State::Lists="$freeglut/apt/lists" -o Dir::Cache="$freeglut/apt/cache" \
        -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)" "$@"
}

# source_lines: this machine's package sources, as sources of source
# packages: each deb822 file's Types, and each one-line entry's deb, made
# deb-src.
source_lines() {
    local dir=$freeglut/apt/sources file
    mkdir -p "$dir" "$freeglut/apt/lists/partial" "$freeglut/apt/cache/archives/partial"
    rm -f "$dir"/*
    : >"$freeglut/apt/sources.list"
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -e "$file" ] || continue
        sed -E 's/^Types:.*/Types: deb-src/' "$file" >"$dir/$(basename "$file")"
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -e "$file" ] || continue
        sed -nE 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file" >"$dir/$(basename "$file")"
    done
}

# The freeglut that Windows builds link, in $freeglut/root: built once, and
# again only once removed.
if [ ! -e "$freeglut/root/lib/libglut.a" ]; then
    rm -rf "$freeglut"
    source_lines
    apt_private update
    (cd "$freeglut" && apt_private source --download-only freeglut)
    # apt has checked every file of the package against the signed index.
    dpkg-source --no-check -x "$freeglut"/freeglut_*.dsc "$freeglut/source" >/dev/null
    cmake -S "$freeglut/source" -B "$freeglut/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DFREEGLUT_BUILD_SHARED_LIBS=OFF -DFREEGLUT_BUILD_STATIC_LIBS=ON \
        -DFREEGLUT_BUILD_DEMOS=OFF -DFREEGLUT_REPLACE_GLUT=ON -DCMAKE_INSTALL_PREFIX="$freeglut/root" \
        >/dev/null
    cmake --build "$freeglut/build" -j "$(nproc)" >/dev/null 2>&1 ||
        cmake --build "$freeglut/build" -j 1
    cmake --install "$freeglut/build" >/dev/null
fi
# freeglut's licence asks for its notice in every copy: the Windows build
# puts it in THIRD-PARTY.txt, from the source the library was built from.
install -D -m 644 "$freeglut/source/COPYING" "$freeglut/root/share/doc/freeglut/COPYING"

cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$freeglut/root" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "$@" >/dev/null
cmake --build "$out" -j "$(nproc)"
