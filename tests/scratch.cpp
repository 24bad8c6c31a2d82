// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// The test program's own folder, and the children it ends before the folder
// goes.
#include "scratch.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace {

std::string folder;
// The test program: a child forked from it that ends with exit() runs its
// atexit handlers too, and must not end the program's servers.
pid_t owner = -1;
// The write end of a pipe whose read end a process of our own waits on: at
// its end of file, when this process has ended in whatever way, that process
// removes the folder.
int janitorPipe = -1;
pid_t janitor = -1;

// The children to end before the folder goes; lock-free, so that the signal
// handler may read them.
constexpr int kChildren = 8;
std::atomic<pid_t> children[kChildren];

// How long a child asked to end may take before it is killed: Xvfb ends
// within milliseconds.
constexpr long kTickNs = 10'000'000;
constexpr int kEndTicks = 500;

void RemoveFolderWhenWeEnd(int pipeEnd)
{
    // Ctrl+C reaches the whole process group: this process outlives it.
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        std::signal(signal, SIG_IGN);
    char c = 0;
    while (read(pipeEnd, &c, 1) > 0 || errno == EINTR)
        errno = 0;
    std::error_code problem;
    std::filesystem::remove_all(folder, problem);
    if (problem)
        std::fprintf(stderr, "could not remove the test folder %s: %s\n", folder.c_str(), problem.message().c_str());
    _exit(0);
}

// Ends the children and waits until the folder has gone.
void TidyUp()
{
    if (getpid() != owner)
        return;
    for (std::atomic<pid_t>& child : children) {
        const pid_t pid = child.exchange(0);
        if (pid > 0)
            EndChild(pid);
    }
    if (janitorPipe >= 0) {
        close(janitorPipe);
        janitorPipe = -1;
    }
    if (janitor > 0) {
        while (waitpid(janitor, nullptr, 0) < 0 && errno == EINTR) {
        }
        janitor = -1;
    }
}

void OnInterrupt(int signal)
{
    const int saved = errno;
    TidyUp();
    std::signal(signal, SIG_DFL);
    raise(signal);
    errno = saved;
}

// Holds SIGINT, SIGTERM and SIGHUP back while it lives: one that came
// between the folder's making and its handler's setting would leave the
// folder behind.
class HeldSignals {
public:
    HeldSignals()
    {
        sigset_t held;
        sigemptyset(&held);
        for (int signal : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&held, signal);
        sigprocmask(SIG_BLOCK, &held, &before_);
    }
    ~HeldSignals() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    sigset_t before_{};
};

} // namespace

std::string UseScratchFolder()
{
    if (!folder.empty())
        return "";
    const HeldSignals held;
    const char* tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/strokva-tests-XXXXXX";
    if (mkdtemp(path.data()) == nullptr)
        return "could not make a folder from " + path;
    folder = path;
    owner = getpid();
    const std::string cache = folder + "/cache";
    std::filesystem::create_directory(cache);
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return "no pipe for the test folder";
    janitor = fork();
    if (janitor == 0) {
        close(ends[1]);
        RemoveFolderWhenWeEnd(ends[0]);
    }
    close(ends[0]);
    janitorPipe = ends[1];
    if (janitor < 0)
        return "could not fork";

    setenv("TMPDIR", folder.c_str(), 1);
    setenv("TEST_TMPDIR", folder.c_str(), 1);
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    setenv("MESA_SHADER_CACHE_DIR", cache.c_str(), 1);

    std::atexit(TidyUp);
    // ctest interrupted ends without ending the test it runs: that test then
    // ends too, as interrupted.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
    return "";
}

void EndOnInterrupt(pid_t child)
{
    for (std::atomic<pid_t>& slot : children) {
        pid_t empty = 0;
        if (slot.compare_exchange_strong(empty, child))
            return;
    }
}

void Forget(pid_t child)
{
    for (std::atomic<pid_t>& slot : children) {
        pid_t mine = child;
        slot.compare_exchange_strong(mine, 0);
    }
}

void EndChild(pid_t child)
{
    Forget(child);
    if (kill(child, SIGTERM) != 0)
        return;
    const struct timespec tick {0, kTickNs};
    for (int i = 0; i < kEndTicks; ++i) {
        const pid_t ended = waitpid(child, nullptr, WNOHANG);
        if (ended == child || (ended < 0 && errno != EINTR))
            return;
        nanosleep(&tick, nullptr);
    }
    kill(child, SIGKILL);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}
