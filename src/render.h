// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Redraws the whole drawing from the stroke list.
#ifndef STROKVA_RENDER_H
#define STROKVA_RENDER_H

void ReDraw();

#endif
