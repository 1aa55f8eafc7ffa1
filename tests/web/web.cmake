# The web page, from the wasm preset's build folder (intcalc.wasm built with the WASI toolchain, in
# its site): the whole runs against intcalc.wasm under node's own WASI, and the page itself in
# Debian's Chromium, headless, driven by playwright-core (node --test browser.test.mjs). Included
# by ../CMakeLists.txt.
include(${PROJECT_SOURCE_DIR}/cmake/Npm.cmake) # node, and the tools' npm packages
find_program(CHROMIUM NAMES chromium chromium-browser) # Debian package chromium

intcalc_preset_build(wasm wasm_build)
set(site ${wasm_build}/site)

set(node_wasi ${CMAKE_CURRENT_BINARY_DIR}/node-wasi)
file(CONFIGURE OUTPUT ${node_wasi} CONTENT [[
#!/bin/sh
exec '@NODE@' --no-warnings '@CMAKE_CURRENT_LIST_DIR@/node-wasi.mjs' "$@"
]] @ONLY)
file(CHMOD ${node_wasi} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
intcalc_add_whole_runs(wasm ${site}/intcalc.wasm RUNNER ${node_wasi}
    NO_CLOSED_STREAMS "node reopens a closed standard descriptor"
    NO_PRELOAD "a preloaded library reaches no WebAssembly program")

# The browser test's npm packages (playwright-core, axe-core).
set(npm ${CMAKE_CURRENT_BINARY_DIR}/npm)
intcalc_npm_ci(${npm} tools)
add_custom_target(browser_test_packages ALL DEPENDS ${npm}/node_modules/.package-lock.json)

add_executable(texts_json web/texts_json.cpp)
target_include_directories(texts_json PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
if(CHROMIUM)
    add_test(NAME web/browser COMMAND ${NODE} --test ${CMAKE_CURRENT_LIST_DIR}/browser.test.mjs)
else()
    add_test(NAME web/browser COMMAND sh -c "echo 'skipped: no Chromium (apt-get install chromium)'; exit 77")
endif()
set_tests_properties(web/browser PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 ENVIRONMENT
    "SITE=${site};NODE_MODULES=${npm}/node_modules;CHROMIUM=${CHROMIUM};TEXTS=$<TARGET_FILE:texts_json>")
