// GLUT's own command-line options on the real program: -geometry in the forms
// people type, well-formed or not, and -display, reachable or not.
#include "session.h"

#include <X11/Xutil.h>

#include <cstdlib>

namespace {

struct Options {
    const char* name;
    std::vector<std::string> args; // "$DISPLAY" stands for the test display's name
    int x;                         // where the window's top-left corner must be,
    int y;                         // or, if fromEdges, its right and bottom edges
    bool fromEdges;
    int w;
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

TEST_P(OptionsTest, WindowIsWhereAndAsLargeAsAskedAndDraws)
{
    const Options& o = GetParam();
    Screen* screen = DefaultScreenOfDisplay(app->display());
    const int x = o.fromEdges ? WidthOfScreen(screen) - o.w + o.x : o.x;
    const int y = o.fromEdges ? HeightOfScreen(screen) - o.h + o.y : o.y;
    EXPECT_EQ(app->Origin(), std::make_pair(x, y));
    EXPECT_EQ(app->Size(), std::make_pair(o.w, o.h));

    const int row = o.h / 2;
    app->Drag({{10, row}, {o.w - 10, row}});
    const Frame f = app->WaitFor([row](const Frame& g) { return g.InkCount() > 0 && g.Ink(20, row); });
    EXPECT_EQ(f.InkColumnsInRow(row), Span(10, o.w - 10));
    EXPECT_EQ(f.InkCount(), o.w - 20);
}

INSTANTIATE_TEST_SUITE_P(
    Glut, OptionsTest,
    ::testing::Values(Options{"PositionAlone", {"-geometry", "+50+60"}, 50, 60, false, 400, 400},
                      Options{"PositionFromTheEdges", {"-geometry", "-20-30"}, -20, -30, true, 400, 400},
                      Options{"Garbage", {"-geometry", "garbage"}, 100, 100, false, 400, 400},
                      Options{"ZeroSize", {"-geometry", "0x0+10+10"}, 10, 10, false, 400, 400},
                      Options{"NegativeSize", {"-geometry", "-1x5"}, 100, 100, false, 400, 400},
                      Options{"HugeSize", {"-geometry", "40000x40000"}, 100, 100, false, 400, 400},
                      Options{"Valid", {"-geometry", "300x200+50+60"}, 50, 60, false, 300, 200},
                      Options{"LastOneCounts", {"-geometry", "0x0", "-geometry", "250x150"}, 100, 100, false, 250,
                              150},
                      Options{"Display", {"-display", "$DISPLAY"}, 100, 100, false, 400, 400}),
    [](const auto& info) { return info.param.name; });

TEST(Startup, UnreachableDisplayEndsWithGlutsMessageAndStatusOne)
{
    Program app({}, {"DISPLAY=:65000"});
    EXPECT_FALSE(app.Ok());
    EXPECT_EQ(app.WaitForExit(), 1);
    EXPECT_NE(app.Stderr().find("failed to open display ':65000'"), std::string::npos) << app.Stderr();
    EXPECT_EQ(app.Stdout(), "");
}

} // namespace
