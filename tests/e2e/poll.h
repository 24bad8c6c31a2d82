// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Waiting for a state, with a deadline: the machines are shared, and their
// speed varies by tens of times.
#ifndef STROKVA_TESTS_E2E_POLL_H
#define STROKVA_TESTS_E2E_POLL_H

#include <chrono>
#include <string>
#include <thread>

// How long a wait for a state may take before the test fails: long, since the
// machines are shared, and costing nothing when the state comes early. 30 s,
// times STROKVA_TEST_TIME_SCALE where that is set (a number above 0): more
// under emulation, where several tests share a core and a first drawing
// alone can take longer (measured under qemu-user: 2 tests on 2 cores with a
// busy loop beside them failed 9 waits for a first stroke at 30 s); less
// for a quick red run at a desk (0.2: 6 s).
extern const std::chrono::milliseconds kDeadline;

// "within N s", the deadline, for messages.
std::string WithinDeadline();

// Checks `done` every `interval` until it holds (true) or `limit` has
// passed (false).
template <typename Done>
bool PollFor(std::chrono::steady_clock::duration limit, Done done,
             std::chrono::microseconds interval = std::chrono::milliseconds(5))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(interval);
    }
    return true;
}

// The same, until the deadline.
template <typename Done>
bool Poll(Done done, std::chrono::microseconds interval = std::chrono::milliseconds(5))
{
    return PollFor(kDeadline, done, interval);
}

#endif
