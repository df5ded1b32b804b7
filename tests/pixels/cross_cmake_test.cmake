# Builds cross_unit.c for a Cortex-M0 in a CMake project that links
# norvane::pixels from norvane's package configuration, its include folder the
# host's /usr/include as the .deb installs it: the cross compiler's C library
# must come before the host's headers.
#   cmake -DCC=arm-none-eabi-gcc -DNORVANE_CONFIG=.../norvaneConfig.cmake -DNORVANE_SOURCE_DIR=...
#         -DSOURCE_DIR=... -DWORK_DIR=... -P cross_cmake_test.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/package" "${WORK_DIR}/project")
# The package as installed under /usr, without installing it there.
configure_file("${NORVANE_CONFIG}" "${WORK_DIR}/package/norvaneConfig.cmake" COPYONLY)
configure_file("${NORVANE_SOURCE_DIR}/cmake/NorvaneAddHeader.cmake" "${WORK_DIR}/package/NorvaneAddHeader.cmake" COPYONLY)
file(WRITE "${WORK_DIR}/package/norvaneTargets.cmake" "add_executable(norvane::norvane IMPORTED)
add_library(norvane::pixels INTERFACE IMPORTED)
set_target_properties(norvane::pixels PROPERTIES INTERFACE_INCLUDE_DIRECTORIES /usr/include)
")
file(WRITE "${WORK_DIR}/project/toolchain.cmake" "set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER \"${CC}\")
set(CMAKE_C_FLAGS_INIT \"-mcpu=cortex-m0 -mthumb\")
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
")
file(WRITE "${WORK_DIR}/project/CMakeLists.txt" "cmake_minimum_required(VERSION 3.20)
project(firmware C)
find_package(norvane REQUIRED CONFIG)
add_library(firmware STATIC \"${SOURCE_DIR}/cross_unit.c\")
target_compile_options(firmware PRIVATE -Os -std=c89 -pedantic -Wall -Wextra -Werror)
target_link_libraries(firmware PRIVATE norvane::pixels)
")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${WORK_DIR}/project" -B "${WORK_DIR}/build" -G "Unix Makefiles"
    "-DCMAKE_TOOLCHAIN_FILE=${WORK_DIR}/project/toolchain.cmake" "-Dnorvane_DIR=${WORK_DIR}/package"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(status EQUAL 0)
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${WORK_DIR}/build"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the firmware project with norvane::pixels from /usr/include (${status}):\n${out}")
endif()
