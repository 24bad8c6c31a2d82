// The window as the desktop sees it: title, class, size, place, a white canvas.
#include "session.h"

#include <X11/Xutil.h>

namespace {

TEST_F(Session, WindowIsTitledClassedSizedPlacedAndWhite)
{
    char* name = nullptr;
    ASSERT_NE(XFetchName(app->display(), app->window(), &name), 0);
    EXPECT_STREQ(name, "Strokva");
    XFree(name);
    // Docks and task bars tie the window to strokva.desktop by its class.
    XClassHint hint{};
    ASSERT_NE(XGetClassHint(app->display(), app->window(), &hint), 0) << "the window has no WM_CLASS";
    EXPECT_STREQ(hint.res_name, "strokva");
    EXPECT_STREQ(hint.res_class, "Strokva");
    XFree(hint.res_name);
    XFree(hint.res_class);
    EXPECT_EQ(app->Size(), std::make_pair(400, 400));
    // A window manager puts its frame's outer corner where the window asked
    // to be (ICCCM's NorthWest gravity), so the client area sits inside it.
    const auto [left, top, right, bottom] = app->Extents();
    EXPECT_EQ(app->Origin(), std::make_pair(100 + left, 100 + top));
    EXPECT_EQ(app->first().width, 400);
    EXPECT_EQ(app->first().InkCount(), 0);
}

} // namespace
