// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Drives the real strokva executable as a user would. Each job has a class
// and a file of its own: process.h, the child process; window.h, its window
// and what it shows; input.h, input and its confirmation; failures.h, what a
// failure says and keeps. Program ties them together: it starts the
// program, finds its window, and waits.
#ifndef STROKVA_TESTS_E2E_PROGRAM_H
#define STROKVA_TESTS_E2E_PROGRAM_H

#include <X11/Xlib.h>
#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame.h"
#include "input.h"
#include "poll.h"
#include "process.h"

// A window manager may hold a window at a least size of its own, below which
// it does not follow a resize (measured: labwc's 104 x 60; kwin 6's 2 x 37). No
// window manager's is larger than this, in pixels on either side.
constexpr int kLeastManagedSide = 128;

// The command that starts the Linux build.
std::vector<std::string> LinuxBuild();

class Program : public ProgramInput {
public:
    // Starts the program with `args` and the environment changed by
    // `environment` ("NAME=VALUE" each), waits for its window to show a white
    // canvas, gives it keyboard focus. `Ok()` tells whether all of that
    // happened, or whether the window came up iconified instead.
    // `command` starts a program other than the build under test (see
    // wine.h), or the build under test by another way, such as its
    // shortcut; its window may then be a process's that the command starts.
    explicit Program(const std::vector<std::string>& args = {}, const std::vector<std::string>& environment = {},
                     const std::vector<std::string>& command = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Ok() const { return window_ != 0; }
    // Why the window did not come up, when it did not.
    const std::string& Problem() const { return problem_; }
    pid_t pid() const { return process_ != nullptr ? process_->pid() : -1; }

    // Restores an iconified window as a task bar does and goes on as the
    // constructor does once a window shows.
    void Restore(Caller at = {});
    // Resizes as a window manager would and waits for the new size, frame
    // included.
    bool Resize(int w, int h);
    // Closes the window as a user does: through the window manager, as task
    // bars do, or, with none, with the WM_DELETE_WINDOW it would send. Fails
    // where the window does not take WM_DELETE_WINDOW.
    void Close(Caller at = {});

    // Grabs until `done` holds or the deadline passes; returns the last grab.
    // A deadline passed is reported as "the window did not show `what`",
    // with what the last grab showed.
    Frame WaitFor(const std::string& what, const std::function<bool(const Frame&)>& done, Caller at = {});

    // Moves the pointer and waits until the program's main thread has gone
    // back to waiting: it has then handled the motion, and drawn if the
    // motion made it draw.
    bool Hover(int x, int y, Caller at = {});
    // Stops or resumes the program's process, as a program busy for a while:
    // what the server sends it meanwhile waits unread.
    void Pause(bool paused);
    bool Running();
    // The exit status, 128 + the signal for a killed process, -1 if it is
    // still running at the deadline.
    int WaitForExit();
    std::string Stdout() const;
    std::string Stderr() const;

private:
    // Shows the window, once found: framed and placed, focused, watched,
    // with its white canvas.
    void Show();
    std::string Hopeless() override;
    std::string Keep(const std::string& what, const Frame* last) override;
    bool Ours(Window w) const;

    std::unique_ptr<Process> process_;
    std::string problem_;
};

#endif
