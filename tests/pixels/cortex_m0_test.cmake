# Builds norvane/pixels.h for a Cortex-M0 as C89, every warning an error: once
# unused, once behind pixels_m0.c's functions, and shows the code size of
# each of its functions.
#   cmake -DCC=arm-none-eabi-gcc -DNM=arm-none-eabi-nm -DSOURCE_DIR=... -DINCLUDE_DIR=... -DWORK_DIR=...
#         -P cortex_m0_test.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(flags -mcpu=cortex-m0 -mthumb -Os -std=c89 -pedantic -Wall -Wextra -Wconversion -Wsign-conversion -Werror
  -ffreestanding "-I${INCLUDE_DIR}")
foreach(unit pixels_unused pixels_m0)
  execute_process(COMMAND "${CC}" ${flags} -fno-inline -c "${SOURCE_DIR}/${unit}.c" -o "${WORK_DIR}/${unit}.o"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0 OR NOT out STREQUAL "")
    message(FATAL_ERROR "${unit}.c for the Cortex-M0 (${status}):\n${out}")
  endif()
endforeach()
execute_process(COMMAND "${NM}" --size-sort -S "${WORK_DIR}/pixels_m0.o" RESULT_VARIABLE status OUTPUT_VARIABLE sizes)
foreach(function norvane_code_at norvane_rgb888 norvane_rgb565)
  if(NOT sizes MATCHES "[0-9a-f]+ ([0-9a-f]+) [tT] ${function}\n")
    message(FATAL_ERROR "pixels_m0.o has no code for ${function}:\n${sizes}")
  endif()
  math(EXPR bytes "0x${CMAKE_MATCH_1}" OUTPUT_FORMAT DECIMAL)
  message(STATUS "${function}: ${bytes} bytes of Cortex-M0 code at -Os")
endforeach()
