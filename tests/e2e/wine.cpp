// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

#include "wine.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "child.h"
#include "scratch.h"

namespace fs = std::filesystem;

namespace {

// Debian's wine: the `wine` command where the wine package is installed,
// else wine64's own loader.
std::string Wine()
{
    for (const char* path : {"/usr/bin/wine", "/usr/lib/wine/wine64"})
        if (access(path, X_OK) == 0)
            return path;
    return "wine";
}

std::string WineServer()
{
    for (const char* path : {"/usr/bin/wineserver", "/usr/lib/wine/wineserver"})
        if (access(path, X_OK) == 0)
            return path;
    return "wineserver";
}

std::string ScratchFolder()
{
    const char* dir = std::getenv("TMPDIR");
    return dir != nullptr ? dir : "/tmp";
}

// A copy of the Windows build's prefix: its registry copied, as wine
// rewrites it, and the rest linked, as the tests add files but change none.
std::string MakePrefix()
{
    const fs::path from = fs::canonical(fs::path(WindowsBuild()) / "wine-prefix");
    const fs::path to = fs::path(ScratchFolder()) / "wine-prefix";
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::create_hard_links |
                           fs::copy_options::copy_symlinks);
    for (const char* registry : {"system.reg", "user.reg", "userdef.reg"}) {
        fs::remove(to / registry);
        fs::copy_file(from / registry, to / registry);
    }
    std::atexit(EndWine);
    return to.string();
}

} // namespace

void EndWine()
{
    Child server;
    server.argv = {WineServer(), "-k"};
    server.environment = WineEnvironment();
    const pid_t pid = StartChild(server);
    int status = 0;
    if (pid > 0)
        waitpid(pid, &status, 0);
    Forget(pid);
}

bool UnderWine()
{
    return std::getenv("STROKVA_TEST_WINDOWS") != nullptr;
}

std::string WindowsBuild()
{
    const char* dir = std::getenv("STROKVA_TEST_WINDOWS");
    return dir != nullptr ? dir : "";
}

std::string Prefix()
{
    static const std::string prefix = MakePrefix();
    return prefix;
}

std::vector<std::string> WineCommand(const std::string& exe)
{
    return {Wine(), exe};
}

std::vector<std::string> WineEnvironment()
{
    // No menu entries or file associations written into HOME, no Mono or
    // Gecko asked for, no debugging output; GL drawn by the display's Mesa.
    // wine's server kills a process that is still there 1 s after its last
    // thread ended, and Mesa writes its shader cache out as the process
    // ends: on a busy machine that took longer, and an exit with status 0
    // came back as SIGKILL (137) in 6 of 10 runs of the end-to-end tests
    // beside 30 busy loops; in 0 of 5 without the cache.
    return {"WINEPREFIX=" + Prefix(), "HOME=" + ScratchFolder(), "WINEDEBUG=-all",
            "WINEDLLOVERRIDES=winemenubuilder.exe=d;mscoree=d;mshtml=d", "MESA_SHADER_CACHE_DISABLE=true"};
}

std::string WindowsPath(const std::string& path)
{
    std::string windows = "Z:" + fs::absolute(path).string();
    std::replace(windows.begin(), windows.end(), '/', '\\');
    return windows;
}

std::string InPrefix(const std::string& windowsPath)
{
    std::string unix = windowsPath;
    std::replace(unix.begin(), unix.end(), '\\', '/');
    // C:/... is drive_c/...
    return Prefix() + "/drive_c" + unix.substr(2);
}
