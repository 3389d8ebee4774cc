# Run by cpack once for each generator: which components go into its package.
if(NOT CPACK_WWLOCATOR_HAVE_GEOGRAPHICLIB)
  message(FATAL_ERROR "A package holds the whole program, and this build has no distance form: "
                      "GeographicLib was not found or turned off when ${CPACK_WWLOCATOR_BINARY_DIR} "
                      "was configured. Install it (tools/deps build, or tools/geographiclib-from-source windows "
                      "for Windows) and configure again.")
endif()
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_INSTALL_CMAKE_PROJECTS
      "${CPACK_WWLOCATOR_BINARY_DIR};wwlocator;runtime;/"
      "${CPACK_WWLOCATOR_BINARY_DIR};wwlocator;debian;/")
elseif(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_WWLOCATOR_BINARY_DIR};wwlocator;windows;/")
else()
  set(CPACK_INSTALL_CMAKE_PROJECTS
      "${CPACK_WWLOCATOR_BINARY_DIR};wwlocator;runtime;/"
      "${CPACK_WWLOCATOR_BINARY_DIR};wwlocator;manual;/")
endif()
