// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Real key presses: widths 1 to 9, dashes, clear, keys and chords that do
// nothing, and presses that each act once, however they come.
#include "session.h"

#include <X11/keysym.h>

#include <string>
#include <vector>

namespace {

TEST_F(Session, DigitsRestyleEveryStroke)
{
    app->Drag({{20, 100}, {380, 100}});
    app->Drag({{20, 300}, {380, 300}});
    for (const int width : {5, 1, 2, 3, 4, 6, 7, 8, 9}) {
        app->Type(std::to_string(width).c_str());
        const Frame f = app->WaitFor("a line " + std::to_string(width) + " px thick at (300, 300)",
                                     [width](const Frame& g) { return Thickness(g, 300, 300) == width; });
        EXPECT_EQ(Thickness(f, 200, 100), width);
        EXPECT_EQ(Thickness(f, 200, 300), width);
    }
}

TEST_F(Session, DashesToggleWithTheSamePatternAndClearKeepsThem)
{
    app->Drag({{20, 50}, {380, 50}});
    app->Type("s");
    const Frame dashed = app->WaitFor("row 50 dashed from 20 to 380",
                                      [](const Frame& g) { return g.InkColumnsInRow(50) == Dashed(20, 380); });

    app->Type("s");
    app->WaitFor("row 50 solid from 20 to 380", [](const Frame& g) { return g.InkColumnsInRow(50) == Span(20, 380); });
    app->Type("s");
    app->WaitFor("the dashed drawing again", [&](const Frame& g) { return g == dashed; });

    app->Type("4c");
    app->WaitFor("a clear canvas", [](const Frame& g) { return g.InkCount() == 0; });
    app->Drag({{37, 200}, {371, 200}});
    const int ink = 4 * static_cast<int>(Dashed(37, 371).size());
    const Frame f = app->WaitFor("the new stroke alone: " + std::to_string(ink) + " ink pixels",
                                 [ink](const Frame& g) { return g.InkCount() == ink; });
    EXPECT_EQ(f.InkColumnsInRow(200), Dashed(37, 371));
}

TEST_F(Session, OtherKeysChangeNothing)
{
    app->Type("3s");
    app->Drag({{20, 50}, {380, 50}, {40, 300}});
    // The whole stroke, not its first segment: the marker shows once every
    // earlier event is drawn.
    const Frame before = Marker();
    app->Type("0a ");
    app->Key(XK_C);
    app->Key(XK_S);
    app->Key(XK_exclam);
    app->Key(XK_Return);
    app->Key(XK_Tab);
    app->Key(XK_F1);
    app->Key(XK_Left);
    app->Drag({{200, 370}, {380, 370}});
    const Frame after = app->WaitFor("row 370 3 px thick in its first dash", [](const Frame& g) {
        return Thickness(g, FirstDash(200), 370) == 3;
    });
    for (int y = 0; y < 360; ++y)
        ASSERT_EQ(after.InkColumnsInRow(y), before.InkColumnsInRow(y)) << "row " << y;
    EXPECT_EQ(after.InkColumnsInRow(370), Dashed(200, 380));
}

struct Chord {
    unsigned long held;
    unsigned long key;
};

// Ctrl+3 and Ctrl+[ are Escape to a terminal, Ctrl+1 is "1" to Xlib, and
// Alt and Super change no character.
const Chord kChords[] = {
    {XK_Control_L, XK_3}, {XK_Control_L, XK_bracketleft}, {XK_Control_L, XK_Escape}, {XK_Control_L, XK_1},
    {XK_Control_L, XK_5}, {XK_Control_L, XK_s},           {XK_Control_L, XK_c},      {XK_Alt_L, XK_s},
    {XK_Alt_L, XK_c},     {XK_Alt_L, XK_9},               {XK_Super_L, XK_c},        {XK_Super_L, XK_s},
    {XK_Super_L, XK_2},
};

TEST_F(Session, KeysWithCtrlAltOrSuperHeldDoNothing)
{
    app->Drag({{20, 100}, {280, 100}});
    int y = 110;
    for (const Chord& chord : kChords) {
        SCOPED_TRACE(std::string(XKeysymToString(chord.held)) + "+" + XKeysymToString(chord.key));
        app->Key(chord.key, chord.held);
        y += 10;
        const Frame f = Handled(y);
        ASSERT_TRUE(app->Running()) << "the program ended";
        EXPECT_EQ(f.InkColumnsInRow(100), Span(20, 280));
        EXPECT_EQ(Thickness(f, 150, 100), 1);
    }
}

struct Burst {
    int presses;
    bool sent; // XSendEvent, time stamp 0, in place of XTest
    bool busy; // sent while the program does not read its input
};

TEST_F(Session, EveryPressActsHoweverCloseTogether)
{
    const unsigned s = XKeysymToKeycode(app->display(), XK_s);
    ASSERT_NE(s, 0U);
    app->Drag({{20, 100}, {280, 100}});
    bool dashed = false;
    int y = 110;
    for (const Burst burst : {Burst{4, false, false}, Burst{5, false, false}, Burst{2, true, false},
                              Burst{3, true, false}, Burst{4, false, true}}) {
        SCOPED_TRACE(std::to_string(burst.presses) + (burst.sent ? " presses sent to the window" : " presses") +
                     (burst.busy ? " while the program was busy" : ""));
        app->Pause(burst.busy);
        app->Presses(s, burst.presses, burst.sent);
        app->Pause(false);
        dashed = dashed != (burst.presses % 2 == 1);
        y += 10;
        EXPECT_EQ(Handled(y).InkColumnsInRow(100), dashed ? Dashed(20, 280) : Span(20, 280));
    }
}

// Where a key's release goes while the program's window has neither the
// keyboard's focus nor, with no window focused, the pointer.
enum class Away { PointerOutside, FocusElsewhere };

struct Absence {
    Away away;
    bool busy; // the program reads nothing until the key is down again
};

TEST_F(Session, AKeyReleasedAwayFromTheWindowActsWhenPressedAgain)
{
    Display* d = app->display();
    const unsigned s = XKeysymToKeycode(d, XK_s);
    ASSERT_NE(s, 0U);
    // A window of the test's own to take the focus, in the screen's corner,
    // away from the pointer; a window manager leaves it alone.
    XSetWindowAttributes unmanaged{};
    unmanaged.override_redirect = True;
    const Window other = XCreateWindow(d, DefaultRootWindow(d), DisplayWidth(d, DefaultScreen(d)) - 10,
                                       DisplayHeight(d, DefaultScreen(d)) - 10, 10, 10, 0, CopyFromParent,
                                       InputOutput, CopyFromParent, CWOverrideRedirect, &unmanaged);
    XMapWindow(d, other);
    XSync(d, False);
    // The focus is a window manager's to give: with no window focused,
    // openbox gives it to a window of its own, which then takes the keys.
    std::vector<Absence> absences = {{Away::FocusElsewhere, false}, {Away::FocusElsewhere, true}};
    if (!app->Managed())
        absences.insert(absences.begin(), {{Away::PointerOutside, false}, {Away::PointerOutside, true}});
    app->Drag({{20, 100}, {280, 100}});
    int y = 110;
    for (const Absence absence : absences) {
        const bool pointer = absence.away == Away::PointerOutside;
        SCOPED_TRACE(std::string(pointer ? "released with the pointer outside" : "released in another window") +
                     (absence.busy ? ", pressed again while the program was busy" : ""));
        // With no window focused, keys go to the window under the pointer.
        XSetInputFocus(d, pointer ? PointerRoot : app->window(), RevertToPointerRoot, CurrentTime);
        app->MoveTo(200, 200);
        app->KeyDown(s);
        const int releases = app->KeyReleases(s);
        app->Unconfirmed([&] {
            if (pointer)
                app->MoveTo(-50, -50);
            else
                XSetInputFocus(d, other, RevertToPointerRoot, CurrentTime);
            app->KeyUp(s);
        });
        if (app->KeyReleases(s) != releases)
            GTEST_SKIP() << "the release reached the program: " << app->WindowManager()
                         << " kept the keyboard's focus on the window";
        app->Pause(absence.busy);
        if (pointer)
            app->MoveTo(200, 200);
        else
            XSetInputFocus(d, app->window(), RevertToPointerRoot, CurrentTime);
        app->KeyDown(s);
        app->Pause(false);
        // Held until the program has drawn past the press: the key is
        // down while it handles its window's return.
        y += 10;
        EXPECT_EQ(Handled(y).InkColumnsInRow(100), Span(20, 280));
        app->KeyUp(s);
    }
    XDestroyWindow(d, other);
}

} // namespace
