# Installing and packaging: the rules for Linux (the Debian package and the source tarball) and
# for Windows (a zip and an installer) stand in files of their own; what they share is here.
include(GNUInstallDirs)

# Folders install as 0755 whatever the umask; files take CMake's fixed 0644 and 0755.
set(folder_permissions
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${folder_permissions})
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${folder_permissions})

set(CPACK_PACKAGE_NAME intcalc)
set(CPACK_PACKAGE_VENDOR "the intcalc developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive calculator for two integers, in Korean")
set(CPACK_PACKAGE_DESCRIPTION "intcalc asks for two integers and one of addition, subtraction,
multiplication or division, and answers with a Korean sentence (quotient and
remainder for a division). Its texts are code page 949 (EUC-KR) bytes; on a
UTF-8 terminal run it through luit, or convert its output with iconv.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/PackagingWindows.cmake)
else()
    include(${CMAKE_CURRENT_LIST_DIR}/PackagingDebian.cmake)
endif()
