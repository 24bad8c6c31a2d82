// Real key presses: widths 1 to 9, dashes, clear, and keys that do nothing.
#include "session.h"

#include <X11/keysym.h>

#include <string>

namespace {

TEST_F(Session, DigitsRestyleEveryStroke)
{
    app->Drag({{20, 100}, {380, 100}});
    app->Drag({{20, 300}, {380, 300}});
    for (const int width : {5, 1, 2, 3, 4, 6, 7, 8, 9}) {
        app->Type(std::to_string(width).c_str());
        const Frame f = app->WaitFor([width](const Frame& g) { return Thickness(g, 300, 300) == width; });
        EXPECT_EQ(Thickness(f, 200, 100), width);
        EXPECT_EQ(Thickness(f, 200, 300), width);
    }
}

TEST_F(Session, DashesToggleWithTheSamePatternAndClearKeepsThem)
{
    app->Drag({{20, 50}, {380, 50}});
    app->Type("s");
    Frame dashed = app->WaitFor([](const Frame& g) { return g.InkColumnsInRow(50) == Dashed(20, 380); });
    EXPECT_EQ(dashed.InkColumnsInRow(50), Dashed(20, 380));

    app->Type("s");
    app->WaitFor([](const Frame& g) { return g.InkColumnsInRow(50) == Span(20, 380); });
    app->Type("s");
    EXPECT_EQ(app->WaitFor([&](const Frame& g) { return g == dashed; }), dashed);

    app->Type("4c");
    app->WaitFor([](const Frame& g) { return g.InkCount() == 0; });
    app->Drag({{37, 200}, {371, 200}});
    const int ink = 4 * static_cast<int>(Dashed(37, 371).size());
    const Frame f = app->WaitFor([ink](const Frame& g) { return g.InkCount() == ink; });
    EXPECT_EQ(f.InkColumnsInRow(200), Dashed(37, 371));
    EXPECT_EQ(f.InkCount(), ink);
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
    const Frame after = app->WaitFor([](const Frame& g) { return Thickness(g, 205, 370) == 3; });
    for (int y = 0; y < 360; ++y)
        ASSERT_EQ(after.InkColumnsInRow(y), before.InkColumnsInRow(y)) << "row " << y;
    EXPECT_EQ(after.InkColumnsInRow(370), Dashed(200, 380));
}

} // namespace
