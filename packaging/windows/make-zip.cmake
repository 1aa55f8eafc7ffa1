# Packs the Windows zip: intcalc.exe, README.txt and LICENSE.txt side by side at its top, each
# with the mode 0644 or 0755 and the time EPOCH, whatever the builder's umask and clock.
# usage: cmake -D PROGRAM=... -D README=... -D LICENSE=... -D EPOCH=... -D STAGE=folder
#        -D OUTPUT=file.zip -P make-zip.cmake
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
file(COPY_FILE ${PROGRAM} ${STAGE}/intcalc.exe)
file(COPY_FILE ${README} ${STAGE}/README.txt)
file(COPY_FILE ${LICENSE} ${STAGE}/LICENSE.txt)
file(CHMOD ${STAGE}/intcalc.exe PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(CHMOD ${STAGE}/README.txt ${STAGE}/LICENSE.txt PERMISSIONS
    OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# string(TIMESTAMP) gives SOURCE_DATE_EPOCH's time where it is set, in the form tar takes.
set(ENV{SOURCE_DATE_EPOCH} ${EPOCH})
string(TIMESTAMP mtime "%Y-%m-%d %H:%M:%S UTC" UTC)
execute_process(
    COMMAND ${CMAKE_COMMAND} -E tar cf ${OUTPUT}.part --format=zip "--mtime=${mtime}"
        LICENSE.txt README.txt intcalc.exe
    WORKING_DIRECTORY ${STAGE}
    COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${OUTPUT}.part ${OUTPUT})
