# Checks of the cross-built Windows program as a whole, from the Linux side:
# what it imports, and its transcript through a shell pipe into Wine.
set(WWLOCATOR_INPUT "S\\n41\\n42\\n50\\n72\\n43\\n39\\nN\\nN\\n")
add_test(NAME WindowsProgram.TranscriptThroughAShellPipeIsTheRecordedOne
         COMMAND sh -c "printf '${WWLOCATOR_INPUT}' | \"$0\" \"$1\" | cmp - \"$2\""
                 ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:wwlocator>
                 ${CMAKE_CURRENT_SOURCE_DIR}/data/transcript_position_to_locator.txt)

# Static: no DLL of the compiler's beside the program, only the system's own
# (winsock's for the rotator's link).
find_program(WWLOCATOR_OBJDUMP NAMES ${MINGW_PREFIX}-objdump objdump)
add_test(NAME WindowsProgram.ImportsOnlyTheSystemsOwnDlls
         COMMAND sh -c "test \"$(\"$0\" -p \"$1\" | sed -n 's/^[[:space:]]*DLL Name: //p' | LC_ALL=C sort -u | tr '\\n' ' ')\" = 'KERNEL32.dll WS2_32.dll msvcrt.dll '"
                 ${WWLOCATOR_OBJDUMP} $<TARGET_FILE:wwlocator>)

# The distance form, GeographicLib linked in: the same bytes as the Linux
# program prints (tests/cli holds those to the same line).
add_test(NAME WindowsProgram.DistanceFormPrintsTheLinuxProgramsBytes
         COMMAND sh -c "\"$0\" \"$1\" FN31pr JN45ab | cmp - \"$2\""
                 ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:wwlocator>
                 ${CMAKE_CURRENT_SOURCE_DIR}/data/distance_fn31pr_jn45ab.txt)

# Its help is the Windows one: type pipes, no manual page.
add_test(NAME WindowsProgram.HelpShowsTheWindowsWays
         COMMAND sh -c "help=$(\"$0\" \"$1\" --help) && echo \"$help\" | grep -qF 'type typed.txt | wwlocator.exe' && ! echo \"$help\" | grep -q 'man wwlocator'"
                 ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:wwlocator>)

# The reader gone: a batch whose answers are read no further ends at once
# and quietly with 141, as a Unix filter that SIGPIPE ended.
add_test(NAME WindowsProgram.ReaderGoneEndsTheBatchQuietlyWith141
         COMMAND bash -c "yes FN31pr | head -n 200000 | \"$0\" \"$1\" - 2>\"$2\" | head -n 1 >/dev/null; status=\${PIPESTATUS[2]}; echo \"exit $status\"; cat \"$2\"; test \"$status\" = 141 && test ! -s \"$2\""
                 ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:wwlocator>
                 ${CMAKE_CURRENT_BINARY_DIR}/reader_gone_stderr.txt)

# The rotator's winsock link against a real rotctld, started on the Linux
# side on a port of its own: the dummy turned to a distance's bearing and
# its azimuth read back (skipped without rotctld, tools/deps rotator).
add_test(NAME WindowsProgram.RotateTurnsRotctldsDummyThroughWinsock
         COMMAND sh ${PROJECT_SOURCE_DIR}/tests/windows/rotctld_turn.sh
                 ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:wwlocator>)
set_tests_properties(WindowsProgram.RotateTurnsRotctldsDummyThroughWinsock PROPERTIES
                     SKIP_RETURN_CODE 77 TIMEOUT 180)
