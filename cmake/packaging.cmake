# The packages that `make package` (cpack) builds from the installed files:
#
#   Linux: a .deb (the Debian package) and a .tar.gz of the install tree.
#   Windows: a .zip of the program, the README and its guides.
#
# Every generator packages the components "runtime" and "manual" (see
# install.cmake); the .deb takes "debian" in place of "manual": the manual page
# compressed as Debian wants it, the copyright and changelog files, and the
# lintian override for the static link; the .zip takes "windows" alone, the
# program and the README at its top, its guides in doc/ beside it. Another
# generator is added to CPACK_GENERATOR below, with its settings in a block of
# its own.
set(WWLOCATOR_MAINTAINER "wwlocator maintainers <maintainers@wwlocator.invalid>"
    CACHE STRING "The packages' maintainer, as \"Name <address>\"")

set(CPACK_PACKAGE_NAME wwlocator)
set(CPACK_PACKAGE_VENDOR "wwlocator maintainers")
set(CPACK_PACKAGE_CONTACT "${WWLOCATOR_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "WW Locator (Maidenhead grid) calculator for radio amateurs")
set(CPACK_PACKAGE_DESCRIPTION
    "wwlocator converts a position, typed as degrees, minutes and seconds, into its
six-character WW Locator (Maidenhead grid square), and a locator into the
centre of its square, in decimal degrees and in degrees, minutes and seconds.
It runs in an 80-column, 25-row colour text console whose texts are in
Spanish (a few in Italian), and writes a plain-text transcript when its
input or output is redirected.")
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_generators.cmake)
# Read by cpack_generators.cmake, which runs at packaging time: a package is
# always of the whole program, so a build without GeographicLib is refused.
set(CPACK_WWLOCATOR_BINARY_DIR ${CMAKE_BINARY_DIR})
set(CPACK_WWLOCATOR_HAVE_GEOGRAPHICLIB ${WWLOCATOR_HAVE_GEOGRAPHICLIB})

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(CPACK_GENERATOR DEB TGZ)

  # ---- DEB ------------------------------------------------------------------
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${WWLOCATOR_MAINTAINER}")
  set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # none for the static program
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

  set(debian ${CMAKE_CURRENT_BINARY_DIR}/debian)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in ${debian}/copyright @ONLY)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${debian}/changelog @ONLY)
  find_program(GZIP gzip REQUIRED)
  add_custom_command(
    OUTPUT ${debian}/wwlocator.1.gz ${debian}/changelog.gz
    COMMAND ${GZIP} -9nc ${WWLOCATOR_MANUAL} > ${debian}/wwlocator.1.gz
    COMMAND ${GZIP} -9nc ${debian}/changelog > ${debian}/changelog.gz
    DEPENDS ${WWLOCATOR_MANUAL} ${debian}/changelog
    COMMENT "Compressing the manual page and the changelog for the Debian package")
  add_custom_target(wwlocator_debian_files ALL DEPENDS ${debian}/wwlocator.1.gz ${debian}/changelog.gz)
  install(FILES ${debian}/wwlocator.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          COMPONENT debian EXCLUDE_FROM_ALL)
  install(FILES ${debian}/copyright ${debian}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR}
          COMPONENT debian EXCLUDE_FROM_ALL)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME wwlocator
          COMPONENT debian EXCLUDE_FROM_ALL)
endif()

if(WIN32)
  # ---- ZIP (Windows) --------------------------------------------------------
  # wwlocator-X.Y.Z-win64.zip: the static program, the README (its guides in
  # doc/, where its links find them) and the two licences, the program's and
  # that of GeographicLib linked into it (beside the library that
  # tools/geographiclib-from-source builds), side by side, to run from
  # wherever it is unzipped.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME wwlocator-${PROJECT_VERSION}-win64)
  install(TARGETS wwlocator RUNTIME DESTINATION . COMPONENT windows EXCLUDE_FROM_ALL)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION . COMPONENT windows EXCLUDE_FROM_ALL)
  install(FILES ${WWLOCATOR_GUIDES} DESTINATION doc COMPONENT windows EXCLUDE_FROM_ALL)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt
          COMPONENT windows EXCLUDE_FROM_ALL)
  if(WWLOCATOR_HAVE_GEOGRAPHICLIB)
    get_filename_component(geographiclib_prefix ${WWLOCATOR_GEOGRAPHICLIB_INCLUDE_DIR} DIRECTORY)
    install(FILES ${geographiclib_prefix}/LICENSE.txt DESTINATION . RENAME LICENSE-GeographicLib.txt
            COMPONENT windows EXCLUDE_FROM_ALL)
  endif()
endif()

include(CPack)
