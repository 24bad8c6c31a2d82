// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Moving the pointer with no button held changes nothing, so it must not make
// the program redraw: on a large drawing every redraw is costly.
#include "session.h"

namespace {

TEST_F(Session, HoveringDoesNotRedraw)
{
    constexpr int kHovers = 2000;
    app->Drag({{20, 200}, {380, 200}});
    ASSERT_EQ(Thickness(Marker(), 200, 200), 1);
    ASSERT_TRUE(app->CountDrawing());

    // What one redraw reports: a restyle, once it shows.
    app->Type("5");
    app->WaitFor("a line 5 px thick at (200, 200)", [](const Frame& g) { return Thickness(g, 200, 200) == 5; });
    const int oneRedraw = app->Drawn();
    ASSERT_GT(oneRedraw, 0);

    // Each hover is handled before the next is sent, so a program that
    // redraws on hover redraws once for each.
    for (int i = 0; i < kHovers; ++i)
        ASSERT_TRUE(app->Hover(10 + (i * 7) % 380, 10 + (i * 13) % 380)) << "hover " << i << " was never handled";
    app->Type("1");
    app->WaitFor("a line 1 px thick at (200, 200)", [](const Frame& g) { return Thickness(g, 200, 200) == 1; });
    EXPECT_LE(app->Drawn(), oneRedraw) << "the program redrew while the pointer only hovered";
}

} // namespace
