# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software

# The layers of the program's libraries, lowest first; a comma joins the
# libraries of one layer. A library links only libraries of layers below its
# own, so the link graph is a tree of layers and a test links no more than the
# layer it tests: platform/'s libraries at the bottom (the seam pattern and
# the build's values, beside the update helper's sandbox, which links nothing
# of the project; time, the desktop's services, the widget helpers and the
# audio stack's module, whose interface sound includes and loads at run time;
# sound, which measures on the tick clock, and the update helper's protocol,
# whose jobs wait on it), then the application object (and the tests' fakes
# of the seams), then the countdown, the windows and the updater, and the
# updater's windows (above its engine) and the update helper's jobs, and the
# menu commands and start-up at the top.
set(TAVIMO_LINK_LAYERS
    "tavimo_platform_common,tavimo_update_sandbox"
    "tavimo_platform_time,tavimo_platform_desktop,tavimo_platform_widgets,tavimo_platform_soundstack"
    "tavimo_platform_sound,tavimo_update_protocol"
    "tavimo_app,tavimo_testsupport"
    "tavimo_countdown,tavimo_windows,tavimo_updater"
    "tavimo_update_ui,tavimo_update_helper"
    "tavimo_shell")

# Every library target defined in `dir` and the folders below it.
function(_tavimo_libraries_under dir out)
    set(found "")
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "_LIBRARY$")
            list(APPEND found ${target})
        endif()
    endforeach()
    get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        _tavimo_libraries_under(${subdirectory} below)
        list(APPEND found ${below})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# tavimo_add_link_layers_test(): the test `link_layers`, which reads every
# library's link properties as the build has them and fails where a library
# links one of its own layer or above, or has no layer; and reads the sources
# of the program's own libraries (all but the tests') and fails where a file
# includes a header of a library of its own layer or above, or includes a
# header of the project other than by its path from the source root or, from
# its own folder, by its bare name; where a folder holds two libraries or
# where a source lies outside its library's folder.
# Call it once every library exists.
function(tavimo_add_link_layers_test)
    _tavimo_libraries_under(${CMAKE_SOURCE_DIR} libraries)
    set(content "set(TAVIMO_LINK_LAYERS [==[${TAVIMO_LINK_LAYERS}]==])\n")
    string(APPEND content "set(TAVIMO_LIBRARIES [==[${libraries}]==])\n")
    foreach(library IN LISTS libraries)
        string(APPEND content "set(TAVIMO_LINKS_${library} [==["
               "$<TARGET_PROPERTY:${library},LINK_LIBRARIES>;"
               "$<TARGET_PROPERTY:${library},INTERFACE_LINK_LIBRARIES>]==])\n")
        get_target_property(folder ${library} SOURCE_DIR)
        get_target_property(sources ${library} SOURCES)
        list(TRANSFORM sources PREPEND "${folder}/" REGEX "^[^/]")
        list(FILTER sources INCLUDE REGEX "\\.(cpp|h|mm)$")
        string(APPEND content "set(TAVIMO_FOLDER_${library} [==[${folder}]==])\n"
               "set(TAVIMO_SOURCES_${library} [==[${sources}]==])\n")
    endforeach()
    string(APPEND content "set(TAVIMO_SOURCE_DIR [==[${CMAKE_SOURCE_DIR}]==])\n"
           "set(TAVIMO_TESTS_FOLDER [==[${CMAKE_SOURCE_DIR}/tests]==])\n")
    set(links ${CMAKE_BINARY_DIR}/link-layers.cmake)
    file(GENERATE OUTPUT ${links} CONTENT "${content}")
    add_test(NAME link_layers
             COMMAND ${CMAKE_COMMAND} -DLINKS=${links}
                     -P ${CMAKE_SOURCE_DIR}/tests/check_link_layers.cmake)
    set_tests_properties(link_layers PROPERTIES LABELS lint TIMEOUT 60)
endfunction()
