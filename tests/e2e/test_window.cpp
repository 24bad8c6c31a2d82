// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// The window as the desktop sees it: title, class, size, place, a white
// canvas; what a window manager reads when the window first asks to be shown;
// a window manager's rules by class; and starting iconified.
#include "session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

TEST_F(Session, WindowIsTitledAndClassed)
{
    ONLY_ON_X11("the window's class");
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
}

TEST_F(Session, WindowIsSizedPlacedAndWhite)
{
    ONLY_ON_X11("the window's place without a frame");
    ONLY_SIZED_AS_ASKED("the 400 x 400 window at (100, 100)");
    EXPECT_EQ(app->Size(), std::make_pair(400, 400));
    // A window manager puts its frame's outer corner where the window asked
    // to be (ICCCM's NorthWest gravity), so the client area sits inside it.
    const auto [left, top, right, bottom] = app->Extents();
    EXPECT_EQ(app->Origin(), std::make_pair(100 + left, 100 + top));
    // White: the session starts only once every pixel of the window shows
    // the canvas, and fails the test otherwise.
    EXPECT_EQ(std::make_pair(app->first().width, app->first().height), std::make_pair(400, 400));
}

// What the window says of itself when it first asks to be shown.
struct AtMapRequest {
    bool seen = false;
    std::string resName;
    std::string resClass;
    bool gravityGiven = false;
    int gravity = 0;
};

// Plays a window manager that reads the properties of a window when it asks
// to be shown, as openbox does, and then shows it; needs a display where no
// window manager runs, since only one client may redirect the root's map
// requests.
class StandInWindowManager {
public:
    StandInWindowManager() : display_(XOpenDisplay(nullptr))
    {
        if (display_ == nullptr)
            return;
        XSetErrorHandler([](Display*, XErrorEvent*) {
            refused_ = true;
            return 0;
        });
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureRedirectMask);
        XSync(display_, False);
        if (refused_)
            return;
        redirecting_ = true;
        thread_ = std::thread([this] { Serve(); });
    }
    ~StandInWindowManager()
    {
        if (thread_.joinable())
            thread_.join();
        if (display_ != nullptr)
            XCloseDisplay(display_);
    }
    StandInWindowManager(const StandInWindowManager&) = delete;
    StandInWindowManager& operator=(const StandInWindowManager&) = delete;

    bool Redirecting() const { return redirecting_; }
    // What the first window that asked to be shown said; waits for it.
    AtMapRequest Seen()
    {
        if (thread_.joinable())
            thread_.join();
        return seen_;
    }

