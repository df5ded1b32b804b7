# The one way a folder registers its tests, from its own CMakeLists.txt:
#
#   norvane_add_tests(PROGRAM SOURCES file...
#                     [PREFIX prefix] [LIBRARIES target...] [DEFINITIONS def...]
#                     [DEPENDS target...] [EXE target])
#
# SOURCES are the calling folder's files (or whole paths). PREFIX comes
# before each test's name ("view.", "e2e."); the first call for a PROGRAM
# gives it. LIBRARIES are linked beside GoogleTest and the tests' bitmap
# writer (tests/); DEPENDS are programs the tests run.
# - Without EXE, unit tests on GoogleTest's main. Calls that name one PROGRAM
#   add to it, so that a layer's folders share one program. Under Wine the
#   program runs once as one test (PREFIX unit_tests): each start there costs
#   seconds.
# - With EXE, end-to-end tests on the tests' main (tests/e2e_main.cc), which
#   drive the program EXE; given NORVANE_WINDOWS_BUILD, again its .exe under
#   Wine (as wine.PREFIX). Built for POSIX hosts only (a cross build's under
#   its emulator), as they start processes.
#
# Included by the root CMakeLists.txt before the folders; with
# NORVANE_BUILD_TESTS off (or for WebAssembly), norvane_add_tests does nothing.

# norvane_test_code(TARGET): TARGET's own code is a test's, built without
# optimising in every build type. The code under test, in the libraries,
# keeps the build's level: optimising the tests' own code took most of a
# build's time, and the tests run about as fast without it.
function(norvane_test_code target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O0>)
  endif()
endfunction()

function(norvane_add_tests program)
  if(NOT NORVANE_BUILD_TESTS OR EMSCRIPTEN)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREFIX;EXE" "SOURCES;LIBRARIES;DEFINITIONS;DEPENDS")
  if(arg_EXE AND WIN32)
    return()
  endif()
  set(sources "")
  foreach(source IN LISTS arg_SOURCES)
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND sources ${source})
  endforeach()

  if(NOT TARGET ${program})
    add_executable(${program} ${sources})
    norvane_test_code(${program})
    # Each test file would otherwise parse GoogleTest's headers on its own:
    # most of a test file's build time.
    target_precompile_headers(${program} PRIVATE <gtest/gtest.h>)
    if(arg_EXE)
      target_link_libraries(${program} PRIVATE norvane_e2e_main)
      add_dependencies(${program} ${arg_EXE})
      gtest_discover_tests(${program}
        TEST_PREFIX "${arg_PREFIX}"
        EXTRA_ARGS "--exe=$<TARGET_FILE:${arg_EXE}>" ${NORVANE_E2E_EMULATOR}
        DISCOVERY_TIMEOUT 60)
      if(NORVANE_WINDOWS_BUILD)
        get_target_property(exe_name ${arg_EXE} OUTPUT_NAME)
        if(NOT exe_name)
          set(exe_name ${arg_EXE})
        endif()
        gtest_discover_tests(${program}
          TEST_PREFIX "wine.${arg_PREFIX}"
          EXTRA_ARGS "--exe=${NORVANE_WINDOWS_BUILD}/${exe_name}.exe" "--runner=${NORVANE_WINDOWS_BUILD}/wine-run"
                     "--line-end=crlf"
          DISCOVERY_TIMEOUT 60
          PROPERTIES TIMEOUT 120)
      endif()
    else()
      target_link_libraries(${program} PRIVATE norvane_test_support GTest::gtest_main)
      if(CMAKE_CROSSCOMPILING AND WIN32)
        add_test(NAME ${arg_PREFIX}unit_tests COMMAND ${program})
      else()
        gtest_discover_tests(${program} TEST_PREFIX "${arg_PREFIX}" DISCOVERY_TIMEOUT 60)
      endif()
    endif()
  else()
    target_sources(${program} PRIVATE ${sources})
  endif()
  if(arg_LIBRARIES)
    target_link_libraries(${program} PRIVATE ${arg_LIBRARIES})
  endif()
  if(arg_DEFINITIONS)
    target_compile_definitions(${program} PRIVATE ${arg_DEFINITIONS})
  endif()
  if(arg_DEPENDS)
    add_dependencies(${program} ${arg_DEPENDS})
  endif()
endfunction()

if(NOT NORVANE_BUILD_TESTS OR EMSCRIPTEN)
  return()
endif()

enable_testing()
include(GoogleTest)
if(CMAKE_CROSSCOMPILING)
  # Debian's googletest package ships GoogleTest's sources: build them for
  # the target, and run the tests under Wine or the toolchain's emulator.
  set(NORVANE_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for a cross build")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  if(WIN32)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  endif()
  add_subdirectory(${NORVANE_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  target_compile_options(gtest PRIVATE -w)
  target_compile_options(gtest_main PRIVATE -w)
  norvane_test_code(gtest)
  norvane_test_code(gtest_main)
  if(WIN32 AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    find_program(NORVANE_WINE NAMES wine wine64 REQUIRED)
    find_program(NORVANE_WINESERVER NAMES wineserver wineserver64 REQUIRED)
    set(NORVANE_WINEPREFIX ${PROJECT_BINARY_DIR}/wineprefix)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/wine-run.in ${PROJECT_BINARY_DIR}/wine-run @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                    WORLD_READ WORLD_EXECUTE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run)
  endif()
else()
  find_package(GTest REQUIRED)
endif()

# A cross build's end-to-end tests run under the emulator (a program,
# without arguments), and start the program under it too.
if(CMAKE_CROSSCOMPILING_EMULATOR)
  set(NORVANE_E2E_EMULATOR "--emulator=${CMAKE_CROSSCOMPILING_EMULATOR}")
endif()
set(NORVANE_WINDOWS_BUILD "" CACHE PATH "Folder of a Windows build whose programs the end-to-end tests also run under Wine")
option(NORVANE_PACKAGE_TESTS "Test the CMake package, the man page and the .deb" ON)
