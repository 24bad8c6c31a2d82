// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Strokva's XSetWMProperties receives every call in the process, not only
// GLUT's: it adds the window's class and -geometry's gravity (which the map
// request tests check) and leaves the rest of what a caller asks as Xlib
// would.
// gtest first: Xlib defines None, a name gtest uses.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>

namespace {

class SetWMPropertiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "no X display";
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 50, 50, 0, 0, 0);
    }
    void TearDown() override
    {
        if (display == nullptr)
            return;
        XDestroyWindow(display, window);
        XCloseDisplay(display);
    }

    XSizeHints NormalHints() const
    {
        XSizeHints hints{};
        long supplied = 0;
        EXPECT_NE(XGetWMNormalHints(display, window, &hints, &supplied), 0) << "no WM_NORMAL_HINTS";
        return hints;
    }
    std::pair<std::string, std::string> Class() const
    {
        XClassHint hint{};
        if (XGetClassHint(display, window, &hint) == 0)
            return {};
        std::pair<std::string, std::string> names{hint.res_name, hint.res_class};
        XFree(hint.res_name);
        XFree(hint.res_class);
        return names;
    }

    Display* display = nullptr;
    Window window = 0;
};

// Xlib leaves WM_NORMAL_HINTS alone when given none.
TEST_F(SetWMPropertiesTest, NoSizeHintsKeepTheWindowsOwn)
{
    XSizeHints own{};
    own.flags = PMinSize;
    own.min_width = 123;
    own.min_height = 45;
    XSetWMNormalHints(display, window, &own);
    XSetWMProperties(display, window, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr);
    const XSizeHints hints = NormalHints();
    EXPECT_EQ(hints.flags, PMinSize);
    EXPECT_EQ(hints.min_width, 123);
    EXPECT_EQ(hints.min_height, 45);
}

TEST_F(SetWMPropertiesTest, ACallersClassIsKeptAndNoneGetsStrokvas)
{
    XSetWMProperties(display, window, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(Class(), std::make_pair(std::string("strokva"), std::string("Strokva")));
    char name[] = "sketch";
    char cls[] = "Sketch";
    XClassHint own{name, cls};
    XSetWMProperties(display, window, nullptr, nullptr, nullptr, 0, nullptr, nullptr, &own);
    EXPECT_EQ(Class(), std::make_pair(std::string("sketch"), std::string("Sketch")));
}

} // namespace
