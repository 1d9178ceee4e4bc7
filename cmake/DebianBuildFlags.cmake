# The flags Debian builds its packages with, as dpkg-buildflags gives them, with every
# hardening feature on: -fstack-protector-strong, _FORTIFY_SOURCE, format checks, full RELRO
# (-z relro -z now); PIE is the compiler's default. The program links glibc dynamically.
# The flags are those of the architecture the tree compiles for (arm64 with the aarch64
# toolchain file, and so on), which the compiler's GNU system type names.

find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
find_program(DPKG_ARCHITECTURE dpkg-architecture REQUIRED)
execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -dumpmachine
                OUTPUT_VARIABLE compiler_system_type OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${DPKG_ARCHITECTURE}" -t${compiler_system_type} -qDEB_HOST_ARCH
                OUTPUT_VARIABLE debian_host_arch OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
set(ENV{DEB_HOST_ARCH} "${debian_host_arch}")
set(ENV{DEB_BUILD_MAINT_OPTIONS} "hardening=+all")
foreach(kind IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
  # Run in the source tree: its -ffile-prefix-map names the directory it runs in.
  execute_process(COMMAND "${DPKG_BUILDFLAGS}" --get ${kind}
                  WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                  OUTPUT_VARIABLE debian_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
string(APPEND CMAKE_CXX_FLAGS " ${debian_CPPFLAGS} ${debian_CXXFLAGS}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${debian_LDFLAGS}")
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
# A fully static program cannot take glibc's shared objects or a position-independent load.
set(BRICKWISE_STATIC_EXECUTABLE OFF)

# libstdc++ and libgcc are linked into the program: a tenth of the start-up instructions of
# loading them as shared libraries, for 91 KB (README.md, "The Debian package").
option(BRICKWISE_STATIC_LIBSTDCXX "Link libstdc++ and libgcc statically into the packaged program" ON)
if(BRICKWISE_STATIC_LIBSTDCXX)
  string(APPEND CMAKE_EXE_LINKER_FLAGS " -static-libstdc++ -static-libgcc")
endif()
