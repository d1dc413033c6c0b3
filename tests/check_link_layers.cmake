# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# cmake -DLINKS=FILE -P check_link_layers.cmake
# FILE (written by the build, cmake/LinkLayers.cmake) holds the layers, the
# project's libraries, what each one links, its folder and its sources. Fails
# where a library links a library of its own layer or of one above it, or has
# no layer: either would let a library reach itself or what is built on it.
# In the program's own libraries (the tests' are left out) it also fails where
# a file includes a header of another library of its own layer or above, where
# an include does not say where its header lives (neither its path from the
# source root nor, from a file of its own folder, its bare name), where a
# folder holds two libraries, or where a source lies outside its library's
# folder: the tree shows the layers.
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

# Which library each header belongs to, by its path from the source root.
set(product_libraries "")
foreach(library IN LISTS TAVIMO_LIBRARIES)
    string(FIND "${TAVIMO_FOLDER_${library}}/" "${TAVIMO_TESTS_FOLDER}/" at)
    if(at EQUAL 0)
        continue()
    endif()
    list(APPEND product_libraries ${library})
    foreach(source IN LISTS TAVIMO_SOURCES_${library})
        if(source MATCHES "\\.h$")
            file(RELATIVE_PATH path "${TAVIMO_SOURCE_DIR}" "${source}")
            set(owner_of_${path} ${library})
            get_filename_component(name "${source}" NAME)
            set(path_of_${name} ${path})
        endif()
        string(FIND "${source}" "${TAVIMO_FOLDER_${library}}/" at)
        if(NOT at EQUAL 0)
            list(APPEND faults "${source} of ${library} lies outside its folder ${TAVIMO_FOLDER_${library}}")
        endif()
    endforeach()
    set(folder "${TAVIMO_FOLDER_${library}}")
    if(DEFINED library_in_${folder})
        list(APPEND faults "${folder} holds two libraries, ${library_in_${folder}} and ${library}")
    endif()
    set(library_in_${folder} ${library})
endforeach()

# An include names a header by its path from the source root, or by its bare
# name from a file of the header's own folder; a path from the including
# file's folder ("../common/Seam.h"), or a bare name of another folder's
# header, hides where the header lives.
foreach(library IN LISTS product_libraries)
    foreach(source IN LISTS TAVIMO_SOURCES_${library})
        get_filename_component(folder "${source}" DIRECTORY)
        file(RELATIVE_PATH folder "${TAVIMO_SOURCE_DIR}" "${folder}")
        file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*(include|import)[ \t]*\"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
            set(owner "")
            if(header MATCHES "/")
                if(DEFINED owner_of_${header})
                    set(owner ${owner_of_${header}})
                elseif(EXISTS "${TAVIMO_SOURCE_DIR}/${folder}/${header}")
                    list(APPEND faults
                         "${source} includes \"${header}\" by a path from its own folder: write it from the source root")
                    continue()
                endif()
            elseif(DEFINED owner_of_${folder}/${header})
                set(owner ${owner_of_${folder}/${header}})
            elseif(DEFINED path_of_${header})
                list(APPEND faults
                     "${source} includes \"${header}\" of another folder by its bare name: write \"${path_of_${header}}\"")
                continue()
            endif()
            if(owner STREQUAL "")
                continue() # generated, or Qt's
            endif()
            if(owner STREQUAL library OR layer_of_${owner} LESS layer_of_${library})
                continue()
            endif()
            list(APPEND faults
                 "${source} (${library}, layer ${layer_of_${library}}) includes ${header} of ${owner}, which is not in a layer below it")
        endforeach()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " shown)
    message(FATAL_ERROR "The libraries do not keep to their layers:\n  ${shown}")
endif()
