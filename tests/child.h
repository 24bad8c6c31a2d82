// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// The processes that tests start (an X server, the program, a window
// manager): each ends with the test program that started it, however that
// ends, so that none is left running.
#ifndef STROKVA_TESTS_CHILD_H
#define STROKVA_TESTS_CHILD_H

#include <sys/types.h>

#include <csignal>
#include <string>
#include <vector>

struct Child {
    // The command; its first word is looked up in PATH.
    std::vector<std::string> argv;
    // Changes to the test program's environment: "NAME=VALUE" sets NAME,
    // "NAME" alone removes it.
    std::vector<std::string> environment;
    // Where standard output and standard error go; a file is created.
    std::string out = "/dev/null";
    std::string err = "/dev/null";
    // What the child gets when the test program ends: SIGTERM lets a server
    // remove its socket, SIGKILL ends one that would linger.
    int endSignal = SIGKILL;
};

// Starts `child`; its process id, or -1 where it could not be forked. A
// command that cannot run exits with 127, as does a child whose parent ended
// before it could ask to end with it.
pid_t StartChild(const Child& child);

#endif
