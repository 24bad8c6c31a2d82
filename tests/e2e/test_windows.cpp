// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// What only the Windows build does, under wine (scripts/test-windows.sh):
// -geometry's sizes with the window placed as Windows places one,
// freeglut's fatal error in a message box, the window's icon, letter keys
// in another script's layout and with Caps Lock, the buttons for a
// left-handed user, a fast zig-zag through Windows' own input over a large
// drawing, the installer and the uninstaller, over a running Strokva too,
// and the zip. The other end-to-end tests run against it too.
#include "session.h"
#include "wine.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <png.h>
#include <sys/wait.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "child.h"
#include "display.h"
#include "scratch.h"

namespace fs = std::filesystem;

namespace {

// A Windows program run to its end in the test's prefix: its exit status,
// and what it wrote to stdout.
struct Ran {
    int status = -1;
    std::string out;
};

// The Windows program `command` (its path, then its arguments) as a child
// run by wine in the test's prefix.
Child WineChild(const std::vector<std::string>& command)
{
    Child child;
    child.argv = WineCommand(command.front());
    child.argv.insert(child.argv.end(), command.begin() + 1, command.end());
    child.environment = WineEnvironment();
    return child;
}

std::string Contents(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs `child` to its end.
Ran RunToEnd(Child child)
{
    child.out = std::string(std::getenv("TMPDIR")) + "/run-out";
    const pid_t pid = StartChild(child);
    int status = 0;
    Ran ran;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        ran.status = WEXITSTATUS(status);
    Forget(pid);
    ran.out = Contents(child.out);
    return ran;
}

Ran RunWine(const std::vector<std::string>& command)
{
    return RunToEnd(WineChild(command));
}

std::string Tool(const char* name)
{
    return WindowsBuild() + "/tests/win32/" + name;
}

constexpr char kWhereTheyRun[] = "the Windows build's tests run under wine: scripts/test-windows.sh";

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

// The top-level windows of `display` that show.
std::set<Window> ShownWindows(Display* display)
{
    std::set<Window> shown;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return shown;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
            shown.insert(children[i]);
    }
    XFree(children);
    return shown;
}

// A shown top-level window of `display` titled `title`, lower than
// `lowerThan` pixels, or 0.
Window ShownTitled(Display* display, const std::string& title, int lowerThan = INT_MAX)
{
    for (Window w : ShownWindows(display)) {
        char* name = nullptr;
        XWindowAttributes attributes{};
        const bool found = XFetchName(display, w, &name) != 0 && name != nullptr && title == name &&
                           XGetWindowAttributes(display, w, &attributes) != 0 && attributes.height < lowerThan;
        XFree(name);
        if (found)
            return w;
    }
    return 0;
}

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

// The files under the prefix's drive C:, but for the temporary files of
// Windows and its users, where NSIS's uninstaller runs a copy of itself.
std::set<std::string> DriveC()
{
    std::set<std::string> files;
    const fs::path c = fs::path(Prefix()) / "drive_c";
    for (auto i = fs::recursive_directory_iterator(c); i != fs::recursive_directory_iterator(); ++i) {
        const std::string path = fs::relative(i->path(), c).string();
        if (path.find("/Temp") == std::string::npos && path.rfind("windows/temp", 0) != 0)
            files.insert(path);
    }
    return files;
}

// Whether `text` has lines, each ended by CR LF, as Windows' text files.
bool WindowsLines(const std::string& text)
{
    std::size_t lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') {
            if (i == 0 || text[i - 1] != '\r')
                return false;
            ++lines;
        }
    return lines > 0 && text.back() == '\n';
}

constexpr char kUninstallKey[] = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Strokva";
constexpr char kShortcut[] = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Strokva.lnk";
constexpr char kInstalled[] = "C:\\Program Files\\Strokva";
constexpr char kSetup[] = "/strokva-" STROKVA_VERSION "-setup.exe";

