// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// What only the Windows build's program does, under wine
// (scripts/test-windows.sh): -geometry's sizes with the window placed as
// Windows places one, freeglut's fatal error and a display without OpenGL
// in a message box, the window's icon and the executable's name, the
// window menu, letter keys in another script's layout and with Caps Lock,
// the buttons for a left-handed user, and a fast zig-zag over a large
// drawing. The other end-to-end tests run against it too; its installer,
// uninstaller and zip are test_windows_install.cpp's.
#include "session.h"
#include "wine.h"
#include "wine_run.h"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <png.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "child.h"
#include "display.h"
#include "scratch.h"

namespace {

struct Geometry {
    const char* name;
    const char* value;
    int w;
    int h;
    // Where the frame's top-left corner is asked to be.
    int x;
    int y;
};

void PrintTo(const Geometry& g, std::ostream* os)
{
    *os << g.name;
}

class GeometryTest : public ::testing::TestWithParam<Geometry> {
protected:
    void SetUp() override
    {
        if (!UnderWine())
            GTEST_SKIP() << kWhereTheyRun;
    }
};

// Sizes as on Linux: one that is 0, too large or not a number keeps
// 400 x 400. Windows places a window's frame where asked, and its client
// area inside the frame: where, the default place (100, 100) tells.
TEST_P(GeometryTest, KeepsOnlyAUsableSizeAndPlacesTheFrameWhereAsked)
{
    const Geometry& g = GetParam();
    Program plain;
    ReportFailures(plain);
    ASSERT_TRUE(plain.Ok()) << plain.Problem();
    const auto [plainX, plainY] = plain.Origin();
    plain.Key(XK_Escape);
    ASSERT_EQ(plain.WaitForExit(), 0);

    Program app({"-geometry", g.value});
    ReportFailures(app);
    ASSERT_TRUE(app.Ok()) << app.Problem();
    EXPECT_EQ(app.Size(), std::make_pair(g.w, g.h));
    const auto [x, y] = app.Origin();
    EXPECT_EQ(std::make_pair(x - plainX + 100, y - plainY + 100), std::make_pair(g.x, g.y))
        << "the frame's corner, with the client area at (" << x << ", " << y << ")";
    app.Drag({{10, g.h / 2}, {g.w - 10, g.h / 2}});
    const Frame f = app.WaitFor(std::to_string(g.w - 20) + " ink pixels",
                                [&](const Frame& shown) { return shown.InkCount() == g.w - 20; });
    EXPECT_EQ(f.InkColumnsInRow(g.h / 2), Span(10, g.w - 10));
    app.Key(XK_Escape);
    EXPECT_EQ(app.WaitForExit(), 0);
    EXPECT_EQ(app.Stdout(), "");
    EXPECT_EQ(app.Stderr(), "");
}

INSTANTIATE_TEST_SUITE_P(Options, GeometryTest,
                         ::testing::Values(Geometry{"PositionAlone", "+50+60", 400, 400, 50, 60},
                                           Geometry{"ZeroSize", "0x0", 400, 400, 100, 100},
                                           Geometry{"Valid", "300x200+30+40", 300, 200, 30, 40},
                                           Geometry{"CapitalX", "300X200", 300, 200, 100, 100},
                                           // As XParseGeometry reads it: no width before a
                                           // capital X is no geometry at all.
                                           Geometry{"LeadingCapitalX", "X200", 400, 400, 100, 100},
                                           Geometry{"TooWide", "16385x100", 400, 400, 100, 100},
                                           Geometry{"Large", "1200x900+0+0", 1200, 900, 0, 0},
                                           Geometry{"Garbage", "abc", 400, 400, 100, 100},
                                           Geometry{"Overflowing", "99999999999x5", 400, 400, 100, 100},
                                           // The frame placed for the client area's far edges to be
                                           // 20 and 30 pixels from the 1280 x 1024 screen's.
                                           Geometry{"FromTheEdges", "300x200-20-30", 300, 200, 960, 794},
                                           Geometry{"CornerLeftOfTheScreen", "+-3+10", 400, 400, -3, 10},
                                           Geometry{"ZeroHeight", "200x0", 400, 400, 100, 100},
                                           Geometry{"OnePastTallest", "100x16385", 400, 400, 100, 100},
                                           Geometry{"WrappingUnsigned", "4294967696x300", 400, 400, 100, 100}),
                         [](const ::testing::TestParamInfo<Geometry>& info) { return info.param.name; });

// Where Strokva cannot run, a Windows program cannot just vanish, nor
// write to a console it has not: the reason is in a message box titled
// Strokva, which stays until the user dismisses it, and the status says
// that Strokva failed. freeglut gives up on a -geometry with nothing after
// it; on an X display without GLX, wine's OpenGL has no pixel format, and
// freeglut goes on with no context.
struct Refusal {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> serverOptions; // a display of its own, with these, where not empty
    const char* says;
};

void PrintTo(const Refusal& r, std::ostream* os)
{
    *os << r.name;
}

class Messages : public ::testing::TestWithParam<Refusal> {};

TEST_P(Messages, TheReasonIsShownUntilDismissedAndEndsWithStatusOne)
{
    if (!UnderWine())
        GTEST_SKIP() << kWhereTheyRun;
    std::unique_ptr<Xvfb> own;
    std::string name = std::getenv("DISPLAY");
    if (!GetParam().serverOptions.empty()) {
        std::vector<std::string> options = kTestScreen;
        options.insert(options.end(), GetParam().serverOptions.begin(), GetParam().serverOptions.end());
        own = std::make_unique<Xvfb>(options);
        ASSERT_TRUE(own->Up()) << "Xvfb did not start";
        name = own->Name();
    }
    Display* display = XOpenDisplay(name.c_str());
    ASSERT_NE(display, nullptr);
    std::vector<std::string> command = {WindowsBuild() + "/strokva.exe"};
    command.insert(command.end(), GetParam().args.begin(), GetParam().args.end());
    Child child = WineChild(command);
    child.environment.push_back("DISPLAY=" + name);
    // wine's message boxes say their text on its msgbox channel.
    for (std::string& setting : child.environment)
        if (setting.rfind("WINEDEBUG=", 0) == 0)
            setting = "WINEDEBUG=-all,+msgbox";
    child.out = std::string(std::getenv("TMPDIR")) + "/box-out";
    child.err = std::string(std::getenv("TMPDIR")) + "/box-err";
    const pid_t pid = StartChild(child);
    ASSERT_GT(pid, 0);
    int status = 0;
    const auto ended = [&] { return waitpid(pid, &status, WNOHANG) == pid; };
    // Not the canvas, which shows behind the box where the window was made.
    const auto box = [&] { return ShownTitled(display, "Strokva", 400); };
    Window shown = 0;
    ASSERT_TRUE(Poll([&] { return (shown = box()) != 0 || ended(); }))
        << "no message box titled Strokva " << WithinDeadline();
    ASSERT_NE(shown, 0U) << "the program ended without a message, status " << WEXITSTATUS(status);
    EXPECT_TRUE(Poll([&] { return Contents(child.err).find(GetParam().says) != std::string::npos; }))
        << "the message box did not say \"" << GetParam().says << "\": " << Contents(child.err);
    // A while later the box is still there, and the program waits for it.
    EXPECT_FALSE(PollFor(std::chrono::seconds(1), ended));
    // Dismissed with Return, with the pointer on the box, as the display's
    // focus follows the pointer where no window manager runs.
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, shown, &attributes);
    int x = 0;
    int y = 0;
    Window under = 0;
    XTranslateCoordinates(display, shown, DefaultRootWindow(display), attributes.width / 2, attributes.height / 2, &x,
                          &y, &under);
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    const KeyCode enter = XKeysymToKeycode(display, XK_Return);
    XTestFakeKeyEvent(display, enter, True, CurrentTime);
    XTestFakeKeyEvent(display, enter, False, CurrentTime);
    XSync(display, False);
    EXPECT_TRUE(Poll(ended)) << "Return did not end the program " << WithinDeadline();
    Forget(pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
    EXPECT_EQ(Contents(child.out), "");
    XCloseDisplay(display);
}

INSTANTIATE_TEST_SUITE_P(
    , Messages,
    ::testing::Values(Refusal{"FreeglutsFatalError", {"-geometry"}, {}, "Strokva cannot run: "},
                      Refusal{"NoOpenGL", {}, {"-extension", "GLX"},
                              "Strokva cannot draw: its OpenGL names no version or renderer"}),
    [](const auto& info) { return info.param.name; });

// An icon of _NET_WM_ICON: its side and its pixels, ARGB, as the property
// holds them.
struct Icon {
    unsigned long width = 0;
    unsigned long height = 0;
    std::vector<unsigned long> argb;
};

// The icons that `window`'s _NET_WM_ICON holds.
std::vector<Icon> WindowIcons(Display* display, Window window)
{
    std::vector<Icon> icons;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 1L << 20, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) != Success)
        return icons;
    // Xlib hands 32-bit items over as longs.
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; format == 32 && i + 2 <= count;) {
        Icon icon{items[i], items[i + 1], {}};
        const unsigned long pixels = icon.width * icon.height;
        if (pixels == 0 || pixels > count - i - 2)
            break;
        // Each a 32-bit item in a long, which a client's Xlib may have
        // sign-extended.
        for (unsigned long k = 0; k < pixels; ++k)
            icon.argb.push_back(items[i + 2 + k] & 0xFFFFFFFFUL);
        icons.push_back(icon);
        i += 2 + pixels;
    }
    XFree(data);
    return icons;
}

