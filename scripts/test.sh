#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Strokva developers
# SPDX-License-Identifier: MIT

# Installs what is missing, builds Strokva and runs every test, each test
# program on an Xvfb display of its own: the test suite (benchmarks once,
# briefly, included) on the release-flags build; its end-to-end tests again on
# one private display under a window manager and a compositor, again under
# a tiling window manager, and again under a French keymap; the install rules and the .deb,
# the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer,
# static analysis of src/ and the shell scripts, and every file's licence.
# Runs as any user; exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/xvfb.sh

install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}" "${CHECK_PACKAGES[@]}" \
    "${PACKAGE_PACKAGES[@]}"
start_private_xvfb
jobs=$(nproc)

echo "== Tests"
build_for_tests
ctest --test-dir build --output-on-failure -j "$jobs"

# The passes that share one display run one test at a time: two windows
# there would cover each other and take each other's input.
echo "== End-to-end tests under openbox and picom"
with_desktop ctest --test-dir build --output-on-failure -j 1 -L e2e

echo "== End-to-end tests under i3, a tiling window manager"
with_tiling ctest --test-dir build --output-on-failure -j 1 -L e2e

echo "== End-to-end tests under a French (AZERTY) keymap"
# Keys are typed from the display's own keymap: AZERTY types digits only
# with Shift, so a key code picked for a US keyboard would type "&", "é"...
# The display keeps the keymap between tests, since it does not reset.
setxkbmap -display "$DISPLAY" fr
[ "$(setxkbmap -display "$DISPLAY" -query | sed -n 's/^layout: *//p')" = fr ] || { echo "the keymap is not French" >&2; exit 1; }
STROKVA_TEST_DISPLAY=$DISPLAY ctest --test-dir build --output-on-failure -j 1 -L e2e
setxkbmap -display "$DISPLAY" us

echo "== Install and package"
tests/check_package.sh build

echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSTROKVA_SANITIZE=ON -DSTROKVA_WERROR=ON
cmake --build build-sanitize -j "$jobs"
# libglvnd loads Mesa's GL library, and Mesa 22 its driver, with dlopen and
# unloads them at exit, before the leak check: the memory they keep would then
# be reported with no library name to suppress it by. Preloading keeps them
# mapped.
preload=$(find /usr/lib -name libGLX_mesa.so.0 -o -name swrast_dri.so -path '*/dri/*' | paste -sd:)
LD_PRELOAD="$preload" \
ASAN_OPTIONS="verify_asan_link_order=0:suppressions=$PWD/tests/asan.supp" \
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

echo "== Static analysis of src/ and the shell scripts"
# cppcheck 2.11 and later follow only so many branches unless told to follow
# all, and say so in a line that fails the run; 2.10 has no such option.
exhaustive=()
cppcheck --check-level=exhaustive --version >/dev/null 2>&1 && exhaustive=(--check-level=exhaustive)
cppcheck "${exhaustive[@]}" --enable=warning,style,performance,portability --std=c++17 --error-exitcode=1 \
    --inline-suppr --quiet --suppress=missingIncludeSystem -I src src/
# Findings go to stdout; stderr only counts the system headers' warnings.
clang-tidy -p build --quiet src/*.cpp src/x11/*.cpp 2>/dev/null
# -x follows the files that scripts source, from this folder as they do.
shellcheck -x .ci/run scripts/*.sh tests/*.sh bench/*.sh

echo "== Every file names its licence (REUSE)"
# reuse leaves out what .gitignore names only in a git checkout; elsewhere
# (a release tarball, a root of test-releases.sh) it reads a copy without the
# build folders and dist/.
lint_licences() (
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        reuse lint
        return
    fi
    copy=$(mktemp -d)
    trap 'rm -rf "$copy"' EXIT
    tar -c --exclude='./build*' --exclude=./dist --exclude=./Testing . | tar -x -C "$copy"
    reuse --root "$copy" lint
)
lint_licences

echo "== All passed: tests, package checks, sanitizer run, static analysis and licences"
