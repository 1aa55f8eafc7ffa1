# intcalc_npm_ci(FOLDER [OMIT_DEV]): a build step that installs the npm packages that
# web/package-lock.json pins into FOLDER/node_modules, npm's cache in FOLDER too; without the
# development packages (the tests' and the linters') with OMIT_DEV. Its output is
# FOLDER/node_modules/.package-lock.json.
find_program(NPM npm REQUIRED)

function(intcalc_npm_ci folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "OMIT_DEV" "" "")
    set(omit "")
    if(arg_OMIT_DEV)
        set(omit --omit=dev)
    endif()
    add_custom_command(OUTPUT ${folder}/node_modules/.package-lock.json
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${CMAKE_COMMAND} -E copy package.json package-lock.json ${folder}
        COMMAND ${NPM} ci ${omit} --prefix ${folder} --cache ${folder}/cache --no-audit --no-fund
            --loglevel=error
        DEPENDS ${PROJECT_SOURCE_DIR}/web/package.json ${PROJECT_SOURCE_DIR}/web/package-lock.json
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/web
        COMMENT "Installing the npm packages of web/package-lock.json")
endfunction()
