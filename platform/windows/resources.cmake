# norvane_windows_resources(TARGET DESCRIPTION): links the application
# manifest and the version resource into TARGET.exe, with DESCRIPTION as its
# file description. Included from the top-level CMakeLists.txt for Windows
# builds; each executable calls it once its target exists.
enable_language(RC)

function(norvane_windows_resources target description)
  set(NORVANE_NAME ${target})
  set(NORVANE_FILE_DESCRIPTION "${description}")
  # A Windows version has four parts; the project's has three.
  set(NORVANE_VERSION_QUAD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
  set(NORVANE_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
  set(NORVANE_VENDOR "norvane developers")
  set(NORVANE_COPYRIGHT "Copyright (C) the norvane developers")
  set(NORVANE_MANIFEST "${PROJECT_BINARY_DIR}/${target}.manifest")
  set(rc "${PROJECT_BINARY_DIR}/${target}.rc")
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/norvane.manifest.in ${NORVANE_MANIFEST} @ONLY)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/norvane.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  # The resource compiler reads the manifest; its dependency scan does not see it.
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${NORVANE_MANIFEST})
endfunction()
