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

# Run as a script, it prints the time: cmake -D CHANGELOG=CHANGELOG -P changelog-date.cmake
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    read_changelog_date(${CHANGELOG} seconds)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${seconds})
endif()
