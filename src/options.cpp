// GLUT's -geometry and -display, found as GLUT finds them.
#include "options.h"

#include <cstring>

namespace {

// The value of the last `option` on the command line, the one GLUT obeys,
// or null.
const char* OptionValue(int argc, char** argv, const char* option)
{
    const char* value = nullptr;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], option) == 0)
            value = argv[++i];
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
