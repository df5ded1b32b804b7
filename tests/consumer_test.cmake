# Builds tests/consumer against norvane and checks the header rule end to end.
#   cmake -DNORVANE_SOURCE_DIR=... -DNORVANE_BUILD_DIR=... -DWORK_DIR=...
#         -DMODE=package|subdirectory -P consumer_test.cmake
foreach(var NORVANE_SOURCE_DIR NORVANE_BUILD_DIR WORK_DIR MODE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}")
  endif()
  set(step_output "${out}" PARENT_SCOPE)
endfunction()

# The bytes a header lists, as upper-case pairs one a line, as show_bytes prints them.
function(header_bytes header out_var)
  file(READ "${header}" text)
  string(REGEX MATCHALL "0x[0-9A-F][0-9A-F]" constants "${text}")
  set(result "")
  foreach(c IN LISTS constants)
    string(SUBSTRING "${c}" 2 2 pair)
    string(APPEND result "${pair}\n")
  endforeach()
  set(${out_var} "${result}" PARENT_SCOPE)
endfunction()

function(check_program_matches_header)
  set(header "${WORK_DIR}/build/norvane_headers/show_bytes/sprite.h")
  header_bytes("${header}" expected)
  if(expected STREQUAL "")
    message(FATAL_ERROR "the header lists no bytes")
  endif()
  run_step("show_bytes" "${WORK_DIR}/build/show_bytes")
  if(NOT step_output STREQUAL expected)
    message(FATAL_ERROR "show_bytes printed\n${step_output}\nbut the header lists\n${expected}")
  endif()
  set(listed "${expected}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
file(COPY "${NORVANE_SOURCE_DIR}/tests/consumer/" DESTINATION "${WORK_DIR}/src")
configure_file("${NORVANE_SOURCE_DIR}/examples/font4.bmp" "${WORK_DIR}/src/sprite.bmp" COPYONLY)
configure_file("${NORVANE_SOURCE_DIR}/examples/font4.bmp" "${WORK_DIR}/src/2fast.bmp" COPYONLY)

if(MODE STREQUAL "package")
  run_step("install" "${CMAKE_COMMAND}" --install "${NORVANE_BUILD_DIR}" --prefix "${WORK_DIR}/prefix")
  set(configure_args "-DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix")
  # The installed norvane.mk gives the installed include folder, wherever the prefix is.
  find_program(MAKE_PROGRAM NAMES make gmake)
  if(MAKE_PROGRAM)
    run_step("make" "${MAKE_PROGRAM}" -s -f "${WORK_DIR}/prefix/share/norvane/norvane.mk"
      "--eval=show_include:\n\t@echo '$(NORVANE_INCLUDE_DIR)'" show_include)
    string(STRIP "${step_output}" include_dir)
    if(NOT EXISTS "${include_dir}/norvane/pixels.h" OR NOT include_dir STREQUAL "${WORK_DIR}/prefix/include")
      message(FATAL_ERROR "the installed norvane.mk gives the include folder '${include_dir}'")
    endif()
  endif()
else()
  set(configure_args -DCONSUMER_USE_SUBDIRECTORY=ON "-DNORVANE_SOURCE_DIR=${NORVANE_SOURCE_DIR}")
endif()

run_step("configure" "${CMAKE_COMMAND}" -S "${WORK_DIR}/src" -B "${WORK_DIR}/build" ${configure_args})
run_step("build" "${CMAKE_COMMAND}" --build "${WORK_DIR}/build")
message(STATUS "consumer build:\n${step_output}")
check_program_matches_header()
set(first "${listed}")

if(MODE STREQUAL "subdirectory")
  # An embedding project gets neither norvane's packages nor its install rules.
  if(EXISTS "${WORK_DIR}/build/CPackConfig.cmake")
    message(FATAL_ERROR "the consumer's build has a CPackConfig.cmake from norvane")
  endif()
  run_step("install" "${CMAKE_COMMAND}" --install "${WORK_DIR}/build" --prefix "${WORK_DIR}/prefix")
  file(GLOB_RECURSE installed "${WORK_DIR}/prefix/*")
  if(installed)
    message(FATAL_ERROR "installing the consumer installed norvane's files: ${installed}")
  endif()
endif()

# A changed bitmap gives a new header on the next build.
execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 1)
configure_file("${NORVANE_SOURCE_DIR}/examples/ship24.bmp" "${WORK_DIR}/src/sprite.bmp" COPYONLY)
file(TOUCH "${WORK_DIR}/src/sprite.bmp")
run_step("rebuild" "${CMAKE_COMMAND}" --build "${WORK_DIR}/build")
check_program_matches_header()
if(listed STREQUAL first)
  message(FATAL_ERROR "the header was not made again after the bitmap changed")
endif()

# A broken bitmap fails the build with the converter's message.
execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 1)
file(WRITE "${WORK_DIR}/src/sprite.bmp" "not a bitmap")
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${WORK_DIR}/build"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(status EQUAL 0 OR NOT out MATCHES "Not an BMP file!")
  message(FATAL_ERROR "a broken bitmap did not fail the build with the converter's message (${status}):\n${out}")
