# norvane_add_header(<target> [COLOURS <mode>] [BITS 24|4] [BACKGROUND #RRGGBB]
#                    [SIZE WxH] [FILTER box|nearest] [KEEP_ORIENTATION] <file>...)
#
# Converts each bitmap into a C header in the build tree and adds the folder
# that holds the headers to <target>'s include directories. The bitmap is
# copied into that folder and converted there under its bare file name, so
# the header is <name>.h and its macro is <name> in capitals, <name> being
# the file name up to its first ".". The header is made again whenever the
# bitmap changes; a conversion that fails fails the build with norvane's
# message. <target> also links norvane::pixels, for norvane/pixels.h.
#
# A picture (a name ending in .png, .jpg, .jpeg or .gif, any case) is first
# made into <name>.bmp in that folder by norvane-prep, with the COLOURS
# (or COLORS), BITS and BACKGROUND given before it in the list (defaults
# keep, 24, #000000; each applies to the pictures after it, until given
# again; the colour as #RRGGBB or #RGB, in quotes, BACKGROUND "#FFFFFF", as an
# unquoted # starts a comment), and SIZE and FILTER, norvane-prep's --size and
# --filter (SIZE 32x24, 32x or x24; default the picture's own size, box);
# KEEP_ORIENTATION keeps the stored
# orientation of the pictures after it rather than turning them upright by
# their Exif orientation. A word in capitals that is no keyword and no
# file is refused, naming the keyword it is nearest to. Its header is
# made again when the picture or its options change. A .bmp goes to the
# converter as it is.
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
  # norvane-prep's colour modes, the first its default: checked here, when
  # the project is configured, rather than when the build runs the program.
  # A test holds this list against the program's own.
  set(modes keep nearest floyd-steinberg atkinson ordered)
  list(GET modes 0 colours)
  set(bits 24)
  set(background "#000000")
  set(size "")
  set(filters box nearest)
  list(GET filters 0 filter)
  set(orientation "")
  set(expect "")
  set(keywords COLOURS COLORS BITS BACKGROUND SIZE FILTER KEEP_ORIENTATION)
  foreach(argument IN LISTS ARGN)
    if(expect STREQUAL "COLORS")
      set(expect COLOURS)
    endif()
    if(expect STREQUAL "COLOURS")
      if(NOT argument IN_LIST modes)
        list(LENGTH modes count)
        math(EXPR but_last "${count} - 1")
        list(SUBLIST modes 0 ${but_last} first)
        list(GET modes -1 last)
        list(JOIN first ", " listed)
        message(FATAL_ERROR "norvane_add_header: COLOURS ${argument}: the modes are ${listed} and ${last}")
      endif()
      set(colours "${argument}")
      set(expect "")
      continue()
    elseif(expect STREQUAL "BITS")
      if(NOT argument MATCHES "^(24|4)$")
        message(FATAL_ERROR "norvane_add_header: BITS ${argument}: a bitmap has 24 or 4 bits per pixel")
      endif()
      set(bits "${argument}")
      set(expect "")
      continue()
    elseif(expect STREQUAL "BACKGROUND")
      set(hex "[0-9A-Fa-f]")
      if(NOT argument MATCHES "^#${hex}${hex}${hex}(${hex}${hex}${hex})?$")
        message(FATAL_ERROR "norvane_add_header: BACKGROUND ${argument}: give a colour as #RRGGBB or #RGB")
      endif()
      set(background "${argument}")
      set(expect "")
      continue()
    elseif(expect STREQUAL "SIZE")
      if(NOT argument MATCHES "^([1-9][0-9]*x([1-9][0-9]*)?|x[1-9][0-9]*)$")
        message(FATAL_ERROR
          "norvane_add_header: SIZE ${argument}: give WxH, Wx or xH, each side a whole number from 1, such as 32x24")
      endif()
      set(size "${argument}")
      set(expect "")
      continue()
    elseif(expect STREQUAL "FILTER")
      if(NOT argument IN_LIST filters)
        list(JOIN filters " and " listed)
        message(FATAL_ERROR "norvane_add_header: FILTER ${argument}: the filters are ${listed}")
      endif()
      set(filter "${argument}")
      set(expect "")
      continue()
    elseif(argument STREQUAL "KEEP_ORIENTATION")
      set(orientation --keep-orientation)
      continue()
    elseif(argument IN_LIST keywords)
      set(expect "${argument}")
      continue()
    elseif(argument MATCHES "^[A-Z][A-Z_]+$"
           AND NOT EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${argument}" AND NOT EXISTS "${argument}")
      # A misspelt keyword, which would otherwise be looked for as a file.
      string(SUBSTRING "${argument}" 0 3 start)
      set(nearest "")
      foreach(keyword IN LISTS keywords)
        if(nearest STREQUAL "" AND keyword MATCHES "^${start}")
          set(nearest " (did you mean ${keyword}?)")
        endif()
      endforeach()
      list(JOIN keywords ", " listed)
      message(FATAL_ERROR "norvane_add_header: ${argument} is not a keyword${nearest}: the keywords are ${listed}")
    endif()
    set(bitmap "${argument}")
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
      message(FATAL_ERROR "norvane_add_header: ${bitmap}: another file of ${target} already gives ${stem}.h")
    endif()
    string(TOLOWER "${name}" lower)
    if(lower MATCHES "\\.(png|jpg|jpeg|gif)$")
      if(NOT TARGET norvane::norvane-prep)
        message(FATAL_ERROR "norvane_add_header: ${bitmap}: a picture needs norvane-prep, which this "
                            "norvane was built without")
      endif()
      # The options in a file of their own, rewritten only when they change,
      # so that the header depends on them as on the picture.
      set(options "${folder}/${stem}.prep-options")
      set(prep_options --colours ${colours} --bits ${bits} --background ${background} --filter ${filter})
      if(NOT size STREQUAL "")
        list(APPEND prep_options --size ${size})
      endif()
      list(APPEND prep_options ${orientation})
      list(JOIN prep_options " " text)
      string(APPEND text "\n")
      set(old "")
      if(EXISTS "${options}")
        file(READ "${options}" old)
      endif()
      if(NOT old STREQUAL text)
        file(WRITE "${options}" "${text}")
      endif()
      add_custom_command(
        OUTPUT "${header}"
        COMMAND norvane::norvane-prep ${prep_options} "${source}" -o "${folder}/${stem}.bmp"
        COMMAND norvane::norvane "${stem}.bmp"
        WORKING_DIRECTORY "${folder}"
        DEPENDS "${source}" "${options}" norvane::norvane norvane::norvane-prep
        COMMENT "Converting ${name} (${colours}, ${bits} bits) into ${stem}.h"
        VERBATIM)
    else()
      add_custom_command(
        OUTPUT "${header}"
        COMMAND "${CMAKE_COMMAND}" -E copy "${source}" "${folder}/${name}"
        COMMAND norvane::norvane "${name}"
        WORKING_DIRECTORY "${folder}"
        DEPENDS "${source}" norvane::norvane
        COMMENT "Converting ${name} into ${stem}.h"
        VERBATIM)
    endif()
    list(APPEND headers "${header}")
  endforeach()
  if(NOT expect STREQUAL "")
    message(FATAL_ERROR "norvane_add_header: ${expect} at the end of the list needs a value")
  endif()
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
