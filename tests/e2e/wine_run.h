// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// What the Windows build's tests (test_windows.cpp, the program;
// test_windows_install.cpp, the installer, uninstaller and zip) share:
// Windows programs run to their end under wine in the test's prefix, Linux
// programs beside them, and the windows that they show.
#ifndef STROKVA_TESTS_E2E_WINE_RUN_H
#define STROKVA_TESTS_E2E_WINE_RUN_H

#include <X11/Xlib.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "child.h"

// A program run to its end: its exit status, and what it wrote to stdout.
struct Ran {
    int status = -1;
    std::string out;
};

// The Windows program `command` (its path, then its arguments) as a child
// run by wine in the test's prefix.
Child WineChild(const std::vector<std::string>& command);
// The same, run to its end.
Ran RunWine(const std::vector<std::string>& command);
// The Linux program `argv` run to its end.
Ran RunHere(const std::vector<std::string>& argv);
// One of the tests' Windows programs (tests/win32/), built beside strokva.exe.
std::string Tool(const char* name);
// What the file at `path` holds; empty where it cannot be read.
std::string Contents(const std::string& path);
// Why the Windows build's tests skip elsewhere.
extern const char kWhereTheyRun[];
// The top-level windows of `display` that show.
std::set<Window> ShownWindows(Display* display);
// A shown top-level window of `display` titled `title`, lower than
// `lowerThan` pixels, or 0.
Window ShownTitled(Display* display, const std::string& title, int lowerThan = INT_MAX);

#endif
