// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// openbox started by a test on its display, with a home of its own and, if
// asked, a rule of the user's for Strokva's window: for tests of what a
// window manager does when it starts, ends or applies its rules.
#ifndef STROKVA_TESTS_E2E_OPENBOX_H
#define STROKVA_TESTS_E2E_OPENBOX_H

#include <X11/Xlib.h>
#include <sys/types.h>

#include <string>

class Openbox {
public:
    // Starts openbox on $DISPLAY with its own default configuration, plus
    // `rule` in its <applications>, as a user adds one: for example
    // <application class="Strokva">...</application>.
    explicit Openbox(const std::string& rule = "");
    ~Openbox();
    Openbox(const Openbox&) = delete;
    Openbox& operator=(const Openbox&) = delete;

    // Whether openbox is on PATH: the arm64 pass's root, for one, has none.
    static bool Installed();
    // Waits until openbox manages the display; false if it ended first or
    // never did.
    bool Up(Display* d);
    // Whether it still runs, and what it printed, for a failure's message.
    std::string State();
    // As a crash or `kill -9` ends it: no tidying up.
    void Kill();

private:
    std::string home_;
    pid_t pid_ = -1;
};

#endif
