// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// The X display the tests run on: never the one DISPLAY names, which may be
// the desktop the tests were started from.
#ifndef STROKVA_TESTS_DISPLAY_H
#define STROKVA_TESTS_DISPLAY_H

#include <sys/types.h>

#include <string>
#include <vector>

// An Xvfb of the tests' own, with `options` after the ones it always gets
// (-displayfd, -nolisten tcp), until killed, destroyed, or the process that
// started it ends; the socket that a killed one leaves is removed. It picks a free display number itself: one picked by
// looking for lock files may belong to a server in a chroot, whose lock file
// is in the chroot's /tmp but whose abstract socket the host shares.
class Xvfb {
public:
    explicit Xvfb(const std::vector<std::string>& options);
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    bool Up() const { return pid_ > 0 && !number_.empty(); }
    // ":N", the server's display name.
    std::string Name() const { return ":" + number_; }
    void Kill(int signal);
    // Whether the server still runs: false once it has ended by itself, as
    // a server that crashes does.
    bool Running();

private:
    void RemoveLeftovers() const;

    pid_t pid_ = -1;
    std::string number_;
};

// One 1280 x 1024 screen of 24 bits, as the tests expect.
extern const std::vector<std::string> kTestScreen;

// Gives the test program its scratch folder (scratch.h) and points DISPLAY
// at the display the tests run on: the one that
// STROKVA_TEST_DISPLAY names, where it is set (scripts/test.sh's passes under
// a window manager, a keymap or a compositor), or else a new Xvfb of this
// process's own, which then goes into STROKVA_TEST_DISPLAY for the processes
// the tests start. Returns why not, where neither works; "" on success.
std::string UseTestDisplay();

#endif
