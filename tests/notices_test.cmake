# THIRD_PARTY_NOTICES gives each bundled library the version of the copy
# that the build compiles in: a newer CLI11, stb, MinGW-w64 or Emscripten on
# the build machine, or a newer npm package in web/package-lock.json, needs
# its notice updated.
#   cmake -DNORVANE_SOURCE_DIR=... -DCLI11_DIR=... -DSTB_DIR=... [-DMINGW_HEADER=.../_mingw_mac.h]
#         [-DEMSCRIPTEN_DIR=/usr/share/emscripten] -P notices_test.cmake
file(READ "${NORVANE_SOURCE_DIR}/THIRD_PARTY_NOTICES" notices)

# Checks the Version field of the section whose Name starts with `name`.
function(expect_version name built)
  if(NOT notices MATCHES "\nName: ${name}[^\n]*\nVersion: ([^\n]*)\n")
    message(FATAL_ERROR "THIRD_PARTY_NOTICES has no section for ${name} with its version")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL built)
    message(FATAL_ERROR "THIRD_PARTY_NOTICES gives ${name} ${CMAKE_MATCH_1}; the build compiles in ${built}")
  endif()
endfunction()

# The value of `#define <macro> <value>` in `header`.
function(define_value out header macro)
  file(STRINGS "${header}" line REGEX "^#define ${macro} ")
  if(NOT line MATCHES "^#define ${macro} \"?([^\"]*)\"?$")
    message(FATAL_ERROR "${header} does not define ${macro}")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

define_value(cli11 "${CLI11_DIR}/CLI/Version.hpp" CLI11_VERSION)
expect_version(CLI11 "${cli11}")

file(STRINGS "${STB_DIR}/stb_image_write.h" first LIMIT_COUNT 1)
if(NOT first MATCHES "stb_image_write - v([0-9.]+) ")
  message(FATAL_ERROR "${STB_DIR}/stb_image_write.h does not start with its version: ${first}")
endif()
expect_version(stb_image_write "${CMAKE_MATCH_1}")
file(STRINGS "${STB_DIR}/stb_image.h" first LIMIT_COUNT 1)
if(NOT first MATCHES "stb_image - v([0-9.]+) ")
  message(FATAL_ERROR "${STB_DIR}/stb_image.h does not start with its version: ${first}")
endif()
expect_version("stb_image \\(stb\\)" "${CMAKE_MATCH_1}")

if(MINGW_HEADER)
  foreach(part MAJOR MINOR BUGFIX)
    define_value(${part} "${MINGW_HEADER}" __MINGW64_VERSION_${part})
  endforeach()
  expect_version(MinGW-w64 "${MAJOR}.${MINOR}.${BUGFIX}")
endif()

# Emscripten, and the musl and LLVM runtime libraries that it links into the
# page's module, as its tree names their versions.
if(EMSCRIPTEN_DIR)
  file(STRINGS "${EMSCRIPTEN_DIR}/emscripten-version.txt" emscripten LIMIT_COUNT 1)
  string(REPLACE "\"" "" emscripten "${emscripten}")
  expect_version(Emscripten "${emscripten}")
  file(STRINGS "${EMSCRIPTEN_DIR}/system/lib/libc/musl/VERSION" musl LIMIT_COUNT 1)
  expect_version(musl "${musl}")
  foreach(library libcxx libcxxabi compiler-rt)
    file(STRINGS "${EMSCRIPTEN_DIR}/system/lib/${library}/readme.txt" line REGEX "based on release ")
    if(NOT line MATCHES "based on release ([0-9.]*[0-9])")
      message(FATAL_ERROR "${EMSCRIPTEN_DIR}/system/lib/${library}/readme.txt names no LLVM release")
    endif()
    expect_version(LLVM "${CMAKE_MATCH_1}")
  endforeach()
endif()

# The browser page's libraries, as web/package-lock.json pins them.
file(READ "${NORVANE_SOURCE_DIR}/web/package-lock.json" lock)
foreach(package fflate esbuild)
  string(JSON pinned GET "${lock}" packages "node_modules/${package}" version)
  expect_version(${package} "${pinned}")
endforeach()
