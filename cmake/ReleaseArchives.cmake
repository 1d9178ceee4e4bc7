# The release archives: the fully static program (the release preset's build) for x86_64
# and, cross-compiled, for aarch64, each with the man page, the completions, README and
# LICENSE, in brickwise-VERSION-linux-ARCH.tar.gz. Both are built as sub-builds of this
# source tree; the .deb is this build tree's own program (see the package preset).
# SHA256SUMS covers the archives and the .deb, all in BRICKWISE_PACKAGE_OUTPUT_DIR.

if(NOT CMAKE_HOST_SYSTEM_PROCESSOR STREQUAL "x86_64" OR CMAKE_CROSSCOMPILING)
  message(FATAL_ERROR "The release archives are built on an x86_64 host, not cross-compiled")
endif()

include(ExternalProject)
set(release_files "")
foreach(arch IN ITEMS x86_64 aarch64)
  set(sub_build "${PROJECT_BINARY_DIR}/static-${arch}")
  set(cross_args "")
  if(arch STREQUAL "aarch64")
    set(cross_args "-DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/toolchains/aarch64-linux-gnu.cmake")
  endif()
  # The release preset's settings; the sub-build's own configure sees the same clock.
  ExternalProject_Add(static_${arch}
    SOURCE_DIR "${PROJECT_SOURCE_DIR}"
    BINARY_DIR "${sub_build}"
    PREFIX "${PROJECT_BINARY_DIR}/static-${arch}-steps"
    CMAKE_COMMAND "${CMAKE_COMMAND}" -E env "SOURCE_DATE_EPOCH=${BRICKWISE_SOURCE_DATE_EPOCH}"
                  "${CMAKE_COMMAND}"
    CMAKE_ARGS
      -DCMAKE_BUILD_TYPE=Release
      -DBRICKWISE_BUILD_TESTS=OFF
      -DBRICKWISE_STATIC_EXECUTABLE=ON
      ${cross_args}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON
  )
  set(archive_name "${PROJECT_NAME}-${PROJECT_VERSION}-linux-${arch}")
  add_custom_target(release_archive_${arch} ALL
    COMMAND "${CMAKE_COMMAND}"
            -D "BUILD_DIR=${sub_build}"
            -D "NAME=${archive_name}"
            -D "OUTPUT_DIR=${BRICKWISE_PACKAGE_OUTPUT_DIR}"
            -D "SOURCE_DATE_EPOCH=${BRICKWISE_SOURCE_DATE_EPOCH}"
            -P "${PROJECT_SOURCE_DIR}/cmake/make_release_archive.cmake"
    COMMENT "Packing ${archive_name}.tar.gz"
    VERBATIM
  )
  add_dependencies(release_archive_${arch} static_${arch})
  list(APPEND release_files "${archive_name}.tar.gz")
endforeach()

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE deb_architecture
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
list(APPEND release_files "${PROJECT_NAME}_${PROJECT_VERSION}_${deb_architecture}.deb")
string(REPLACE ";" "," release_files "${release_files}")
add_custom_target(release_checksums ALL
  COMMAND "${CMAKE_COMMAND}" -D "DIR=${BRICKWISE_PACKAGE_OUTPUT_DIR}" -D "FILES=${release_files}"
          -P "${PROJECT_SOURCE_DIR}/cmake/write_checksums.cmake"
  COMMENT "Writing SHA256SUMS"
  VERBATIM
)
add_dependencies(release_checksums deb release_archive_x86_64 release_archive_aarch64)
