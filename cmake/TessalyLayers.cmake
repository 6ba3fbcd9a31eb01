# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Tessaly developers

# The folders of src/ and the folders each may use directly (DESIGN.md,
# "Layering"); a folder may also use whatever those may use. The include
# trees below and the layering test (tests/platform/CheckLayers.py) both
# read this one table, so a new folder is added here first.
set(TESSALY_LAYERS platform helpviewer burner utils evo media dvd build skinned timeline player designer app)
set(TESSALY_USES_platform "")
# The help viewer is a program of its own over Qt; the program starts it.
set(TESSALY_USES_helpviewer "")
# The burning program is one too, over the drive service; the program starts it.
set(TESSALY_USES_burner platform)
set(TESSALY_USES_utils platform)
set(TESSALY_USES_evo utils platform)
set(TESSALY_USES_media evo utils platform)
set(TESSALY_USES_dvd media evo utils platform)
set(TESSALY_USES_build dvd)
set(TESSALY_USES_skinned utils platform)
set(TESSALY_USES_timeline skinned utils platform)
set(TESSALY_USES_player media skinned utils platform)
set(TESSALY_USES_designer build player timeline)
set(TESSALY_USES_app designer helpviewer)

# tessaly_layer_reach(<layer> <out-var>): the layer and every folder below it
# that it may use, directly or through another.
function(tessaly_layer_reach layer out)
    if(NOT layer IN_LIST TESSALY_LAYERS)
        message(FATAL_ERROR "src/${layer} is not in the layer table (cmake/TessalyLayers.cmake)")
    endif()
    set(reach ${layer})
    set(pending ${TESSALY_USES_${layer}})
    while(pending)
        list(POP_FRONT pending next)
        if(NOT next IN_LIST reach)
            list(APPEND reach ${next})
            list(APPEND pending ${TESSALY_USES_${next}})
        endif()
    endwhile()
    set(${out} ${reach} PARENT_SCOPE)
endfunction()

# tessaly_layer_include_tree(<layer> <out-var>): a folder in the build tree
# with one symbolic link per source folder the layer may include, e.g.
# include/media/evo -> src/evo. A library's include path is its own tree
# instead of src/, so an include of a higher layer's header ("build/X.h" from
# src/media) is a compile error, not a silent upward dependency. Headers keep
# their "folder/Name.h" form. Links left from an older table are removed.
function(tessaly_layer_include_tree layer out)
    tessaly_layer_reach(${layer} reach)
    set(tree ${CMAKE_BINARY_DIR}/include/${layer})
    file(MAKE_DIRECTORY ${tree})
    file(GLOB present LIST_DIRECTORIES true RELATIVE ${tree} ${tree}/*)
    foreach(entry IN LISTS present)
        if(NOT entry IN_LIST reach)
            file(REMOVE ${tree}/${entry})
        endif()
    endforeach()
    foreach(folder IN LISTS reach)
        if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/src/${folder})
            file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${tree}/${folder} SYMBOLIC)
        endif()
    endforeach()
    set(${out} ${tree} PARENT_SCOPE)
endfunction()
