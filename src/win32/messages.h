// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// What freeglut says on Windows: a fatal error where a Windows user sees it,
// and no warning about a display that Windows does not have.
#ifndef STROKVA_WIN32_MESSAGES_H
#define STROKVA_WIN32_MESSAGES_H

// Called before glutInit: from now on an error that ends freeglut shows in
// a message box, and ends Strokva with status 1 once it is closed.
void ReportErrorsInMessageBox();
// Called before glutInit: takes DISPLAY, an X11 variable, out of the
// environment, where freeglut would take it for a Windows display name.
void ForgetXDisplay();

#endif
