# Removal after `cmake --install`: the files that install_manifest.txt lists, and the folders that
# the install made, once empty; never a folder that was there before it.
#
# note_new_folders(RECORD FOLDER...), run by the install before it copies anything: appends to
# RECORD each FOLDER (relative to the prefix), and each folder above it, the prefix's own among
# them, that does not exist yet.
# Run as a script (the uninstall target), it removes what MANIFEST lists and the folders RECORD
# names that are then empty, deepest first, and then RECORD:
#   cmake -D MANIFEST=install_manifest.txt -D RECORD=install_folders.txt -P uninstall.cmake

cmake_policy(VERSION 3.25)

function(note_new_folders record)
    set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
    set(new "")
    foreach(folder IN ITEMS "${root}" LISTS ARGN)
        # The prefix from the top of the file system, each folder below it from the prefix.
        if(folder STREQUAL root)
            set(path "")
        else()
            set(path "${root}")
        endif()
        string(REPLACE "/" ";" parts "${folder}")
        foreach(part IN LISTS parts)
            if(part STREQUAL "")
                continue()
            endif()
            string(APPEND path "/${part}")
            if(NOT IS_DIRECTORY "${path}" AND NOT "${path}" IN_LIST new)
                list(APPEND new "${path}")
            endif()
        endforeach()
    endforeach()
    foreach(path IN LISTS new)
        file(APPEND "${record}" "${path}\n")
    endforeach()
endfunction()

# A file's lines as a list; a ";" in a path must not split it.
function(read_lines file out_var)
    set(lines "")
    if(EXISTS "${file}")
        file(READ "${file}" contents)
        string(REPLACE ";" "\\;" contents "${contents}")
        string(REPLACE "\n" ";" lines "${contents}")
        list(REMOVE_ITEM lines "")
    endif()
    set(${out_var} "${lines}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(NOT EXISTS "${MANIFEST}")
        message(FATAL_ERROR "${MANIFEST}: no such file: nothing was installed from this build")
    endif()
    read_lines("${MANIFEST}" files)
    foreach(path IN LISTS files)
        message(STATUS "Removing ${path}")
        file(REMOVE "${path}")
    endforeach()
    read_lines("${RECORD}" folders)
    list(REVERSE folders)
    foreach(folder IN LISTS folders)
        file(GLOB left LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
        if(IS_DIRECTORY "${folder}" AND left STREQUAL "")
            message(STATUS "Removing ${folder}/")
            file(REMOVE_RECURSE "${folder}")
        endif()
    endforeach()
    file(REMOVE "${MANIFEST}" "${RECORD}")
endif()
