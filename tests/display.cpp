// The tests' own X display.
#include "display.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

const std::vector<std::string> kTestScreen{"-screen", "0", "1280x1024x24"};

Xvfb::Xvfb(const std::vector<std::string>& options)
{
    int ready[2];
    if (pipe(ready) != 0)
        return;
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // The server ends with the test process, also one that crashed.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int null = open("/dev/null", O_WRONLY);
        if (getppid() != parent || null < 0 || dup2(null, 1) < 0 || dup2(null, 2) < 0)
            _exit(127);
        close(ready[0]);
        // What a test preloads into itself (the sanitizer run's GL
        // libraries) is not the server's.
        unsetenv("LD_PRELOAD");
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
    while (pid_ > 0 && read(ready[0], &c, 1) == 1 && c != '\n')
        number_ += c;
    close(ready[0]);
}

Xvfb::~Xvfb()
{
    Kill(SIGKILL);
}

void Xvfb::Kill(int signal)
{
    if (pid_ > 0) {
        kill(pid_, signal);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

std::string UseTestDisplay()
{
    const char* named = std::getenv("STROKVA_TEST_DISPLAY");
    if (named != nullptr && *named != '\0') {
        setenv("DISPLAY", named, 1);
        return "";
    }
    // It does not reset when its last client leaves: a test connecting
    // then would find no display, and a keymap a test set would be lost.
    std::vector<std::string> options = kTestScreen;
    options.emplace_back("-noreset");
    static std::unique_ptr<Xvfb> own;
    own = std::make_unique<Xvfb>(options);
    if (!own->Up())
        return "Xvfb did not start: it is in Debian's package xvfb";
    setenv("DISPLAY", own->Name().c_str(), 1);
    setenv("STROKVA_TEST_DISPLAY", own->Name().c_str(), 1);
    return "";
}
