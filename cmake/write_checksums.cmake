# Run by CPack after it has built the .deb (CPACK_POST_BUILD_SCRIPTS): copies the package
# beside the release archives and writes SHA256SUMS for all of them, in the format
# `sha256sum -c` reads.
set(names "")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name "${package}" NAME)
  file(COPY_FILE "${package}" "${CPACK_BRICKWISE_OUTPUT_DIR}/${name}")
  list(APPEND names "${name}")
endforeach()
list(APPEND names ${CPACK_BRICKWISE_ARCHIVES})
list(SORT names)

set(sums "")
foreach(name IN LISTS names)
  file(SHA256 "${CPACK_BRICKWISE_OUTPUT_DIR}/${name}" hash)
  string(APPEND sums "${hash}  ${name}\n")
endforeach()
file(WRITE "${CPACK_BRICKWISE_OUTPUT_DIR}/SHA256SUMS" "${sums}")
message(STATUS "Release files and SHA256SUMS in ${CPACK_BRICKWISE_OUTPUT_DIR}")
