# Windows: a zip and a 64-bit installer, intcalc-<version>-win64.zip and .exe, each with the
# program, the README for users and the licence.

# The installer puts the program in bin\, the folder that its offer to change PATH adds; the zip
# (the zip component) holds intcalc.exe, README.txt and LICENSE.txt side by side, at its top.
install(TARGETS intcalc RUNTIME DESTINATION bin)
install(TARGETS intcalc RUNTIME DESTINATION . COMPONENT zip EXCLUDE_FROM_ALL)
foreach(component IN ITEMS Unspecified zip)
    install(FILES packaging/README DESTINATION . RENAME README.txt COMPONENT ${component})
    install(FILES LICENSE DESTINATION . RENAME LICENSE.txt COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_FILE_NAME intcalc-${PROJECT_VERSION}-win64)
# cpack reads this for each package: the zip takes the zip component, the installer the rest.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/cpack-windows.cmake)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

# NSIS builds a 32-bit installer by default, which a 64-bit-only Windows (and wine64) cannot run.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY intcalc)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY intcalc)
set(CPACK_NSIS_PACKAGE_NAME "intcalc ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME "intcalc ${PROJECT_VERSION}")
set(CPACK_NSIS_MODIFY_PATH ON)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# CPack's uninstaller deletes the key under the vendor's but leaves the vendor's own, empty.
set(vendor_key "Software\\${CPACK_PACKAGE_VENDOR}")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "
  DeleteRegKey SHCTX \"${vendor_key}\\intcalc\"
  DeleteRegKey /ifempty SHCTX \"${vendor_key}\"")
# Values reach the NSIS script exactly as they are set here, quotes and backslashes included.
set(CPACK_VERBATIM_VARIABLES ON)
include(CPack)
