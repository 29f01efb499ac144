# Reads every `#include "..."` of src/, tests/ and bench/ against the layer table and fails, naming the
# file, the line and the rule, when one points the wrong way. Run by CTest (test `layers`), or by hand:
#   cmake -DSOURCE_DIR=. -P cmake/CheckLayers.cmake
#
# The table (design.md draws it):
#   kernel    engine/core with the parts of the engine it is built from and that are built on it (log,
#             reflect, sequence, input): includes nothing else of the engine
#   engine    the rest of src/engine/ (physics, ui, audio, anim, render, scene, prefs, random, the
#             engine's type list): the engine, nothing of ours above it
#   services  interfaces and value types of outside services (src/services/): the engine only
#   platform  our kits: the services they implement, the engine
#   game      platform, services, engine; never the simulation behind a service (platform/ads)
#   frontend  the engine only
#   app       everything
# tests/X and bench/X follow the layer of src/X; a test of the game may bind the ad simulation, as the
# app does. Files directly in tests/ or bench/ (their runners' set-up) are exempt.

if(NOT SOURCE_DIR)
    set(SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/..)
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

set(kernelFolders core log reflect sequence input)

# The layer of a path below src/ (or of an include path, which is written from src/).
function(layer_of path result)
    if(path MATCHES "^engine/([^/]+)/")
        list(FIND kernelFolders "${CMAKE_MATCH_1}" index)
        if(index GREATER -1)
            set(${result} kernel PARENT_SCOPE)
        else()
            set(${result} engine PARENT_SCOPE)
        endif()
    elseif(path MATCHES "^engine/")
        set(${result} engine PARENT_SCOPE)
    elseif(path MATCHES "^platform/ads/")
        set(${result} platform-ads PARENT_SCOPE)
    elseif(path MATCHES "^(services|platform|game|frontend|app)/")
        set(${result} ${CMAKE_MATCH_1} PARENT_SCOPE)
    else()
        set(${result} "" PARENT_SCOPE)
    endif()
endfunction()

set(allowed_kernel kernel)
set(allowed_engine kernel engine)
set(allowed_services kernel engine services)
set(allowed_platform kernel engine services platform platform-ads)
set(allowed_platform-ads ${allowed_platform})
set(allowed_game kernel engine services platform game)
set(allowed_frontend kernel engine frontend)
set(allowed_app kernel engine services platform platform-ads game frontend app)

set(rule_kernel "engine/core (with log, reflect, sequence, input) includes nothing else of the engine")
set(rule_engine "the engine includes nothing of ours above it")
set(rule_services "services include only the engine")
set(rule_platform "the platform includes only services and the engine")
set(rule_platform-ads "${rule_platform}")
set(rule_game "the game includes platform kits, services and the engine, never the ad simulation (platform/ads)")
set(rule_frontend "the frontend includes only the engine")

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}"
    "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp"
    "${SOURCE_DIR}/tests/*.h" "${SOURCE_DIR}/tests/*.cpp"
    "${SOURCE_DIR}/bench/*.h" "${SOURCE_DIR}/bench/*.cpp")

set(failures 0)
set(checked 0)
foreach(file IN LISTS files)
    if(NOT file MATCHES "^(src|tests|bench)/(.*)$")
        continue()
    endif()
    set(root ${CMAKE_MATCH_1})
    set(below ${CMAKE_MATCH_2})
    layer_of("${below}" fileLayer)
    if(fileLayer STREQUAL "")
        continue()  # the runners' own set-up, directly in tests/ or bench/
    endif()
    if(NOT root STREQUAL "src" AND fileLayer STREQUAL "kernel")
        set(fileLayer engine)  # a test of the kernel may use the rest of the engine to drive it
    endif()
    file(READ "${SOURCE_DIR}/${file}" content)
    string(REGEX MATCHALL "(^|\n)[ \t]*#[ \t]*include[ \t]*\"[^\"\n]*\"" includes "${content}")
    foreach(include IN LISTS includes)
        string(REGEX REPLACE ".*\"([^\"]*)\"$" "\\1" target "${include}")
        math(EXPR checked "${checked} + 1")
        layer_of("${target}" targetLayer)
        if(targetLayer STREQUAL "")
            continue()  # not one of ours (or a test's own helper named from its folder)
        endif()
        if(root STREQUAL "tests" AND fileLayer STREQUAL "game" AND targetLayer STREQUAL "platform-ads")
            continue()  # game tests bind the ad simulation as the app does
        endif()
        list(FIND allowed_${fileLayer} "${targetLayer}" index)
        if(index EQUAL -1)
            string(FIND "${content}" "${include}" offset)
            string(SUBSTRING "${content}" 0 ${offset} before)
            string(REGEX MATCHALL "\n" newlines "${before}")
            list(LENGTH newlines line)
            if(NOT include MATCHES "^\n")
                math(EXPR line "${line} + 1")
            else()
                math(EXPR line "${line} + 2")
            endif()
            message("${file}:${line}: includes \"${target}\": ${rule_${fileLayer}}")
            math(EXPR failures "${failures} + 1")
        endif()
    endforeach()
endforeach()

list(LENGTH files fileCount)
if(failures GREATER 0)
    message(FATAL_ERROR "${failures} include(s) break the layer table (cmake/CheckLayers.cmake)")
endif()
message("layers: ${checked} includes of ${fileCount} files follow the layer table")
