# SPDX-FileCopyrightText: 2026 Gallopa developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The English translation is complete and up to date: lupdate, run over the words room
# into a copy of translations/gallopa_en.ts, finds no new text, keeps no vanished one,
# leaves no translation unfinished and changes nothing in the file.
#
#   cmake -DLUPDATE=<lupdate> -DWORDS=<game/words> -DTS=<gallopa_en.ts> -DWORK=<folder>
#         -DOPTIONS=<lupdate options> -P check_translation.cmake

cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
get_filename_component(name "${TS}" NAME)
set(copy "${WORK}/${name}")
file(COPY_FILE "${TS}" "${copy}")
set(options ${OPTIONS})
execute_process(COMMAND "${LUPDATE}" ${options} "${WORDS}" -ts "${copy}"
                OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE failed)
message("${said}")
if(failed)
    message(FATAL_ERROR "lupdate failed")
endif()

set(faults "")
if(said MATCHES "\\(([0-9]+) new" AND NOT CMAKE_MATCH_1 EQUAL 0)
    string(APPEND faults "${CMAKE_MATCH_1} text(s) not in the translation yet\n")
endif()
if(said MATCHES "([0-9]+) obsolete")
    string(APPEND faults "${CMAKE_MATCH_1} vanished text(s) still in the translation\n")
endif()
file(READ "${copy}" updated)
foreach(state unfinished vanished obsolete)
    string(REGEX MATCHALL "type=\"${state}\"" found "${updated}")
    list(LENGTH found count)
    if(count GREATER 0)
        string(APPEND faults "${count} translation(s) ${state}\n")
    endif()
endforeach()
file(READ "${TS}" committed)
if(NOT updated STREQUAL committed)
    string(APPEND faults "lupdate changes ${name}: run the update_translations target\n")
endif()
if(faults)
    message(FATAL_ERROR "The English translation is not complete:\n${faults}")
endif()
message("${name}: complete, 0 unfinished, 0 vanished")
