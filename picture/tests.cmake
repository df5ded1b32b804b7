# The picture library's tests, included from tests/CMakeLists.txt (which has
# found GoogleTest and set up Wine or the emulator for a cross build) when
# the library is built. Paths are whole, targets named.
add_executable(norvane_picture_tests
  ${PROJECT_SOURCE_DIR}/picture/bmp_rewrite_test.cc
  ${PROJECT_SOURCE_DIR}/picture/bmp_writer_test.cc
  ${PROJECT_SOURCE_DIR}/picture/composite_test.cc
  ${PROJECT_SOURCE_DIR}/picture/decode_test.cc
  ${PROJECT_SOURCE_DIR}/picture/exif_orientation_test.cc
  ${PROJECT_SOURCE_DIR}/picture/jpeg_entropy_check_test.cc
  ${PROJECT_SOURCE_DIR}/picture/linear_light_test.cc
  ${PROJECT_SOURCE_DIR}/picture/picture_makers.cc
  ${PROJECT_SOURCE_DIR}/picture/picture_settings_test.cc
  ${PROJECT_SOURCE_DIR}/picture/picture_test_files.cc
  ${PROJECT_SOURCE_DIR}/picture/png_decode_test.cc
  ${PROJECT_SOURCE_DIR}/picture/prepare_test.cc
  ${PROJECT_SOURCE_DIR}/picture/reduce_colours_test.cc
  ${PROJECT_SOURCE_DIR}/picture/scale_test.cc)
target_link_libraries(norvane_picture_tests PRIVATE norvane_picture norvane_core GTest::gtest_main)
target_compile_definitions(norvane_picture_tests PRIVATE "NORVANE_SOURCE_DIR=\"${PROJECT_SOURCE_DIR}\"")
if(CMAKE_CROSSCOMPILING)
  add_test(NAME picture.unit_tests COMMAND norvane_picture_tests)
else()
  gtest_discover_tests(norvane_picture_tests TEST_PREFIX "picture." DISCOVERY_TIMEOUT 60)
endif()
