# Node.js, which the build runs for the web page (its inline script's hash, its first screen) and
# the tests and tools run. The lock files hold packages (ESLint's among them) that ask for 20.19 or
# later; an older one, such as Debian 12's own 18, would fail later and less clearly.
find_program(NODE node REQUIRED)
execute_process(COMMAND ${NODE} --version OUTPUT_VARIABLE node_version OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX REPLACE "^v" "" node_version "${node_version}")
if(node_version VERSION_LESS 20.19)
    message(FATAL_ERROR "Node.js ${node_version} (${NODE}) is too old: the npm packages need 20.19 or later")
endif()
