# intcalc.exe and its zip and installer, from the windows preset's build folder (cross-built with
# mingw-w64), under Wine, in a Wine prefix in this build folder: the whole runs, the console and
# the packages. Included by ../CMakeLists.txt.
find_program(WINE64 wine64 PATHS /usr/lib/wine REQUIRED)
find_program(WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine REQUIRED)
find_program(STRACE strace) # Debian package strace: the record of each run, where CI asks for it

intcalc_preset_build(windows windows_build)

# Every Windows program here runs through this script: this build folder's own prefix;
# WINEDEBUG=-all so that Wine's notes stay off the program's standard error; no Mono or Gecko to
# install; and no menu builder, which would turn the installer's Start menu entries into the
# Linux desktop's (.local/share/applications and the like). HOME is an empty folder of this
# build's, which the last test checks is still empty: the tests write nothing outside the build.
# Where a test names a file in INTCALC_RUNNER_RECORD (as they do when INTCALC_RECORD_RUNS is set,
# as CI sets it), the Wine client's own process events go there (strace, not following its
# children): how a run that Wine ended at once came to its end.
set(WINEPREFIX ${CMAKE_CURRENT_BINARY_DIR}/wine-prefix)
set(home ${CMAKE_CURRENT_BINARY_DIR}/home)
file(MAKE_DIRECTORY ${home})
set(wine ${CMAKE_CURRENT_BINARY_DIR}/wine)
set(record_run "")
if(STRACE)
    set(record_run "[ -z \"\${INTCALC_RUNNER_RECORD:-}\" ] || exec '${STRACE}' -qq -o \"\$INTCALC_RUNNER_RECORD\" \\
    -e trace=execve,clone,clone3,wait4,exit_group,kill,tgkill,connect '${WINE64}' \"\$@\"")
endif()
file(CONFIGURE OUTPUT ${wine} CONTENT [[
#!/bin/sh
export WINEPREFIX='@WINEPREFIX@' HOME='@home@' WINEDEBUG=-all
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
@record_run@
exec '@WINE64@' "$@"
]] @ONLY)
file(CHMOD ${wine} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)

# A Wine server that stays up for all the tests (wine_server.sh): without it each run starts one,
# and runs failed now and then as it started. The prefix is made afresh, as a failed run of the
# packages' test may leave an install in it that the next run would meet. Stopping it fails when
# it is not the server started.
set(wine_server bash ${CMAKE_CURRENT_LIST_DIR}/wine_server.sh)
set(server_pid ${CMAKE_CURRENT_BINARY_DIR}/wineserver.pid)
add_test(NAME windows/start_wine COMMAND ${wine_server} start ${WINESERVER} ${wine}
    ${WINEPREFIX} ${CMAKE_CURRENT_BINARY_DIR}/wine.log ${server_pid})
add_test(NAME windows/stop_wine COMMAND ${wine_server} stop ${WINESERVER} ${WINEPREFIX} ${server_pid})
set_tests_properties(windows/start_wine windows/stop_wine PROPERTIES ENVIRONMENT "HOME=${home}")
add_test(NAME windows/home_untouched
    COMMAND sh -c "left=$(find \"$0\" -mindepth 1) && test -z \"$left\" || { echo \"Wine wrote into HOME: $left\"; exit 1; }"
        ${home})
set_tests_properties(windows/home_untouched PROPERTIES DEPENDS windows/stop_wine)
set_tests_properties(windows/start_wine PROPERTIES FIXTURES_SETUP wine TIMEOUT 120)
set_tests_properties(windows/stop_wine PROPERTIES FIXTURES_CLEANUP wine)

intcalc_add_whole_runs(windows ${windows_build}/intcalc.exe RUNNER ${wine} LINE_END crlf
    NO_PRELOAD "a preloaded library reaches no Windows program"
    PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 60)

# The launcher one console case starts intcalc.exe with (launcher.cpp), cross-built here with
# mingw-w64: a test's helper, not a part of any package.
find_program(MINGW_CXX NAMES x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++ REQUIRED)
set(launcher ${CMAKE_CURRENT_BINARY_DIR}/launcher.exe)
add_custom_command(OUTPUT ${launcher}
    COMMAND ${MINGW_CXX} -std=c++20 -Wall -Wextra -Wpedantic -Werror -O2 -municode -static -s
        -o ${launcher} ${CMAKE_CURRENT_LIST_DIR}/launcher.cpp
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/launcher.cpp
    COMMENT "Cross-building the console test's launcher.exe")
add_custom_target(launcher ALL DEPENDS ${launcher})

# The console, as a user sees it on a terminal: Windows programs only.
add_executable(intcalc_console_tests windows/console_test.cpp)
add_dependencies(intcalc_console_tests launcher)
target_link_libraries(intcalc_console_tests PRIVATE intcalc_test_harness util) # util: forkpty
gtest_discover_tests(intcalc_console_tests TEST_PREFIX windows/
    EXTRA_ARGS --program=${windows_build}/intcalc.exe --runner=${wine}
    DISCOVERY_TIMEOUT 30 PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 60
        ENVIRONMENT INTCALC_LAUNCHER=${launcher})

# The package test builds a second version of the installer to upgrade to.
find_program(MAKENSIS_PROGRAM makensis REQUIRED) # Debian package nsis
add_test(NAME windows/packages
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/package_test.sh ${windows_build} ${wine} ${WINEPREFIX}
        ${PROJECT_VERSION} ${MAKENSIS_PROGRAM})
# A loaded machine slows its many Wine runs down several times over.
set_tests_properties(windows/packages PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 900)
