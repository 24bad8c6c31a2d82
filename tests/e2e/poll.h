// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Waiting for a state, with a deadline: the machines are shared, and their
// speed varies by tens of times.
#ifndef STROKVA_TESTS_E2E_POLL_H
#define STROKVA_TESTS_E2E_POLL_H

#include <chrono>
#include <thread>

// How long a wait for a state may take before the test fails: long, since the
// machines are shared, and costing nothing when the state comes early.
constexpr std::chrono::seconds kDeadline{30};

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
