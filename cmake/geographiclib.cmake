# GeographicLib, for the geodesic of the command line's distance form. The
# static library is taken where there is one (the installed program is
# linked statically). Without GeographicLib the program builds all the same
# and the distance form says that it is not available.
option(WWLOCATOR_GEOGRAPHICLIB "Use GeographicLib for distance and bearing" ON)
if(WWLOCATOR_GEOGRAPHICLIB)
  find_path(WWLOCATOR_GEOGRAPHICLIB_INCLUDE_DIR GeographicLib/Geodesic.hpp)
  find_library(WWLOCATOR_GEOGRAPHICLIB_LIBRARY NAMES libGeographicLib.a GeographicLib)
endif()
# A library named by hand (the Windows preset names the one that
# tools/geographiclib-from-source builds) must be there.
if(WWLOCATOR_GEOGRAPHICLIB AND WWLOCATOR_GEOGRAPHICLIB_LIBRARY AND NOT EXISTS "${WWLOCATOR_GEOGRAPHICLIB_LIBRARY}")
  message(FATAL_ERROR "GeographicLib: no ${WWLOCATOR_GEOGRAPHICLIB_LIBRARY} (for Windows, "
                      "tools/geographiclib-from-source builds it; or configure with -DWWLOCATOR_GEOGRAPHICLIB=OFF)")
endif()
if(WWLOCATOR_GEOGRAPHICLIB AND WWLOCATOR_GEOGRAPHICLIB_INCLUDE_DIR AND WWLOCATOR_GEOGRAPHICLIB_LIBRARY)
  message(STATUS "GeographicLib: ${WWLOCATOR_GEOGRAPHICLIB_LIBRARY}")
  set(WWLOCATOR_HAVE_GEOGRAPHICLIB 1)
else()
  message(STATUS "GeographicLib not found: the command line has no distance form")
  set(WWLOCATOR_HAVE_GEOGRAPHICLIB 0)
endif()

# Builds `target`'s geodesic with GeographicLib when it was found.
function(wwlocator_use_geographiclib target)
  target_compile_definitions(${target} PRIVATE WWLOCATOR_HAVE_GEOGRAPHICLIB=${WWLOCATOR_HAVE_GEOGRAPHICLIB})
  if(WWLOCATOR_HAVE_GEOGRAPHICLIB)
    target_include_directories(${target} SYSTEM PRIVATE ${WWLOCATOR_GEOGRAPHICLIB_INCLUDE_DIR})
    target_link_libraries(${target} PUBLIC ${WWLOCATOR_GEOGRAPHICLIB_LIBRARY})
  endif()
endfunction()
