// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// The program under test as a process: a child of the test's (child.h),
// its stdout and stderr in files of their own, or the orphan of a launcher
// such as wine's start, which the test then adopts. It ends with the test.
#ifndef STROKVA_TESTS_E2E_PROCESS_H
#define STROKVA_TESTS_E2E_PROCESS_H

#include <sys/types.h>

#include <string>
#include <vector>

class Process {
public:
    // Starts `argv` with `environment` ("NAME=VALUE" each) added to the
    // test's. `launcher`: argv starts a launcher, which may end once it has
    // started the program, leaving it to the test as an orphan.
    Process(const std::vector<std::string>& argv, const std::vector<std::string>& environment, bool launcher);
    // Kills the process where it still runs.
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Started() const { return pid_ >= 0; }
    pid_t pid() const { return pid_; }
    bool Running();
    // The exit status, 128 + the signal for a killed process, -1 if it is
    // still running at the deadline (or running at all, for status()).
    int WaitForExit();
    int status() const { return status_; }
    // Stops or resumes the process, as a program busy for a while.
    void Pause(bool paused);
    std::string Stdout() const;
    std::string Stderr() const;

    // Whether the process `owner` (a window's _NET_WM_PID) is this one or
    // one that it started, or, once a launcher has ended well, its orphan.
    bool Owns(pid_t owner) const;
    // Whether it was started through a launcher, and whether that launcher
    // ended well: the program may then run on as its orphan.
    bool ThroughLauncher() const { return launcher_; }
    bool Launched() const { return launcher_ && status_ == 0; }
    // Takes `orphan`, the launcher's, for this process from now on.
    void Adopt(pid_t orphan);

private:
    std::string outPath_;
    std::string errPath_;
    bool launcher_;
    pid_t pid_ = -1;
    int status_ = -1;
};

#endif
