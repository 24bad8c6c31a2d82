// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// glibc's heap keeps what a redraw frees, for the next redraw.
#include "x11/heap.h"

#include <malloc.h>

#include "config.h"

void KeepRedrawMemory()
{
    mallopt(M_MMAP_THRESHOLD, kHeapAllocationLimit);
    mallopt(M_TRIM_THRESHOLD, kHeapKeptFree);
}