// The icon drawn at `side` pixels for the executable (icon/ of the Windows
// build), as ARGB; empty where there is none.
std::vector<unsigned long> BuiltIcon(unsigned long side)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const std::string path = WindowsBuild() + "/icon/strokva-" + std::to_string(side) + ".png";
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        return {};
    image.format = PNG_FORMAT_ARGB;
    std::vector<unsigned char> bytes(PNG_IMAGE_SIZE(image));
    std::vector<unsigned long> argb;
    if (image.width == side && image.height == side &&
        png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) != 0)
        for (std::size_t i = 0; i + 3 < bytes.size(); i += 4)
            argb.push_back(static_cast<unsigned long>(bytes[i]) << 24 | static_cast<unsigned long>(bytes[i + 1]) << 16 |
                           static_cast<unsigned long>(bytes[i + 2]) << 8 | bytes[i + 3]);
    png_image_free(&image);
    return argb;
}

// The title bar, the task bar and Alt+Tab show the window class's icon,
// which freeglut loads from the executable by the name GLUT_ICON: there,
// Strokva's own, not Windows' default. wine hands it to X as the window's
// _NET_WM_ICON, at the sizes Windows draws it.
TEST(WindowsWindow, ShowsStrokvasIcon)
{
    if (!UnderWine())
        GTEST_SKIP() << kWhereTheyRun;
    Program app;
    ReportFailures(app);
    ASSERT_TRUE(app.Ok()) << app.Problem();
    std::vector<Icon> icons;
    EXPECT_TRUE(Poll([&] { return !(icons = WindowIcons(app.display(), app.window())).empty(); }))
        << "the window has no _NET_WM_ICON " << WithinDeadline();
    std::set<unsigned long> sides;
    for (const Icon& icon : icons) {
        sides.insert(icon.width);
        EXPECT_EQ(icon.width, icon.height);
        const std::vector<unsigned long> built = BuiltIcon(icon.width);
        ASSERT_FALSE(built.empty()) << "no icon of " << icon.width << " pixels was built";
        std::size_t differ = 0;
        for (std::size_t i = 0; i < built.size() && i < icon.argb.size(); ++i)
            differ += built[i] != icon.argb[i] ? 1 : 0;
        EXPECT_EQ(differ, 0U) << "of the " << icon.width << "-pixel icon's pixels differ from Strokva's";
    }
    EXPECT_EQ(sides.count(32), 1U) << "no 32-pixel icon, as the title bar and Alt+Tab draw it";
    app.Key(XK_Escape);
    EXPECT_EQ(app.WaitForExit(), 0);
}

