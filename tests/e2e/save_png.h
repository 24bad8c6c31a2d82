// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Frames saved as PNG files: the README's picture, and what a failing test's
// window last showed.
#ifndef STROKVA_TESTS_E2E_SAVE_PNG_H
#define STROKVA_TESTS_E2E_SAVE_PNG_H

#include <string>

#include "frame.h"

// Writes `f` to `path` as an 8-bit RGB PNG; false where it could not.
bool SavePng(const Frame& f, const std::string& path);

#endif
