# write_rpm_changelog(CHANGELOG MAINTAINER RELEASE OUTPUT): CHANGELOG's entries (Debian's form),
# newest first, in RPM's changelog form, signed by MAINTAINER, so that rpm -q --changelog tells the
# history that the .deb's changelog tells:
#   * Wed Dec 16 2026 Name <address> - <version>-1
#   - First line of an item
#     its next line
function(write_rpm_changelog changelog maintainer release output)
    file(READ ${changelog} contents)
    # A line a list element: a ";" of the text must not split one. rpmbuild expands "%".
    string(REPLACE ";" "\\;" contents "${contents}")
    string(REPLACE "%" "%%" contents "${contents}")
    string(REPLACE "\n" ";" lines "${contents}")
    set(text "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^intcalc \\(([^)]+)\\)")
            set(version ${CMAKE_MATCH_1})
            set(items "")
        elseif(line MATCHES "^  \\* (.*)$")
            string(APPEND items "- ${CMAKE_MATCH_1}\n")
        elseif(line MATCHES "^    (.*)$")
            string(APPEND items "  ${CMAKE_MATCH_1}\n")
        elseif(line MATCHES "^ -- .*  ([A-Z][a-z][a-z]), ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
            # RPM's date: "Wed Dec 16 2026", the day of the month in two places.
            set(day ${CMAKE_MATCH_2})
            if(day LESS 10)
                set(day "0${day}")
            endif()
            string(APPEND text
                "* ${CMAKE_MATCH_1} ${CMAKE_MATCH_3} ${day} ${CMAKE_MATCH_4} ${maintainer} - ${version}-${release}\n"
                "${items}\n")
        endif()
    endforeach()
    if(text STREQUAL "")
        message(FATAL_ERROR "${changelog}: no entry found")
    endif()
    file(WRITE ${output} "${text}")
endfunction()
