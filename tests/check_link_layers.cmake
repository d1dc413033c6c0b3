# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# cmake -DLINKS=FILE -P check_link_layers.cmake
# FILE (written by the build, cmake/LinkLayers.cmake) holds the layers, the
# project's libraries and what each one links. Fails where a library links a
# library of its own layer or of one above it, or has no layer: either would
# let a library reach itself or what is built on it.
cmake_minimum_required(VERSION 3.21)
if(NOT LINKS OR NOT EXISTS "${LINKS}")
    message(FATAL_ERROR "usage: cmake -DLINKS=FILE -P check_link_layers.cmake")
endif()
include(${LINKS})

set(index 0)
foreach(layer IN LISTS TAVIMO_LINK_LAYERS)
    string(REPLACE "," ";" members "${layer}")
    foreach(member IN LISTS members)
        set(layer_of_${member} ${index})
    endforeach()
    math(EXPR index "${index} + 1")
endforeach()

set(faults "")
foreach(library IN LISTS TAVIMO_LIBRARIES)
    if(NOT DEFINED layer_of_${library})
        list(APPEND faults "${library} is in no layer")
        continue()
    endif()
    # A static library's private links reach its users as link-only items.
    list(TRANSFORM TAVIMO_LINKS_${library} REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1"
         OUTPUT_VARIABLE links)
    list(REMOVE_DUPLICATES links)
    set(project_links "")
    foreach(link IN LISTS links)
        # Only the project's own libraries have a layer; Qt and the system lie below them all.
        if(NOT link IN_LIST TAVIMO_LIBRARIES)
            continue()
        endif()
        list(APPEND project_links ${link})
        if(DEFINED layer_of_${link} AND layer_of_${link} LESS layer_of_${library})
            continue()
        endif()
        list(APPEND faults
             "${library} (layer ${layer_of_${library}}) links ${link}, which is not in a layer below it")
    endforeach()
    list(JOIN project_links ", " shown)
    message(STATUS "${library} (layer ${layer_of_${library}}) links: ${shown}")
endforeach()

if(faults)
    list(JOIN faults "\n  " shown)
    message(FATAL_ERROR "The libraries do not keep to their layers:\n  ${shown}")
endif()