// THIRD-PARTY.txt: the notices that the licences of the libraries linked
// into strokva.exe ask for in every copy, each with its permission text.
void ExpectNotices(const std::string& notices)
{
    for (const char* says : {"Copyright (c) 1999-2000 Pawel W. Olszta", "shall be included in",
                             "the mingw-w64 project", "Zope Public License", "Redistributions in binary form",
                             "Lucent Technologies", "permission notice and warranty disclaimer"})
        EXPECT_NE(notices.find(says), std::string::npos) << "THIRD-PARTY.txt does not say " << says;
}

TEST(Installer, InstallsAShortcutThatStartsStrokvaAndUninstallsEverything)
{
    if (!UnderWine())
        GTEST_SKIP() << kWhereTheyRun;
    const std::set<std::string> before = DriveC();
    ASSERT_EQ(RunWine({WindowsBuild() + kSetup, "/S"}).status, 0);
    for (const char* file : {"strokva.exe", "README.txt", "LICENSE.txt", "THIRD-PARTY.txt", "uninstall.exe"})
        EXPECT_TRUE(fs::exists(InPrefix(std::string(kInstalled) + "\\" + file))) << file;
    for (const char* text : {"README.txt", "LICENSE.txt", "THIRD-PARTY.txt"})
        EXPECT_TRUE(WindowsLines(Contents(InPrefix(std::string(kInstalled) + "\\" + text)))) << text;
    ExpectNotices(Contents(InPrefix(std::string(kInstalled) + "\\THIRD-PARTY.txt")));
    EXPECT_TRUE(fs::exists(InPrefix(kShortcut)));
    const Ran entry = RunWine({"reg", "query", kUninstallKey});
    EXPECT_EQ(entry.status, 0);
    for (const char* value : {"DisplayName    REG_SZ    Strokva", "DisplayVersion    REG_SZ    " STROKVA_VERSION,
                              "Publisher    REG_SZ    The Strokva developers",
                              "DisplayIcon    REG_SZ    C:\\Program Files\\Strokva\\strokva.exe,0",
                              "UninstallString    REG_SZ    \"C:\\Program Files\\Strokva\\uninstall.exe\""})
        EXPECT_NE(entry.out.find(value), std::string::npos) << value << " in\n" << entry.out;

    {
        // As the Start menu starts it: wine's start opens the shortcut.
        Program app({kShortcut}, {}, WineCommand("start"));
        ReportFailures(app);
        ASSERT_TRUE(app.Ok()) << app.Problem() << ", exit status " << app.WaitForExit() << ", stderr: " << app.Stderr();
        app.Drag({{50, 200}, {350, 200}});
        const Frame f = app.WaitFor("300 ink pixels", [](const Frame& shown) { return shown.InkCount() == 300; });
        EXPECT_EQ(f.InkColumnsInRow(200), Span(50, 350));
        app.Key(XK_Escape);
        EXPECT_EQ(app.WaitForExit(), 0);
    }

    ASSERT_EQ(RunWine({std::string(kInstalled) + "\\uninstall.exe", "/S"}).status, 0);
    // The uninstaller hands over to its copy in the temporary folder and
    // ends; the copy removes the files.
    const bool removed = PollFor(kDeadline, [] { return !fs::exists(InPrefix(kInstalled)); });
    EXPECT_TRUE(removed) << kInstalled << " is still there " << WithinDeadline();
    EXPECT_FALSE(fs::exists(InPrefix(kShortcut)));
    EXPECT_NE(RunWine({"reg", "query", kUninstallKey}).status, 0) << "the uninstall entry is still there";
    const std::set<std::string> after = DriveC();
    std::vector<std::string> left;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(left));
    EXPECT_TRUE(left.empty()) << "left behind: " << ::testing::PrintToString(left);
}

// The entry's value `name`, as `reg query` gives it.
std::string EntryValue(const char* name)
{
    const Ran entry = RunWine({"reg", "query", kUninstallKey, "/v", name});
    const std::string marker = std::string(name) + "    REG_SZ    ";
    const std::string::size_type at = entry.out.find(marker);
    if (at == std::string::npos)
        return "";
    const std::string value = entry.out.substr(at + marker.size());
    return value.substr(0, value.find_first_of("\r\n"));
}

