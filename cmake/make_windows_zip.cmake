# cmake -D PROGRAM=... -D SOURCE_DIR=... -D NAME=... -D OUTPUT_DIR=... -D SOURCE_DATE_EPOCH=...
#       [-D NOTICES=...] -P this
# Packs the Windows program (linked stripped), the README for Windows
# (doc/windows/README.txt), the release notes, the licence and the notices of the other
# projects' code the program holds (NOTICES, where that file exists), the texts with CR LF
# line ends, under NAME/ into OUTPUT_DIR/NAME.zip. Members in a fixed order, one timestamp
# in UTC, normalised modes and no extra fields: the bytes depend on the files' contents
# only. The program's link map, beside it, goes to OUTPUT_DIR/link-maps/NAME.zip.map, for
# the release check of its notices.
foreach(variable IN ITEMS PROGRAM SOURCE_DIR NAME OUTPUT_DIR SOURCE_DATE_EPOCH)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "make_windows_zip.cmake needs -D ${variable}=...")
  endif()
endforeach()
find_program(ZIP zip REQUIRED)

get_filename_component(work "${PROGRAM}" DIRECTORY)
set(stage "${work}/windows-zip")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}/${NAME}")
file(COPY_FILE "${PROGRAM}" "${stage}/${NAME}/brickwise.exe")
set(members "${NAME}/brickwise.exe")
set(texts "${SOURCE_DIR}/doc/windows/README.txt" "${SOURCE_DIR}/CHANGELOG.md" "${SOURCE_DIR}/LICENSE")
if(DEFINED NOTICES AND EXISTS "${NOTICES}")
  list(APPEND texts "${NOTICES}")
endif()
foreach(text IN LISTS texts)
  get_filename_component(name "${text}" NAME)
  file(READ "${text}" content)
  string(REPLACE "\r\n" "\n" content "${content}")
  string(REPLACE "\n" "\r\n" content "${content}")
  file(WRITE "${stage}/${NAME}/${name}" "${content}")
  list(APPEND members "${NAME}/${name}")
endforeach()

# zip stores local time: the clock is read in UTC.
foreach(member IN LISTS members)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC0
                          touch -d "@${SOURCE_DATE_EPOCH}" "${stage}/${member}"
                  COMMAND_ERROR_IS_FATAL ANY)
  file(CHMOD "${stage}/${member}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
file(CHMOD "${stage}/${NAME}/brickwise.exe" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
           GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

file(MAKE_DIRECTORY "${OUTPUT_DIR}/link-maps")
set(archive "${OUTPUT_DIR}/${NAME}.zip")
file(REMOVE "${archive}" "${archive}.part.zip")
# -X: no owner or extra time fields; -D: no directory entries; -9: the smallest.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC0
                        "${ZIP}" -q -X -D -9 "${archive}.part.zip" ${members}
                WORKING_DIRECTORY "${stage}"
                COMMAND_ERROR_IS_FATAL ANY)
file(RENAME "${archive}.part.zip" "${archive}")
file(COPY_FILE "${work}/brickwise.map" "${OUTPUT_DIR}/link-maps/${NAME}.zip.map")
