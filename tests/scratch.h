// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// What a test program leaves behind: nothing. Its temporary files, and those
// of the processes it starts, go into a folder of its own, and the servers
// it starts are ended so that they remove their sockets and lock files: at
// exit, on SIGINT, SIGTERM or SIGHUP, and when its parent (ctest) ends. A crash or
// SIGKILL still takes the folder away (a process of its own waits for that).
#ifndef STROKVA_TESTS_SCRATCH_H
#define STROKVA_TESTS_SCRATCH_H

#include <sys/types.h>

#include <string>

// Makes the folder, under $TMPDIR or /tmp, and points TMPDIR, TEST_TMPDIR
// (GoogleTest's), XDG_CACHE_HOME and MESA_SHADER_CACHE_DIR at it; once per
// process, later calls do nothing. Returns why not, where it cannot; "" on
// success.
std::string UseScratchFolder();

// `child` is ended with EndChild when the test program is interrupted,
// before the folder goes.
void EndOnInterrupt(pid_t child);

// Ends `child` with SIGTERM, so that it can tidy up, and with SIGKILL if it
// has not ended within a few seconds; waits for it, and forgets it. Safe in
// a signal handler.
void EndChild(pid_t child);

// Forgets a child that ended otherwise.
void Forget(pid_t child);

#endif
