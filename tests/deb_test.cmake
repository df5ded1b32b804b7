# Makes the .deb from a build and checks what it installs.
#   cmake -DNORVANE_BUILD_DIR=... -DWORK_DIR=... [-DNORVANE_WITH_VIEW=1] [-DNORVANE_WITH_WEB_PAGE=1] -P deb_test.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
get_filename_component(cmake_bin "${CMAKE_COMMAND}" DIRECTORY)
execute_process(COMMAND "${cmake_bin}/cpack" -G DEB -B "${WORK_DIR}" --config "${NORVANE_BUILD_DIR}/CPackConfig.cmake"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed (${status}):\n${out}")
endif()
file(GLOB debs "${WORK_DIR}/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one .deb, found: ${debs}")
endif()
execute_process(COMMAND dpkg-deb -c ${debs} RESULT_VARIABLE status OUTPUT_VARIABLE listing ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb failed: ${err}")
endif()
message(STATUS "${debs}:\n${listing}")
set(view_paths)
if(NORVANE_WITH_VIEW)
  set(view_paths
    ./usr/bin/norvane-view
    ./usr/share/man/man1/norvane-view.1
    ./usr/share/norvane/palettes/irgb16.gpl
    ./usr/share/norvane/palettes/irgb16.pal
    ./usr/share/norvane/palettes/irgb16.act
    ./usr/share/norvane/palettes/irgb16.png)
endif()
if(NORVANE_WITH_WEB_PAGE)
  list(APPEND view_paths ./usr/share/norvane/web/norvane.html)
endif()
foreach(path ${view_paths}
    ./usr/bin/norvane
    ./usr/share/man/man1/norvane.1
    ./usr/share/norvane/norvane.mk
    ./usr/lib/cmake/norvane/norvaneConfig.cmake
    ./usr/lib/cmake/norvane/norvaneConfigVersion.cmake
    ./usr/lib/cmake/norvane/norvaneTargets.cmake
    ./usr/lib/cmake/norvane/NorvaneAddHeader.cmake)
  string(FIND "${listing}" " ${path}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the .deb does not hold ${path}")
  endif()
endforeach()
