// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

#include "failures.h"

#include <cstdio>

#include "poll.h"

// Remembers the outermost harness call's place while that call runs, so that a Click calling Press
// still reports at the test's line, and ends a wait early once it is hopeless.
Reporter::Called::Called(Reporter* reporter, const Caller& at) : reporter_(reporter), outermost_(!reporter->caller_)
{
    if (outermost_)
        reporter_->caller_ = at;
}

Reporter::Called::~Called()
{
    if (outermost_)
        reporter_->caller_.reset();
}

std::string Reporter::Await(const std::function<bool()>& done, std::chrono::microseconds interval)
{
    // A window's existence costs a round trip, so it is asked after now and
    // then, not at every look.
    constexpr std::chrono::milliseconds kHopeEvery{20};
    // Starts at now, not in the past, so a wait that is over within 20 ms never asks Hopeless.
    auto asked = std::chrono::steady_clock::now();
    std::string why;
    const bool held = Poll(
        [&] {
            if (done())
                return true;
            if (std::chrono::steady_clock::now() - asked < kHopeEvery)
                return false;
            asked = std::chrono::steady_clock::now();
            why = Hopeless();
            return !why.empty();
        },
        interval);
    if (held && why.empty())
        return "";
    // What was awaited may have come after the last look and before Hopeless answered, so one more
    // look decides.
    if (!why.empty())
        return done() ? "" : "and cannot now: " + why;
    return WithinDeadline();
}

void Reporter::Fail(const std::string& what, const Frame* last)
{
    // Worked out before failed_ is set: after it, no failure would count as first and Keep would
    // never run.
    const bool first = !failed_ && !TestFailedAlready();
    failed_ = true;
    // Outside any Called, the place reported is this very line.
    const Caller at = caller_ ? *caller_ : Caller();
    const std::string message = first && !failures_.keepIn.empty() ? what + "; " + Keep(what, last) : what;
    if (failures_.report)
        failures_.report(at, message);
    else
        std::fprintf(stderr, "%s:%d: %s\n", at.file, at.line, message.c_str());
}
