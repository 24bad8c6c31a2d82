# SPDX-FileCopyrightText: 2026 The Strokva developers
# SPDX-License-Identifier: MIT

# The Linux build: hardening, the libraries of GLUT on X11, and the X11 layer.
# The hardening Debian builds desktop programs with: a position-independent
# executable, stack protector, full RELRO with immediate binding, and checked
# libc calls in the optimised builds. A stack protector or _FORTIFY_SOURCE
# that the flags given already choose (a distribution's CXXFLAGS) is theirs:
# ours would come after it on the command line and win.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
set(given_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}")
if(NOT given_flags MATCHES "-f(no-)?stack-protector")
  add_compile_options(-fstack-protector-strong)
endif()
if(NOT given_flags MATCHES "_FORTIFY_SOURCE")
  add_compile_options($<$<OR:$<CONFIG:Release>,$<CONFIG:RelWithDebInfo>,$<CONFIG:MinSizeRel>>:-D_FORTIFY_SOURCE=2>)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)

option(STROKVA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(STROKVA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# GLUT draws through GLX on X11, and Strokva reads -geometry and gives the
# window its class and gravity through Xlib: a build without either would
# lack those, so a missing one stops here.
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL COMPONENTS OpenGL GLX)
if(NOT OpenGL_OpenGL_FOUND OR NOT OpenGL_GLX_FOUND)
  message(FATAL_ERROR "OpenGL with GLX not found: on Debian, install libgl-dev and libglx-dev")
endif()
find_package(GLUT REQUIRED)
find_package(X11)
if(NOT X11_FOUND)
  message(FATAL_ERROR "Xlib not found: on Debian, install libx11-dev")
endif()

# The X11 layer. The core library's objects are linked whole, not drawn from
# an archive, so that a build's --exclude-libs cannot hide the Xlib calls
# that GLUT must reach in Strokva.
set(platform_sources src/x11/platform.cpp src/x11/heap.cpp src/x11/geometry.cpp src/x11/leftovers.cpp
  src/x11/display.cpp src/x11/wm_properties.cpp src/x11/lookup.cpp src/x11/next_event.cpp src/x11/xlib.cpp)
set(platform_libraries OpenGL::GL OpenGL::GLU OpenGL::GLX GLUT::GLUT X11::X11 ${CMAKE_DL_LIBS})
