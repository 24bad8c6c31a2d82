# SPDX-FileCopyrightText: 2026 The Strokva developers
# SPDX-License-Identifier: MIT

# The Linux executable's exports, and the desktop program around it: manual
# page, AppStream metadata, installed files and the Debian package.
# GLUT's calls to XSetWMProperties, XLookupString and XNextEvent must reach
# the program's own (see src/x11/xlib.h), so the executable exports them by name,
# not only because GLUT happens to refer to them.
target_link_options(strokva PRIVATE LINKER:--export-dynamic-symbol=XSetWMProperties
                    LINKER:--export-dynamic-symbol=XLookupString LINKER:--export-dynamic-symbol=XNextEvent)

# The software-centre id: reverse DNS under .invalid, a domain that by
# definition belongs to no one, since Strokva has none of its own.
set(STROKVA_APP_ID invalid.strokva.strokva)
set(STROKVA_DEVELOPER_ID invalid.strokva)
set(CPACK_PACKAGE_CONTACT "Strokva developers <strokva@users.noreply.invalid>")

# Generated files: the manual page, with the version and the newest
# changelog entry's month, compressed as Debian wants it (no name or time
# stamp, so builds are reproducible), and the AppStream metadata under its
# id, with that entry's date.
include(cmake/changelog.cmake)
strokva_newest_release(${CMAKE_CURRENT_SOURCE_DIR}/data/changelog changelog_version STROKVA_RELEASE_DATE
                       STROKVA_RELEASE_MONTH)
if(STROKVA_RELEASE_DATE STREQUAL "")
  message(FATAL_ERROR "data/changelog's newest entry has no date in its trailer line")
endif()
configure_file(data/strokva.1.in strokva.1 @ONLY)
configure_file(data/strokva.metainfo.xml.in ${STROKVA_APP_ID}.metainfo.xml @ONLY)
# The Debian package's own: the copyright file in Debian's machine-readable
# form, with the licence text from LICENSES/MIT.txt, and the changelog.
file(READ LICENSES/MIT.txt license)
string(FIND "${license}" "Permission" start)
string(SUBSTRING "${license}" ${start} -1 expat)
string(STRIP "${expat}" expat)
string(REPLACE "\n" "\n " expat " ${expat}")
string(REPLACE "\n \n" "\n .\n" EXPAT_TEXT "${expat}")
configure_file(data/copyright.in copyright @ONLY)
configure_file(data/changelog changelog COPYONLY)
foreach(doc strokva.1 changelog)
  add_custom_command(OUTPUT ${doc}.gz
    COMMAND gzip -9nc ${doc} > ${doc}.gz
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${doc})
endforeach()
add_custom_target(docs ALL DEPENDS strokva.1.gz changelog.gz)

# Directories made by an install or the package are 0755 whatever the umask
# (a user's private group makes it 002, and its directories 0775).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(GNUInstallDirs)
install(TARGETS strokva RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Stripping keeps the compiler's .comment section, which packages leave out.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/strokva\")
endif()")
install(FILES data/strokva.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/strokva.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/strokva.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${STROKVA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Only in our own .deb: a distribution's package has a copyright file and
# changelog of its own, so cmake --install leaves these out.
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT deb EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME strokva)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sketch pad: draw free-hand lines in a window")
set(CPACK_PACKAGE_DESCRIPTION [=[
Strokva opens one window with a white canvas in which you draw free-hand
lines with the left mouse button: every drag is a black stroke that follows
the pointer, and each drag is a stroke of its own.

Single keys restyle the whole drawing: 1 to 9 set the line width in pixels,
s switches dashed lines on and off, c clears the drawing and Esc quits.
Strokva takes no options of its own, reads and writes no files and keeps
nothing between runs.]=])
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# Runtime dependencies come from the libraries the executable links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# One package of everything, the Debian files included.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Unspecified deb)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
# Read by cpack when it runs: the entries' times.
configure_file(cmake/package_time.cmake.in package_time.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/package_time.cmake)
include(CPack)
