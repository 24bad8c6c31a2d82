# SPDX-FileCopyrightText: 2026 The Strokva developers
# SPDX-License-Identifier: MIT

# Checks that the changelog's newest entry is of the version that project()
# gives, which the manual page, the AppStream release and the package carry.
# Usage: cmake -DSOURCE=DIR -DVERSION=X.Y.Z -P check_version.cmake
include("${SOURCE}/cmake/changelog.cmake")
strokva_newest_release("${SOURCE}/data/changelog" version date month)
if(NOT version STREQUAL VERSION)
  message(FATAL_ERROR "data/changelog's newest entry is of version '${version}', project() gives ${VERSION}: "
                      "add an entry for ${VERSION} at the top")
endif()
message(STATUS "data/changelog's newest entry: ${version} of ${date}")
