# The Debian packages of a release: this tree's own .deb (the `deb` target, for the host's
# architecture, amd64) and one for each other architecture below, cross-compiled in a
# sub-build of the same sources with the glibc toolchain file of Debian's cross compiler
# for it (cmake/toolchains/TRIPLET.cmake) and Debian's flags for that architecture
# (DebianBuildFlags.cmake). All go to BRICKWISE_PACKAGE_OUTPUT_DIR; BRICKWISE_DEBIAN_PACKAGES
# names them, and the target debian_packages builds them all.

include(ExternalProject)
# Each: the Debian architecture, then the GNU triplet of its cross compiler.
set(BRICKWISE_DEBIAN_CROSS_ARCHITECTURES
    arm64 aarch64-linux-gnu
    i386 i686-linux-gnu
    armhf arm-linux-gnueabihf
    ppc64el powerpc64le-linux-gnu
    s390x s390x-linux-gnu)
add_custom_target(debian_packages ALL)
add_dependencies(debian_packages deb)
set(BRICKWISE_DEBIAN_PACKAGES "${PROJECT_NAME}_${BRICKWISE_DEBIAN_VERSION}_amd64.deb")
set(cross_architectures ${BRICKWISE_DEBIAN_CROSS_ARCHITECTURES})
while(cross_architectures)
  list(POP_FRONT cross_architectures architecture triplet)
  set(sub_build "${PROJECT_BINARY_DIR}/debian-${architecture}")
  # The package preset's settings; the sub-build's own configure sees the same clock.
  ExternalProject_Add(deb_${architecture}
    SOURCE_DIR "${PROJECT_SOURCE_DIR}"
    BINARY_DIR "${sub_build}"
    PREFIX "${PROJECT_BINARY_DIR}/debian-${architecture}-steps"
    CMAKE_COMMAND "${CMAKE_COMMAND}" -E env "SOURCE_DATE_EPOCH=${BRICKWISE_SOURCE_DATE_EPOCH}"
                  "${CMAKE_COMMAND}"
    CMAKE_ARGS
      -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
      -DBRICKWISE_BUILD_TESTS=OFF
      -DBRICKWISE_DEBIAN_BUILD_FLAGS=ON
      -DBRICKWISE_PACKAGE_OUTPUT_DIR=${BRICKWISE_PACKAGE_OUTPUT_DIR}
      -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/toolchains/${triplet}.cmake
    BUILD_COMMAND "${CMAKE_COMMAND}" --build "${sub_build}" --target deb
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON
  )
  add_dependencies(debian_packages deb_${architecture})
  list(APPEND BRICKWISE_DEBIAN_PACKAGES
       "${PROJECT_NAME}_${BRICKWISE_DEBIAN_VERSION}_${architecture}.deb")
endwhile()
