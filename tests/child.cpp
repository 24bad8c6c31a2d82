// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Starting the tests' child processes.
#include "child.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

extern char** environ;

namespace {

std::string Name(const std::string& entry)
{
    return entry.substr(0, entry.find('='));
}

// Our environment with `changes` made to it.
std::vector<std::string> Environment(const std::vector<std::string>& changes)
{
    std::vector<std::string> result;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        bool changed = false;
        for (const std::string& c : changes)
            changed = changed || Name(c) == Name(entry);
        if (!changed)
            result.push_back(entry);
    }
    for (const std::string& c : changes)
        if (c.find('=') != std::string::npos)
            result.push_back(c);
    return result;
}

std::vector<char*> Pointers(std::vector<std::string>& words)
{
    std::vector<char*> pointers;
    for (std::string& w : words)
        pointers.push_back(w.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

pid_t StartChild(const Child& child)
{
    // Everything is made before the fork: the child of a program with
    // threads may call only what is safe in a signal handler.
    std::vector<std::string> argv = child.argv;
    std::vector<std::string> envp = Environment(child.environment);
    const std::vector<char*> argvPointers = Pointers(argv);
    const std::vector<char*> envpPointers = Pointers(envp);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, child.endSignal);
    if (getppid() != parent)
        _exit(127);
    const int out = open(child.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int err =
        child.err == child.out ? out : open(child.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
        _exit(127);
    execvpe(argvPointers[0], argvPointers.data(), envpPointers.data());
    _exit(127);
}
