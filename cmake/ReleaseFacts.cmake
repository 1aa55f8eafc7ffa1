# The facts of a release, each from its one place: the version is project()'s (CMakeLists.txt),
# the date is that of CHANGELOG's top entry, whose version must be project()'s.

# read_changelog_date(CHANGELOG OUT_VAR): the time of the changelog's top entry, from its
# signature line (" -- Name <address>  Wed, 16 Dec 2026 12:00:00 +0000"), in seconds since 1970.
function(read_changelog_date changelog out_var)
    file(STRINGS ${changelog} signatures REGEX "^ -- ")
    list(GET signatures 0 signature)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    if(NOT signature MATCHES
       ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ([0-9]+):([0-9]+):([0-9]+) ([-+])([0-9][0-9])([0-9][0-9])$")
        message(FATAL_ERROR "${changelog}: no date in its top entry's line: ${signature}")
    endif()
    set(day ${CMAKE_MATCH_1})
    list(FIND months ${CMAKE_MATCH_2} month)
    set(year ${CMAKE_MATCH_3})
    # The count of days from 1970-01-01 to the date, for a March-based year, so that the leap
    # day comes last.
    math(EXPR month "${month} + 1")
    if(month LESS_EQUAL 2)
        math(EXPR year "${year} - 1")
        math(EXPR month "${month} + 9")
    else()
        math(EXPR month "${month} - 3")
    endif()
    math(EXPR days "${year} * 365 + ${year} / 4 - ${year} / 100 + ${year} / 400 + (153 * ${month} + 2) / 5 + ${day} - 1 - 719468")
    math(EXPR zone "(${CMAKE_MATCH_8} * 60 + ${CMAKE_MATCH_9}) * 60")
    math(EXPR seconds "${days} * 86400 + ${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6} ${CMAKE_MATCH_7} -${zone}")
    set(${out_var} ${seconds} PARENT_SCOPE)
endfunction()

# read_changelog_version(CHANGELOG OUT_VAR): the version of the changelog's top entry.
function(read_changelog_version changelog out_var)
    file(STRINGS ${changelog} entries REGEX "^intcalc \\(")
    list(GET entries 0 entry)
    string(REGEX REPLACE "^intcalc \\(([^)]+)\\).*" "\\1" version "${entry}")
    set(${out_var} ${version} PARENT_SCOPE)
endfunction()

# read_project_version(CMAKELISTS OUT_VAR): the VERSION that project() gives, for a script, which
# has no project(); the build takes PROJECT_VERSION itself.
function(read_project_version cmakelists out_var)
    file(READ ${cmakelists} text)
    if(NOT text MATCHES "project\\(intcalc[ \n]+VERSION ([0-9.]+)")
        message(FATAL_ERROR "${cmakelists}: no version in project()")
    endif()
    set(${out_var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# format_manual_date(SECONDS OUT_VAR): the date as a manual page's .Dd gives it, "December 16,
# 2026", in UTC.
function(format_manual_date seconds out_var)
    set(saved "$ENV{SOURCE_DATE_EPOCH}")
    set(ENV{SOURCE_DATE_EPOCH} ${seconds}) # string(TIMESTAMP) tells this time instead of now's
    string(TIMESTAMP month "%B" UTC)
    string(TIMESTAMP day "%d" UTC)
    string(TIMESTAMP year "%Y" UTC)
    set(ENV{SOURCE_DATE_EPOCH} "${saved}")
    math(EXPR day "${day}") # no leading zero
    set(${out_var} "${month} ${day}, ${year}" PARENT_SCOPE)
endfunction()

# Run as a script, it prints one fact, as scripts ask for it:
#   cmake -D FACT=version -P cmake/ReleaseFacts.cmake   the version, as project() gives it
#   cmake -D FACT=date -P cmake/ReleaseFacts.cmake      the date of CHANGELOG's top entry, in seconds since 1970
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    get_filename_component(top ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
    if(FACT STREQUAL "version")
        read_project_version(${top}/CMakeLists.txt fact)
    elseif(FACT STREQUAL "date")
        read_changelog_date(${top}/CHANGELOG fact)
    else()
        message(FATAL_ERROR "usage: cmake -D FACT=version|date -P ${CMAKE_CURRENT_LIST_FILE}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${fact})
endif()
