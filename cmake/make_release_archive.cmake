# cmake -D BUILD_DIR=... -D NAME=... -D OUTPUT_DIR=... -D SOURCE_DATE_EPOCH=...
#       -D INSTALL_SCRIPT=... -P this
# Installs the build's plain components (stripped) under NAME/, with INSTALL_SCRIPT as
# NAME/install.sh, and packs them into OUTPUT_DIR/NAME.tar.gz. Names sorted, one timestamp,
# owner root, modes normalised and gzip without name or time: the bytes depend on the
# files' contents only. The program's link map goes to OUTPUT_DIR/link-maps/NAME.tar.gz.map,
# for the release check of its notices.
foreach(variable IN ITEMS BUILD_DIR NAME OUTPUT_DIR SOURCE_DATE_EPOCH INSTALL_SCRIPT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "make_release_archive.cmake needs -D ${variable}=...")
  endif()
endforeach()

set(stage "${BUILD_DIR}/release-archive")
file(REMOVE_RECURSE "${stage}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --strip
                        --prefix "${stage}/${NAME}"
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
file(COPY_FILE "${INSTALL_SCRIPT}" "${stage}/${NAME}/install.sh")
file(CHMOD "${stage}/${NAME}/install.sh" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

file(MAKE_DIRECTORY "${OUTPUT_DIR}/link-maps")
set(archive "${OUTPUT_DIR}/${NAME}.tar.gz")
execute_process(
  COMMAND tar --create --file=- --directory=${stage} --format=gnu --sort=name
              --mtime=@${SOURCE_DATE_EPOCH} --owner=0 --group=0 --numeric-owner
              --mode=u+rw,go-w,a+rX ${NAME}
  COMMAND gzip -n9
  OUTPUT_FILE "${archive}.part"
  COMMAND_ERROR_IS_FATAL ANY)
file(RENAME "${archive}.part" "${archive}")
file(COPY_FILE "${BUILD_DIR}/brickwise.map" "${OUTPUT_DIR}/link-maps/${NAME}.tar.gz.map")