// Installed again into another folder (/D=), Strokva is there alone: the
// install in the default folder is uninstalled first, and an uninstaller
// left in a third folder by an older install, run there, leaves the live
// install's entry and shortcut alone.
TEST(Installer, IntoAnotherFolderLeavesOneStrokvaThatAnOldUninstallerDoesNotTouch)
{
    if (!UnderWine())
        GTEST_SKIP() << kWhereTheyRun;
    const std::set<std::string> before = DriveC();
    ASSERT_EQ(RunWine({WindowsBuild() + kSetup, "/S"}).status, 0);
    // NSIS takes /D= unquoted and last, so a folder without spaces.
    const char elsewhere[] = "C:\\Apps\\Strokva";
    ASSERT_EQ(RunWine({WindowsBuild() + kSetup, "/S", std::string("/D=") + elsewhere}).status, 0);
    EXPECT_TRUE(PollFor(kDeadline, [] { return !fs::exists(InPrefix(kInstalled)); }))
        << "the install in " << kInstalled << " is still there " << WithinDeadline();
    for (const char* file : {"strokva.exe", "README.txt", "LICENSE.txt", "THIRD-PARTY.txt", "uninstall.exe"})
        EXPECT_TRUE(fs::exists(InPrefix(std::string(elsewhere) + "\\" + file))) << file;
    EXPECT_EQ(EntryValue("InstallLocation"), elsewhere);
    EXPECT_TRUE(fs::exists(InPrefix(kShortcut)));

    const char old[] = "C:\\Old";
    fs::create_directories(InPrefix(old));
    fs::copy_file(InPrefix(std::string(elsewhere) + "\\uninstall.exe"), InPrefix(std::string(old) + "\\uninstall.exe"));
    EXPECT_EQ(RunWine({std::string(old) + "\\uninstall.exe", "/S", std::string("_?=") + old}).status, 0);
    EXPECT_TRUE(PollFor(kDeadline, [&] { return !fs::exists(InPrefix(old)); }))
        << old << " is still there " << WithinDeadline();
    EXPECT_EQ(EntryValue("InstallLocation"), elsewhere) << "the old uninstaller took the entry";
    EXPECT_TRUE(fs::exists(InPrefix(kShortcut))) << "the old uninstaller took the shortcut";
    EXPECT_TRUE(fs::exists(InPrefix(std::string(elsewhere) + "\\strokva.exe")));

    EXPECT_EQ(RunWine({std::string(elsewhere) + "\\uninstall.exe", "/S", std::string("_?=") + elsewhere}).status, 0);
    EXPECT_TRUE(PollFor(kDeadline, [&] { return !fs::exists(InPrefix(elsewhere)); }))
        << elsewhere << " is still there " << WithinDeadline();
    EXPECT_NE(RunWine({"reg", "query", kUninstallKey}).status, 0) << "the uninstall entry is still there";
    fs::remove(InPrefix("C:\\Apps"));
    const std::set<std::string> after = DriveC();
    std::vector<std::string> left;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(left));
    EXPECT_TRUE(left.empty()) << "left behind: " << ::testing::PrintToString(left);
}

constexpr char kLicense[] = "C:\\Program Files\\Strokva\\LICENSE.txt";
constexpr char kAnOlderLicence[] = "an older Strokva's licence\r\n";

// Takes away, when the test ends however it ends, what it installed, with
// every wine process of the test: the tests of one test program share a
// prefix.
struct Uninstalls {
    ~Uninstalls()
    {
        EndWine();
        if (!fs::exists(InPrefix(kInstalled)))
            return;
        EXPECT_EQ(RunWine({std::string(kInstalled) + "\\uninstall.exe", "/S"}).status, 0);
        EXPECT_TRUE(PollFor(kDeadline, [] { return !fs::exists(InPrefix(kInstalled)); }))
            << kInstalled << " is still there " << WithinDeadline();
    }
};

