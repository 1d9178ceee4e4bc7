# The release archives: the program for x86_64 and, cross-compiled, for the other
# architectures below, each a hardened static PIE on musl (toolchain file
# cmake/toolchains/ARCH-linux-ABI.cmake), with the man page, the completions, README and
# LICENSE, in brickwise-VERSION-ARCH-unknown-linux-ABI.tar.gz. Each is built as a sub-build
# of this source tree, which takes the man page and completions from this build; the .deb
# files come from cmake/DebianPackages.cmake. SHA256SUMS covers the archives, the Windows zip
# and the .deb files, all in BRICKWISE_PACKAGE_OUTPUT_DIR.

if(NOT CMAKE_HOST_SYSTEM_PROCESSOR STREQUAL "x86_64" OR CMAKE_CROSSCOMPILING)
  message(FATAL_ERROR "The release archives are built on an x86_64 host, not cross-compiled")
endif()

include(ExternalProject)
set(release_files "")
set(release_archive_targets "")
get_target_property(docs_dir brickwise_docs BRICKWISE_GENERATED_DIR)
# Each: the architecture, the ABI (its toolchain file is ARCH-linux-ABI.cmake), the prefix of
# its binutils (objdump checks its hardening before it is stripped and packed) and the
# emulator that runs its probes ("-": the host runs them). The probes start as the program
# does: the read-only mapping of its relocated data (tests/package/relro_probe.cpp), and a
# pointer in constant data to another unit's function filled in by the start-up
# (tests/package/relocation_probe.cpp); the relocations of both the program and that probe
# must all be relative (cmake/check_relocations.sh).
set(BRICKWISE_MUSL_TARGETS
    x86_64 musl x86_64-linux-gnu -
    aarch64 musl aarch64-linux-gnu qemu-aarch64-static
    i686 musl i686-linux-gnu qemu-i386-static
    armv7 musleabihf arm-linux-gnueabihf qemu-arm-static
    powerpc64le musl powerpc64le-linux-gnu qemu-ppc64le-static
    s390x musl s390x-linux-gnu qemu-s390x-static)
set(musl_targets ${BRICKWISE_MUSL_TARGETS})
while(musl_targets)
  list(POP_FRONT musl_targets arch abi binutils emulator)
  find_program(BRICKWISE_OBJDUMP_${arch} ${binutils}-objdump REQUIRED)
  set(run "")
  if(NOT emulator STREQUAL "-")
    find_program(BRICKWISE_EMULATOR_${arch} ${emulator} REQUIRED)
    # Every emulated start goes through run_emulated.sh.
    set(run "${PROJECT_SOURCE_DIR}/cmake/run_emulated.sh" "${BRICKWISE_EMULATOR_${arch}}")
  endif()
  set(sub_build "${PROJECT_BINARY_DIR}/musl-${arch}")
  # The release preset's settings. The toolchain adds the stack protector and links the
  # static PIE itself, so BRICKWISE_STATIC_EXECUTABLE (plain -static) is off. The
  # sub-build's own configure sees the same clock.
  ExternalProject_Add(musl_${arch}
    SOURCE_DIR "${PROJECT_SOURCE_DIR}"
    BINARY_DIR "${sub_build}"
    PREFIX "${PROJECT_BINARY_DIR}/musl-${arch}-steps"
    CMAKE_COMMAND "${CMAKE_COMMAND}" -E env "SOURCE_DATE_EPOCH=${BRICKWISE_SOURCE_DATE_EPOCH}"
                  "${CMAKE_COMMAND}"
    CMAKE_ARGS
      "-DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/toolchains/${arch}-linux-${abi}.cmake"
      -DCMAKE_BUILD_TYPE=Release
      -DBRICKWISE_BUILD_TESTS=OFF
      -DBRICKWISE_STATIC_EXECUTABLE=OFF
      "-DBRICKWISE_PREBUILT_DOCS_DIR=${docs_dir}"
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON
    DEPENDS brickwise_docs
  )
  set(archive_name "${PROJECT_NAME}-${PROJECT_VERSION}-${arch}-unknown-linux-${abi}")
  add_custom_target(release_archive_${arch} ALL
    COMMAND sh "${PROJECT_SOURCE_DIR}/cmake/check_hardening.sh" "${CMAKE_READELF}"
            "${BRICKWISE_OBJDUMP_${arch}}" "${sub_build}/brickwise"
    COMMAND sh "${PROJECT_SOURCE_DIR}/cmake/check_relocations.sh" "${CMAKE_READELF}"
            "${sub_build}/brickwise" "${sub_build}/relocation_probe"
    COMMAND ${run} "${sub_build}/relro_probe"
    COMMAND ${run} "${sub_build}/relocation_probe"
    COMMAND "${CMAKE_COMMAND}"
            -D "BUILD_DIR=${sub_build}"
            -D "NAME=${archive_name}"
            -D "OUTPUT_DIR=${BRICKWISE_PACKAGE_OUTPUT_DIR}"
            -D "SOURCE_DATE_EPOCH=${BRICKWISE_SOURCE_DATE_EPOCH}"
            -D "INSTALL_SCRIPT=${PROJECT_SOURCE_DIR}/cmake/archive_install.sh"
            -P "${PROJECT_SOURCE_DIR}/cmake/make_release_archive.cmake"
    COMMENT "Packing ${archive_name}.tar.gz"
    VERBATIM
  )
  add_dependencies(release_archive_${arch} musl_${arch})
  list(APPEND release_archive_targets release_archive_${arch})
  list(APPEND release_files "${archive_name}.tar.gz")
