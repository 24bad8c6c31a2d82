// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Twenty thousand seeded random XTest events (buttons in any order, motion in
// the window and, while a button is held, far outside it, keys, resizes down
// to 1 x 1 or the window manager's least size, under one only between drags):
// afterwards the program still runs, still draws and still quits cleanly.
#include "session.h"

#include <X11/keysym.h>

#include <random>

namespace {

TEST_F(Session, SurvivesAMonkey)
{
    constexpr unsigned kSeed = 20261215;
    constexpr int kEvents = 20000;
    std::mt19937 rng(kSeed);
    auto uniform = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // Shifted ones among them: C, S, ! and %, which a US keyboard types as
    // Shift+c, Shift+s, Shift+1 and Shift+5.
    const unsigned long keys[] = {XK_1, XK_2, XK_5, XK_9, XK_0, XK_c, XK_s, XK_C, XK_S, XK_a,
                                  XK_space, XK_exclam, XK_percent, XK_Return, XK_BackSpace, XK_Tab,
                                  XK_F1, XK_Left, XK_Delete};
    bool held[4] = {false, false, false, false};
    int w = 400;
    int h = 400;
    bool outside = false;
    // Resizes go as small as the window manager, if any, lets the window be;
    // one that sizes the window itself (a tiling one) keeps it in its tile,
    // and there the monkey does not resize.
    const bool resizes = !app->SizedByWindowManager();
    // A window manager resizes a window when the user asks, from its frame
    // or with a key, not while a button holds the pointer in the window: so
    // under one, resizes come between drags. (Under kwin 6.7, a resize while
    // a button was held left its emulated pointer passing on nothing, until
    // later tests: a drag after one was lost in 2 of 4 runs, and in the next
    // tests'.) Without a window manager they come at any time.
    const bool managed = app->Managed();
    const int least = managed ? kLeastManagedSide : 1;

    for (int i = 0; i < kEvents; ++i) {
        const bool holding = held[1] || held[2] || held[3];
        auto inside = [&] {
            app->MoveTo(uniform(0, w - 1), uniform(0, h - 1));
            outside = false;
        };
        const int roll = uniform(0, 99);
        if (roll < 60) {
            // Out of the window only while a button holds the pointer in it,
            // as a drag past its edge does: a press or a release out there
            // would go to the desktop or the window manager.
            if (holding && uniform(0, 3) == 0) {
                // Window coordinates: the screen runs from -100 to 1179 across.
                app->MoveTo(uniform(-100, 1179), uniform(-100, 923));
                outside = true;
            } else {
                inside();
            }
        } else if (roll < 85) {
            const auto button = static_cast<unsigned>(uniform(1, 3));
            if (outside && !holding)
                inside();
            if (held[button])
                app->Release(button);
            else
                app->Press(button);
            held[button] = !held[button];
        } else if (roll < 99) {
            const unsigned long key = keys[uniform(0, static_cast<int>(std::size(keys)) - 1)];
            app->Key(key);
        } else if (resizes && (!holding || !managed)) {
            const bool tiny = uniform(0, 3) == 0;
            w = tiny ? least : uniform(least, 900);
            h = tiny ? least : uniform(least, 700);
            ASSERT_TRUE(app->Resize(w, h)) << "no resize to " << w << " x " << h << " by event " << i;
            outside = true;
        }
        ASSERT_FALSE(app->Failed()) << "by event " << i << " of seed " << kSeed;
        ASSERT_TRUE(i % 1000 != 0 || app->Running()) << "died by event " << i << " of seed " << kSeed;
    }
    for (unsigned button = 1; button <= 3; ++button)
        if (held[button])
            app->Release(button);

    ASSERT_TRUE(app->Running());
    ASSERT_TRUE(!resizes || app->Resize(400, 400));
    app->Type("c1");
    app->Drag({{20, 200}, {380, 200}});
    // Dashed or not, depending on how often the monkey pressed s.
    auto fresh = [](const Frame& g) {
        const std::vector<int> row = g.InkColumnsInRow(200);
        return (row == Span(20, 380) || row == Dashed(20, 380)) && g.InkCount() == static_cast<int>(row.size());
    };
    app->WaitFor("row 200 solid or dashed from 20 to 380, and no other ink", fresh);
}

} // namespace
