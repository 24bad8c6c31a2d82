// How the program ends when its display goes away, or cannot draw: at once,
// with status 1 and one line on stderr. Each test runs an X server of its
// own, which it kills or gives a screen that cannot draw.
#include "session.h"

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// An Xvfb of the test's own, with the screens and options given, until
// killed.
class Server {
public:
    explicit Server(const std::vector<std::string>& options)
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            const int null = open("/dev/null", O_WRONLY);
            if (getppid() != parent || null < 0 || dup2(null, 1) < 0 || dup2(null, 2) < 0)
                _exit(127);
            close(ready[0]);
            // Xvfb picks a free display number and writes it to the fd.
            std::vector<std::string> words{"Xvfb", "-displayfd", std::to_string(ready[1]), "-nolisten", "tcp"};
            words.insert(words.end(), options.begin(), options.end());
            std::vector<char*> argv;
            for (std::string& w : words)
                argv.push_back(w.data());
            argv.push_back(nullptr);
            execvp("Xvfb", argv.data());
            _exit(127);
        }
        close(ready[1]);
        char c = 0;
        while (read(ready[0], &c, 1) == 1 && c != '\n')
            number_ += c;
        close(ready[0]);
    }
    ~Server() { Kill(SIGKILL); }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    bool Up() const { return pid_ > 0 && !number_.empty(); }
    std::string Name() const { return ":" + number_; }
    void Kill(int signal)
    {
        if (pid_ > 0) {
            kill(pid_, signal);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
    std::string number_;
};

const std::vector<std::string> kScreen{"-screen", "0", "1280x1024x24"};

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

class LostDisplay : public ::testing::TestWithParam<Loss> {};

TEST_P(LostDisplay, EndsAtOnceWithOneLine)
{
    Server server(kScreen);
    ASSERT_TRUE(server.Up()) << "Xvfb did not start";
    setenv("DISPLAY", server.Name().c_str(), 1);
    Program app;
    ASSERT_TRUE(app.Ok()) << app.Problem() << ", stderr: " << app.Stderr();
    app.OnFailure([](const std::string& what) { ADD_FAILURE() << what; });
    app.Drag({{20, 100}, {380, 100}});
    app.WaitFor([](const Frame& f) { return f.InkCount() == 360; });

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

TEST(Screens, AScreenWithoutAnRgbVisualSaysSoInOneLine)
{
    // Screen 1 has 256 colours from a palette, and no RGB visual.
    std::vector<std::string> options = kScreen;
    options.insert(options.end(), {"-screen", "1", "800x600x8"});
    Server server(options);
    ASSERT_TRUE(server.Up()) << "Xvfb did not start";
    Program app({"-display", server.Name() + ".1"});
    EXPECT_FALSE(app.Ok());
    EndedWithOneLine(app, "strokva: screen 1 of X display " + server.Name() + ".1 has no RGB OpenGL visual");
}

TEST(Screens, ADisplayWithoutGlxSaysSoInOneLine)
{
    std::vector<std::string> options = kScreen;
    options.insert(options.end(), {"-extension", "GLX"});
    Server server(options);
    ASSERT_TRUE(server.Up()) << "Xvfb did not start";
    Program app({"-display", server.Name()});
    EXPECT_FALSE(app.Ok());
    EXPECT_EQ(app.WaitForExit(), 1);
    const std::string err = app.Stderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("GLX"), std::string::npos) << err;
    EXPECT_EQ(app.Stdout(), "");
}

} // namespace
