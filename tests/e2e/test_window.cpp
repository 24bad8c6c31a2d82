// The window as the desktop sees it: title, size, place, a white canvas.
#include "session.h"

#include <X11/Xutil.h>

namespace {

TEST_F(Session, WindowIsTitledSizedPlacedAndWhite)
{
    char* name = nullptr;
    ASSERT_NE(XFetchName(app->display(), app->window(), &name), 0);
    EXPECT_STREQ(name, "Strokva");
    XFree(name);
    EXPECT_EQ(app->Size(), std::make_pair(400, 400));
    EXPECT_EQ(app->Origin(), std::make_pair(100, 100));
    EXPECT_EQ(app->first().width, 400);
    EXPECT_EQ(app->first().InkCount(), 0);
}

} // namespace
