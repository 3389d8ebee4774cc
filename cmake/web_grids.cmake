# The Grids tab's module (preset `web`): the log scans' grid counts, `adif
# --grids --json`, with no program of its own to run (src/browser_grids.cpp).
# The page loads it only when the tab is first opened, so that the
# calculator's first load does not carry it: wwlocator_grids.js with its
# .wasm, for the site only (the single-file page has no Grids tab). A log is
# as large as the page is given: the memory grows with it. Its reading of
# the log is compiled for speed rather than size (a log of 100,000 QSOs is
# counted within a second on a phone's processor): the logs layer, which
# only this module links in the browser's build, and the module's link.
# Emscripten's compiler driver turns inlining off wherever -Oz is given, as
# the preset gives it: -finline-functions turns it on again, for the
# reader's small calls are most of its time.
add_executable(wwlocator_grids src/browser_grids.cpp)
target_link_libraries(wwlocator_grids PRIVATE wwlocator_logs)
target_compile_options(wwlocator_logs PRIVATE -O2 -finline-functions)
target_link_options(wwlocator_grids PRIVATE
  -O2
  --no-entry
  -sMODULARIZE
  -sEXPORT_NAME=createWwlocatorGrids
  -sENVIRONMENT=web,node
  -sFILESYSTEM=0
  -sINITIAL_MEMORY=4MB
  -sALLOW_MEMORY_GROWTH=1
  -sTOTAL_STACK=256KB
  "-sEXPORTED_FUNCTIONS=['_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['HEAPU8']")
