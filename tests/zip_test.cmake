# Makes the Windows zip from a Windows build and checks what it holds: the
# programs and their files, the README and its docs/, and the license and the notices with
# Windows line ends; and the browser page as it was built, when given.
#   cmake -DNORVANE_SOURCE_DIR=... -DNORVANE_WINDOWS_BUILD=... -DWORK_DIR=... [-DNORVANE_WEB_PAGE=...] -P zip_test.cmake
include("${CMAKE_CURRENT_LIST_DIR}/make_package.cmake")
make_one_package(ZIP "${NORVANE_WINDOWS_BUILD}/CPackConfig.cmake" "${WORK_DIR}" zip zips)
file(MAKE_DIRECTORY "${WORK_DIR}/unpacked")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf ${zips} WORKING_DIRECTORY "${WORK_DIR}/unpacked"
  RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "unpacking ${zips} failed: ${err}")
endif()
# Everything sits in one folder named after the zip.
get_filename_component(top "${zips}" NAME_WLE)
set(top "${WORK_DIR}/unpacked/${top}")

set(view_paths)
if(EXISTS "${NORVANE_WINDOWS_BUILD}/norvane-view.exe")
  set(view_paths bin/norvane-view.exe share/man/man1/norvane-view.1 share/norvane/palettes/irgb16.gpl)
endif()
if(EXISTS "${NORVANE_WINDOWS_BUILD}/norvane-prep.exe")
  list(APPEND view_paths bin/norvane-prep.exe share/man/man1/norvane-prep.1)
endif()
foreach(path ${view_paths} bin/norvane.exe share/man/man1/norvane.1 share/norvane/norvane.mk include/norvane/pixels.h
    lib/cmake/norvane/norvaneConfig.cmake README.md docs/usage.md docs/norvane-web.png LICENSE.txt THIRD_PARTY_NOTICES.txt)
  if(NOT EXISTS "${top}/${path}")
    message(FATAL_ERROR "the zip does not hold ${path}")
  endif()
endforeach()

file(SHA256 "${top}/include/norvane/pixels.h" packed)
file(SHA256 "${NORVANE_SOURCE_DIR}/include/norvane/pixels.h" source)
if(NOT packed STREQUAL source)
  message(FATAL_ERROR "the zip's pixels.h is not include/norvane/pixels.h")
endif()

# Compared in hexadecimal: file(READ) as text drops the CR of each CR LF.
foreach(name LICENSE THIRD_PARTY_NOTICES)
  file(READ "${NORVANE_SOURCE_DIR}/${name}" expected)
  string(REPLACE "\n" "\r\n" expected "${expected}")
  string(HEX "${expected}" expected)
  file(READ "${top}/${name}.txt" bytes HEX)
  if(NOT bytes STREQUAL expected)
    message(FATAL_ERROR "the zip's ${name}.txt is not ${name} with CR LF line ends")
  endif()
endforeach()

if(NORVANE_WEB_PAGE)
  if(NOT EXISTS "${top}/share/norvane/web/norvane.html")
    message(FATAL_ERROR "the zip does not hold share/norvane/web/norvane.html")
  endif()
  file(SHA256 "${top}/share/norvane/web/norvane.html" packed)
  file(SHA256 "${NORVANE_WEB_PAGE}" built)
  if(NOT packed STREQUAL built)
    message(FATAL_ERROR "the zip's norvane.html is not the one built")
  endif()
endif()
