# SPDX-FileCopyrightText: 2026 Gallopa developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The rooms of the house, lowest first. A room sees the headers of its own folder and of
# the rooms before it, and nothing else: the build gives each room an include folder of
# its own holding only those, so an include of a room above it does not compile.
# tests/layers/check_layers.cmake reads the same list for what the build cannot see.
#
# A new room is one name here, at its rank, and a CMakeLists.txt in its folder calling
# gallopa_room(SOURCES ...).
set(GALLOPA_ROOMS
    engine
    game/files
    game/model
    game/words
    game/rules
    game/lifecycle
    windows
    app
)
# Folders that are no room but belong to one and rank with it: the pictures compiled into
# the windows.
set(GALLOPA_BESIDE_windows assets)

# The library a room is built as: game/rules is gallopa_game_rules.
function(gallopa_room_target room out)
    string(REPLACE "/" "_" name "${room}")
    set(${out} gallopa_${name} PARENT_SCOPE)
endfunction()

# Gives `target` the include folder of `room`: the project's layout, holding only that
# room, what belongs to it and the rooms below it, so that "game/files/x.h" is found and
# "windows/y.h" is not.
function(gallopa_room_sees target room)
    set(root "${CMAKE_BINARY_DIR}/rooms/${room}")
    foreach(seen IN LISTS GALLOPA_ROOMS)
        set(folders "${seen}" ${GALLOPA_BESIDE_${seen}})
        foreach(folder IN LISTS folders)
            get_filename_component(parent "${root}/${folder}" DIRECTORY)
            file(MAKE_DIRECTORY "${parent}")
            if(NOT IS_SYMLINK "${root}/${folder}")
                file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
            endif()
        endforeach()
        if(seen STREQUAL room)
            break()
        endif()
    endforeach()
    target_include_directories(${target} PRIVATE "${root}")
endfunction()

# gallopa_room(SOURCES <files>... [LIBS <libraries>...])
# The room of the folder it is called from, as a static library: it links the room below
# it (and so every room below) and the libraries its rank allows, and sees their headers.
function(gallopa_room)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    file(RELATIVE_PATH room "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    list(FIND GALLOPA_ROOMS "${room}" rank)
    if(rank LESS 0)
        message(FATAL_ERROR "${room} is no room of cmake/rooms.cmake")
    endif()
    gallopa_room_target("${room}" target)
    add_library(${target} STATIC ${ARG_SOURCES})
    gallopa_room_sees(${target} "${room}")
    if(rank GREATER 0)
        math(EXPR below "${rank} - 1")
        list(GET GALLOPA_ROOMS ${below} below_room)
        gallopa_room_target("${below_room}" below_target)
        target_link_libraries(${target} PUBLIC ${below_target})
    endif()
    target_link_libraries(${target} PUBLIC ${ARG_LIBS})
endfunction()
