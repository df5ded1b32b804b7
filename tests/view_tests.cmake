# norvane-view's tests, included from tests/CMakeLists.txt (which has found
# GoogleTest, set up Wine for a cross build and made the end-to-end support
# libraries) when the view is built.

add_library(norvane_view_test_support STATIC ${PROJECT_SOURCE_DIR}/tests/png_decoder.cc)
target_link_libraries(norvane_view_test_support PUBLIC norvane_view_core)
set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/png_decoder.cc PROPERTIES COMPILE_OPTIONS "-w")

# The view's own parts, under Wine too for a cross build.
get_property(NORVANE_VIEW_UNIT_TEST_SOURCES GLOBAL PROPERTY NORVANE_VIEW_UNIT_TEST_SOURCES)
add_executable(norvane_view_unit_tests ${NORVANE_VIEW_UNIT_TEST_SOURCES})
target_link_libraries(norvane_view_unit_tests PRIVATE norvane_view_test_support GTest::gtest_main)
if(CMAKE_CROSSCOMPILING)
  add_test(NAME view.unit_tests COMMAND norvane_view_unit_tests)
else()
  gtest_discover_tests(norvane_view_unit_tests TEST_PREFIX "view." DISCOVERY_TIMEOUT 60)
endif()

if(NOT WIN32)
  add_executable(norvane_view_e2e_tests ${PROJECT_SOURCE_DIR}/tests/view_e2e_test.cc
                                        ${PROJECT_SOURCE_DIR}/tests/view_picture_test.cc
                                        ${PROJECT_SOURCE_DIR}/picture/picture_makers.cc
                                        ${PROJECT_SOURCE_DIR}/tests/view_refusals_test.cc
                                        ${PROJECT_SOURCE_DIR}/tests/view_warnings_test.cc)
  target_link_libraries(norvane_view_e2e_tests PRIVATE norvane_e2e_main norvane_view_test_support)
  add_dependencies(norvane_view_e2e_tests norvane-view)
  target_compile_definitions(norvane_view_e2e_tests PRIVATE "NORVANE_EXAMPLES_DIR=\"${PROJECT_SOURCE_DIR}/examples\"")
  target_compile_definitions(norvane_view_e2e_tests PRIVATE "NORVANE_VERSION=\"${PROJECT_VERSION}\"")
  gtest_discover_tests(norvane_view_e2e_tests
    TEST_PREFIX "view.e2e."
    EXTRA_ARGS "--exe=$<TARGET_FILE:norvane-view>" ${NORVANE_E2E_EMULATOR}
    DISCOVERY_TIMEOUT 60)
  if(NORVANE_WINDOWS_BUILD)
    gtest_discover_tests(norvane_view_e2e_tests
      TEST_PREFIX "wine.view.e2e."
      EXTRA_ARGS "--exe=${NORVANE_WINDOWS_BUILD}/norvane-view.exe" "--runner=${NORVANE_WINDOWS_BUILD}/wine-run"
                 "--line-end=crlf"
      DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT 120)
  endif()

  # The palette kit as an artist uses it, with docs/preparing-art.md's own commands;
  # it checks files and the build machine's ImageMagick, not a cross build.
  if(NOT CMAKE_CROSSCOMPILING)
    find_program(NORVANE_IMAGEMAGICK NAMES magick convert-im6.q16 convert)
    add_executable(norvane_palette_kit_tests ${PROJECT_SOURCE_DIR}/tests/palette_kit_test.cc)
    target_link_libraries(norvane_palette_kit_tests PRIVATE norvane_e2e_support norvane_view_test_support
                                                            GTest::gtest_main)
    add_dependencies(norvane_palette_kit_tests norvane)
    target_compile_definitions(norvane_palette_kit_tests PRIVATE
      "NORVANE_SOURCE_DIR=\"${PROJECT_SOURCE_DIR}\""
      "NORVANE_CONVERTER=\"$<TARGET_FILE:norvane>\""
      "NORVANE_IMAGEMAGICK=\"${NORVANE_IMAGEMAGICK}\"")
    gtest_discover_tests(norvane_palette_kit_tests TEST_PREFIX "view." DISCOVERY_TIMEOUT 60)
  endif()

  # The page is the same for every build: the native build checks it, as it
  # does the converter's.
  find_program(NORVANE_MAN man)
  if(NORVANE_PACKAGE_TESTS AND NORVANE_MAN AND NOT CMAKE_CROSSCOMPILING)
    add_test(NAME package.view_man_page_renders_cleanly
      COMMAND sh -c "LC_ALL=C.UTF-8 MANWIDTH=80 '${NORVANE_MAN}' --warnings -l '${PROJECT_SOURCE_DIR}/man/norvane-view.1' 2>&1 >/dev/null | (! grep .)")
  endif()
endif()
