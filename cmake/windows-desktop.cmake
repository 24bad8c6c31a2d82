# SPDX-FileCopyrightText: 2026 The Strokva developers
# SPDX-License-Identifier: MIT

# The Windows executable, and what a Windows user gets: an installer, and a
# zip for those who do not install.

set(STROKVA_PUBLISHER "The Strokva developers")
# Windows versions have four numbers.
set(STROKVA_FILE_VERSION ${PROJECT_VERSION}.0)
string(REPLACE "." "," STROKVA_FILE_VERSION_COMMAS ${STROKVA_FILE_VERSION})

# The icon, drawn from the same picture as on Linux at the sizes that
# Explorer, the task bar and the Start menu show; at 16 pixels, the title
# bar's, from a drawing of its own on whole pixels.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)
set(icon_pngs)
foreach(side 16 24 32 48 64)
  set(png ${CMAKE_CURRENT_BINARY_DIR}/icon/strokva-${side}.png)
  set(svg data/strokva.svg)
  if(side EQUAL 16)
    set(svg data/strokva-16.svg)
  endif()
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory icon
    COMMAND ${RSVG_CONVERT} -w ${side} -h ${side} -o ${png} ${CMAKE_CURRENT_SOURCE_DIR}/${svg}
    DEPENDS ${svg})
  list(APPEND icon_pngs ${png})
endforeach()
# The largest is kept as PNG, as Windows Vista on read it, not as a bitmap
# twenty times its size.
set(large_png ${CMAKE_CURRENT_BINARY_DIR}/icon/strokva-256.png)
add_custom_command(OUTPUT ${large_png}
  COMMAND ${CMAKE_COMMAND} -E make_directory icon
  COMMAND ${RSVG_CONVERT} -w 256 -h 256 -o ${large_png} ${CMAKE_CURRENT_SOURCE_DIR}/data/strokva.svg
  DEPENDS data/strokva.svg)
add_custom_command(OUTPUT strokva.ico
  COMMAND ${ICOTOOL} -c -o strokva.ico ${icon_pngs} -r ${large_png}
  DEPENDS ${icon_pngs} ${large_png})

# The name of the mutex that strokva.exe holds while it runs, by which the
# installer and the uninstaller know it runs.
set(STROKVA_RUNNING_MUTEX Strokva)
target_compile_definitions(strokva_core PRIVATE STROKVA_RUNNING_MUTEX=L"${STROKVA_RUNNING_MUTEX}")

configure_file(src/win32/strokva.manifest strokva.manifest @ONLY)
configure_file(src/win32/strokva.rc.in strokva.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/strokva.rc PROPERTIES
  OBJECT_DEPENDS "${CMAKE_CURRENT_BINARY_DIR}/strokva.ico;${CMAKE_CURRENT_BINARY_DIR}/strokva.manifest")
target_sources(strokva PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/strokva.rc)

# A GUI program, with no console beside its window; stripped, and with no
# link time stamp, so that two builds are the same bytes.
target_link_options(strokva PRIVATE -mwindows -s LINKER:--no-insert-timestamp)

# The installer (NSIS), and the zip of the executable, a word on how to use
# it and its licence, dated as the newest release. Both texts have Windows'
# line endings, as Notepad before Windows 10 1809 shows no others.
include(cmake/changelog.cmake)
strokva_newest_release(${CMAKE_CURRENT_SOURCE_DIR}/data/changelog changelog_version STROKVA_RELEASE_DATE
                       STROKVA_RELEASE_MONTH)
find_program(MAKENSIS makensis REQUIRED)
find_program(STRIP_NONDETERMINISM strip-nondeterminism REQUIRED)
execute_process(COMMAND date -u -d "${STROKVA_RELEASE_DATE}" +%s OUTPUT_VARIABLE release_epoch
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT release_epoch MATCHES "^[0-9]+$")
  message(FATAL_ERROR "data/changelog's newest entry has no date that date(1) reads: ${STROKVA_RELEASE_DATE}")
