// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// How glibc's heap keeps memory between redraws.
#ifndef STROKVA_X11_HEAP_H
#define STROKVA_X11_HEAP_H

// Lets redraws reuse the GL stack's transient memory; called once at start.
void KeepRedrawMemory();

#endif
