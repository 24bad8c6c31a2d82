// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// One program per test, and the checks every test ends with.
#include "session.h"

#include <X11/keysym.h>

#include <algorithm>
#include <filesystem>

void Session::SetUp()
{
    Start({}, {});
}

void ReportFailures(Program& program)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    // A parameterised test has slashes in its name, which would make nested folders:
    // Screens/DisplayThatCannotDraw.SaysSoInOneLine/NoGlx becomes
    // Screens_DisplayThatCannotDraw.SaysSoInOneLine_NoGlx.
    std::replace(name.begin(), name.end(), '/', '_');
    const std::filesystem::path keepIn = std::filesystem::path(STROKVA_TEST_FAILURES) / name;
    // A failure of an earlier run is not this run's.
    std::error_code ignored;
    // Once this test has failed, the folder may hold what an earlier program of the same test
    // showed, so it stays.
    if (!::testing::Test::HasFailure())
        std::filesystem::remove_all(keepIn, ignored);
    program.OnFailure({[](const Caller& at, const std::string& what) { ADD_FAILURE_AT(at.file, at.line) << what; },
                       [] { return ::testing::Test::HasFailure(); }, keepIn.string(), true});
}

void DrawsAndEnds(Program& program, Caller at)
{
    ReportFailures(program);
    program.Drag({{20, 200}, {380, 200}}, kLeft, at);
    // At width 1 the stroke covers columns 20 to 379, its end point left out: 360 pixels.
    const Frame f = program.WaitFor("360 ink pixels", [](const Frame& g) { return g.InkCount() == 360; }, at);
    EXPECT_EQ(f.InkColumnsInRow(200), Span(20, 380)) << "at " << at.file << ":" << at.line;
    program.Key(XK_Escape, NoSymbol, at);
    EXPECT_EQ(program.WaitForExit(), 0) << "at " << at.file << ":" << at.line;
    EXPECT_EQ(program.Stdout(), "") << "at " << at.file << ":" << at.line;
    EXPECT_EQ(program.Stderr(), "") << "at " << at.file << ":" << at.line;
}

void Session::Start(const std::vector<std::string>& args, const std::vector<std::string>& environment, Caller at)
{
    // The new program is made before the assignment destroys the one held so far, so a test that
    // calls Start after SetUp has both for a moment.
    app = std::make_unique<Program>(args, environment);
    // The failure returns from Start alone: a test that calls it directly runs on afterwards.
    // Status -1 marks a program still running, which is not waited for.
    if (!app->Ok())
        GTEST_FAIL_AT(at.file, at.line) << app->Problem() << "; exit status "
                                        << (app->Running() ? -1 : app->WaitForExit())
                                        << ", stderr: " << app->Stderr();
    ReportFailures(*app);
}

void Session::TearDown()
{
    // Start has already reported a program that did not come up.
    if (app == nullptr || !app->Ok())
        return;
    if (app->Running())
        app->Key(XK_Escape);
    EXPECT_EQ(app->WaitForExit(), 0);
    EXPECT_EQ(app->Stdout(), "");
    EXPECT_EQ(app->Stderr(), "");
}

Frame Session::Handled(int y, Caller at)
{
    app->Drag({{300, y}, {330, y}}, kLeft, at);
    return app->WaitFor("ink on row " + std::to_string(y) + " from 300 to 330", [y](const Frame& g) {
        if (g.width < 330 || g.height <= y)
            return false;
        // One inked pixel is enough, so a dashed stroke passes too. Ink already on the row would
        // end the wait early, which is why each call needs a fresh row.
        for (int x = 300; x < 330; ++x)
            if (g.Ink(x, y))
                return true;
        return false;
    }, at);
}

Frame Session::Marker(Caller at)
{
    // The third row from the bottom: 397 in a window 400 high.
    const int y = app->Size().second - 3;
    app->Drag({{2, y}, {2 + kMarkerInk, y}}, kLeft, at);
    return app->WaitFor("the marker stroke on row " + std::to_string(y), [y](const Frame& f) {
        if (f.height <= y)
            return false;
        for (int x = 2; x < 2 + kMarkerInk; ++x)
            if (f.Ink(x, y))
                return true;
        return false;
    }, at);
}