endif()
set(STROKVA_EXE ${CMAKE_CURRENT_BINARY_DIR}/strokva.exe)
set(STROKVA_ICON ${CMAKE_CURRENT_BINARY_DIR}/strokva.ico)
set(STROKVA_LICENSE ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt)
set(STROKVA_README ${CMAKE_CURRENT_BINARY_DIR}/README.txt)
configure_file(LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(data/README.txt.in README.txt @ONLY NEWLINE_STYLE CRLF)

# The notices of the libraries linked into strokva.exe whose licences ask
# for them in every copy: freeglut's, from the source it was built from
# (scripts/build-windows.sh keeps it beside the library), and the mingw-w64
# runtime's, from Debian's copyright file of the headers and libraries the
# build links.
set(STROKVA_THIRD_PARTY ${CMAKE_CURRENT_BINARY_DIR}/THIRD-PARTY.txt)
find_file(FREEGLUT_COPYING COPYING PATHS ${CMAKE_PREFIX_PATH} PATH_SUFFIXES share/doc/freeglut
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(READ ${FREEGLUT_COPYING} FREEGLUT_NOTICE)
# Its lines as they are, without the blank ones around them.
string(REGEX REPLACE "^\n+|\n[ \n]*$" "" FREEGLUT_NOTICE "${FREEGLUT_NOTICE}")
find_file(MINGW_COPYRIGHT copyright PATHS /usr/share/doc/mingw-w64-x86-64-dev NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(READ ${MINGW_COPYRIGHT} mingw_copyright)
# A licence's text in the copyright file: its paragraph's lines after
# "License: NAME", each indented by one space, "." for an empty line.
function(strokva_licence_text name out)
  if(NOT mingw_copyright MATCHES "\nLicense: ${name}\n(( [^\n]*\n)+)")
    message(FATAL_ERROR "${MINGW_COPYRIGHT} has no licence text ${name}")
  endif()
  string(REGEX REPLACE "(^|\n) [.](\n)" "\\1\\2" text "${CMAKE_MATCH_1}")
  string(REGEX REPLACE "(^|\n) " "\\1   " text "${text}")
  string(REGEX REPLACE "\n$" "" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
strokva_licence_text(ZPL-2.1 MINGW_ZPL)
strokva_licence_text(Lucent MINGW_LUCENT)
# configure_file gives the template's own lines Windows' line endings, not
# those inside what it fills in.
foreach(text FREEGLUT_NOTICE MINGW_ZPL MINGW_LUCENT)
  string(REPLACE "\n" "\r\n" ${text} "${${text}}")
endforeach()
configure_file(data/THIRD-PARTY.txt.in THIRD-PARTY.txt @ONLY NEWLINE_STYLE CRLF)
set(STROKVA_SETUP ${CMAKE_CURRENT_BINARY_DIR}/strokva-${PROJECT_VERSION}-setup.exe)
configure_file(data/strokva.nsi.in strokva.nsi @ONLY)
add_custom_command(OUTPUT ${STROKVA_SETUP}
  COMMAND ${MAKENSIS} -V2 -NOCD strokva.nsi
  DEPENDS strokva ${CMAKE_CURRENT_BINARY_DIR}/strokva.nsi ${STROKVA_ICON} ${STROKVA_LICENSE} ${STROKVA_README}
          ${STROKVA_THIRD_PARTY})
set(zip_name strokva-${PROJECT_VERSION}-win64)
add_custom_command(OUTPUT ${zip_name}.zip
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${zip_name}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${zip_name}
  COMMAND ${CMAKE_COMMAND} -E copy ${STROKVA_EXE} ${zip_name}/strokva.exe
  COMMAND ${CMAKE_COMMAND} -E copy ${STROKVA_README} ${STROKVA_LICENSE} ${STROKVA_THIRD_PARTY} ${zip_name}/
  COMMAND ${CMAKE_COMMAND} -E tar cf ${zip_name}.zip --format=zip "--mtime=${STROKVA_RELEASE_DATE} 00:00:00 UTC"
          ${zip_name}/strokva.exe ${zip_name}/README.txt ${zip_name}/LICENSE.txt ${zip_name}/THIRD-PARTY.txt
  # The zip's extra fields carry each file's access and change times too.
  COMMAND ${STRIP_NONDETERMINISM} --type zip --timestamp ${release_epoch} ${zip_name}.zip
  DEPENDS strokva ${STROKVA_LICENSE} ${STROKVA_README} ${STROKVA_THIRD_PARTY})
add_custom_target(windows_packages ALL DEPENDS ${STROKVA_SETUP} ${zip_name}.zip)
