// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Start-up on Windows: freeglut's errors in a message box, a sign that
// Strokva runs for its installer, and the window's messages seen before
// freeglut's. -geometry is read in geometry.cpp; the layer's state, and
// which message reaches which of its functions, are in window_proc.cpp.
#include "platform.h"

#include <windows.h>

#include <GL/gl.h>

#include "win32/messages.h"
#include "win32/window_proc.h"

namespace {

// Holds, until the process ends, the mutexes by which the installer and
// the uninstaller know that Strokva runs: one in this session's namespace,
// one in the global one, which shows it to other users' sessions too.
void HoldRunningMutexes()
{
    CreateMutexW(nullptr, FALSE, STROKVA_RUNNING_MUTEX);
    CreateMutexW(nullptr, FALSE, L"Global\\" STROKVA_RUNNING_MUTEX);
}

} // namespace

void PrepareProcess(int, char**)
{
    HoldRunningMutexes();
    ReportErrorsInMessageBox();
    ForgetXDisplay();
}

// freeglut places the window itself on Windows: the frame's top-left corner
// at positive offsets, the client area's far edges at negative ones. No
// window manager there reads a gravity.
void AnchorWindow(const Geometry&) {}

void TakeWindow()
{
    // GLUT's window is the one whose device context GL draws into.
    TakeOverMessages(WindowFromDC(wglGetCurrentDC()));
}
