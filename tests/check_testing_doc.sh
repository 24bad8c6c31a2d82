#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Strokva developers
# SPDX-License-Identifier: MIT

# Every test that docs/testing.md names exists: each --gtest_filter of its
# commands, each ctest -R or -L, and each test of its table (a gtest name,
# or a ctest one such as `exports`) matches at least one test of the build,
# and each file of its table is there. And the other way: every test of the
# build is named by the table (one of its names matches it).
# A filter that matches none runs nothing and passes, which would leave the
# guide telling a newcomer that a test covers a behaviour when none does; a
# test the table does not name is one a newcomer cannot find.
# Usage: check_testing_doc.sh DOC BUILD_DIR
set -euo pipefail
doc=$1 build=$2
tests=$(cd "$(dirname "$0")" && pwd)
gtests=$( { "$build/tests/inprocess_tests" --gtest_list_tests; "$build/tests/e2e_tests" --gtest_list_tests
    "$build/tests/windows_tests" --gtest_list_tests; "$build/tests/win32_rules_tests" --gtest_list_tests; } |
    awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }')
# The tests that CMake adds by name, from the files that add them: some are
# added only to some builds (the hardening check to GCC's RelWithDebInfo).
ctests=$(sed -n 's/^ *add_test(NAME \([^ )]*\).*/\1/p' "$tests/CMakeLists.txt" "$tests/../bench/CMakeLists.txt")
fail=0
# missing NAME [WHY]: says that the guide names NAME, and why that is wrong.
missing() {
    echo "docs/testing.md names $1, ${2:-which matches no test}" >&2
    fail=1
}
# A gtest filter as GoogleTest reads one: * and ? are wildcards.
matches_gtest() {
    local pattern=$1 name
    while IFS= read -r name; do
        # shellcheck disable=SC2053 # the pattern is meant to glob
        [[ $name == $pattern ]] && return 0
    done <<<"$gtests"
    return 1
}
while IFS= read -r filter; do
    matches_gtest "$filter" || missing "--gtest_filter='$filter'"
done < <(grep -o -- "--gtest_filter='[^']*'" "$doc" | sed "s/^--gtest_filter='//; s/'\$//")
while IFS= read -r option; do
    read -r flag value <<<"$option"
    ctest --test-dir "$build" -N "$flag" "$value" | grep -q '^Total Tests: [1-9]' || missing "ctest $flag $value"
done < <(grep -o -E -- 'ctest [^#]* -(R|L) [^ ]+' "$doc" | grep -o -E -- '-(R|L) [^ ]+')
# The table's second column: every name in backticks there.
# shellcheck disable=SC2016 # backticks, not an expansion
named=$(sed -n '/^## Which test covers what/,/^## /p' "$doc" | grep '^| ' | awk -F' \\| ' '{ print $2 }' |
    grep -o '`[^`]*`' | tr -d '`')
while IFS= read -r name; do
    if [[ $name == *.* ]]; then
        matches_gtest "$name" || missing "$name"
    else
        grep -qx -- "$name" <<<"$ctests" || missing "$name"
    fi
done <<<"$named"
# unnamed TEST: says that the table names no test that TEST is.
unnamed() {
    echo "docs/testing.md's table names no test that $1 is: add it to the row of what it covers" >&2
    fail=1
}
while IFS= read -r test; do
    found=0
    while IFS= read -r name; do
        # shellcheck disable=SC2053 # the table's names are globs
        if [[ $test == $name ]]; then
            found=1
            break
        fi
    done <<<"$named"
    [ "$found" -eq 1 ] || unnamed "$test"
done < <(printf '%s\n' "$gtests" "$ctests")
# shellcheck disable=SC2016 # backticks, not an expansion
while IFS= read -r file; do
    [ -e "$tests/$file" ] || [ -e "$tests/../$file" ] || missing "the file $file" "which is not there"
done < <(sed -n '/^## Which test covers what/,/^## /p' "$doc" | grep '^| ' | awk -F' \\| ' '{ print $3 }' |
    grep -o '`[^`]*`' | tr -d '`')
exit "$fail"
