# What `cmake --install` (and `make install`) puts in place, in the GNU
# install folders under the prefix:
#
#   bin/wwlocator  share/man/man1/wwlocator.1  share/doc/wwlocator/README.md
#   share/doc/wwlocator/doc/guide.md  .../doc/performance.md  .../doc/design.md
#
# The guides keep their folder beside the README, so that its links to them
# hold where it is installed. The manual page takes the project's version
# from here.
include(GNUInstallDirs)

set(WWLOCATOR_MANUAL ${CMAKE_CURRENT_BINARY_DIR}/doc/wwlocator.1)
configure_file(${PROJECT_SOURCE_DIR}/doc/wwlocator.1.in ${WWLOCATOR_MANUAL} @ONLY)

# Stripped, as `make install` and the packages have it, whichever way the
# install is run (CMAKE_INSTALL_DO_STRIP is what `cmake --install --strip` sets).
install(CODE "set(CMAKE_INSTALL_DO_STRIP TRUE)" COMPONENT runtime)
install(TARGETS wwlocator RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT runtime)
set(WWLOCATOR_GUIDES ${PROJECT_SOURCE_DIR}/doc/guide.md ${PROJECT_SOURCE_DIR}/doc/performance.md
    ${PROJECT_SOURCE_DIR}/doc/design.md)
install(FILES ${WWLOCATOR_GUIDES} DESTINATION ${CMAKE_INSTALL_DOCDIR}/doc COMPONENT runtime)
install(FILES ${WWLOCATOR_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT manual)

# The folders the files go into, under the prefix: `make install` records
# those of them (and of their parents) that it makes, for `make uninstall`.
file(WRITE ${CMAKE_BINARY_DIR}/install_folders.txt
     "${CMAKE_INSTALL_BINDIR}\n${CMAKE_INSTALL_MANDIR}/man1\n${CMAKE_INSTALL_DOCDIR}/doc\n")
