// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Xlib's own definitions of the calls that Strokva interposes.
#include "x11/xlib.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

void* XlibsOwn(const char* name)
{
    void* found = dlsym(RTLD_NEXT, name);
    if (found == nullptr) {
        const char* why = dlerror();
        std::fprintf(stderr, "strokva: Xlib's %s not found: %s\n", name, why != nullptr ? why : "no such symbol");
        std::exit(EXIT_FAILURE);
    }
    return found;
}
