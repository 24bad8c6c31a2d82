# SPDX-FileCopyrightText: 2026 The Strokva developers
# SPDX-License-Identifier: MIT

# The Windows build (mingw-w64, see scripts/build-windows.sh): freeglut linked
# in statically, and the Windows layer.
enable_language(RC)
find_package(OpenGL REQUIRED)
find_package(GLUT REQUIRED)

set(platform_sources src/win32/platform.cpp src/win32/geometry.cpp src/win32/messages.cpp src/win32/window_proc.cpp
  src/win32/keys.cpp src/win32/mouse.cpp)
set(platform_libraries GLUT::GLUT OpenGL::GLU OpenGL::GL winmm gdi32 imm32)
# freeglut's static library, whose header otherwise declares its functions
# as imported from a DLL.
add_compile_definitions(FREEGLUT_STATIC)
# Only Windows' own DLLs at run time: the C++ and GCC runtimes linked in.
add_link_options(-static)
