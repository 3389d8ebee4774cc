# GoogleTest built from its sources with the project's own compiler, for a
# cross build that finds no test framework built for its target (the
# Windows build takes the sources that Debian's googletest package ships).
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${WWLOCATOR_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# The framework defines GTest::gtest and GTest::gtest_main itself; its own
# code is not ours to keep free of warnings.
foreach(target gtest gtest_main)
  target_compile_options(${target} PRIVATE -w)
endforeach()
