# For the package tests: makes one package with cpack in an emptied folder.

# Runs cpack with `generator` on the build whose CPackConfig.cmake is
# `config`, in `work_dir` emptied first, and sets `out_var` to the one
# package it made, the one file there ending in `.extension`.
function(make_one_package generator config work_dir extension out_var)
  file(REMOVE_RECURSE "${work_dir}")
  file(MAKE_DIRECTORY "${work_dir}")
  get_filename_component(cmake_bin "${CMAKE_COMMAND}" DIRECTORY)
  execute_process(COMMAND "${cmake_bin}/cpack" -G ${generator} -B "${work_dir}" --config "${config}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cpack failed (${status}):\n${out}")
  endif()
  file(GLOB packages "${work_dir}/*.${extension}")
  list(LENGTH packages count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one .${extension}, found: ${packages}")
  endif()
  set(${out_var} "${packages}" PARENT_SCOPE)
endfunction()
