# SPDX-FileCopyrightText: 2026 Gallopa developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Fails when a file of a layer includes a header of a layer above its own:
# engine < game < windows < app, and inside game its rooms
# files < model < words < rules < lifecycle.
# The engine is plain C++ and includes no Qt header.
# Tests, benchmarks, fuzz targets and tools stand above every layer and may include any.
#
#   cmake -DROOT=<source folder> -P check_layers.cmake

cmake_policy(VERSION 3.25)
get_filename_component(ROOT "${ROOT}" ABSOLUTE)
set(layers engine game windows app)
# Folders that are not layers but belong to one: the compiled-in pictures are the
# windows'; whatever else a file names (tests, bench, fuzz, tools) is above them all.
# A room of game/ is ranked by its own name (game/files ...); a file of game/ outside
# the rooms ranks as the game layer's top.
set(rank_engine 0)
set(rank_game/files 1)
set(rank_game/model 2)
set(rank_game/words 3)
set(rank_game/rules 4)
set(rank_game/lifecycle 5)
set(rank_game 5)
set(rank_windows 6)
set(rank_assets 6)
set(rank_app 7)
set(rooms_game files model words rules lifecycle)

set(faults "")
# The folder a path names: its room where its layer has rooms, else its layer.
function(ranked_folder path out)
    set(folder "")
    if(path MATCHES "^([A-Za-z0-9_]+)/([A-Za-z0-9_]+)/")
        set(layer "${CMAKE_MATCH_1}")
        set(room "${CMAKE_MATCH_2}")
        if(room IN_LIST rooms_${layer})
            set(folder "${layer}/${room}")
        endif()
    endif()
    if(folder STREQUAL "" AND path MATCHES "^([A-Za-z0-9_]+)/")
        set(folder "${CMAKE_MATCH_1}")
    endif()
    set(${out} "${folder}" PARENT_SCOPE)
endfunction()

foreach(layer IN LISTS layers)
    file(GLOB_RECURSE sources "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include")
        file(RELATIVE_PATH shown "${ROOT}" "${source}")
        ranked_folder("${shown}" home)
        set(own ${rank_${home}})
        foreach(line IN LISTS lines)
            if(line MATCHES "#[ \t]*include[ \t]*\"([A-Za-z0-9_/]+)")
                ranked_folder("${CMAKE_MATCH_1}" folder)
                if(DEFINED rank_${folder})
                    set(theirs ${rank_${folder}})
                else()
                    set(theirs 99)
                endif()
                if(theirs GREATER own)
                    string(APPEND faults "${shown}: ${line} (${home} includes ${folder})\n")
                endif()
            elseif(layer STREQUAL "engine" AND line MATCHES "#[ \t]*include[ \t]*<Q")
                string(APPEND faults "${shown}: ${line} (the engine includes no Qt)\n")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "Includes against the layers:\n${faults}")
endif()
