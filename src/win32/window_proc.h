// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// The window's messages, seen by Strokva before freeglut's window procedure.
#ifndef STROKVA_WIN32_WINDOW_PROC_H
#define STROKVA_WIN32_WINDOW_PROC_H

#include <windows.h>

// Called once GLUT has made `window`: from now on its keys, buttons and
// pointer moves reach freeglut as described in window_proc.cpp.
void TakeOverMessages(HWND window);

#endif
