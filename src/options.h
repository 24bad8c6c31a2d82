// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// GLUT's own command-line options that Strokva reads too, found as GLUT
// finds them. Call these before glutInit, which takes the options out of
// argv.
#ifndef STROKVA_OPTIONS_H
#define STROKVA_OPTIONS_H

// The value of the last -geometry, the one GLUT obeys, or null.
const char* GeometryOption(int argc, char** argv);
// The same for -display: the display GLUT opens, or null for $DISPLAY.
const char* DisplayOption(int argc, char** argv);

#endif