private:
    // Grants configure requests as asked and answers the first map request,
    // then stops redirecting, since a test's window manager role ends there.
    void Serve()
    {
        const auto deadline = std::chrono::steady_clock::now() + kDeadline;
        while (std::chrono::steady_clock::now() < deadline) {
            if (XPending(display_) == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            XEvent e;
            XNextEvent(display_, &e);
            if (e.type == ConfigureRequest) {
                const XConfigureRequestEvent& c = e.xconfigurerequest;
                XWindowChanges changes{c.x, c.y, c.width, c.height, c.border_width, c.above, c.detail};
                XConfigureWindow(display_, c.window, static_cast<unsigned>(c.value_mask), &changes);
            } else if (e.type == MapRequest) {
                Read(e.xmaprequest.window);
                XMapWindow(display_, e.xmaprequest.window);
                XSelectInput(display_, DefaultRootWindow(display_), NoEventMask);
                XSync(display_, False);
                return;
            }
        }
    }

    void Read(Window w)
    {
        seen_.seen = true;
        XClassHint hint{};
        if (XGetClassHint(display_, w, &hint) != 0) {
            seen_.resName = hint.res_name;
            seen_.resClass = hint.res_class;
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
        XSizeHints size{};
        long supplied = 0;
        if (XGetWMNormalHints(display_, w, &size, &supplied) != 0 && (size.flags & PWinGravity) != 0) {
            seen_.gravityGiven = true;
            seen_.gravity = size.win_gravity;
        }
    }

    static bool refused_;
    Display* display_;
    bool redirecting_ = false;
    std::thread thread_;
    AtMapRequest seen_;
};

bool StandInWindowManager::refused_ = false;

struct Gravity {
    const char* name;
    std::vector<std::string> args;
    int gravity;
};

void PrintTo(const Gravity& g, std::ostream* os)
{
    *os << g.name;
}

class MapRequestTest : public Session, public ::testing::WithParamInterface<Gravity> {
protected:
    void SetUp() override
    {
        ONLY_ON_X11("the window's class and gravity for an X window manager");
        manager_ = std::make_unique<StandInWindowManager>();
        if (!manager_->Redirecting())
            GTEST_SKIP() << "a window manager runs on this display, and it alone sees map requests";
        Start(GetParam().args, {});
    }

    std::unique_ptr<StandInWindowManager> manager_;
};

// -geometry's offsets name the corner of the screen that they count from,
// and the window's far edges stay at that distance only if the gravity
// says so (ICCCM 4.1.2.3) when the window manager places the window.
TEST_P(MapRequestTest, ClassAndGravityAreThereWhenTheWindowAsksToBeShown)
{
    const AtMapRequest seen = manager_->Seen();
    ASSERT_TRUE(seen.seen) << "no map request came";
    EXPECT_EQ(seen.resName, "strokva");
    EXPECT_EQ(seen.resClass, "Strokva");
    EXPECT_TRUE(seen.gravityGiven);
    EXPECT_EQ(seen.gravity, GetParam().gravity);
}

INSTANTIATE_TEST_SUITE_P(Geometry, MapRequestTest,
                         ::testing::Values(Gravity{"None", {}, NorthWestGravity},
                                           Gravity{"Positive", {"-geometry", "+50+60"}, NorthWestGravity},
                                           Gravity{"Size", {"-geometry", "300x200"}, NorthWestGravity},
                                           Gravity{"FromTheRight", {"-geometry", "-20+30"}, NorthEastGravity},
                                           Gravity{"FromTheBottom", {"-geometry", "+20-30"}, SouthWestGravity},
                                           Gravity{"FromTheEdges", {"-geometry", "300x200-20-30"}, SouthEastGravity},
                                           Gravity{"LoneXFromTheRight", {"-geometry", "-20"}, NorthEastGravity}),
                         [](const auto& info) { return info.param.name; });

// An openbox whose configuration has a rule for class Strokva (as the test
// scripts start it) applies the rule, which it does only when the window
// first asks to be shown: the rule keeps the window off the task bar.
TEST_F(Session, WindowManagerRulesByClassApply)
{
    ONLY_ON_X11("the window's class for an X window manager");
    if (app->WindowManager() != "Openbox")
        GTEST_SKIP() << "not openbox";
    Display* d = app->display();
    Atom type = 0;
    int format = 0;
    unsigned long n = 0;
    unsigned long after = 0;
    unsigned char* path = nullptr;
    std::string config;
    if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_OB_CONFIG_FILE", False), 0, 1024, False,
                           AnyPropertyType, &type, &format, &n, &after, &path) == Success &&
        path != nullptr) {
        std::ifstream in(std::string(reinterpret_cast<char*>(path), n));
        std::ostringstream s;
        s << in.rdbuf();
        config = s.str();
        XFree(path);
    }
    if (config.find("<application class=\"Strokva\"") == std::string::npos)
        GTEST_SKIP() << "openbox has no rule for class Strokva";
    Atom* states = nullptr;
    std::vector<Atom> state;
    if (XGetWindowProperty(d, app->window(), XInternAtom(d, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM, &type,
                           &format, &n, &after, reinterpret_cast<unsigned char**>(&states)) == Success &&
        states != nullptr) {
        state.assign(states, states + n);
        XFree(states);
    }
    const Atom skip = XInternAtom(d, "_NET_WM_STATE_SKIP_TASKBAR", False);
    EXPECT_NE(std::find(state.begin(), state.end(), skip), state.end()) << "the rule for class Strokva was not applied";
}

class IconicTest : public Session {
protected:
    void SetUp() override
    {
        ONLY_ON_X11("-iconic's wait for an X window manager");
        Start({"-iconic"}, {});
    }
};

// A window manager starts the window iconified, and it draws once restored.
// A bare server, where no one iconifies it, shows it. Measured: openbox,
// kwin 5.27 and 6.7 and mutter 50 iconify it; mutter 43, labwc 0.20
// (whose Xwayland window manager is named "wlroots wm") and i3, which has no
// icons, show it at once.
TEST_F(IconicTest, StartsIconifiedAndDrawsOnceRestored)
{
    // What every window manager is asked, shown or not: GLUT's own -iconic.
    XWMHints* hints = XGetWMHints(app->display(), app->window());
    ASSERT_NE(hints, nullptr) << "the window has no WM_HINTS";
    EXPECT_TRUE((hints->flags & StateHint) != 0 && hints->initial_state == IconicState)
        << "the window does not ask to start iconic";
    XFree(hints);
    const std::string manager = app->WindowManager();
    const bool mayShow = manager == "Mutter" || manager == "wlroots wm" || manager == "i3";
    if (!manager.empty() && !(mayShow && !app->Iconic())) {
        ASSERT_TRUE(app->Iconic()) << manager << " showed a window asked to start iconified";
        app->Restore();
        ASSERT_TRUE(app->Ok());
    }
    app->Drag({{20, 200}, {380, 200}});
    const Frame f = app->WaitFor("360 ink pixels", [](const Frame& g) { return g.InkCount() == 360; });
    EXPECT_EQ(f.InkColumnsInRow(200), Span(20, 380));
}

// GLUT waits for a new window to show, and a window manager does not show
// an iconified one: the program must still answer a close from a task bar.
TEST_F(IconicTest, ClosesWhileIconified)
{
    app->Close();
    EXPECT_EQ(app->WaitForExit(), 0);
}

} // namespace