// Installs Strokva silently, then makes the install one that a test can
// tell from a new one: an older licence, and an older version in its entry.
void InstallAnOlderOne()
{
    ASSERT_EQ(RunWine({WindowsBuild() + kSetup, "/S"}).status, 0);
    std::ofstream(InPrefix(kLicense), std::ios::binary) << kAnOlderLicence;
    ASSERT_EQ(RunWine({"reg", "add", kUninstallKey, "/v", "DisplayVersion", "/d", "0.9", "/f"}).status, 0);
}

// Whether the older install is there as it was: its files, its shortcut
// and its entry.
void ExpectTheOlderOne(const char* after)
{
    SCOPED_TRACE(after);
    EXPECT_EQ(Contents(InPrefix(kLicense)), kAnOlderLicence) << "the install was changed";
    for (const char* file : {"strokva.exe", "README.txt", "uninstall.exe"})
        EXPECT_TRUE(fs::exists(InPrefix(std::string(kInstalled) + "\\" + file))) << file;
    EXPECT_TRUE(fs::exists(InPrefix(kShortcut)));
    const Ran entry = RunWine({"reg", "query", kUninstallKey, "/v", "DisplayVersion"});
    EXPECT_NE(entry.out.find("DisplayVersion    REG_SZ    0.9"), std::string::npos) << entry.out;
}

// The uninstaller run in its own folder, so that its status is its own:
// started otherwise, NSIS's uninstaller hands over to a copy of itself in
// the temporary folder and ends at once, with status 0. NSIS reads the
// folder from the rest of the command line, and wine quotes an argument
// with a space in it: split there, the parts come back as written.
std::vector<std::string> UninstallInPlace(bool silent)
{
    std::vector<std::string> command = {std::string(kInstalled) + "\\uninstall.exe"};
    if (silent)
        command.push_back("/S");
    command.insert(command.end(), {"_?=C:\\Program", "Files\\Strokva"});
    return command;
}

// An older install (InstallAnOlderOne) with its Strokva running, started
// as its shortcut starts it; taken away at the end (Uninstalls).
class RunningInstall : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!UnderWine())
            GTEST_SKIP() << kWhereTheyRun;
        uninstalls.emplace();
        ASSERT_NO_FATAL_FAILURE(InstallAnOlderOne());
        app = std::make_unique<Program>(std::vector<std::string>{}, std::vector<std::string>{},
                                        WineCommand(std::string(kInstalled) + "\\strokva.exe"));
        ReportFailures(*app);
        ASSERT_TRUE(app->Ok()) << app->Problem();
    }
    // Declared first, so that the program has gone when it runs.
    std::optional<Uninstalls> uninstalls;
    std::unique_ptr<Program> app;
};

// While Strokva runs, a silent install changes nothing and ends with status
// 2, and so does a silent uninstall, which keeps the entry to uninstall it
// by once Strokva is closed. With it closed, both work.
TEST_F(RunningInstall, SilentlyChangesNothingWhileStrokvaRuns)
{
    EXPECT_EQ(RunWine({WindowsBuild() + kSetup, "/S"}).status, 2);
    ExpectTheOlderOne("after an install");
    EXPECT_EQ(RunWine(UninstallInPlace(true)).status, 2);
    ExpectTheOlderOne("after an uninstall");
    app->Key(XK_Escape);
    EXPECT_EQ(app->WaitForExit(), 0);
    EXPECT_EQ(RunWine({WindowsBuild() + kSetup, "/S"}).status, 0);
    EXPECT_TRUE(WindowsLines(Contents(InPrefix(kLicense)))) << "the licence was not installed again";
    EXPECT_NE(Contents(InPrefix(kLicense)), kAnOlderLicence);
    const Ran entry = RunWine({"reg", "query", kUninstallKey, "/v", "DisplayVersion"});
    EXPECT_NE(entry.out.find("DisplayVersion    REG_SZ    " STROKVA_VERSION), std::string::npos) << entry.out;
    EXPECT_EQ(RunWine(UninstallInPlace(true)).status, 0);
    EXPECT_FALSE(fs::exists(InPrefix(std::string(kInstalled) + "\\strokva.exe")));
    EXPECT_NE(RunWine({"reg", "query", kUninstallKey}).status, 0) << "the uninstall entry is still there";
    // The uninstaller's copy takes it and its folder away once it has ended.
    EXPECT_TRUE(PollFor(kDeadline, [] { return !fs::exists(InPrefix(kInstalled)); }))
        << kInstalled << " is still there " << WithinDeadline();
}

