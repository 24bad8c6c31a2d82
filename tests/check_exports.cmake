# SPDX-FileCopyrightText: 2026 The Strokva developers
# SPDX-License-Identifier: MIT

# The executable PROGRAM exports the Xlib calls that Strokva defines, which
# GLUT's calls must reach (src/x11/xlib.h); NM is the binutils' nm.
# cmake -DPROGRAM=... -DNM=... -P check_exports.cmake
execute_process(COMMAND ${NM} -D --defined-only ${PROGRAM} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not read the dynamic symbols of ${PROGRAM}")
endif()
foreach(call XSetWMProperties XLookupString XNextEvent)
  if(NOT symbols MATCHES " T ${call}\n")
    message(SEND_ERROR "${PROGRAM} does not export ${call}: GLUT's calls to it reach Xlib's, not Strokva's "
                       "(see src/x11/xlib.h for what then stops working)")
  endif()
endforeach()
