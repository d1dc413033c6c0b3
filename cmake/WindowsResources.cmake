# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software

# What Windows reads from a program file itself: the application icon
# (Explorer, the Start menu, the taskbar until Qt sets a window's icon, and
# "Installed apps", whose DisplayIcon names the program), the version
# resource (Properties > Details, Task Manager's name for the process) and
# the application manifest (DPI awareness, supported systems, no elevation).
#
#   tavimo_windows_resources(TARGET DESCRIPTION TEXT)
#
# gives the program TARGET these resources through an .rc file compiled by
# windres; TEXT is its FileDescription. Nothing happens outside Windows builds.
# The icon is the Linux build's desktop/icons/tavimo.svg, drawn at the sizes
# Windows asks for (16 to 256 px; 256 stored as PNG) at build time, once for
# all programs.

set(_tavimo_windows_templates ${CMAKE_CURRENT_LIST_DIR}/windows)

# The icon file, made once; every program's resources depend on it.
function(_tavimo_windows_icon out_var)
    set(dir ${CMAKE_BINARY_DIR}/windows-resources)
    set(icon ${dir}/tavimo.ico)
    set(${out_var} ${icon} PARENT_SCOPE)
    if(TARGET tavimo_windows_icon)
        return()
    endif()
    find_program(TAVIMO_RSVG_CONVERT rsvg-convert REQUIRED)
    find_program(TAVIMO_ICOTOOL icotool REQUIRED)
    set(svg ${CMAKE_SOURCE_DIR}/desktop/icons/tavimo.svg)
    set(render_commands)
    set(pngs)
    foreach(size 16 20 24 32 40 48 64 128 256)
        set(png ${dir}/tavimo-${size}.png)
        list(APPEND render_commands
             COMMAND ${TAVIMO_RSVG_CONVERT} --width ${size} --height ${size} --format png
                     --output ${png} ${svg})
        # Vista and later read a 256 px image stored as PNG; the small ones
        # are stored as bitmaps, which every reader of icons understands.
        if(size EQUAL 256)
            list(APPEND pngs --raw=${png})
        else()
            list(APPEND pngs ${png})
        endif()
    endforeach()
    add_custom_command(OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        ${render_commands}
        COMMAND ${TAVIMO_ICOTOOL} --create --output=${icon} ${pngs}
        DEPENDS ${svg}
        COMMENT "Drawing the Windows icon" VERBATIM)
    add_custom_target(tavimo_windows_icon DEPENDS ${icon})
endfunction()

# A value as an .rc string literal's contents ("" is a quote there).
function(_tavimo_rc_string out_var value)
    string(REPLACE "\"" "\"\"" value "${value}")
    set(${out_var} "${value}" PARENT_SCOPE)
endfunction()

function(tavimo_windows_resources target)
    cmake_parse_arguments(ARG "" "DESCRIPTION" "" ${ARGN})
    if(NOT ARG_DESCRIPTION)
        message(FATAL_ERROR "tavimo_windows_resources(${target}): DESCRIPTION is needed")
    endif()
    if(NOT WIN32)
        return()
    endif()
    _tavimo_windows_icon(icon)

    get_target_property(output_name ${target} OUTPUT_NAME)
    if(NOT output_name)
        set(output_name ${target})
    endif()
    # The version as Windows' four numbers, and as the build writes it.
    set(numbers)
    foreach(part MAJOR MINOR PATCH TWEAK)
        if("${PROJECT_VERSION_${part}}" STREQUAL "")
            list(APPEND numbers 0)
        else()
            list(APPEND numbers ${PROJECT_VERSION_${part}})
        endif()
    endforeach()
    list(JOIN numbers "," rc_version_numbers)
    _tavimo_rc_string(rc_version "${PROJECT_VERSION}")
    _tavimo_rc_string(rc_product "${PROJECT_NAME}")
    _tavimo_rc_string(rc_company "${TAVIMO_DEVELOPER_NAME}")
    _tavimo_rc_string(rc_description "${ARG_DESCRIPTION}")
    _tavimo_rc_string(rc_copyright "${TAVIMO_COPYRIGHT}")
    _tavimo_rc_string(rc_internal_name "${output_name}")
    _tavimo_rc_string(rc_original_filename "${output_name}${CMAKE_EXECUTABLE_SUFFIX}")

    set(dir ${CMAKE_CURRENT_BINARY_DIR}/windows-resources)
    set(rc_icon ${icon})
    set(rc_manifest ${dir}/${target}.manifest)
    configure_file(${_tavimo_windows_templates}/program.manifest.in ${rc_manifest} @ONLY)
    configure_file(${_tavimo_windows_templates}/program.rc.in ${dir}/${target}.rc @ONLY)
    target_sources(${target} PRIVATE ${dir}/${target}.rc)
    # windres reads the icon and the manifest: rebuild the resources when they change.
    set_source_files_properties(${dir}/${target}.rc PROPERTIES
                                OBJECT_DEPENDS "${icon};${rc_manifest}")
    add_dependencies(${target} tavimo_windows_icon)
endfunction()
