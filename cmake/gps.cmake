# The GPS mode (`--gps`), the live locator from gpsd, in src/gps/. Its pure
# parts (the reports, the crossings, the screen) build everywhere; the mode
# itself on POSIX systems, where it reaches gpsd through gpsd's client
# library libgps when that can be linked, and otherwise speaks gpsd's JSON
# over a socket of its own. The statically linked program cannot take
# Debian's libgps.a: it needs libdbus, which has no static archive, and the
# name service (getaddrinfo), which a static program must not use. Without
# the mode (Windows, the browser, -DWWLOCATOR_GPS=OFF) `--gps` says it is
# not in this build.
set(WWLOCATOR_GPS AUTO CACHE STRING "The GPS mode: ON, OFF or AUTO (on POSIX systems)")
set_property(CACHE WWLOCATOR_GPS PROPERTY STRINGS ON OFF AUTO)

# WWLOCATOR_GPS_SOURCES: the mode's own files for this build, which the gps
# layer (src/CMakeLists.txt) adds to its pure parts.
set(WWLOCATOR_GPS_DIR ${CMAKE_CURRENT_SOURCE_DIR}/src/gps)
set(WWLOCATOR_GPS_LINK none)
if(NOT WWLOCATOR_GPS STREQUAL "OFF" AND NOT WIN32 AND NOT EMSCRIPTEN)
  find_package(PkgConfig QUIET)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(WWLOCATOR_LIBGPS QUIET IMPORTED_TARGET libgps)
  endif()
  # (WWLOCATOR_STATIC, of static_link.cmake, is ON unless set.)
  if(WWLOCATOR_LIBGPS_FOUND AND ((DEFINED WWLOCATOR_STATIC AND NOT WWLOCATOR_STATIC) OR WWLOCATOR_SANITIZE))
    set(WWLOCATOR_GPS_LINK libgps)
  else()
    set(WWLOCATOR_GPS_LINK socket)
  endif()
elseif(WWLOCATOR_GPS STREQUAL "ON" AND (WIN32 OR EMSCRIPTEN))
  message(FATAL_ERROR "WWLOCATOR_GPS=ON: the GPS mode needs a POSIX system")
endif()

if(EMSCRIPTEN)
  # The browser's program has no command line: none of the mode goes in.
  set(WWLOCATOR_GPS_SOURCES)
elseif(WWLOCATOR_GPS_LINK STREQUAL "none")
  set(WWLOCATOR_GPS_SOURCES ${WWLOCATOR_GPS_DIR}/gps_unavailable.cpp)
  message(STATUS "GPS mode: not in this build")
else()
  set(WWLOCATOR_GPS_SOURCES ${WWLOCATOR_GPS_DIR}/gps_mode.cpp
      ${WWLOCATOR_GPS_DIR}/gpsd_${WWLOCATOR_GPS_LINK}_link.cpp)
  message(STATUS "GPS mode: gpsd through ${WWLOCATOR_GPS_LINK}")
endif()

# Links `target` with libgps when the mode reaches gpsd through it.
function(wwlocator_link_gps target)
  if(WWLOCATOR_GPS_LINK STREQUAL "libgps")
    target_link_libraries(${target} PUBLIC PkgConfig::WWLOCATOR_LIBGPS)
  endif()
endfunction()
