# What `cmake --install` (and `make install`) puts in place, in the GNU
# install folders under the prefix:
#
#   bin/wwlocator  share/man/man1/wwlocator.1  share/doc/wwlocator/README.md
#
# The manual page takes the project's version from here.
include(GNUInstallDirs)

set(WWLOCATOR_MANUAL ${CMAKE_CURRENT_BINARY_DIR}/doc/wwlocator.1)
configure_file(${PROJECT_SOURCE_DIR}/doc/wwlocator.1.in ${WWLOCATOR_MANUAL} @ONLY)

install(TARGETS wwlocator RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT runtime)
install(FILES ${WWLOCATOR_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT manual)
