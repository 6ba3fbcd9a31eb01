# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Tessaly developers

# Warnings for the project's own targets; imported libraries come in as system
# includes, so their headers do not warn.
function(tessaly_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    # GCC 12 takes std::string concatenations inlined at -O2 and above for
    # overlapping copies (its bug 105329): the warning shows, but does not stop
    # an optimised build with warnings as errors.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-error=restrict)
    endif()
endfunction()

# tessaly_library(<name> SOURCES ... [LINKS ...]): one library per subsystem folder.
# Its include path is its folder's tree (cmake/TessalyLayers.cmake): its own
# headers and those of the layers below it. Assertion texts name a header by
# its place in the repository, not by its link in the tree.
function(tessaly_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    cmake_path(RELATIVE_PATH CMAKE_CURRENT_SOURCE_DIR BASE_DIRECTORY ${CMAKE_SOURCE_DIR}/src OUTPUT_VARIABLE folder)
    tessaly_layer_include_tree(${folder} tree)
    target_include_directories(${name} PUBLIC ${tree})
    target_compile_options(${name} PRIVATE -fmacro-prefix-map=${tree}/=src/)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
    tessaly_warnings(${name})
endfunction()

# tessaly_version_block(<target>): compiles the version block (see
# cmake/VersionBlock.cpp.in) into an executable, with the project version as
# four numbers.
function(tessaly_version_block target)
    set(version)
    foreach(part MAJOR MINOR PATCH TWEAK)
        if("${PROJECT_VERSION_${part}}" STREQUAL "")
            list(APPEND version 0)
        else()
            list(APPEND version ${PROJECT_VERSION_${part}})
        endif()
    endforeach()
    list(JOIN version "." TESSALY_FILE_VERSION)
    set(TESSALY_TARGET ${target})
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.cpp)
    configure_file(${CMAKE_SOURCE_DIR}/cmake/VersionBlock.cpp.in ${source} @ONLY)
    target_sources(${target} PRIVATE ${source})
endfunction()

# The folder of the media clips that the tests' CTest fixture makes.
set(TESSALY_MEDIA_CLIPS ${CMAKE_BINARY_DIR}/media-clips)

# tessaly_test(<name> LABEL <label> [MEDIA_CLIPS] SOURCES ... [LINKS ...] [PROPERTIES ...]):
# one test program per source folder; every test case becomes a CTest test with the
# folder's label. MEDIA_CLIPS: its tests read the shared media clips
# (tests/support/MediaClips.h). PROPERTIES: further CTest properties of its tests,
# such as a fixture of their own.
function(tessaly_test name)
    cmake_parse_arguments(ARG "MEDIA_CLIPS" "LABEL" "SOURCES;LINKS;PROPERTIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    tessaly_version_block(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LINKS})
    # Tests may reach any header: a fixture of one folder serves the tests
    # of the folders above it.
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
    # The fixtures of tests/evo read their files from there in any program.
    target_compile_definitions(${name} PRIVATE TESSALY_EVO_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/evo/data")
    tessaly_warnings(${name})
    set(properties LABELS ${ARG_LABEL} ${ARG_PROPERTIES})
    if(ARG_MEDIA_CLIPS)
        list(APPEND properties FIXTURES_REQUIRED media_clips ENVIRONMENT TESSALY_MEDIA_CLIPS=${TESSALY_MEDIA_CLIPS})
    endif()
    # The tests are listed when CTest starts, not at build time, so that a
    # busy machine cannot fail the build; listing a sanitizer build can take
    # long while other work runs.
    gtest_discover_tests(${name}
        PROPERTIES ${properties}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 600)
endfunction()
