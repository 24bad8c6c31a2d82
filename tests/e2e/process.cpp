// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

#include "process.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "child.h"
#include "poll.h"

namespace {

std::string TempFile(const char* tag)
{
    const char* dir = std::getenv("TMPDIR");
    std::string path = std::string(dir != nullptr ? dir : "/tmp") + "/strokva-" + tag + "-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd >= 0)
        close(fd);
    return path;
}

// The process that started process `pid`, or whose orphan it became; 0
// where unknown.
pid_t Parent(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // pid (comm) state ppid ...: the name may hold spaces and brackets.
    const auto close = line.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream rest(line.substr(close + 1));
    char state = 0;
    pid_t parent = 0;
    rest >> state >> parent;
    return parent;
}

// Whether process `pid` is `ancestor` or one that it started, or they
// started: a program that starts another, as wine's start does.
bool Descends(pid_t pid, pid_t ancestor)
{
    for (int depth = 0; pid > 1 && depth < 16; ++depth, pid = Parent(pid))
        if (pid == ancestor)
            return true;
    return false;
}

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

Process::Process(const std::vector<std::string>& argv, const std::vector<std::string>& environment, bool launcher)
    : outPath_(TempFile("out")), errPath_(TempFile("err")), launcher_(launcher)
{
    // The program ends with the test process, also one killed at a time
    // limit, so that none is left on the display for later tests.
    Child program;
    program.argv = argv;
    program.environment = environment;
    program.out = outPath_;
    program.err = errPath_;
    // A launcher's orphan becomes the test's child, and its process ours.
    if (launcher_)
        prctl(PR_SET_CHILD_SUBREAPER, 1);
    pid_ = StartChild(program);
}

Process::~Process()
{
    if (Running()) {
        kill(pid_, SIGKILL);
        WaitForExit();
    }
    unlink(outPath_.c_str());
    unlink(errPath_.c_str());
}

bool Process::Running()
{
    if (pid_ < 0 || status_ != -1)
        return false;
    int raw = 0;
    if (waitpid(pid_, &raw, WNOHANG) != pid_)
        return true;
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return false;
}

int Process::WaitForExit()
{
    Poll([&] { return !Running(); });
    return status_;
}

void Process::Pause(bool paused)
{
    if (Running())
        kill(pid_, paused ? SIGSTOP : SIGCONT);
}

std::string Process::Stdout() const
{
    return Slurp(outPath_);
}

std::string Process::Stderr() const
{
    return Slurp(errPath_);
}

bool Process::Owns(pid_t owner) const
{
    return Descends(owner, pid_) || (Launched() && Parent(owner) == getpid());
}

void Process::Adopt(pid_t orphan)
{
    pid_ = orphan;
    status_ = -1;
}
