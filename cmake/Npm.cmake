# intcalc_npm_ci(FOLDER MANIFEST): a build step that installs the npm packages that
# MANIFEST/package-lock.json pins (web: what the page ships; tools: the developers' tools) into
# FOLDER/node_modules, npm's cache in FOLDER too. Its output is FOLDER/node_modules/.package-lock.json.
find_program(NODE node REQUIRED)
find_program(NPM npm REQUIRED)

# The lock files hold packages (ESLint's among them) that ask for Node.js 20.19 or later; an older
# one, such as Debian 12's own 18, would fail later and less clearly.
execute_process(COMMAND ${NODE} --version OUTPUT_VARIABLE node_version OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX REPLACE "^v" "" node_version "${node_version}")
if(node_version VERSION_LESS 20.19)
    message(FATAL_ERROR "Node.js ${node_version} (${NODE}) is too old: the npm packages need 20.19 or later")
endif()

function(intcalc_npm_ci folder manifest)
    set(source ${PROJECT_SOURCE_DIR}/${manifest})
    add_custom_command(OUTPUT ${folder}/node_modules/.package-lock.json
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${CMAKE_COMMAND} -E copy ${source}/package.json ${source}/package-lock.json ${folder}
        COMMAND ${NPM} ci --prefix ${folder} --cache ${folder}/cache --no-audit --no-fund --loglevel=error
        DEPENDS ${source}/package.json ${source}/package-lock.json
        COMMENT "Installing the npm packages of ${manifest}/package-lock.json")
endfunction()
