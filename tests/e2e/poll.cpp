// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// The deadline of every wait.
#include "poll.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

std::chrono::milliseconds ScaledDeadline()
{
    constexpr double kMilliseconds = 30000;
    const char* setting = std::getenv("STROKVA_TEST_TIME_SCALE");
    char* end = nullptr;
    const double scale = setting != nullptr ? std::strtod(setting, &end) : 1;
    // Not a number above 0 (or not a number at all): the deadline as set.
    const bool usable = setting == nullptr || (end != setting && *end == '\0' && scale > 0 && std::isfinite(scale));
    return std::chrono::milliseconds(std::lround(kMilliseconds * (usable ? scale : 1)));
}

} // namespace

const std::chrono::milliseconds kDeadline = ScaledDeadline();

std::string WithinDeadline()
{
    std::ostringstream text;
    text << "within " << std::chrono::duration<double>(kDeadline).count() << " s";
    return text.str();
}