// Letter keys with the Russian group of a us,ru keymap locked, and with
// Caps Lock: wine takes the keymap in when the program starts, so it is set
// before.
class WindowsKeys : public Session {
protected:
    void SetUp() override
    {
        if (!UnderWine())
            GTEST_SKIP() << kWhereTheyRun;
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        ASSERT_EQ(std::system(Setxkbmap("us,ru").c_str()), 0);
        Session::SetUp();
    }
    void TearDown() override
    {
        if (display == nullptr)
            return;
        LockGroup(display, 0, false);
        Session::TearDown();
        EXPECT_EQ(std::system(Setxkbmap("us").c_str()), 0);
        XCloseDisplay(display);
    }
    std::string Setxkbmap(const char* layouts) const
    {
        return std::string("setxkbmap -display '") + DisplayString(display) + "' -layout " + layouts;
    }
    Display* display = nullptr;
};

// Alt+Space opens the window menu, which wine draws as a window of its own
// where no window manager runs (as it does for its Notepad), Escape closes
// it, and Alt+F4 closes Strokva.
TEST_F(WindowsKeys, AltSpaceOpensTheWindowMenuAndAltF4Closes)
{
    const std::set<Window> before = ShownWindows(display);
    const auto menus = [&] {
        std::set<Window> opened;
        for (Window w : ShownWindows(display))
            if (before.count(w) == 0)
                opened.insert(w);
        return opened;
    };
    app->Key(XK_space, XK_Alt_L);
    ASSERT_TRUE(Poll([&] { return !menus().empty(); })) << "Alt+Space showed no window menu " << WithinDeadline();
    app->Unconfirmed([&] { app->Key(XK_Escape); });
    ASSERT_TRUE(Poll([&] { return menus().empty(); })) << "Escape did not close the window menu " << WithinDeadline();
    EXPECT_TRUE(app->Running()) << "the Escape that closed the menu reached Strokva";
    app->Key(XK_F4, XK_Alt_L);
    EXPECT_EQ(app->WaitForExit(), 0);
}

