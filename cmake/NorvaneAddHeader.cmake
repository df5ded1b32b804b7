# norvane_add_header(<target> <bitmap>...)
#
# Converts each bitmap into a C header in the build tree and adds the folder
# that holds the headers to <target>'s include directories. The bitmap is
# copied into that folder and converted there under its bare file name, so
# the header is <name>.h and its macro is <name> in capitals, <name> being
# the file name up to its first ".". The header is made again whenever the
# bitmap changes; a conversion that fails fails the build with norvane's
# message. <target> also links norvane::pixels, for norvane/pixels.h.
function(norvane_add_header target)
  if(NOT TARGET ${target})
    message(FATAL_ERROR "norvane_add_header: there is no target named '${target}'")
  endif()
  if(NOT TARGET norvane::norvane)
    message(FATAL_ERROR "norvane_add_header: the norvane::norvane executable is not known here")
  endif()
  if(NOT TARGET norvane::pixels)
    message(FATAL_ERROR "norvane_add_header: the norvane::pixels target is not known here")
  endif()
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/norvane_headers/${target}")
  file(MAKE_DIRECTORY "${folder}")
  get_property(headers TARGET ${target} PROPERTY NORVANE_HEADERS)
  foreach(bitmap IN LISTS ARGN)
    get_filename_component(source "${bitmap}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    get_filename_component(name "${source}" NAME)
    string(FIND "${name}" "." dot)
    if(dot EQUAL -1)
      set(stem "${name}")
    else()
      string(SUBSTRING "${name}" 0 ${dot} stem)
    endif()
    if(NOT stem MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
      message(FATAL_ERROR
        "norvane_add_header: ${bitmap}: its macro name would be '${stem}' in capitals, which is "
        "not a C identifier. Rename the file so that the part before its first \".\" holds only "
        "letters, digits and '_' and does not begin with a digit.")
    endif()
    set(header "${folder}/${stem}.h")
    if(header IN_LIST headers)
      message(FATAL_ERROR "norvane_add_header: ${bitmap}: another bitmap of ${target} already gives ${stem}.h")
    endif()
    add_custom_command(
      OUTPUT "${header}"
      COMMAND "${CMAKE_COMMAND}" -E copy "${source}" "${folder}/${name}"
      COMMAND norvane::norvane "${name}"
      WORKING_DIRECTORY "${folder}"
      DEPENDS "${source}" norvane::norvane
      COMMENT "Converting ${name} into ${stem}.h"
      VERBATIM)
    list(APPEND headers "${header}")
  endforeach()
  set_property(TARGET ${target} PROPERTY NORVANE_HEADERS "${headers}")
  target_sources(${target} PRIVATE ${headers})
  target_include_directories(${target} PRIVATE "${folder}")
  # Through the property rather than target_link_libraries, which would fix
  # the target to the keyword form and fail a later plain call of the project's.
  get_property(linked TARGET ${target} PROPERTY LINK_LIBRARIES)
  if(NOT "norvane::pixels" IN_LIST linked)
    set_property(TARGET ${target} APPEND PROPERTY LINK_LIBRARIES norvane::pixels)
  endif()
endfunction()
