# intcalc_npm_ci(FOLDER): a build step that installs the developers' npm packages, as
# tools/package-lock.json pins them, into FOLDER/node_modules, npm's cache in FOLDER too. Its
# output is FOLDER/node_modules/.package-lock.json.
include(${CMAKE_CURRENT_LIST_DIR}/Node.cmake)
find_program(NPM npm REQUIRED)

function(intcalc_npm_ci folder)
    set(tools ${PROJECT_SOURCE_DIR}/tools)
    add_custom_command(OUTPUT ${folder}/node_modules/.package-lock.json
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${CMAKE_COMMAND} -E copy ${tools}/package.json ${tools}/package-lock.json ${folder}
        COMMAND ${NPM} ci --prefix ${folder} --cache ${folder}/cache --no-audit --no-fund --loglevel=error
        DEPENDS ${tools}/package.json ${tools}/package-lock.json
        COMMENT "Installing the npm packages of tools/package-lock.json")
endfunction()
