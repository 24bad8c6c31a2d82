#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Strokva developers
# SPDX-License-Identifier: MIT

# The Windows build's tests: builds it (scripts/build-windows.sh) and checks
# src/win32/ with clang-tidy, then runs the end-to-end tests against its
# strokva.exe under wine, each test program on an Xvfb display of its own
# with a wine prefix, HOME and wine server of its own in its scratch folder,
# again under a window manager, and then the Windows build's own tests:
# -geometry's sizes and the frame's place, letter keys in another script's
# layout and with Caps Lock, a fast zig-zag over a large drawing, and the
# installer. Runs as any user.
# Usage: scripts/test-windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/xvfb.sh

install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_BUILD_PACKAGES[@]}" \
    "${WINDOWS_TEST_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}" clang-tidy
scripts/build-windows.sh -DSTROKVA_WERROR=ON -DBUILD_TESTING=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON

echo "== Static analysis of src/win32/"
# With mingw-w64's C++ and Windows headers, but not GCC's own (its
# intrinsics' builtins are GCC's alone).
headers=()
while IFS= read -r dir; do
    headers+=("--extra-arg=-isystem$dir")
done < <(x86_64-w64-mingw32-g++ -E -x c++ -v - </dev/null 2>&1 | sed -n '/^#include <...>/,/^End/s/^ //p' |
    grep -v -E '/lib/gcc/[^/]+/[^/]+/include(-fixed)?$')
# Findings go to stdout; stderr only counts the system headers' warnings.
clang-tidy -p build-windows --quiet --extra-arg=--target=x86_64-w64-mingw32 "${headers[@]}" src/win32/*.cpp 2>/dev/null

# The prefix that each test copies: made once, by wineboot, with no display
# and nothing written outside it (wine's server folder goes under TMPDIR).
windows=$PWD/build-windows
if [ ! -e "$windows/wine-prefix/system.reg" ]; then
    rm -rf "$windows/wine-prefix"
    boot=$(mktemp -d)
    # Debian's wine64 keeps wine64 and wineserver there.
    PATH=/usr/lib/wine:$PATH WINEPREFIX=$windows/wine-prefix HOME=$boot TMPDIR=$boot WINEDEBUG=-all DISPLAY='' \
        WINEDLLOVERRIDES='winemenubuilder.exe=d;mscoree=d;mshtml=d' \
        sh -c 'wine64 wineboot -i && wineserver -w' >/dev/null 2>&1
    rm -rf "$boot"
    # Where this prefix's server kept its socket: each copy gets its own.
    rm -f "$windows/wine-prefix/wineserver"
    # The user's Desktop, Documents, ... are links to that HOME, now gone:
    # folders of the prefix's own instead, or shortcuts would not open.
    find "$windows/wine-prefix/drive_c/users" -maxdepth 2 -type l -exec sh -c 'rm "$1" && mkdir "$1"' _ {} \;
fi

build_for_tests
export STROKVA_TEST_WINDOWS=$windows
# Every pass runs, whatever the one before it did; the failed ones are named
# at the end.
failed=()
echo "== End-to-end tests of the Windows build"
# Those of what only X11 does skip themselves, and say so.
ctest --test-dir build --output-on-failure -j "$(nproc)" -L e2e || failed+=("the end-to-end tests")

echo "== End-to-end tests of the Windows build under openbox and picom"
# A window manager frames wine's window, focuses it on click and closes it
# as a user does; the tests share its display, so one at a time.
start_private_xvfb
with_desktop ctest --test-dir build --output-on-failure -j 1 -L e2e || failed+=("the end-to-end tests under openbox")

echo "== The Windows build's own tests"
build/tests/windows_tests || failed+=("the Windows build's own tests")

[ ${#failed[@]} -eq 0 ] || { printf 'Failed: %s\n' "${failed[@]}" >&2; exit 1; }
echo "== All passed"
