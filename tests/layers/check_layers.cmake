# Fails when a file of a layer includes a header of a layer above its own:
# engine < game < windows < app. The engine is plain C++ and includes no Qt header.
# Tests, benchmarks, fuzz targets and tools stand above every layer and may include any.
#
#   cmake -DROOT=<source folder> -P check_layers.cmake

get_filename_component(ROOT "${ROOT}" ABSOLUTE)
set(layers engine game windows app)
# Folders that are not layers but belong to one: the compiled-in pictures are the
# windows'; whatever else a file names (tests, bench, fuzz, tools) is above them all.
set(rank_engine 0)
set(rank_game 1)
set(rank_windows 2)
set(rank_assets 2)
set(rank_app 3)

set(faults "")
foreach(layer IN LISTS layers)
    set(own ${rank_${layer}})
    file(GLOB_RECURSE sources "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include")
        file(RELATIVE_PATH shown "${ROOT}" "${source}")
        foreach(line IN LISTS lines)
            if(line MATCHES "#[ \t]*include[ \t]*\"([A-Za-z0-9_]+)/")
                set(folder "${CMAKE_MATCH_1}")
                if(DEFINED rank_${folder})
                    set(theirs ${rank_${folder}})
                else()
                    set(theirs 99)
                endif()
                if(theirs GREATER own)
                    string(APPEND faults "${shown}: ${line} (${layer} includes ${folder})\n")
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
