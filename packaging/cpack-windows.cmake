# Read by cpack for each Windows package it makes (CPACK_GENERATOR is the one at hand): the zip
# takes the zip component, laid out flat; the installer takes the ordinary install, bin\ and all.
if(CPACK_GENERATOR STREQUAL "ZIP")
    set(CPACK_COMPONENTS_ALL zip)
elseif(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_MONOLITHIC_INSTALL ON)
endif()