struct KeyRow {
    unsigned group;
    unsigned long key;
    bool shift;
    bool capsLock;
    bool dashes; // toggles dashes; else clears, or does nothing with Shift
};

TEST_F(WindowsKeys, LetterKeysActInTheRussianGroupAndWithCapsLock)
{
    const KeyRow rows[] = {
        {1, XK_s, false, false, true}, {1, XK_c, false, false, false}, {1, XK_s, true, false, false},
        {0, XK_s, false, true, true},  {0, XK_c, false, true, false},  {0, XK_s, true, true, false},
        {1, XK_s, false, true, true},
    };
    bool dashed = false;
    bool drawn = false;
    int y = 60;
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(std::string("group ") + std::to_string(row.group + 1) + ", key " + XKeysymToString(row.key) +
                     (row.shift ? ", Shift" : "") + (row.capsLock ? ", Caps Lock" : ""));
        if (!drawn)
            app->Drag({{20, 40}, {380, 40}});
        drawn = true;
        LockGroup(display, row.group, row.capsLock);
        app->TypeCode(CodeInFirstGroup(display, row.key), row.shift);
        LockGroup(display, 0, false);
        const Frame f = Handled(y);
        y += 12;
        const bool clears = row.key == XK_c && !row.shift;
        if (clears) {
            EXPECT_EQ(f.InkColumnsInRow(40), std::vector<int>{});
            drawn = false;
            continue;
        }
        if (row.dashes)
            dashed = !dashed;
        EXPECT_EQ(f.InkColumnsInRow(40), dashed ? Dashed(20, 380) : Span(20, 380));
    }
}

// 70 corners, 5 pixels apart, between rows 250 and 390 of the window: the
// first point is where the press is.
Path ZigZag()
{
    Path path;
    for (int i = 0; i <= 70; ++i)
        path.emplace_back(20 + 5 * i, i % 2 == 0 ? 250 : 390);
    return path;
}

// Rows `first` to the bottom of `f`, for comparing the part of two windows
// where the same strokes are.
Frame Rows(const Frame& f, int first)
{
    Frame part;
    part.width = f.width;
    part.height = std::max(f.height - first, 0);
    part.rgb.assign(f.rgb.begin() + static_cast<std::ptrdiff_t>(3 * f.width * first), f.rgb.end());
    return part;
}

// A left-handed user's primary button is the right one: Windows sends its
// press as the left button's, and freeglut would swap that back to the right
// (wine swaps the buttons as Windows does with SwapMouseButtons set).
TEST(WindowsMouse, TheRightButtonDrawsForALeftHandedUser)
{
    if (!UnderWine())
        GTEST_SKIP() << kWhereTheyRun;
    // wine reads the setting when its server starts; the tests after this
    // one get the buttons back as they were, however it ends.
    const auto swapButtons = [](const char* on) {
        const int status = RunWine({"reg", "add", "HKCU\\Control Panel\\Mouse", "/v", "SwapMouseButtons", "/t",
                                    "REG_SZ", "/d", on, "/f"})
                               .status;
        EndWine();
        return status;
    };
    struct Restore {
        std::function<int(const char*)> swap;
        ~Restore() { swap("0"); }
    } restore{swapButtons};
    ASSERT_EQ(swapButtons("1"), 0);
    Program app;
    ReportFailures(app);
    ASSERT_TRUE(app.Ok()) << app.Problem();
    app.Drag({{40, 100}, {360, 100}}, kRight);
    app.Drag({{40, 200}, {360, 200}}, kLeft);
    app.Drag({{40, 300}, {360, 300}}, kRight);
    const Frame f = app.WaitFor("row 300 solid from 40 to 360",
                                [](const Frame& g) { return g.InkColumnsInRow(300) == Span(40, 360); });
    EXPECT_EQ(f.InkColumnsInRow(100), Span(40, 360));
    EXPECT_EQ(f.InkColumnsInRow(200), std::vector<int>{}) << "the secondary button drew";
    EXPECT_EQ(f.InkCount(), 2 * 320);
    app.Key(XK_Escape);
    EXPECT_EQ(app.WaitForExit(), 0);
}

