// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// One program per test, and the checks every test ends with.
#include "session.h"

#include <X11/keysym.h>

void Session::SetUp()
{
    Start({}, {});
}

void Session::Start(const std::vector<std::string>& args, const std::vector<std::string>& environment)
{
    app = std::make_unique<Program>(args, environment);
    ASSERT_TRUE(app->Ok()) << app->Problem() << "; exit status " << (app->Running() ? -1 : app->WaitForExit())
                           << ", stderr: " << app->Stderr();
    app->OnFailure([](const std::string& what) { ADD_FAILURE() << what; });
}

void Session::TearDown()
{
    if (app == nullptr || !app->Ok())
        return;
    if (app->Running())
        app->Key(XK_Escape);
    EXPECT_EQ(app->WaitForExit(), 0);
    EXPECT_EQ(app->Stdout(), "");
    EXPECT_EQ(app->Stderr(), "");
}

Frame Session::Handled(int y)
{
    app->Drag({{300, y}, {330, y}});
    return app->WaitFor([y](const Frame& g) {
        if (g.width < 330 || g.height <= y)
            return false;
        for (int x = 300; x < 330; ++x)
            if (g.Ink(x, y))
                return true;
        return false;
    });
}

Frame Session::Marker()
{
    const int y = app->Size().second - 3;
    app->Drag({{2, y}, {2 + kMarkerInk, y}});
    return app->WaitFor([y](const Frame& f) {
        if (f.height <= y)
            return false;
        for (int x = 2; x < 2 + kMarkerInk; ++x)
            if (f.Ink(x, y))
                return true;
        return false;
    });
}
