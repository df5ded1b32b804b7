# Install rules and packages, for norvane built as a project of its own (or
# with NORVANE_INSTALL on).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
# The package holds only an executable and a C header, so its folder needs no
# architecture.
set(NORVANE_PACKAGE_DIR lib/cmake/norvane)
install(TARGETS norvane EXPORT norvaneTargets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS norvane_pixels EXPORT norvaneTargets INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/norvane/pixels.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/norvane)
install(FILES ${PROJECT_SOURCE_DIR}/man/norvane.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# norvane.mk finds pixels.h from where it lies: in the source tree one folder
# up, installed from its data folder to the include folder.
set(NORVANE_MK_INCLUDE_LINE "NORVANE_INCLUDE_DIR ?= $(abspath $(norvane_mk_dir)../include)")
if(IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_DATADIR}")
  set(NORVANE_MK_INSTALLED_LINE "NORVANE_INCLUDE_DIR ?= ${CMAKE_INSTALL_FULL_INCLUDEDIR}")
else()
  file(RELATIVE_PATH NORVANE_MK_TO_INCLUDE "/prefix/${CMAKE_INSTALL_DATADIR}/norvane" "/prefix/${CMAKE_INSTALL_INCLUDEDIR}")
  set(NORVANE_MK_INSTALLED_LINE "NORVANE_INCLUDE_DIR ?= $(abspath $(norvane_mk_dir)${NORVANE_MK_TO_INCLUDE})")
endif()
file(READ ${PROJECT_SOURCE_DIR}/make/norvane.mk NORVANE_MK_TEXT)
string(FIND "${NORVANE_MK_TEXT}" "${NORVANE_MK_INCLUDE_LINE}\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "make/norvane.mk lacks the line: ${NORVANE_MK_INCLUDE_LINE}")
endif()
string(REPLACE "${NORVANE_MK_INCLUDE_LINE}\n" "${NORVANE_MK_INSTALLED_LINE}\n" NORVANE_MK_TEXT "${NORVANE_MK_TEXT}")
file(WRITE ${PROJECT_BINARY_DIR}/norvane.mk "${NORVANE_MK_TEXT}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/make/norvane.mk)
install(FILES ${PROJECT_BINARY_DIR}/norvane.mk DESTINATION ${CMAKE_INSTALL_DATADIR}/norvane)
install(EXPORT norvaneTargets NAMESPACE norvane:: DESTINATION ${NORVANE_PACKAGE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/norvaneConfig.cmake.in ${PROJECT_BINARY_DIR}/norvaneConfig.cmake
  INSTALL_DESTINATION ${NORVANE_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/norvaneConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/norvaneConfig.cmake ${PROJECT_BINARY_DIR}/norvaneConfigVersion.cmake
  ${PROJECT_SOURCE_DIR}/cmake/NorvaneAddHeader.cmake DESTINATION ${NORVANE_PACKAGE_DIR})
# The license and the notices of what the programs bundle go with them: in
# the Windows zip beside the README, with Windows line ends; elsewhere in the
# documentation folder, with the changelog (the .deb turns these into its
# copyright file and changelog.gz).
set(NORVANE_LICENSE_FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/THIRD_PARTY_NOTICES)
if(WIN32)
  # The README's links lead into docs/, so the topics go beside it.
  install(FILES README.md DESTINATION .)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs DESTINATION . FILES_MATCHING PATTERN "*.md" PATTERN "*.png")
  foreach(file ${NORVANE_LICENSE_FILES})
    get_filename_component(name ${file} NAME)
    file(READ ${file} text)
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${PROJECT_BINARY_DIR}/${name}.txt "${text}")
    install(FILES ${PROJECT_BINARY_DIR}/${name}.txt DESTINATION .)
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${NORVANE_LICENSE_FILES})
else()
  install(FILES ${NORVANE_LICENSE_FILES} ${PROJECT_SOURCE_DIR}/CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
# The browser page comes from a build of its own (the web preset, with
# emscripten); a build told where that page lies installs it too.
set(NORVANE_WEB_PAGE "" CACHE FILEPATH "norvane.html of a web build, installed as share/norvane/web/norvane.html")
if(NORVANE_WEB_PAGE)
  install(FILES ${NORVANE_WEB_PAGE} DESTINATION ${CMAKE_INSTALL_DATADIR}/norvane/web RENAME norvane.html)
endif()

set(CPACK_PACKAGE_NAME norvane)
set(CPACK_PACKAGE_VENDOR "norvane developers")
set(CPACK_PACKAGE_CONTACT "norvane developers <maintainers@norvane.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Converts a 4- or 24-bit BMP image into a C header")
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
find_program(NORVANE_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NORVANE_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
endif()
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR DEB)
endif()
# What only one kind of package needs (the .deb's description and documentation).
set(CPACK_NORVANE_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_NORVANE_DOC_DIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/NorvaneCPackOptions.cmake)
file(GENERATE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} INPUT ${PROJECT_SOURCE_DIR}/cmake/NorvaneCPackOptions.cmake.in)
include(CPack)
