// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Fixture for end-to-end tests: one fresh program per test, ended with Escape
// unless the test ended it; every test checks the exit status and that the
// program printed nothing.
#ifndef STROKVA_TESTS_E2E_SESSION_H
#define STROKVA_TESTS_E2E_SESSION_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "program.h"
#include "wine.h"

class Session : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the program as Program(args, environment) does; SetUp starts it
    // with neither.
    void Start(const std::vector<std::string>& args, const std::vector<std::string>& environment, Caller at = {});

    // Draws a short stroke in the window's bottom-left corner and waits for
    // it: every event sent before it has then been handled and drawn.
    Frame Marker(Caller at = {});
    // Ink pixels of the marker stroke at width 1, solid.
    static constexpr int kMarkerInk = 20;
    // Draws a short stroke on row y, right of x = 300, and waits until it
    // shows: every event sent before it has then been handled. Each call
    // takes a row of its own.
    Frame Handled(int y, Caller at = {});

    std::unique_ptr<Program> app;
};

// Reports what goes wrong in the harness as failures of the running test, at
// the line of the test that made the harness call. The first failure of a
// test keeps what its window showed in a folder named after the test, under
// the build's test-failures/; a failed wait stops the test.
void ReportFailures(Program& program);

// Reports `program`'s failures (ReportFailures), has it draw a stroke
// across row 200 and ends it with Escape: silently and with status 0, as
// checked. For tests that start programs of their own.
void DrawsAndEnds(Program& program, Caller at = {});

// Opens a test of what only X11, or only the X11 layer, does (`what`): it
// skips, and says so, where the end-to-end tests run the Windows build.
#define ONLY_ON_X11(what)                                        \
    do {                                                         \
        if (UnderWine())                                         \
            GTEST_SKIP() << "what only X11 does: " << (what);    \
    } while (false)

// Opens a test that needs the window at the size it asked for, or resized
// when asked (`what`): it skips, and says so, where the window manager gave
// it a size of its own as it showed it (a tiling one, which also keeps the
// window in its tile, or a rule that maximises it).
#define ONLY_SIZED_AS_ASKED(what)                                                                   \
    do {                                                                                            \
        if (app->SizedByWindowManager())                                                            \
            GTEST_SKIP() << "the window manager sized the window itself, so not: " << (what);       \
    } while (false)

#endif
