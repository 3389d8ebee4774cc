# The WebAssembly build (Emscripten's toolchain, preset `web`): the program
# with the browser back end, twice linked, as a .js with its .wasm for the
# site and as one .js with the .wasm inside for the single-file page. Only
# the program: the tests of this build run in node and in a browser (web/).
# The page's forms call the command line's wwl_command_line() through ccall.
set(WWLOCATOR_WEB_LIBRARY ${CMAKE_CURRENT_SOURCE_DIR}/src/terminal/browser_backend.js)

set(WWLOCATOR_WEB_LINK_OPTIONS
  -sASYNCIFY
  "-sASYNCIFY_IMPORTS=['wwl_wait_keys']"
  -sASYNCIFY_STACK_SIZE=65536
  -sMODULARIZE
  -sEXPORT_NAME=createWwlocator
  -sENVIRONMENT=web,node
  -sFILESYSTEM=0
  -sINITIAL_MEMORY=1MB
  -sTOTAL_STACK=256KB
  -sALLOW_MEMORY_GROWTH=0
  "-sEXPORTED_RUNTIME_METHODS=['ccall']"
  --js-library ${WWLOCATOR_WEB_LIBRARY})

foreach(variant IN ITEMS site single)
  set(target wwlocator_${variant})
  add_executable(${target} src/browser_main.cpp)
  target_link_libraries(${target} PRIVATE wwlocator_core)
  target_link_options(${target} PRIVATE ${WWLOCATOR_WEB_LINK_OPTIONS})
  set_target_properties(${target} PROPERTIES LINK_DEPENDS ${WWLOCATOR_WEB_LIBRARY})
endforeach()
set_target_properties(wwlocator_site PROPERTIES OUTPUT_NAME wwlocator)
# The .wasm is in the page already: compiling it at once is quicker than a
# compile that waits for the page to be drawn.
target_link_options(wwlocator_single PRIVATE -sSINGLE_FILE -sWASM_ASYNC_COMPILATION=0)

# The Grids tab's module, beside the program.
include(${CMAKE_CURRENT_LIST_DIR}/web_grids.cmake)