// As software managers run it: the entry's QuietUninstallString, from a
// command script. Its status is the uninstall's, 2 while Strokva runs, and
// once Strokva is closed 0, with nothing left.
TEST_F(RunningInstall, TheQuietUninstallStringEndsWithTheUninstallsStatus)
{
    const std::string quiet = EntryValue("QuietUninstallString");
    ASSERT_NE(quiet, "") << "the entry has no QuietUninstallString";
    const char script[] = "C:\\quiet-uninstall.cmd";
    std::ofstream(InPrefix(script), std::ios::binary) << quiet << "\r\nexit /b %errorlevel%\r\n";
    EXPECT_EQ(RunWine({"cmd", "/c", script}).status, 2);
    ExpectTheOlderOne("after the quiet uninstall");
    app->Key(XK_Escape);
    EXPECT_EQ(app->WaitForExit(), 0);
    EXPECT_EQ(RunWine({"cmd", "/c", script}).status, 0);
    EXPECT_NE(RunWine({"reg", "query", kUninstallKey}).status, 0) << "the uninstall entry is still there";
    EXPECT_FALSE(fs::exists(InPrefix(kShortcut)));
    EXPECT_TRUE(PollFor(kDeadline, [] { return !fs::exists(InPrefix(kInstalled)); }))
        << kInstalled << " is still there " << WithinDeadline();
    fs::remove(InPrefix(script));
}

// An installer or uninstaller that a user runs, with its window and what
// wine's message boxes say (WINEDEBUG's msgbox channel).
class Interactive {
public:
    explicit Interactive(const std::vector<std::string>& command)
    {
        Child child = WineChild(command);
        for (std::string& setting : child.environment)
            if (setting.rfind("WINEDEBUG=", 0) == 0)
                setting = "WINEDEBUG=-all,+msgbox";
        child.err = err_;
        pid_ = StartChild(child);
        display_ = XOpenDisplay(nullptr);
    }
    ~Interactive()
    {
        if (pid_ > 0 && !ended_)
            kill(pid_, SIGKILL);
        Forget(pid_);
        if (display_ != nullptr)
            XCloseDisplay(display_);
    }
    Interactive(const Interactive&) = delete;
    Interactive& operator=(const Interactive&) = delete;

    // Waits for a shown window titled `title`; whether it came.
    bool Shows(const std::string& title)
    {
        return display_ != nullptr && Poll([&] { return ShownTitled(display_, title) != 0 || Ended(); }) &&
               ShownTitled(display_, title) != 0;
    }
    // Types `key` into the window titled `title`, given the keyboard's
    // focus first, as no window manager runs to give it on a click.
    void Type(const std::string& title, KeySym key)
    {
        const Window window = ShownTitled(display_, title);
        if (window == 0)
            return;
        XSetInputFocus(display_, window, RevertToParent, CurrentTime);
        const KeyCode code = XKeysymToKeycode(display_, key);
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        XSync(display_, False);
    }
    // Whether a message box has said `text` so far.
    bool Said(const std::string& text) const { return Contents(err_).find(text) != std::string::npos; }
    bool Ended()
    {
        if (!ended_ && pid_ > 0 && waitpid(pid_, &status_, WNOHANG) == pid_)
            ended_ = true;
        return ended_;
    }
    // Its exit status once it has ended, or -1.
    int ExitStatus() { return Poll([&] { return Ended(); }) && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }
    Display* display() const { return display_; }

private:
    std::string err_ = std::string(std::getenv("TMPDIR")) + "/interactive-err";
    pid_t pid_ = -1;
    int status_ = 0;
    bool ended_ = false;
    Display* display_ = nullptr;
};

