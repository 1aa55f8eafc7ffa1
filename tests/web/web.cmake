# The web page, from the wasm preset's build folder (intcalc.wasm built with the WASI toolchain, in
# its site): the whole runs against intcalc.wasm under node's own WASI; the site's names
# (site_names.test.mjs); the page itself, one test a concern (*.test.mjs here, sharing
# fixture.mjs: web/dialogues, web/console, web/offline, web/loading, web/accessibility) in
# Debian's Chromium, and, where they are installed, its Firefox ESR and WebKitGTK (engines.mjs;
# WebKitGTK under Xvfb); and the page heard through the screen reader Orca (screen_reader/).
# Included by ../CMakeLists.txt.
include(${PROJECT_SOURCE_DIR}/cmake/Npm.cmake) # node, and the tools' npm packages
find_program(CHROMIUM NAMES chromium chromium-browser) # Debian package chromium
find_program(FIREFOX firefox-esr) # Debian package firefox-esr
find_program(WEBKIT_DRIVER WebKitWebDriver) # Debian package webkit2gtk-driver
find_program(WEBKIT_BROWSER MiniBrowser PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/webkit2gtk-4.1
    /usr/lib/x86_64-linux-gnu/webkit2gtk-4.1 NO_DEFAULT_PATH)
find_program(XVFB_RUN xvfb-run) # Debian package xvfb: a display for WebKitGTK's MiniBrowser

intcalc_preset_build(wasm wasm_build)
set(site ${wasm_build}/site)

set(node_wasi ${CMAKE_CURRENT_BINARY_DIR}/node-wasi)
file(CONFIGURE OUTPUT ${node_wasi} CONTENT [[
#!/bin/sh
exec '@NODE@' --no-warnings '@CMAKE_CURRENT_LIST_DIR@/node-wasi.mjs' "$@"
]] @ONLY)
file(CHMOD ${node_wasi} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
intcalc_add_whole_runs(wasm ${wasm_build}/web/intcalc.wasm RUNNER ${node_wasi}
    NO_CLOSED_STREAMS "node reopens a closed standard descriptor"
    NO_PRELOAD "a preloaded library reaches no WebAssembly program")

# The browser tests' npm packages: their three drivers and axe-core, from tools/package-lock.json.
set(npm ${CMAKE_CURRENT_BINARY_DIR}/npm)
intcalc_npm_ci(${npm})
add_custom_target(browser_test_packages ALL DEPENDS ${npm}/node_modules/.package-lock.json)

add_executable(texts_json web/texts_json.cpp)
target_include_directories(texts_json PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
set(engines "")
if(FIREFOX)
    list(APPEND engines "FIREFOX=${FIREFOX}")
else()
    message(STATUS "firefox-esr not found (Debian package firefox-esr): the page is not tried in Firefox")
endif()
set(display "")
if(WEBKIT_DRIVER AND WEBKIT_BROWSER AND XVFB_RUN)
    list(APPEND engines "WEBKIT_DRIVER=${WEBKIT_DRIVER}" "WEBKIT_BROWSER=${WEBKIT_BROWSER}")
    set(display ${XVFB_RUN} -a)
else()
    message(STATUS "WebKitWebDriver, MiniBrowser or xvfb-run not found (Debian packages webkit2gtk-driver, xvfb): the page is not tried in WebKitGTK")
endif()
# Each concern of the page alone (ctest -R web/offline), one after the other: they time what a
# person sees, which a second browser at once would slow.
foreach(concern dialogues console offline loading accessibility)
    if(CHROMIUM)
        add_test(NAME web/${concern}
            COMMAND ${display} ${NODE} --test ${CMAKE_CURRENT_LIST_DIR}/${concern}.test.mjs)
    else()
        add_test(NAME web/${concern} COMMAND sh -c "echo 'skipped: no Chromium (apt-get install chromium)'; exit 77")
    endif()
    set_tests_properties(web/${concern} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600 RESOURCE_LOCK browsers
        ENVIRONMENT
        "SITE=${site};NODE_MODULES=${npm}/node_modules;CHROMIUM=${CHROMIUM};TEXTS=$<TARGET_FILE:texts_json>;${engines}")
endforeach()

# The site's names, from the build's assembly before naming.
add_test(NAME web/site_names COMMAND ${NODE} --test ${CMAKE_CURRENT_LIST_DIR}/site_names.test.mjs)
set_tests_properties(web/site_names PROPERTIES ENVIRONMENT
    "SITE=${site};UNNAMED_SITE=${wasm_build}/web/site-unnamed;NAME_BY_CONTENT=${PROJECT_SOURCE_DIR}/web/name-by-content.mjs")

# The page heard through Orca, in Firefox ESR and Chromium (screen_reader/run.sh starts its own
# display, D-Bus and AT-SPI buses, speech and Orca). Alone: its dialogues are typed as X key
# events and timed as a person hears them, which a second test at once would slow.
add_test(NAME web/screen_reader COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/screen_reader/run.sh)
set_tests_properties(web/screen_reader PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900 RUN_SERIAL ON
    ENVIRONMENT "SITE=${site};CHROMIUM=${CHROMIUM};FIREFOX=${FIREFOX};TEXTS=$<TARGET_FILE:texts_json>")
