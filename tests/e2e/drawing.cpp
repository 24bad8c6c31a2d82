// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// The drawing counter: X Damage reports and the main thread's waits.
#include "drawing.h"

#include <X11/extensions/Xdamage.h>

#include <fstream>
#include <string>

// Start subscribes a connection to Damage events and Drawn then empties that connection's queue to
// count them, while MainThreadWaits reads a kernel counter and needs neither.
bool DrawingCounter::Start(Display* display, Window window)
{
    display_ = display;
    int errorBase = 0;
    if (XDamageQueryExtension(display_, &damageEvent_, &errorBase) == 0) {
        damageEvent_ = -1;
        return false;
    }
    // At the raw level each report comes without the earlier damage having to be subtracted first.
    XDamageCreate(display_, window, XDamageReportRawRectangles);
    return true;
}

int DrawingCounter::Drawn()
{
    if (display_ == nullptr)
        return 0;
    // The round trip brings in reports the server has already sent; False keeps them queued for
    // the loop.
    XSync(display_, False);
    int reports = 0;
    while (XPending(display_) > 0) {
        XEvent e;
        XNextEvent(display_, &e);
        reports += e.type == damageEvent_ + XDamageNotify ? 1 : 0;
    }
    return reports;
}

long DrawingCounter::MainThreadWaits(pid_t pid)
{
    const std::string task = std::to_string(pid);
    std::ifstream status("/proc/" + task + "/task/" + task + "/status");
    std::string line;
    // Matching at position 0 passes over the nonvoluntary_ctxt_switches line, which contains the
    // same words.
    while (std::getline(status, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
            return std::stol(line.substr(line.find(':') + 1));
    return -1;
}
