// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Programs run to their end for the Windows build's tests, and the windows
// they show.
#include "wine_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "scratch.h"
#include "wine.h"

// Describes programs to run, under wine or directly, runs them through one shared routine that
// waits for their end, and finds shown windows by title. WineChild only fills in a Child, so a
// caller can start it on its own terms; RunWine and RunHere hand theirs to RunToEnd. `command`
// must hold at least the program's path, since its first element goes to WineCommand and the rest
// follow as arguments.
Child WineChild(const std::vector<std::string>& command)
{
    Child child;
    child.argv = WineCommand(command.front());
    child.argv.insert(child.argv.end(), command.begin() + 1, command.end());
    child.environment = WineEnvironment();
    return child;
}

std::string Contents(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

namespace {

// Runs `child` to its end.
Ran RunToEnd(Child child)
{
    child.out = std::string(std::getenv("TMPDIR")) + "/run-out";
    const pid_t pid = StartChild(child);
    int status = 0;
    Ran ran;
    // The status stays -1 where the child did not start or a signal ended it; a real exit status
    // is 0 to 255, so the two cannot be confused.
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        ran.status = WEXITSTATUS(status);
    Forget(pid);
    ran.out = Contents(child.out);
    return ran;
}

} // namespace

Ran RunWine(const std::vector<std::string>& command)
{
    return RunToEnd(WineChild(command));
}

std::string Tool(const char* name)
{
    return WindowsBuild() + "/tests/win32/" + name;
}

const char kWhereTheyRun[] = "the Windows build's tests run under wine: scripts/test-windows.sh";

std::set<Window> ShownWindows(Display* display)
{
    std::set<Window> shown;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return shown;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
            shown.insert(children[i]);
    }
    XFree(children);
    return shown;
}

// The set is ordered by window id, so the lowest id wins among several matches. The limit is
// strict: with `lowerThan` 200, a window 200 pixels high does not match.
Window ShownTitled(Display* display, const std::string& title, int lowerThan)
{
    for (Window w : ShownWindows(display)) {
        char* name = nullptr;
        XWindowAttributes attributes{};
        const bool found = XFetchName(display, w, &name) != 0 && name != nullptr && title == name &&
                           XGetWindowAttributes(display, w, &attributes) != 0 && attributes.height < lowerThan;
        XFree(name);
        if (found)
            return w;
    }
    return 0;
}

Ran RunHere(const std::vector<std::string>& argv)
{
    Child child;
    child.argv = argv;
    return RunToEnd(child);
}

