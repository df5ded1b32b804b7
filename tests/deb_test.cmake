# Makes the .deb from a build, checks what it installs, and has lintian
# check it as Debian checks packages: any error or warning fails.
#   cmake -DNORVANE_SOURCE_DIR=... -DNORVANE_BUILD_DIR=... -DWORK_DIR=... [-DNORVANE_WITH_VIEW=1] [-DNORVANE_WITH_PREP=1] [-DNORVANE_WITH_WEB_PAGE=1]
#         [-DNORVANE_LINTIAN=/usr/bin/lintian] -P deb_test.cmake
include("${CMAKE_CURRENT_LIST_DIR}/make_package.cmake")
make_one_package(DEB "${NORVANE_BUILD_DIR}/CPackConfig.cmake" "${WORK_DIR}" deb debs)
execute_process(COMMAND dpkg-deb -c ${debs} RESULT_VARIABLE status OUTPUT_VARIABLE listing ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb failed: ${err}")
endif()
message(STATUS "${debs}:\n${listing}")
set(view_paths)
if(NORVANE_WITH_VIEW)
  set(view_paths
    ./usr/bin/norvane-view
    ./usr/share/man/man1/norvane-view.1.gz
    ./usr/share/norvane/palettes/irgb16.gpl
    ./usr/share/norvane/palettes/irgb16.pal
    ./usr/share/norvane/palettes/irgb16.act
    ./usr/share/norvane/palettes/irgb16.png)
endif()
if(NORVANE_WITH_PREP)
  list(APPEND view_paths ./usr/bin/norvane-prep ./usr/share/man/man1/norvane-prep.1.gz)
endif()
if(NORVANE_WITH_WEB_PAGE)
  list(APPEND view_paths ./usr/share/norvane/web/norvane.html)
endif()
foreach(path ${view_paths}
    ./usr/bin/norvane
    ./usr/share/man/man1/norvane.1.gz
    ./usr/share/doc/norvane/copyright
    ./usr/share/doc/norvane/changelog.gz
    ./usr/share/norvane/norvane.mk
    ./usr/include/norvane/pixels.h
    ./usr/lib/cmake/norvane/norvaneConfig.cmake
    ./usr/lib/cmake/norvane/norvaneConfigVersion.cmake
    ./usr/lib/cmake/norvane/norvaneTargets.cmake
    ./usr/lib/cmake/norvane/NorvaneAddHeader.cmake)
  string(FIND "${listing}" " ${path}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the .deb does not hold ${path}")
  endif()
endforeach()

# The man pages as compressed, and the copyright file naming norvane and
# what the package's programs bundle, and only that.
set(root "${WORK_DIR}/root")
execute_process(COMMAND dpkg-deb -x ${debs} "${root}" RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed: ${err}")
endif()
set(pages norvane)
if(NORVANE_WITH_VIEW)
  list(APPEND pages norvane-view)
endif()
if(NORVANE_WITH_PREP)
  list(APPEND pages norvane-prep)
endif()
foreach(page ${pages})
  execute_process(COMMAND gzip -dc "${root}/usr/share/man/man1/${page}.1.gz" OUTPUT_VARIABLE text RESULT_VARIABLE status)
  file(READ "${NORVANE_SOURCE_DIR}/man/${page}.1" expected)
  if(NOT status EQUAL 0 OR NOT text STREQUAL expected)
    message(FATAL_ERROR "the .deb's ${page}.1.gz is not man/${page}.1")
  endif()
endforeach()
file(SHA256 "${root}/usr/include/norvane/pixels.h" packed)
file(SHA256 "${NORVANE_SOURCE_DIR}/include/norvane/pixels.h" source)
if(NOT packed STREQUAL source)
  message(FATAL_ERROR "the .deb's pixels.h is not include/norvane/pixels.h")
endif()
file(READ "${root}/usr/share/doc/norvane/copyright" copyright)
set(named "Upstream-Name: norvane")
set(unnamed "MinGW")
if(NORVANE_WITH_VIEW)
  list(APPEND named "Comment: CLI11 " "Comment: stb_image_write ")
else()
  list(APPEND unnamed CLI11 stb_image_write)
endif()
# The page's module decodes pictures with stb_image too.
if(NORVANE_WITH_PREP OR NORVANE_WITH_WEB_PAGE)
  list(APPEND named "Comment: stb_image (stb) ")
else()
  list(APPEND unnamed "stb_image (stb)")
endif()
if(NORVANE_WITH_WEB_PAGE)
  list(APPEND named "Comment: fflate " "Comment: esbuild "
    "Comment: Emscripten " "Comment: musl " "Comment: LLVM "
    "License: Apache-2.0 with LLVM exception\n")
else()
  list(APPEND unnamed fflate esbuild Emscripten musl LLVM)
endif()
# The page's quantizer is gone: the picture library dithers.
list(APPEND unnamed image-q)
foreach(text ${named})
  string(FIND "${copyright}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the copyright file lacks \"${text}\":\n${copyright}")
  endif()
endforeach()
foreach(text ${unnamed})
  string(FIND "${copyright}" "${text}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the copyright file names ${text}, which the package does not hold")
  endif()
endforeach()

if(NORVANE_LINTIAN)
  execute_process(COMMAND "${NORVANE_LINTIAN}" --fail-on error,warning ${debs}
    RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE err)
  string(REGEX MATCHALL "(^|\n)[EW]: [^\n]*" complaints "${report}")
  if(complaints OR NOT status EQUAL 0)
    string(REGEX MATCHALL "[EW]: [^:]+: [^ \n]+" tags "${report}")
    list(TRANSFORM tags REPLACE "^[EW]: [^:]+: " "")
    list(REMOVE_DUPLICATES tags)
    message(FATAL_ERROR "lintian (status ${status}) reports ${tags}:\n${report}${err}")
  endif()
  message(STATUS "lintian reports nothing")
endif()
