# SPDX-FileCopyrightText: 2026 The Strokva developers
# SPDX-License-Identifier: MIT

# strokva_newest_release(CHANGELOG VERSION DATE MONTH): reads the newest
# entry of a Debian-format changelog into VERSION ("1.0.0"), DATE
# ("2026-12-15", as AppStream writes it) and MONTH ("December 2026", as a
# manual page's header does); each is empty where the entry lacks it.
function(strokva_newest_release changelog version date month)
  file(STRINGS "${changelog}" lines REGEX "^[a-z0-9.+-]+ \\(|^ -- ")
  set(found_version "")
  set(found_date "")
  set(found_month "")
  foreach(line IN LISTS lines)
    if(found_version STREQUAL "" AND line MATCHES "^[a-z0-9.+-]+ \\(([^)]+)\\)")
      set(found_version "${CMAKE_MATCH_1}")
    elseif(NOT found_version STREQUAL "" AND line MATCHES "^ -- .*>  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
      set(day "${CMAKE_MATCH_1}")
      set(abbreviation "${CMAKE_MATCH_2}")
      set(year "${CMAKE_MATCH_3}")
      set(abbreviations Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
      set(months January February March April May June July August September October November December)
      list(FIND abbreviations "${abbreviation}" index)
      if(index GREATER -1)
        math(EXPR number "${index} + 101")
        math(EXPR day "${day} + 100")
        string(SUBSTRING "${number}" 1 2 number)
        string(SUBSTRING "${day}" 1 2 day)
        list(GET months ${index} name)
        set(found_date "${year}-${number}-${day}")
        set(found_month "${name} ${year}")
      endif()
      break()
    endif()
  endforeach()
  set(${version} "${found_version}" PARENT_SCOPE)
  set(${date} "${found_date}" PARENT_SCOPE)
  set(${month} "${found_month}" PARENT_SCOPE)
endfunction()
