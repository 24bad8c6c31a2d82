// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// What the harness does when something goes wrong: the test's place, the
// report, and the waits that give up once a test has failed.
#ifndef STROKVA_TESTS_E2E_FAILURES_H
#define STROKVA_TESTS_E2E_FAILURES_H

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "frame.h"

// Where a test called the harness, so that a failure in the harness names
// the test's own file and line. As a default argument it is filled in at the
// call: `app->Drag(path)` reports at the line of that call.
struct Caller {
    // Not explicit: a default argument of `{}` makes one.
    Caller(const char* file = __builtin_FILE(), int line = __builtin_LINE()) : file(file), line(line) {}
    const char* file;
    int line;
};

class Reporter {
public:
    // What the harness does when something goes wrong: an input the program
    // should get never reaches it, or a wait runs out (at once where the
    // program has ended or its window is gone, else at the deadline).
    struct Failures {
        // Called with the test's place (the outermost harness call's Caller)
        // and a message naming what went wrong; unset, the message goes to
        // stderr.
        std::function<void(const Caller&, const std::string&)> report;
        // Whether the test has failed otherwise (another Program's report
        // among them). Once anything has been reported, or this holds,
        // nothing is waited for: input is sent without confirmation and a
        // wait looks once, so that a failing test pays for one deadline,
        // not one a wait.
        std::function<bool()> failedAlready;
        // Where the first failure of a test that had not failed keeps what
        // the window last showed (frame.png), the program's stdout and
        // stderr and the message with the display's server and window
        // manager (failure.txt); the message names the folder. "" keeps
        // nothing.
        std::string keepIn;
        // Whether a failed wait throws WaitFailed, so that the test stops
        // there: a check after it would read a frame not waited for.
        bool stopAtFailedWait = false;
    };
    void OnFailure(Failures failures) { failures_ = std::move(failures); }
    // Whether anything has been reported so far.
    bool Failed() const { return failed_; }

protected:
    Reporter() = default;
    virtual ~Reporter() = default;
    Reporter(const Reporter&) = delete;
    Reporter& operator=(const Reporter&) = delete;

    // Holds the test's place while a harness call runs: the outermost
    // call's, as the harness's calls to itself come from its own files.
    class Called {
    public:
        Called(Reporter* reporter, const Caller& at);
        ~Called();
        Called(const Called&) = delete;
        Called& operator=(const Called&) = delete;

    private:
        Reporter* reporter_;
        bool outermost_;
    };

    // Why no wait for the program can succeed any more (it has ended, or its
    // window is gone), once the server has been asked about it; "" while it
    // runs with its window.
    virtual std::string Hopeless() = 0;
    // Keeps the first failure's artefacts in Failures::keepIn: `last`, or
    // with none what the window shows now, and the program's output; says
    // where, or why they could not be kept.
    virtual std::string Keep(const std::string& what, const Frame* last) = 0;

    // Polls `done` as Poll does, and gives up at once where Hopeless says
    // why, which it then returns; "" when `done` held, and a message about
    // the deadline when that passed.
    std::string Await(const std::function<bool()>& done,
                      std::chrono::microseconds interval = std::chrono::milliseconds(5));
    // Reports `what`, with what Keep kept for the test's first failure.
    void Fail(const std::string& what, const Frame* last = nullptr);
    bool TestFailedAlready() const { return failures_.failedAlready && failures_.failedAlready(); }
    // Whether waits are over: see Failures.
    bool GaveUp() const { return failed_ || TestFailedAlready(); }

    Failures failures_;

private:
    std::optional<Caller> caller_;
    bool failed_ = false;
};

// What a failed wait throws where Failures::stopAtFailedWait asks it to.
class WaitFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

#endif