// Closes Strokva as its user does once told to, with its window's close
// button, while the installer's message waits.
void CloseStrokva(Program& app)
{
    app.Close();
    EXPECT_EQ(app.WaitForExit(), 0);
}

// NSIS's wizard is titled with a space after the name; its message boxes
// without.
constexpr char kSetupWizard[] = "Strokva Setup ";
constexpr char kSetupBox[] = "Strokva Setup";
constexpr char kRunning[] = "Strokva is running.";

// A strokva.exe that another program holds open (a virus scanner, say,
// with no Strokva running to tell of) cannot be replaced: a silent install
// then stops with status 2 and leaves the install as it was, not new files
// beside the old executable.
TEST(Installer, OverAnExecutableHeldOpenStopsAndKeepsTheOldInstall)
{
    if (!UnderWine())
        GTEST_SKIP() << kWhereTheyRun;
    Uninstalls uninstalls;
    ASSERT_NO_FATAL_FAILURE(InstallAnOlderOne());
    const char marker[] = "C:\\held";
    {
        Interactive holder({Tool("hold_file.exe"), std::string(kInstalled) + "\\strokva.exe", marker});
        ASSERT_TRUE(Poll([&] { return fs::exists(InPrefix(marker)) || holder.Ended(); }) && !holder.Ended())
            << "hold_file did not hold strokva.exe " << WithinDeadline();
        EXPECT_EQ(RunWine({WindowsBuild() + kSetup, "/S"}).status, 2);
        ExpectTheOlderOne("after the install");
    }
    fs::remove(InPrefix(marker));
}

// Over a newer install, the installer asks before it replaces it, and
// answered No, ends with status 2 having changed nothing.
TEST(Installer, OverANewerInstallAsksFirst)
{
    if (!UnderWine())
        GTEST_SKIP() << kWhereTheyRun;
    Uninstalls uninstalls;
    ASSERT_EQ(RunWine({WindowsBuild() + kSetup, "/S"}).status, 0);
    ASSERT_EQ(RunWine({"reg", "add", kUninstallKey, "/v", "DisplayVersion", "/d", "9.9", "/f"}).status, 0);
    std::ofstream(InPrefix(kLicense), std::ios::binary) << kAnOlderLicence;
    Interactive setup({WindowsBuild() + kSetup});
    ASSERT_TRUE(setup.Shows(kSetupBox)) << "no question " << WithinDeadline();
    EXPECT_TRUE(Poll([&] { return setup.Said("Strokva 9.9, a newer version, is installed."); }))
        << "the question does not say that a newer Strokva is installed";
    setup.Type(kSetupBox, XK_n);
    EXPECT_EQ(setup.ExitStatus(), 2);
    EXPECT_EQ(EntryValue("DisplayVersion"), "9.9");
    EXPECT_EQ(Contents(InPrefix(kLicense)), kAnOlderLicence) << "the install was changed";
}

// Installing over a running Strokva, as a user does: the installer says
// that Strokva runs and waits for it to be closed; once it is, Retry goes
// on, and the finish page starts the new Strokva.
TEST_F(RunningInstall, AsksToCloseStrokvaThenInstallsAndStartsIt)
{
    Interactive setup({WindowsBuild() + kSetup});
    ASSERT_TRUE(setup.Shows(kSetupWizard)) << "no installer " << WithinDeadline();
    // An install is there: the installer keeps its folder, with no page to
    // choose one, and goes straight to installing.
    ASSERT_TRUE(setup.Shows(kSetupBox)) << "no message " << WithinDeadline();
    EXPECT_TRUE(Poll([&] { return setup.Said(kRunning); })) << "the message does not say that Strokva runs";
    ExpectTheOlderOne("while the installer asks");
    CloseStrokva(*app);
    // Retry; then Finish, with "Start Strokva" ticked, once the installer
    // has gone on to its last page.
    setup.Type(kSetupBox, XK_Return);
    EXPECT_TRUE(Poll([&] {
        if (ShownTitled(setup.display(), kSetupBox) == 0)
            setup.Type(kSetupWizard, XK_Return);
        return setup.Ended();
    })) << "the installer did not finish " << WithinDeadline();
    EXPECT_EQ(setup.ExitStatus(), 0);
    EXPECT_NE(Contents(InPrefix(kLicense)), kAnOlderLicence) << "not installed";
    EXPECT_TRUE(WindowsLines(Contents(InPrefix(kLicense))));
    EXPECT_TRUE(Poll([&] { return ShownTitled(setup.display(), "Strokva") != 0; }))
        << "the finish page did not start Strokva " << WithinDeadline();
}

