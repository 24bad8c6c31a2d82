// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// The deadline of every wait.
#include "poll.h"

#include <algorithm>
#include <cstdlib>

namespace {

std::chrono::seconds ScaledDeadline()
{
    constexpr long kSeconds = 30;
    const char* scale = std::getenv("STROKVA_TEST_TIME_SCALE");
    const long n = scale != nullptr ? std::strtol(scale, nullptr, 10) : 1;
    return std::chrono::seconds(kSeconds * std::max(1L, n));
}

} // namespace

const std::chrono::seconds kDeadline = ScaledDeadline();

std::string WithinDeadline()
{
    return "within " + std::to_string(kDeadline.count()) + " s";
}