endif()

# A bitmap whose name gives no C identifier is refused when configuring.
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${WORK_DIR}/src" -B "${WORK_DIR}/build-bad"
  ${configure_args} -DCONSUMER_BITMAP=2fast.bmp
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(status EQUAL 0 OR NOT out MATCHES "2fast.bmp: its macro name would be '2fast'")
  message(FATAL_ERROR "a bitmap named 2fast.bmp was not refused at configure time (${status}):\n${out}")
endif()
# A misspelt keyword is refused when configuring, naming the keyword meant,
# rather than looked for as a file.
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${WORK_DIR}/src" -B "${WORK_DIR}/build-bad"
  ${configure_args} "-DCONSUMER_OPTIONS=COLOR ordered"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(status EQUAL 0 OR NOT out MATCHES "COLOR is not a keyword \\(did you mean COLOURS\\?\\)")
  message(FATAL_ERROR "a misspelt keyword was not refused at configure time (${status}):\n${out}")
endif()
# A picture goes through norvane-prep with the options before it, and its
# header is made again when they change, and only then.
configure_file("${NORVANE_SOURCE_DIR}/examples/sunset.png" "${WORK_DIR}/src/sprite.png" COPYONLY)
set(header "${WORK_DIR}/build/norvane_headers/show_bytes/sprite.h")
foreach(mode floyd-steinberg ordered ordered)
  # The spellings norvane-prep takes too: COLORS, and #RGB.
  if(mode STREQUAL "ordered")
    set(options "BITS 24 COLORS ${mode} BACKGROUND #000")
  else()
    set(options "BITS 24 COLOURS ${mode} BACKGROUND #000000")
  endif()
  file(TIMESTAMP "${header}" before "%s")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 1)
  run_step("configure for sprite.png, ${mode}" "${CMAKE_COMMAND}" -S "${WORK_DIR}/src" -B "${WORK_DIR}/build"
    ${configure_args} -DCONSUMER_BITMAP=sprite.png "-DCONSUMER_OPTIONS=${options}")
  run_step("build with sprite.png, ${mode}" "${CMAKE_COMMAND}" --build "${WORK_DIR}/build")
  file(TIMESTAMP "${header}" after "%s")
  if(mode STREQUAL previous AND NOT after STREQUAL before)
    message(FATAL_ERROR "the header was made again though the picture and its options stayed the same")
  endif()
  set(previous "${mode}")
  check_program_matches_header()
  # The library's golden header for that picture and mode, under this macro.
  file(READ "${NORVANE_SOURCE_DIR}/picture/testdata/golden/sunset-${mode}.h" golden)
  string(REPLACE "#define PIC {" "#define SPRITE {" golden "${golden}")
  file(READ "${header}" made)
  if(NOT made STREQUAL golden)
    message(FATAL_ERROR "sprite.png with COLOURS ${mode} gave\n${made}\nnot the golden header\n${golden}")
  endif()
endforeach()

# SIZE and FILTER reach norvane-prep as --size and --filter: the rule's
# header is the one the programs make from the same picture and options.
set(scaled_options --size 24x --filter nearest --colours ordered --keep-orientation)
run_step("configure for a scaled sprite.png" "${CMAKE_COMMAND}" -S "${WORK_DIR}/src" -B "${WORK_DIR}/build"
  ${configure_args} -DCONSUMER_BITMAP=sprite.png
  "-DCONSUMER_OPTIONS=SIZE 24x FILTER nearest COLOURS ordered KEEP_ORIENTATION")
run_step("build with a scaled sprite.png" "${CMAKE_COMMAND}" --build "${WORK_DIR}/build")
check_program_matches_header()
file(MAKE_DIRECTORY "${WORK_DIR}/by-hand")
run_step("norvane-prep ${scaled_options}" "${NORVANE_BUILD_DIR}/norvane-prep" ${scaled_options}
  "${WORK_DIR}/src/sprite.png" -o "${WORK_DIR}/by-hand/sprite.bmp")
run_step("norvane sprite.bmp" "${NORVANE_BUILD_DIR}/norvane" sprite.bmp WORKING_DIRECTORY "${WORK_DIR}/by-hand")
file(READ "${WORK_DIR}/by-hand/sprite.h" by_hand)
file(READ "${header}" made)
if(NOT made STREQUAL by_hand)
  message(FATAL_ERROR "SIZE 24x FILTER nearest gave\n${made}\nnot what the programs make\n${by_hand}")
endif()
foreach(bad "SIZE 0x24" "FILTER bilinear")
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${WORK_DIR}/src" -B "${WORK_DIR}/build-bad"
    ${configure_args} -DCONSUMER_BITMAP=sprite.png "-DCONSUMER_OPTIONS=${bad}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(status EQUAL 0 OR NOT out MATCHES "norvane_add_header: ${bad}: ")
    message(FATAL_ERROR "${bad} was not refused at configure time (${status}):\n${out}")
  endif()
endforeach()
message(STATUS "consumer test (${MODE}) passed")
