// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// GLUT's own command-line options on the real program: -geometry in the forms
// people type, well-formed or not, and -display, reachable or not.
#include "session.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>

namespace {

struct Options {
    const char* name;
    std::vector<std::string> args; // "$DISPLAY" stands for the test display's name
    int w;                         // the window's size
    int h;
};

void PrintTo(const Options& o, std::ostream* os)
{
    *os << o.name;
}

class OptionsTest : public Session, public ::testing::WithParamInterface<Options> {
protected:
    void SetUp() override
    {
        ONLY_ON_X11("-geometry's place as X programs take it (Windows places the frame: test_windows.cpp)");
        std::vector<std::string> args = GetParam().args;
        std::vector<std::string> environment;
        for (std::string& a : args) {
            if (a == "$DISPLAY") {
                a = std::getenv("DISPLAY");
                environment.emplace_back("DISPLAY=:65000"); // a display no server answers
            }
        }
        Start(args, environment);
    }
};

// Whether a frame of w x h whose outer top-left corner is at `got` is where a
// window manager may put it when asked for `asked` on a screen of `screen`:
// there; or, where the frame asked for does not lie wholly on the screen,
// anywhere it does. Measured: openbox keeps it where asked, partly off the
// screen, as a server with no window manager does; mutter 43 and 50 and
// kwin 5.27 move it on just far enough, and kwin 6.7 and labwc 0.20 place
// it as they place a window that asks for no place.
bool Placed(std::pair<int, int> asked, std::pair<int, int> got, int w, int h, std::pair<int, int> screen,
            bool keepsAsked)
{
    if (got == asked)
        return true;
    auto on = [](int at, int size, int room) { return at >= 0 && at + size <= room; };
    const bool fits = on(asked.first, w, screen.first) && on(asked.second, h, screen.second);
    return !keepsAsked && !fits && on(got.first, w, screen.first) && on(got.second, h, screen.second);
}

// The window's top-left corner and gravity as XWMGeometry gives them for the
// last -geometry in `args`, for a window of w x h; the program's default
// place and size stand for what the option leaves out.
std::pair<std::pair<int, int>, int> AskedPlace(Display* d, const std::vector<std::string>& args, int w, int h)
{
    std::string geometry;
    for (auto a = args.begin(); a != args.end() && a + 1 != args.end(); ++a)
        if (*a == "-geometry")
            geometry = *++a;
    std::string defaults = std::to_string(w) + "x" + std::to_string(h) + "+100+100";
    XSizeHints hints{};
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int gravity = 0;
    XWMGeometry(d, DefaultScreen(d), geometry.empty() ? nullptr : geometry.c_str(), defaults.c_str(), 0, &hints, &x,
                &y, &width, &height, &gravity);
    return {{x, y}, gravity};
}

TEST_P(OptionsTest, WindowIsWhereAndAsLargeAsAskedAndDraws)
{
    ONLY_SIZED_AS_ASKED("the size and place that -geometry asks for");
    const Options& o = GetParam();
    Screen* screen = DefaultScreenOfDisplay(app->display());
    const int screenW = WidthOfScreen(screen);
    const int screenH = HeightOfScreen(screen);
    const bool managed = app->Managed();
    // A window manager may shrink a window larger than the screen to fit on
    // it, frame included (mutter and kwin to the screen's size, labwc 2
    // pixels less for a frame it does not tell), and enlarge a tiny one.
    const auto [w, h] = app->Size();
    const auto [left, top, frameRight, frameBottom] = app->Extents();
    auto sized = [managed](int asked, int got, int frame, int screen) {
        return got == asked || (managed && asked > screen && got + frame <= screen) ||
               (managed && asked < got && got <= kLeastManagedSide);
    };
    EXPECT_TRUE(sized(o.w, w, left + frameRight, screenW)) << w << " wide";
    EXPECT_TRUE(sized(o.h, h, top + frameBottom, screenH)) << h << " high";
    // Where X programs put a window for the same option (Xlib's
    // XWMGeometry), from the same defaults. A window manager puts its
    // frame's outer edges there: the left or right one, the top or bottom
    // one, as the offsets' signs say through the window's gravity. It puts a
    // window larger than the screen where it likes.
    const auto [asked, gravity] = AskedPlace(app->display(), o.args, o.w, o.h);
    const bool right = gravity == NorthEastGravity || gravity == EastGravity || gravity == SouthEastGravity;
    const bool bottom = gravity == SouthWestGravity || gravity == SouthGravity || gravity == SouthEastGravity;
    const int frameW = w + left + frameRight;
    const int frameH = h + top + frameBottom;
    const int x = right ? asked.first + o.w - frameW : asked.first;
    const int y = bottom ? asked.second + o.h - frameH : asked.second;
    const auto [originX, originY] = app->Origin();
    if (!managed || (o.w <= screenW && o.h <= screenH)) {
        const bool keepsAsked = !managed || app->WindowManager() == "Openbox";
        EXPECT_TRUE(Placed({x, y}, {originX - left, originY - top}, frameW, frameH, {screenW, screenH}, keepsAsked))
            << "frame " << frameW << " x " << frameH << " at (" << originX - left << ", " << originY - top
            << "), asked at (" << x << ", " << y << ") on a screen " << screenW << " x " << screenH;
    }
    // What the window asks every window manager: its place as XWMGeometry
    // gives it, as the user's own (ICCCM's USPosition).
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_NE(XGetWMNormalHints(app->display(), app->window(), &hints, &supplied), 0);
    EXPECT_NE(hints.flags & USPosition, 0);
    EXPECT_EQ(std::make_pair(hints.x, hints.y), asked) << "the place asked for";

    // A drag across the part of the window that is on the screen, where the
    // window is wide enough for one and its top-left corner is on the screen.
    const int end = std::min(w, screenW - originX) - 10;
    if (end < 20 || originX < 0 || originY < 0)
        return;
    const int row = h / 2;
    app->Drag({{10, row}, {end, row}});
    const Frame f = app->WaitFor("row " + std::to_string(row) + " drawn from 10 to " + std::to_string(end),
                                 [&](const Frame& g) { return g.InkCount() == end - 10; });
    EXPECT_EQ(f.InkColumnsInRow(row), Span(10, end))
        << "in a window of " << w << " x " << h << " at (" << originX << ", " << originY << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Glut, OptionsTest,
    ::testing::Values(Options{"PositionAlone", {"-geometry", "+50+60"}, 400, 400},
                      Options{"PositionFromTheEdges", {"-geometry", "-20-30"}, 400, 400},
                      Options{"InTheCorner", {"-geometry", "-0-0"}, 400, 400},
                      Options{"LoneX", {"-geometry", "+20"}, 400, 400},
                      Options{"LoneXFromTheRight", {"-geometry", "-20"}, 400, 400},
                      Options{"SizeAndLoneX", {"-geometry", "300x200+20"}, 300, 200},
                      Options{"SizeAndLoneXFromTheRight", {"-geometry", "300x200-20"}, 300, 200},
                      Options{"SizeFromTheRight", {"-geometry", "300x200-20+30"}, 300, 200},
                      Options{"SizeFromTheBottom", {"-geometry", "300x200+20-30"}, 300, 200},
                      Options{"SizeFromTheEdges", {"-geometry", "300x200-20-30"}, 300, 200},
                      Options{"CornerLeftOfTheScreen", {"-geometry", "500x500-900+0"}, 500, 500},
                      Options{"CornerAboveTheScreen", {"-geometry", "500x500+0-700"}, 500, 500},
                      Options{"NegativeX", {"-geometry", "+-20+10"}, 400, 400},
                      Options{"NegativeY", {"-geometry", "+10+-20"}, 400, 400},
                      Options{"Garbage", {"-geometry", "garbage"}, 400, 400},
                      Options{"ZeroSize", {"-geometry", "0x0+30+40"}, 400, 400},
                      Options{"NegativeSize", {"-geometry", "-1x5"}, 400, 400},
                      Options{"ZeroHeight", {"-geometry", "200x0"}, 400, 400},
                      Options{"SmallestSize", {"-geometry", "1x200"}, 1, 200},
                      Options{"LargestSize", {"-geometry", "16384x100"}, 16384, 100},
                      Options{"OnePastLargest", {"-geometry", "16385x100"}, 400, 400},
                      Options{"OnePastTallest", {"-geometry", "100x16385"}, 400, 400},
                      Options{"TooWide", {"-geometry", "40000x100"}, 400, 400},
                      Options{"TooTall", {"-geometry", "100x40000"}, 400, 400},
                      Options{"HugeSize", {"-geometry", "40000x40000"}, 400, 400},
                      Options{"Valid", {"-geometry", "300x200+50+60"}, 300, 200},
                      Options{"LastOneCounts", {"-geometry", "0x0", "-geometry", "250x150"}, 250, 150},
                      Options{"Display", {"-display", "$DISPLAY"}, 400, 400}),
    [](const auto& info) { return info.param.name; });

TEST(Startup, UnreachableDisplayEndsWithGlutsMessageAndStatusOne)
{
    ONLY_ON_X11("an X display that does not answer");
    Program app({}, {"DISPLAY=:65000"});
    EXPECT_FALSE(app.Ok());
    EXPECT_EQ(app.WaitForExit(), 1);
    EXPECT_NE(app.Stderr().find("failed to open display ':65000'"), std::string::npos) << app.Stderr();
    EXPECT_EQ(app.Stdout(), "");
}

} // namespace
