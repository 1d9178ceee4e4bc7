# The Debian packages of a release: this tree's own .deb (the `deb` target, for the host's
# architecture, amd64) and the arm64 one, cross-compiled in a sub-build of the same sources
# with the aarch64 toolchain file and Debian's flags for arm64 (DebianBuildFlags.cmake).
# Both go to BRICKWISE_PACKAGE_OUTPUT_DIR; BRICKWISE_DEBIAN_PACKAGES names them, and the
# target debian_packages builds both.

include(ExternalProject)
set(sub_build "${PROJECT_BINARY_DIR}/debian-arm64")
# The package preset's settings; the sub-build's own configure sees the same clock.
ExternalProject_Add(deb_arm64
  SOURCE_DIR "${PROJECT_SOURCE_DIR}"
  BINARY_DIR "${sub_build}"
  PREFIX "${PROJECT_BINARY_DIR}/debian-arm64-steps"
  CMAKE_COMMAND "${CMAKE_COMMAND}" -E env "SOURCE_DATE_EPOCH=${BRICKWISE_SOURCE_DATE_EPOCH}"
                "${CMAKE_COMMAND}"
  CMAKE_ARGS
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DBRICKWISE_BUILD_TESTS=OFF
    -DBRICKWISE_DEBIAN_BUILD_FLAGS=ON
    -DBRICKWISE_PACKAGE_OUTPUT_DIR=${BRICKWISE_PACKAGE_OUTPUT_DIR}
    -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/toolchains/aarch64-linux-gnu.cmake
  BUILD_COMMAND "${CMAKE_COMMAND}" --build "${sub_build}" --target deb
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON
)

add_custom_target(debian_packages ALL)
add_dependencies(debian_packages deb deb_arm64)
set(BRICKWISE_DEBIAN_PACKAGES "")
foreach(architecture IN ITEMS amd64 arm64)
  list(APPEND BRICKWISE_DEBIAN_PACKAGES
       "${PROJECT_NAME}_${BRICKWISE_DEBIAN_VERSION}_${architecture}.deb")
endforeach()
