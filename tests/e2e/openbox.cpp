// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// openbox as tests start it, and how they know it has started.
#include "openbox.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "child.h"
#include "poll.h"
#include "window.h"

namespace {

// Whether the window manager answers a _NET_REQUEST_FRAME_EXTENTS for a
// window of ours that it does not manage, within a while: it does so from
// its event loop, once it has started.
bool Answers(Display* d)
{
    const Window asking = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = asking;
    e.xclient.message_type = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
    e.xclient.format = 32;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(d, False);
    bool answered = false;
    for (int i = 0; i < 20 && !answered; ++i) {
        answered = Cardinals(d, asking, "_NET_FRAME_EXTENTS").size() == 4;
        if (!answered)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    XDestroyWindow(d, asking);
    XSync(d, False);
    return answered;
}

} // namespace

Openbox::Openbox(const std::string& rule)
    : home_(std::string(std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp") + "/strokva-openbox-XXXXXX")
{
    if (mkdtemp(home_.data()) == nullptr)
        return;
    Child openbox;
    openbox.argv = {"openbox", "--sm-disable"};
    if (!rule.empty()) {
        // openbox reads $XDG_CONFIG_HOME/openbox/rc.xml in place of its own.
        std::ifstream in("/etc/xdg/openbox/rc.xml");
        std::ostringstream defaults;
        defaults << in.rdbuf();
        std::string config = defaults.str();
        const std::string::size_type end = config.find("</applications>");
        if (end == std::string::npos)
            return;
        config.insert(end, rule + "\n");
        std::filesystem::create_directories(home_ + "/openbox");
        std::ofstream(home_ + "/openbox/rc.xml") << config;
    }
    // It ends with the test process, also one interrupted.
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
        openbox.environment.push_back(std::string(name) + "=" + home_);
    openbox.out = openbox.err = home_ + "/log";
    pid_ = StartChild(openbox);
}

Openbox::~Openbox()
{
    Kill();
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
}

bool Openbox::Installed()
{
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((dir + "/openbox").c_str(), X_OK) == 0)
            return true;
    return false;
}

// Its check window shows before it can manage windows: a window mapped then
// is never managed (20 of 20 mapped the moment the check window showed
// stayed unmapped, none of 20 mapped 50 ms later), so it must also have
// answered a request from its event loop.
bool Openbox::Up(Display* d)
{
    bool up = false;
    Poll([&] {
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == pid_)
            pid_ = -1;
        up = pid_ > 0 && WindowManagerCheck(d) != 0 && Answers(d);
        return pid_ <= 0 || up;
    });
    return up;
}

std::string Openbox::State()
{
    if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == pid_)
        pid_ = -1;
    std::ifstream log(home_ + "/log");
    std::ostringstream printed;
    printed << log.rdbuf();
    // Where a running openbox waits, in the kernel's words.
    std::string waits;
    std::ifstream wchan("/proc/" + std::to_string(pid_) + "/wchan");
    std::getline(wchan, waits);
    std::ifstream syscall("/proc/" + std::to_string(pid_) + "/syscall");
    std::string call;
    std::getline(syscall, call);
    return std::string(pid_ > 0 ? "openbox runs, waiting in " + waits + " (system call " + call + ")"
                                : "openbox has ended") +
           "; it printed: \"" + printed.str() + "\"";
}

void Openbox::Kill()
{
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}
