# Builds cross_unit.c with make's built-in rule, a cross compiler and the
# CPPFLAGS that norvane.mk gives: once with norvane.mk's folder of pixels.h as
# the host's /usr/include, as the .deb installs it, whose C headers must not
# come before the cross compiler's, and once with the source tree's folder,
# which must give pixels.h.
#   cmake -DMAKE=make -DCC=arm-none-eabi-gcc -DNORVANE_MK=.../norvane.mk -DSOURCE_DIR=... -DWORK_DIR=...
#         -P cross_make_test.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
configure_file("${SOURCE_DIR}/cross_unit.c" "${WORK_DIR}/cross_unit.c" COPYONLY)
set(common -s -C "${WORK_DIR}" -f "${NORVANE_MK}" "CC=${CC}" "TARGET_ARCH=-mcpu=cortex-m0 -mthumb" cross_unit.o)
set(flags "-Os -std=c89 -pedantic -Wall -Wextra -Werror")
foreach(step host source)
  if(step STREQUAL "host")
    set(args NORVANE_INCLUDE_DIR=/usr/include "CFLAGS=${flags}")
  else()
    set(args "CFLAGS=${flags} -DWITH_PIXELS")
  endif()
  file(REMOVE "${WORK_DIR}/cross_unit.o")
  execute_process(COMMAND "${MAKE}" ${common} ${args} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0 OR NOT EXISTS "${WORK_DIR}/cross_unit.o")
    message(FATAL_ERROR "cross_unit.c with norvane.mk's ${step} folder (${status}):\n${out}")
  endif()
endforeach()
