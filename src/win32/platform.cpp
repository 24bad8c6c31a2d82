// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Start-up on Windows: freeglut's errors in a message box, -geometry read as
// freeglut reads it, the window's messages seen before freeglut's, and a
// sign that Strokva runs for its installer.
#include "platform.h"

#include <windows.h>

#include <GL/gl.h>

#include "options.h"
#include "win32/geometry.h"
#include "win32/messages.h"
#include "win32/window_proc.h"

namespace {

// -geometry's argument, read before GLUT takes it out of the command line.
const char* geometry = nullptr;

// Holds, until the process ends, the mutexes by which the installer and
// the uninstaller know that Strokva runs: one in this session's namespace,
// one in the global one, which shows it to other users' sessions too.
void HoldRunningMutexes()
{
    CreateMutexW(nullptr, FALSE, STROKVA_RUNNING_MUTEX);
    CreateMutexW(nullptr, FALSE, L"Global\\" STROKVA_RUNNING_MUTEX);
}

} // namespace

void BeforeGlut(int argc, char** argv)
{
    HoldRunningMutexes();
    ReportErrorsInMessageBox();
    ForgetXDisplay();
    geometry = GeometryOption(argc, argv);
}

void AfterGlut()
{
    ReadGeometry(geometry);
}

void WindowMade()
{
    // GLUT's window is the one whose device context GL draws into.
    TakeOverMessages(WindowFromDC(wglGetCurrentDC()));
}
