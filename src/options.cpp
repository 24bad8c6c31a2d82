// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// GLUT's -geometry and -display, found as GLUT finds them.
#include "options.h"

#include <cstring>

namespace {

// GLUT reads its options left to right, and each of these takes the next
// argument as its value, whatever it looks like: in `-geometry -display :1`
// the geometry is "-display", and :1 is no option.
bool TakesValue(const char* argument)
{
    return std::strcmp(argument, "-display") == 0 || std::strcmp(argument, "-geometry") == 0;
}

// The value of the last `option` on the command line, the one GLUT obeys,
// or null.
const char* OptionValue(int argc, char** argv, const char* option)
{
    const char* value = nullptr;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!TakesValue(argv[i]))
            continue;
        if (std::strcmp(argv[i], option) == 0)
            value = argv[i + 1];
        ++i;
    }
    return value;
}

} // namespace

const char* GeometryOption(int argc, char** argv)
{
    return OptionValue(argc, argv, "-geometry");
}

const char* DisplayOption(int argc, char** argv)
{
    return OptionValue(argc, argv, "-display");
}
