# Fully static Linux programs on musl, which need no library and no program interpreter and so
# run on any Linux: the system's g++ (x86_64) or its aarch64 cross compiler (Debian packages
# musl-tools, g++-aarch64-linux-gnu, and musl-dev:arm64), with the driver settings of musl's
# musl-gcc in place of glibc's. INTCALC_ARCH picks the machine: x86_64 (the default) or aarch64.
set(CMAKE_SYSTEM_NAME Linux)
if(NOT INTCALC_ARCH)
    set(INTCALC_ARCH x86_64)
endif()
set(CMAKE_SYSTEM_PROCESSOR ${INTCALC_ARCH})
set(INTCALC_FULLY_STATIC ON)

if(INTCALC_ARCH STREQUAL "x86_64")
    set(CMAKE_CXX_COMPILER g++)
    set(cxx_headers /usr/include/c++/@v@ /usr/include/x86_64-linux-gnu/c++/@v@)
else()
    set(CMAKE_CXX_COMPILER ${INTCALC_ARCH}-linux-gnu-g++)
    set(cxx_headers /usr/${INTCALC_ARCH}-linux-gnu/include/c++/@v@
        /usr/${INTCALC_ARCH}-linux-gnu/include/c++/@v@/${INTCALC_ARCH}-linux-gnu)
endif()
set(musl_gcc /usr/lib/${INTCALC_ARCH}-linux-musl/musl-gcc.specs)
if(NOT EXISTS ${musl_gcc})
    message(FATAL_ERROR "${musl_gcc} is missing: install musl-tools (musl-dev:arm64 for aarch64)")
endif()

# musl-gcc's settings drop every header folder but musl's; libstdc++'s go back, for <cstdio> and
# the like, which are thin headers over the C library. They ask glibc's version, which musl does
# not tell: answered "older than any", they use only what every C library has.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpversion
    OUTPUT_VARIABLE gcc_version OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REPLACE "@v@" "${gcc_version}" cxx_headers "${cxx_headers}")
list(TRANSFORM cxx_headers PREPEND "-isystem ")
list(JOIN cxx_headers " " cxx_headers)
set(CMAKE_CXX_FLAGS_INIT "-specs ${musl_gcc} ${cxx_headers} '-D__GLIBC_PREREQ(major,minor)=0'")
# The compiler's flags, musl-gcc's settings with them, go to the link too. musl here has no start
# file for a static position-independent program.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -no-pie")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