// Cancelled while Strokva runs, an uninstall leaves everything as it was,
// its entry too, and ends with status 2.
TEST_F(RunningInstall, UninstallCancelledWhileStrokvaRunsKeepsEverything)
{
    Interactive uninstall(UninstallInPlace(false));
    ASSERT_TRUE(uninstall.Shows("Strokva Uninstall ")) << "no uninstaller " << WithinDeadline();
    // Uninstall, on the confirmation page.
    uninstall.Type("Strokva Uninstall ", XK_Return);
    ASSERT_TRUE(uninstall.Shows("Strokva Uninstall")) << "no message " << WithinDeadline();
    EXPECT_TRUE(Poll([&] { return uninstall.Said(kRunning); })) << "the message does not say that Strokva runs";
    uninstall.Type("Strokva Uninstall", XK_Escape);
    EXPECT_EQ(uninstall.ExitStatus(), 2);
    ExpectTheOlderOne("after the cancelled uninstall");
    CloseStrokva(*app);
}

// The Linux program `argv` run to its end.
Ran RunHere(const std::vector<std::string>& argv)
{
    Child child;
    child.argv = argv;
    return RunToEnd(child);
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

// The zip, for those who do not install: the program, a word on how to use
// it and its licence, in one folder, the texts as Windows' text files.
TEST(Packages, TheZipHoldsTheProgramHowToUseItAndItsLicence)
{
    if (!UnderWine())
        GTEST_SKIP() << kWhereTheyRun;
    const std::string name = "strokva-" STROKVA_VERSION "-win64";
    const std::string zip = WindowsBuild() + "/" + name + ".zip";
    const Ran listed = RunHere({STROKVA_CMAKE, "-E", "tar", "tf", zip});
    ASSERT_EQ(listed.status, 0);
    std::set<std::string> entries;
    std::istringstream lines(listed.out);
    for (std::string line; std::getline(lines, line);)
        entries.insert(line);
    EXPECT_EQ(entries, (std::set<std::string>{name + "/strokva.exe", name + "/README.txt", name + "/LICENSE.txt",
                                              name + "/THIRD-PARTY.txt"}));
    const std::string unpacked = std::string(std::getenv("TMPDIR")) + "/unpacked";
    fs::create_directory(unpacked);
    ASSERT_EQ(RunHere({STROKVA_CMAKE, "-E", "chdir", unpacked, STROKVA_CMAKE, "-E", "tar", "xf", zip}).status, 0);
    EXPECT_TRUE(Contents(unpacked + "/" + name + "/strokva.exe") == Contents(WindowsBuild() + "/strokva.exe"))
        << "the zip's strokva.exe is not the one built";
    const std::string readme = Contents(unpacked + "/" + name + "/README.txt");
    EXPECT_TRUE(WindowsLines(readme));
    for (const char* says : {"Left button drag", "1 to 9", "Esc", "uninstall", "OpenGL"})
        EXPECT_NE(readme.find(says), std::string::npos) << "README.txt does not say " << says;
    EXPECT_TRUE(WindowsLines(Contents(unpacked + "/" + name + "/LICENSE.txt")));
    const std::string notices = Contents(unpacked + "/" + name + "/THIRD-PARTY.txt");
    EXPECT_TRUE(WindowsLines(notices));
    ExpectNotices(notices);
}

} // namespace
