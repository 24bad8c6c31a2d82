// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// How the program ends when its display goes away, or cannot draw: at once,
// with status 1 and one line on stderr; and that a screen of few bits still
// draws. Each test runs an X server of its own, which it kills or gives a
// screen of its own kind.
#include "display.h"
#include "session.h"

#include <csignal>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The program's one line on stderr and its status, checked.
void EndedWithOneLine(Program& app, const std::string& line)
{
    EXPECT_EQ(app.WaitForExit(), 1);
    EXPECT_EQ(app.Stderr(), line + "\n");
    EXPECT_EQ(app.Stdout(), "");
}

enum class Loss { kServerTerminated, kServerKilled, kClientKilled, kServerKilledInMidDrag };

const char* const kLossNames[] = {"ServerTerminated", "ServerKilled", "ClientKilled", "ServerKilledInMidDrag"};

void PrintTo(Loss loss, std::ostream* os)
{
    *os << kLossNames[static_cast<int>(loss)];
}

std::string NameOf(const ::testing::TestParamInfo<Loss>& info)
{
    return kLossNames[static_cast<int>(info.param)];
}

// The harness, and the programs it starts, on `server` while this lives:
// the harness opens $DISPLAY. The tests' own display is named again
// afterwards, for the tests that follow in this process.
class OnDisplay {
public:
    explicit OnDisplay(const Xvfb& server)
    {
        const char* named = std::getenv("DISPLAY");
        tests_ = named != nullptr ? named : "";
        setenv("DISPLAY", server.Name().c_str(), 1);
    }
    ~OnDisplay() { setenv("DISPLAY", tests_.c_str(), 1); }
    OnDisplay(const OnDisplay&) = delete;
    OnDisplay& operator=(const OnDisplay&) = delete;

private:
    std::string tests_;
};

class LostDisplay : public ::testing::TestWithParam<Loss> {};

TEST_P(LostDisplay, EndsAtOnceWithOneLine)
{
    ONLY_ON_X11("a lost X display");
    Xvfb server(kTestScreen);
    ASSERT_TRUE(server.Up()) << "Xvfb did not start";
    const OnDisplay on(server);
    Program app;
    ASSERT_TRUE(app.Ok()) << app.Problem() << ", stderr: " << app.Stderr();
    ReportFailures(app);
    app.Drag({{20, 100}, {380, 100}});
    app.WaitFor("360 ink pixels", [](const Frame& f) { return f.InkCount() == 360; });

    switch (GetParam()) {
    case Loss::kServerTerminated:
        server.Kill(SIGTERM);
        break;
    case Loss::kServerKilled:
        server.Kill(SIGKILL);
        break;
    case Loss::kClientKilled:
        // As xkill does it.
        XKillClient(app.display(), app.window());
        XSync(app.display(), False);
        break;
    case Loss::kServerKilledInMidDrag:
        // The server goes while the program still has motion to draw.
        app.PressBeside(20, 200);
        for (int x = 21; x < 380; ++x)
            app.QueueMotion(x, 200 + x % 50);
        XFlush(app.display());
        server.Kill(SIGKILL);
        break;
    }
    EndedWithOneLine(app, "strokva: lost the connection to X display " + server.Name());
}

INSTANTIATE_TEST_SUITE_P(, LostDisplay,
                         ::testing::Values(Loss::kServerTerminated, Loss::kServerKilled, Loss::kClientKilled,
                                           Loss::kServerKilledInMidDrag),
                         NameOf);

// A display lost while the program writes to it gives SIGPIPE before Xlib
// sees the error: at its default, the program would end silently with 141.
// That race is rare (1 in 720 losses in mid-drag here), but the signal's
// disposition shows every time.
TEST_F(Session, IgnoresSigpipeSoALostDisplayEndsWithItsLine)
{
    ONLY_ON_X11("a lost X display");
    std::ifstream status("/proc/" + std::to_string(app->pid()) + "/status");
    std::string line;
    unsigned long long ignored = 0;
    bool found = false;
    while (std::getline(status, line))
        if (line.rfind("SigIgn:", 0) == 0) {
            ignored = std::stoull(line.substr(7), nullptr, 16);
            found = true;
        }
    ASSERT_TRUE(found) << "no SigIgn in /proc/" << app->pid() << "/status";
    EXPECT_NE(ignored & (1ULL << (SIGPIPE - 1)), 0U) << "SIGPIPE is not ignored: SigIgn " << std::hex << ignored;
}

TEST(Screens, AScreenWithoutAnRgbVisualSaysSoInOneLine)
{
    ONLY_ON_X11("an X screen that cannot draw");
    // Screen 1 has 256 colours from a palette, and no RGB visual.
    std::vector<std::string> options = kTestScreen;
    options.insert(options.end(), {"-screen", "1", "800x600x8"});
    Xvfb server(options);
    ASSERT_TRUE(server.Up()) << "Xvfb did not start";
    Program app({"-display", server.Name() + ".1"});
    EXPECT_FALSE(app.Ok());
    EndedWithOneLine(app, "strokva: screen 1 of X display " + server.Name() + ".1 has no RGB OpenGL visual");
}

// Displays whose OpenGL cannot draw: with no GLX at all (as an `ssh -X`
// forwarding that the client does not trust shows), and with an indirect
// GLX only, where Mesa 22's context names no version or renderer. Debian
// 13's and testing's Xvfb crash instead as the indirect context is made
// (measured: a segmentation fault in the server, glxinfo too): the program
// then sees its display go.
struct NoDrawing {
    const char* name;
    std::vector<std::string> serverOptions;
    std::vector<std::string> environment;
    const char* why;
};

void PrintTo(const NoDrawing& d, std::ostream* os)
{
    *os << d.name;
}

class DisplayThatCannotDraw : public ::testing::TestWithParam<NoDrawing> {};

TEST_P(DisplayThatCannotDraw, SaysSoInOneLine)
{
    ONLY_ON_X11("an X display that cannot draw");
    std::vector<std::string> options = kTestScreen;
    options.insert(options.end(), GetParam().serverOptions.begin(), GetParam().serverOptions.end());
    Xvfb server(options);
    ASSERT_TRUE(server.Up()) << "Xvfb did not start";
    Program app({"-display", server.Name()}, GetParam().environment);
    EXPECT_FALSE(app.Ok());
    app.WaitForExit();
    if (!server.Running()) {
        EndedWithOneLine(app, "strokva: lost the connection to X display " + server.Name());
        return;
    }
    EndedWithOneLine(app, "strokva: cannot draw on X display " + server.Name() + ": " + GetParam().why);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, DisplayThatCannotDraw,
    ::testing::Values(NoDrawing{"NoGlx", {"-extension", "GLX"}, {},
                                "it has no GLX extension, through which OpenGL draws"},
                      NoDrawing{"IndirectGlxOnly", {"+iglx"}, {"LIBGL_ALWAYS_INDIRECT=1"},
                                "its OpenGL names no version or renderer"}),
    [](const auto& info) { return info.param.name; });

// A 16-bit screen has no visual of more bits, but for a 32-bit one of the
// Composite extension's: without it, one of 16 bits is all there is.
TEST(Screens, AScreenOf16BitsWithoutCompositeDraws)
{
    ONLY_ON_X11("an X screen's depth");
    Xvfb server({"-screen", "0", "1280x1024x16", "-extension", "Composite"});
    ASSERT_TRUE(server.Up()) << "Xvfb did not start";
    const OnDisplay on(server);
    Program app;
    ASSERT_TRUE(app.Ok()) << app.Problem() << ", stderr: " << app.Stderr();
    DrawsAndEnds(app);
}

} // namespace
