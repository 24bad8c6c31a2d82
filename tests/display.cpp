// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// The tests' own X display.
#include "display.h"
#include "child.h"
#include "scratch.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

const std::vector<std::string> kTestScreen{"-screen", "0", "1280x1024x24"};

Xvfb::Xvfb(const std::vector<std::string>& options)
{
    int ready[2];
    if (pipe(ready) != 0)
        return;
    fcntl(ready[0], F_SETFD, FD_CLOEXEC);
    Child server;
    server.argv = {"Xvfb", "-displayfd", std::to_string(ready[1]), "-nolisten", "tcp"};
    server.argv.insert(server.argv.end(), options.begin(), options.end());
    // What a test preloads into itself (the sanitizer run's GL libraries)
    // is not the server's.
    server.environment = {"LD_PRELOAD"};
    server.endSignal = SIGTERM;
    pid_ = StartChild(server);
    close(ready[1]);
    if (pid_ > 0)
        EndOnInterrupt(pid_);
    char c = 0;
    while (pid_ > 0 && read(ready[0], &c, 1) == 1 && c != '\n')
        number_ += c;
    close(ready[0]);
}

Xvfb::~Xvfb()
{
    if (pid_ > 0) {
        EndChild(pid_);
        RemoveLeftovers();
        pid_ = -1;
    }
}

void Xvfb::Kill(int signal)
{
    if (pid_ > 0) {
        Forget(pid_);
        kill(pid_, signal);
        waitpid(pid_, nullptr, 0);
        RemoveLeftovers();
        pid_ = -1;
    }
}

bool Xvfb::Running()
{
    if (pid_ <= 0)
        return false;
    if (waitpid(pid_, nullptr, WNOHANG) == 0)
        return true;
    Forget(pid_);
    RemoveLeftovers();
    pid_ = -1;
    return false;
}

// A server that was killed leaves its socket, which names the display as
// taken (with -displayfd it makes no lock file). It goes once no server
// answers on it: another may have taken the number since.
void Xvfb::RemoveLeftovers() const
{
    if (number_.empty())
        return;
    const std::string path = "/tmp/.X11-unix/X" + number_;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return;
    path.copy(address.sun_path, path.size());
    const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return;
    if (connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno == ECONNREFUSED)
        unlink(path.c_str());
    close(s);
}

std::string UseTestDisplay()
{
    if (std::string problem = UseScratchFolder(); !problem.empty())
        return problem;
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
