# norvane-prep's tests, included from tests/CMakeLists.txt (which has made
# the end-to-end support libraries and set up Wine for a Windows build) when
# it is built. Paths are whole, targets named.
if(NOT WIN32)
  add_executable(norvane_prep_e2e_tests ${PROJECT_SOURCE_DIR}/prep/prep_e2e_test.cc
    ${PROJECT_SOURCE_DIR}/picture/picture_makers.cc)
  target_link_libraries(norvane_prep_e2e_tests PRIVATE norvane_e2e_main norvane_picture)
  add_dependencies(norvane_prep_e2e_tests norvane-prep)
  target_compile_definitions(norvane_prep_e2e_tests PRIVATE
    "NORVANE_SOURCE_DIR=\"${PROJECT_SOURCE_DIR}\"" "NORVANE_VERSION=\"${PROJECT_VERSION}\"")
  gtest_discover_tests(norvane_prep_e2e_tests
    TEST_PREFIX "prep.e2e."
    EXTRA_ARGS "--exe=$<TARGET_FILE:norvane-prep>" ${NORVANE_E2E_EMULATOR}
    DISCOVERY_TIMEOUT 60)
  if(NORVANE_WINDOWS_BUILD)
    gtest_discover_tests(norvane_prep_e2e_tests
      TEST_PREFIX "wine.prep.e2e."
      EXTRA_ARGS "--exe=${NORVANE_WINDOWS_BUILD}/norvane-prep.exe" "--runner=${NORVANE_WINDOWS_BUILD}/wine-run"
                 "--line-end=crlf"
      DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT 120)
  endif()

  find_program(NORVANE_MAN man)
  if(NORVANE_PACKAGE_TESTS AND NORVANE_MAN AND NOT CMAKE_CROSSCOMPILING)
    add_test(NAME package.prep_man_page_renders_cleanly
      COMMAND sh -c "LC_ALL=C.UTF-8 MANWIDTH=80 '${NORVANE_MAN}' --warnings -l '${PROJECT_SOURCE_DIR}/man/norvane-prep.1' 2>&1 >/dev/null | (! grep .)")
  endif()
endif()
