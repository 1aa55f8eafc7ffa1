# Installing on Linux and other Unix systems, the Debian package, and the source tarball. Both
# packages are reproducible: two builds of one commit give the same bytes, whatever the folder,
# the time or the builder's umask.

# The time stamped into the packages: SOURCE_DATE_EPOCH where the builder sets it, otherwise the
# time of the last commit.
set(INTCALC_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
find_package(Git QUIET)
if(INTCALC_SOURCE_DATE_EPOCH STREQUAL "" AND GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE INTCALC_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()

# gzip -9n, as Debian wants manuals and changelogs: no name and no time inside. Sets out_var to
# the file to install, which is the source itself where gzip is missing.
find_program(GZIP_PROGRAM gzip)
function(intcalc_compress source name out_var)
    if(NOT GZIP_PROGRAM)
        set(${out_var} ${PROJECT_SOURCE_DIR}/${source} PARENT_SCOPE)
        return()
    endif()
    set(compressed ${PROJECT_BINARY_DIR}/${name}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${GZIP_PROGRAM} -9 -n -c ${PROJECT_SOURCE_DIR}/${source} > ${compressed}
        DEPENDS ${source}
        COMMENT "Compressing ${source}")
    add_custom_target(compress_${name} ALL DEPENDS ${compressed})
    set(${out_var} ${compressed} PARENT_SCOPE)
endfunction()

install(TARGETS intcalc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
intcalc_compress(src/intcalc.1 intcalc.1 manual)
install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# For users: the short README, the changelog of releases, and the licence, which Debian keeps in
# its machine-readable copyright file.
intcalc_compress(CHANGELOG changelog changelog)
install(FILES packaging/README ${changelog} packaging/copyright
    DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: cpack -G DEB in the build folder, or the deb target (the package preset).
set(INTCALC_MAINTAINER "intcalc developers <intcalc@localhost>" CACHE STRING
    "The package's maintainer, as Name <address>")
# The project has no mail address yet: the default names it and delivers nowhere, the one thing
# lintian rightly flags (bogus-mail-host, here and in CHANGELOG's signature) until the project
# has an address or a packager sets INTCALC_MAINTAINER.
set(CPACK_PACKAGE_CONTACT "${INTCALC_MAINTAINER}")
if(INTCALC_STATIC)
    # Another build of the same program: a package of its own, in place of the ordinary one.
    set(CPACK_PACKAGE_NAME intcalc-static)
    set(CPACK_DEBIAN_PACKAGE_CONFLICTS intcalc)
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS luit)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON) # dependencies read off the binary by dpkg-shlibdeps
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# cpack reads this when it runs: the time stamp, unless the environment sets its own.
if(NOT INTCALC_SOURCE_DATE_EPOCH STREQUAL "")
    set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackSourceDate.cmake)
    file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} CONTENT [[
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} @INTCALC_SOURCE_DATE_EPOCH@)
endif()
]] @ONLY)
endif()
include(CPack)

# cpack gives the members of the .deb (its ar archive) the modes that the umask leaves, so the
# deb target runs it under umask 022: the same package whatever the builder's umask.
if(CMAKE_HOST_UNIX)
    add_custom_target(deb
        COMMAND sh -c "umask 022 && exec \"$0\" -G DEB --config CPackConfig.cmake"
            ${CMAKE_CPACK_COMMAND}
        WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
        COMMENT "Packing the Debian package"
        VERBATIM)
    foreach(built IN ITEMS intcalc compress_intcalc.1 compress_changelog)
        if(TARGET ${built})
            add_dependencies(deb ${built})
        endif()
    endforeach()
endif()

# The source tarball, intcalc-<version>.tar.xz: exactly the files git tracks, under one folder.
find_program(TAR_PROGRAM NAMES gtar tar)
find_program(XZ_PROGRAM xz)
if(GIT_FOUND AND TAR_PROGRAM AND XZ_PROGRAM AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
    set(tarball ${PROJECT_BINARY_DIR}/intcalc-${PROJECT_VERSION}.tar.xz)
    add_custom_target(source_tarball
        COMMAND ${CMAKE_COMMAND} -E env GIT=${GIT_EXECUTABLE} TAR=${TAR_PROGRAM} XZ=${XZ_PROGRAM}
            bash ${PROJECT_SOURCE_DIR}/packaging/source-tarball.sh
            ${PROJECT_SOURCE_DIR} intcalc-${PROJECT_VERSION} ${INTCALC_SOURCE_DATE_EPOCH} ${tarball}
        COMMENT "Packing the files git tracks into ${tarball}"
        VERBATIM)
endif()
