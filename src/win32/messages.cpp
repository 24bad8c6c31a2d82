// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// freeglut's errors shown, and DISPLAY forgotten.
//
// freeglut prints a fatal error to stderr and exits, which a GUI program
// has nowhere to show: it would just vanish. So its error goes to a message
// box, as other Windows programs report why they cannot run.
//
// freeglut reads DISPLAY on every platform, and on Windows takes it for the
// name of a display device: where it is set (by an X server installed for
// other programs, or always under wine) freeglut warns at every start that
// it cannot open it.
#include "win32/messages.h"

#include <windows.h>

#include <GL/freeglut.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "config.h"

namespace {

// Room for freeglut's longest message, a window title in it included.
constexpr int kMostMessage = 1024;

void ShowError(const char* format, va_list arguments)
{
    char said[kMostMessage];
    std::vsnprintf(said, sizeof said, format, arguments);
    char text[kMostMessage + 64];
    std::snprintf(text, sizeof text, "%s cannot run: %s", kWindowTitle, said);
    MessageBoxA(nullptr, text, kWindowTitle, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    std::exit(EXIT_FAILURE);
}

} // namespace

void ReportErrorsInMessageBox()
{
    glutInitErrorFunc(ShowError);
}

void ForgetXDisplay()
{
    SetEnvironmentVariableA("DISPLAY", nullptr);
    _putenv("DISPLAY=");
}
