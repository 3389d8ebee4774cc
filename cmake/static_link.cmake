# The program links statically, so that it starts as cheaply as a C program:
# no dynamic loader resolving the C++ library at every start. Fully static
# where the C library allows it, with the linker's warnings made errors: glibc
# warns about the calls it can only serve through its shared modules
# (getpwnam, getaddrinfo, iconv and the like), and such a call must break the
# build, not the installed program. Where a fully static link is not possible
# the C++ and GCC run-time libraries alone are linked in.
option(WWLOCATOR_STATIC "Link the program statically" ON)

# A run's peak memory is mostly the program's own file pages, which the
# kernel maps some 64 KB at a time around each page a run touches. LLD lays
# the functions and data of cmake/hot-symbols.txt (tools/hot-symbols writes it)
# out together at the start of the code, so that a query touches a few such
# windows and not every one of them. LLD does not report glibc's warnings
# about calls it serves only through its shared modules, so the same objects
# are linked once more by the system's linker, with its warnings made
# errors, into a program that is only a check. Without LLD the program is
# linked that way itself.
function(wwlocator_lay_out_hot_symbols target)
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_LINK_OPTIONS -static -fuse-ld=lld)
  check_cxx_source_compiles("int main() { return 0; }" WWLOCATOR_HAVE_LLD)
  if(NOT WWLOCATOR_HAVE_LLD OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    message(STATUS "${target}: linked without LLD, its functions in the order they come (tools/deps build installs lld)")
    target_link_options(${target} PRIVATE -static LINKER:--fatal-warnings)
    return()
  endif()
  set(order ${PROJECT_SOURCE_DIR}/cmake/hot-symbols.txt)
  target_link_options(${target} PRIVATE -static -fuse-ld=lld LINKER:--symbol-ordering-file=${order}
                      LINKER:--no-warn-symbol-ordering)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${order})
  get_target_property(sources ${target} SOURCES)
  get_target_property(libraries ${target} LINK_LIBRARIES)
  add_executable(${target}_link_check ${sources})
  target_link_libraries(${target}_link_check PRIVATE ${libraries})
  target_link_options(${target}_link_check PRIVATE LINKER:--gc-sections -static LINKER:--fatal-warnings)
  add_dependencies(${target} ${target}_link_check)
  set(WWLOCATOR_HOT_SYMBOLS_LAID_OUT ON PARENT_SCOPE)
endfunction()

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
    wwlocator_lay_out_hot_symbols(${target})
    set(WWLOCATOR_HOT_SYMBOLS_LAID_OUT ${WWLOCATOR_HOT_SYMBOLS_LAID_OUT} PARENT_SCOPE)
  else()
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
