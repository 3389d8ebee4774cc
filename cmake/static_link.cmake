# The program links statically, so that it starts as cheaply as a C program:
# no dynamic loader resolving the C++ library at every start. Fully static
# where the C library allows it, with the linker's warnings made errors: glibc
# warns about the calls it can only serve through its shared modules
# (getpwnam, getaddrinfo, iconv and the like), and such a call must break the
# build, not the installed program. Where a fully static link is not possible
# the C++ and GCC run-time libraries alone are linked in.
option(WWLOCATOR_STATIC "Link the program statically" ON)

function(wwlocator_link_static target)
  # The sections nothing refers to are left out, from the C and C++
  # libraries too.
  if(NOT EMSCRIPTEN)
    target_link_options(${target} PRIVATE LINKER:--gc-sections)
  endif()
  if(NOT WWLOCATOR_STATIC OR WWLOCATOR_SANITIZE OR EMSCRIPTEN)
    return()  # the sanitizers' run-time libraries are shared ones
  endif()
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_LINK_OPTIONS -static)
  check_cxx_source_compiles("#include <string>\nint main(int n, char**) { return static_cast<int>(std::to_string(n).size()); }"
                            WWLOCATOR_FULLY_STATIC)
  if(WWLOCATOR_FULLY_STATIC)
    target_link_options(${target} PRIVATE -static LINKER:--fatal-warnings)
  else()
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
