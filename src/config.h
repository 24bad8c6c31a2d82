// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Every compiled-in setting of Strokva, each named once.
#ifndef STROKVA_CONFIG_H
#define STROKVA_CONFIG_H

#include <GL/gl.h>

constexpr int kWindowWidth = 400;          // initial client width, pixels
constexpr int kWindowHeight = 400;         // initial client height, pixels
constexpr int kWindowX = 100;              // initial client left edge on the screen
constexpr int kWindowY = 100;              // initial client top edge on the screen
constexpr char kWindowTitle[] = "Strokva"; // window title
constexpr int kMaxWindowSide = 16384;      // largest -geometry width or height used: llvmpipe's widest viewport
constexpr int kLeastRgbDepth = 16;         // fewest bits per pixel that Mesa draws RGB into (15 fails)
constexpr char kWindowResName[] = "strokva";  // WM_CLASS instance name, as the executable is named
constexpr char kWindowResClass[] = "Strokva"; // WM_CLASS class, the desktop entry's StartupWMClass

constexpr int kMinLineWidth = 1;           // width set by key '1', pixels
constexpr int kMaxLineWidth = 9;           // width set by key '9', pixels
constexpr GLint kDashFactor = 1;           // pixels per dash pattern bit
constexpr GLushort kDashPattern = 0x03F0;  // bit 0 first: 4 off, 6 on, 6 off

// Allocations below this size come from the heap, and up to the trim size of
// freed heap stays mapped: the GL stack's large per-redraw buffers are then
// reused instead of being unmapped and faulted in again on every redraw.
// The limit is the largest that mallopt(3) documents on 64-bit systems;
// glibc 2.36 accepts larger values too, but promises nothing for them.
constexpr int kHeapAllocationLimit = 32 << 20; // bytes
constexpr int kHeapKeptFree = 256 << 20;       // bytes

constexpr unsigned char kKeyQuit = 27;     // Escape
constexpr unsigned char kKeyClear = 'c';   // clear the drawing
constexpr unsigned char kKeyDashes = 's';  // toggle dashed lines

#endif
