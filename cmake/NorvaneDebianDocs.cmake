# Run by cpack on the .deb's files after installing them and before packing
# them (CPACK_PRE_BUILD_SCRIPTS): the documentation as Debian wants it.
#  - LICENSE and THIRD_PARTY_NOTICES become one machine-readable copyright
#    file (Debian's copyright format 1.0), naming norvane and each library
#    that a program in the package bundles;
#  - CHANGELOG.md becomes changelog.gz in Debian's changelog format (one
#    entry a release, and one marked UNRELEASED for the changes since), and
#    the man pages are compressed, with gzip -9n as Debian's own tools do
#    (no name, no time stamp).
# Needs CPACK_NORVANE_SOURCE_DIR and CPACK_NORVANE_DOC_DIR from the build.
cmake_policy(VERSION 3.20)
set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${root}/${CPACK_NORVANE_DOC_DIR}")
find_program(NORVANE_GZIP gzip)
if(NOT NORVANE_GZIP)
  message(FATAL_ERROR "the .deb needs gzip for its man pages and changelog")
endif()

# Compresses `file` in place into file.gz.
function(norvane_gzip file)
  execute_process(COMMAND "${NORVANE_GZIP}" -9nf "${file}" RESULT_VARIABLE status ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${file} failed: ${err}")
  endif()
endfunction()

# `text` as the continuation lines of a copyright field: each line indented
# by one space, an empty line as " .".
function(norvane_dep5_text out text)
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(REPLACE "\n" "\n " text " ${text}")
  # Twice, for runs of empty lines: one pass leaves every other line of a run.
  string(REPLACE "\n \n" "\n .\n" text "${text}")
  string(REPLACE "\n \n" "\n .\n" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A license expression with the copyright format's names for SPDX's.
function(norvane_dep5_license out expression)
  string(REPLACE " OR " " or " expression "${expression}")
  string(REPLACE " AND " " and " expression "${expression}")
  # "Apache-2.0 WITH LLVM-exception" reads "Apache-2.0 with LLVM exception".
  string(REGEX REPLACE " WITH ([^ ]+)-exception" " with \\1 exception" expression "${expression}")
  string(REGEX REPLACE "(^| )MIT( |$)" "\\1Expat\\2" expression "${expression}")
  set(${out} "${expression}" PARENT_SCOPE)
endfunction()

# The value of the field `name` in the field lines `fields`, or "".
function(norvane_field out fields name)
  set(value "")
  if("\n${fields}\n" MATCHES "\n${name}: ([^\n]*)\n")
    set(value "${CMAKE_MATCH_1}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# "Www, DD Mon YYYY 00:00:00 +0000" for the date YYYY-MM-DD.
function(norvane_debian_date out iso)
  string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" matched "${iso}")
  if(NOT matched)
    message(FATAL_ERROR "CHANGELOG.md: \"${iso}\" is not a date YYYY-MM-DD")
  endif()
  math(EXPR year "${CMAKE_MATCH_1}")
  math(EXPR month "${CMAKE_MATCH_2}")
  math(EXPR day "${CMAKE_MATCH_3}")
  # The weekday by Sakamoto's method, 0 for Sunday.
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekday)
  list(GET months ${index} month_name)
  if(day LESS 10)
    set(day "0${day}")
  endif()
  set(${out} "${weekday}, ${day} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

# CHANGELOG.md (Keep a Changelog: "## VERSION - DATE" sections under an
# "## Unreleased" one, "### Kind" headings, "- " items) in Debian's
# changelog format.
function(norvane_debian_changelog out markdown)
  set(result "")
  set(release "")
  if("\n${markdown}" MATCHES "\n## ([0-9][^ \n]*) - ")
    set(release "${CMAKE_MATCH_1}")
  endif()
  set(heading "")
  set(body "")
  string(APPEND markdown "\n## end\n")
  while(NOT markdown STREQUAL "")
    string(FIND "${markdown}" "\n" end)
    string(SUBSTRING "${markdown}" 0 ${end} line)
    math(EXPR end "${end} + 1")
    string(SUBSTRING "${markdown}" ${end} -1 markdown)
    if(line MATCHES "^## (.*)$")
      set(next "${CMAKE_MATCH_1}")
      if(heading STREQUAL "Unreleased")
        if(NOT body STREQUAL "")
          string(TIMESTAMP now "%a, %d %b %Y %H:%M:%S +0000" UTC)
          string(APPEND result "${CPACK_PACKAGE_NAME} (${release}+unreleased) UNRELEASED; urgency=medium\n\n"
                 "${body}\n -- ${CPACK_PACKAGE_CONTACT}  ${now}\n\n")
        endif()
      elseif(heading MATCHES "^([^ ]+) - (.+)$")
        norvane_debian_date(date "${CMAKE_MATCH_2}")
        string(APPEND result "${CPACK_PACKAGE_NAME} (${CMAKE_MATCH_1}) unstable; urgency=medium\n\n"
               "${body}\n -- ${CPACK_PACKAGE_CONTACT}  ${date}\n\n")
      endif()
      set(heading "${next}")
      set(body "")
    elseif(heading STREQUAL "")
    elseif(line MATCHES "^### (.*)$")
      string(APPEND body "  ${CMAKE_MATCH_1}:\n")
    elseif(line MATCHES "^- (.*)$")
      string(APPEND body "  * ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^  (.*)$")
      string(APPEND body "    ${CMAKE_MATCH_1}\n")
    endif()
  endwhile()
  string(REGEX REPLACE "\n+$" "\n" result "${result}")
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

file(READ "${CPACK_NORVANE_SOURCE_DIR}/LICENSE" license)
if(NOT license MATCHES "\nCopyright \\(c\\) ([^\n]*)\n\n(.*)$")
  message(FATAL_ERROR "LICENSE has no \"Copyright (c)\" line followed by its terms")
endif()
set(holder "${CMAKE_MATCH_1}")
norvane_dep5_text(terms "${CMAKE_MATCH_2}")
set(copyright "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${CPACK_PACKAGE_NAME}
Upstream-Contact: ${CPACK_PACKAGE_CONTACT}

Files: *
Copyright: ${holder}
License: Expat
${terms}
")

# The programs in the package; a notice whose "Used by" names one of them goes in.
file(GLOB programs RELATIVE "${root}/bin" "${root}/bin/*")
# The browser page, when the package holds it, bundles libraries of its own.
if(EXISTS "${root}/share/norvane/web/norvane.html")
  list(APPEND programs norvane.html)
endif()
file(READ "${CPACK_NORVANE_SOURCE_DIR}/THIRD_PARTY_NOTICES" notices)
string(REPEAT "=" 72 rule)
set(rule "\n${rule}\n")
string(FIND "${notices}" "${rule}" at)
while(NOT at EQUAL -1)
  # One section: from after this rule to the next one or the end.
  string(LENGTH "${rule}" rule_length)
  math(EXPR at "${at} + ${rule_length}")
  string(SUBSTRING "${notices}" ${at} -1 rest)
  string(FIND "${rest}" "${rule}" next)
  string(SUBSTRING "${rest}" 0 ${next} section)
  # Its fields, up to the first empty line; its notice text after it.
  string(FIND "${section}" "\n\n" blank)
  string(SUBSTRING "${section}" 0 ${blank} fields)
  math(EXPR blank "${blank} + 2")
  string(SUBSTRING "${section}" ${blank} -1 text)
  norvane_field(name "${fields}" Name)
  norvane_field(used_by "${fields}" "Used by")
  string(REPLACE ", " ";" used_by "${used_by}")
  set(carriers "")
  foreach(program IN LISTS used_by)
    if(program IN_LIST programs)
      list(APPEND carriers "${program}")
    endif()
  endforeach()
  if(carriers)
    list(JOIN carriers ", " carriers)
    norvane_field(version "${fields}" Version)
    norvane_field(files "${fields}" Files)
    norvane_field(holders "${fields}" Copyright)
    norvane_field(expression "${fields}" License)
    if(files STREQUAL "" OR holders STREQUAL "" OR expression STREQUAL "")
      message(FATAL_ERROR "THIRD_PARTY_NOTICES: \"${name}\" is in the .deb but lacks Files, Copyright or License")
    endif()
    norvane_dep5_license(expression "${expression}")
    norvane_dep5_text(text "${text}")
    string(APPEND copyright "
Files: ${files}
Copyright: ${holders}
License: ${expression}
${text}
Comment: ${name} ${version}, compiled into ${carriers}.
")
  endif()
  if(next EQUAL -1)
    set(at -1)
  else()
    math(EXPR at "${at} + ${next}")
  endif()
endwhile()

file(REMOVE "${doc}/LICENSE" "${doc}/THIRD_PARTY_NOTICES")
file(WRITE "${doc}/copyright" "${copyright}")
file(READ "${doc}/CHANGELOG.md" markdown)
norvane_debian_changelog(changelog "${markdown}")
file(REMOVE "${doc}/CHANGELOG.md")
file(WRITE "${doc}/changelog" "${changelog}")
norvane_gzip("${doc}/changelog")
file(GLOB_RECURSE pages "${root}/share/man/*")
foreach(page IN LISTS pages)
  if(NOT page MATCHES "\\.gz$")
    norvane_gzip("${page}")
  endif()
endforeach()