endwhile()

# The Windows program, cross-compiled with MinGW-w64 (cmake/toolchains/x86_64-w64-mingw32.cmake)
# with the release preset's settings, in brickwise-VERSION-x86_64-pc-windows-gnu.zip. It
# needs no man page or completions; its build takes this build's rather than run the
# generator under wine. The program is stripped as it links: strip would write the time it
# ran into the program's header.
set(windows_build "${PROJECT_BINARY_DIR}/windows-x86_64")
ExternalProject_Add(windows_x86_64
  SOURCE_DIR "${PROJECT_SOURCE_DIR}"
  BINARY_DIR "${windows_build}"
  PREFIX "${PROJECT_BINARY_DIR}/windows-x86_64-steps"
  CMAKE_COMMAND "${CMAKE_COMMAND}" -E env "SOURCE_DATE_EPOCH=${BRICKWISE_SOURCE_DATE_EPOCH}"
                "${CMAKE_COMMAND}"
  CMAKE_ARGS
    "-DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/toolchains/x86_64-w64-mingw32.cmake"
    -DCMAKE_BUILD_TYPE=Release
    -DBRICKWISE_BUILD_TESTS=OFF
    -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-s
    "-DBRICKWISE_PREBUILT_DOCS_DIR=${docs_dir}"
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON
  DEPENDS brickwise_docs
)
set(windows_zip_name "${PROJECT_NAME}-${PROJECT_VERSION}-x86_64-pc-windows-gnu")
add_custom_target(release_zip_windows ALL
  COMMAND "${CMAKE_COMMAND}"
          -D "PROGRAM=${windows_build}/brickwise.exe"
          -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
          -D "NOTICES=${windows_build}/notices/THIRD-PARTY-NOTICES"
          -D "NAME=${windows_zip_name}"
          -D "OUTPUT_DIR=${BRICKWISE_PACKAGE_OUTPUT_DIR}"
          -D "SOURCE_DATE_EPOCH=${BRICKWISE_SOURCE_DATE_EPOCH}"
          -P "${PROJECT_SOURCE_DIR}/cmake/make_windows_zip.cmake"
  COMMENT "Packing ${windows_zip_name}.zip"
  VERBATIM
)
add_dependencies(release_zip_windows windows_x86_64)
list(APPEND release_files "${windows_zip_name}.zip")

list(APPEND release_files ${BRICKWISE_DEBIAN_PACKAGES})  # cmake/DebianPackages.cmake
string(REPLACE ";" "," release_files "${release_files}")
add_custom_target(release_checksums ALL
  COMMAND "${CMAKE_COMMAND}" -D "DIR=${BRICKWISE_PACKAGE_OUTPUT_DIR}" -D "FILES=${release_files}"
          -P "${PROJECT_SOURCE_DIR}/cmake/write_checksums.cmake"
  COMMENT "Writing SHA256SUMS"
  VERBATIM
)
add_dependencies(release_checksums debian_packages ${release_archive_targets} release_zip_windows)
