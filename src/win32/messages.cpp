// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// freeglut's errors and a GL that cannot draw shown, and DISPLAY forgotten.
//
// freeglut prints a fatal error to stderr and exits, which a GUI program
// has nowhere to show: it would just vanish. So its error goes to a message
// box, as other Windows programs report why they cannot run; so does a GL
// context that cannot draw, where freeglut goes on.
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
#include "platform.h"

namespace {

// Room for freeglut's longest message, a window title in it included.
constexpr int kMostMessage = 1024;

// "Strokva cannot `what`: `why`" in a message box; status 1 once closed.
[[noreturn]] void ShowAndEnd(const char* what, const char* why)
{
    char text[kMostMessage + 64];
    std::snprintf(text, sizeof text, "%s cannot %s: %s", kWindowTitle, what, why);
    MessageBoxA(nullptr, text, kWindowTitle, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    std::exit(EXIT_FAILURE);
}

void ShowError(const char* format, va_list arguments)
{
    char said[kMostMessage];
    std::vsnprintf(said, sizeof said, format, arguments);
    ShowAndEnd("run", said);
}

} // namespace

// Where freeglut found no pixel format for the window it goes on with no
// context at all; what Windows offers then is the count of the display's
// pixel formats.
void CannotDraw(const char* why)
{
    if (wglGetCurrentContext() != nullptr)
        ShowAndEnd("draw", why);
    HDC screen = GetDC(nullptr);
    const int formats = DescribePixelFormat(screen, 1, sizeof(PIXELFORMATDESCRIPTOR), nullptr);
    ReleaseDC(nullptr, screen);
    char said[kMostMessage];
    std::snprintf(said, sizeof said, "%s: Windows gave its window no OpenGL context (the display offers %d pixel formats)",
                  why, formats);
    ShowAndEnd("draw", said);
}

void ReportErrorsInMessageBox()
{
    glutInitErrorFunc(ShowError);
}

void ForgetXDisplay()
{
    SetEnvironmentVariableA("DISPLAY", nullptr);
    _putenv("DISPLAY=");
}
