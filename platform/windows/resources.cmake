# Links the application manifest and the version resource into norvane.exe.
# Included from the top-level CMakeLists.txt for Windows builds, after the
# norvane target exists.
enable_language(RC)

# A Windows version has four parts; the project's has three.
set(NORVANE_VERSION_QUAD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
set(NORVANE_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
set(NORVANE_VENDOR "norvane developers")
set(NORVANE_COPYRIGHT "Copyright (C) the norvane developers")
set(NORVANE_MANIFEST "${PROJECT_BINARY_DIR}/norvane.manifest")

configure_file(${CMAKE_CURRENT_LIST_DIR}/norvane.manifest.in ${NORVANE_MANIFEST} @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/norvane.rc.in ${PROJECT_BINARY_DIR}/norvane.rc @ONLY)
target_sources(norvane PRIVATE ${PROJECT_BINARY_DIR}/norvane.rc)
# The resource compiler reads the manifest; its dependency scan does not see it.
set_source_files_properties(${PROJECT_BINARY_DIR}/norvane.rc PROPERTIES OBJECT_DEPENDS ${NORVANE_MANIFEST})