// Windows merges moves that wait while the program redraws, and a drawing
// of 10^5 points takes llvmpipe tens of milliseconds to redraw: the moves of
// a fast drag then come in twos and threes, and the layer takes them back
// from the cursor's history. Under wine a mouse is an X pointer: the drag
// goes through X, every motion kept (input.cpp), at a mouse's 125 Hz and
// without waiting for each to arrive, as a hand's do not. The zig-zag must
// look as the Linux build draws it from every corner.
TEST(WindowsInput, AZigZagOverALargeDrawingKeepsEveryCorner)
{
    if (!UnderWine())
        GTEST_SKIP() << kWhereTheyRun;
    const Path path = ZigZag();
    Frame want;
    {
        // First, as each program takes the keyboard's focus when it starts.
        Program linux({}, {}, LinuxBuild());
        ReportFailures(linux);
        ASSERT_TRUE(linux.Ok()) << linux.Problem();
        linux.Drag(Path(path.begin() + 1, path.end()));
        // The last segment runs up to (370, 250).
        want = Rows(linux.WaitFor("the zig-zag's last segment, up to (370, 250)", [](const Frame& f) {
                        bool drawn = false;
                        for (int x = 366; x <= 371; ++x)
                            drawn = drawn || f.Ink(x, 252);
                        return drawn;
                    }),
                    200);
        linux.Key(XK_Escape);
        ASSERT_EQ(linux.WaitForExit(), 0);
    }

    Program app;
    ReportFailures(app);
    ASSERT_TRUE(app.Ok()) << app.Problem();
    const auto [x, y] = app.Origin();
    // 10^5 points to and fro over rows 10 to 159, as fast as they go.
    ASSERT_EQ(RunWine({Tool("send_moves.exe"), "100000", std::to_string(x + 10), std::to_string(y + 10), "380",
                       "150"})
                  .status,
              0);
    app.PressBeside(path[1].first, path[1].second);
    for (auto p = path.begin() + 2; p != path.end(); ++p) {
        app.QueueMotion(p->first, p->second);
        XFlush(app.display());
        std::this_thread::sleep_for(std::chrono::milliseconds(8));
    }
    app.Release(kLeft);
    const Frame got = Rows(app.WaitFor("the zig-zag as the Linux build drew it",
                                       [&](const Frame& f) { return InkDifference(Rows(f, 200), want).empty(); }), 200);
    EXPECT_EQ(InkDifference(got, want), "");
    app.Key(XK_Escape);
    EXPECT_EQ(app.WaitForExit(), 0);
    EXPECT_EQ(app.Stdout(), "");
    EXPECT_EQ(app.Stderr(), "");
}

// The value of `key` in the version resource of the executable `exe`, as
// Explorer reads it: a String block is its key and then its value, each in
// UTF-16 and ended by a 0, the value aligned to 4 bytes. ASCII only.
std::string VersionValue(const std::string& exe, const std::string& key)
{
    std::string wide;
    for (char c : key + '\0')
        wide += std::string{c, '\0'};
    const std::string::size_type at = exe.find(wide);
    if (at == std::string::npos)
        return "(no " + key + ")";
    std::string::size_type i = at + wide.size();
    i = (i + 3) & ~std::string::size_type{3};
    std::string value;
    for (; i + 1 < exe.size() && (exe[i] != '\0' || exe[i + 1] != '\0'); i += 2)
        value += exe[i];
    return value;
}

// Task Manager, "Open with" and the file's properties name the program by
// the version resource's FileDescription.
TEST(Packages, TheExecutableNamesItselfStrokva)
{
    if (!UnderWine())
        GTEST_SKIP() << kWhereTheyRun;
    const std::string exe = Contents(WindowsBuild() + "/strokva.exe");
    EXPECT_EQ(VersionValue(exe, "FileDescription"), "Strokva");
    EXPECT_EQ(VersionValue(exe, "ProductName"), "Strokva");
    EXPECT_EQ(VersionValue(exe, "ProductVersion"), STROKVA_VERSION);
}

} // namespace
