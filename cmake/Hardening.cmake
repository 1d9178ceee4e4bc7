# Hardening for optimised builds that get no flags from elsewhere (the release and bench
# presets; the .deb takes Debian's flags, cmake/DebianBuildFlags.cmake): position-
# independent code, the stack protector, full RELRO (-z relro -z now) and, where the C
# library has it, _FORTIFY_SOURCE, which needs optimisation. The program links as a PIE:
# src/CMakeLists.txt makes the static link -static-pie. The musl toolchain files give the
# position-independent code and the stack protector themselves; the rest applies to them too.

set(hardened_build "$<NOT:$<CONFIG:Debug>>")
if(WIN32)
  # A Windows program: loaded at a random address anywhere in the 64-bit space, its data not
  # executable (MinGW-w64's linker sets these by default; named here all the same), and the
  # stack protector. There is no RELRO, and msvcrt has no _FORTIFY_SOURCE.
  # The programs that link the layer have its own canary and failure, seeded at their entry
  # point (src/cmdline/platform/stack_guard_windows.cpp); the others, the test launcher,
  # take libssp's, which the compiler links (statically) when given the option at the link.
  add_compile_options("$<${hardened_build}:-fstack-protector-strong>")
  add_link_options("$<${hardened_build}:-fstack-protector-strong>"
                   "$<${hardened_build}:LINKER:--dynamicbase,--high-entropy-va,--nxcompat>")
  return()
endif()

include(CheckCXXSourceCompiles)
check_cxx_source_compiles([=[
#include <cstddef>
#ifndef __GLIBC__
#error not glibc
#endif
int main() {}
]=] BRICKWISE_C_LIBRARY_IS_GLIBC)

add_compile_options("$<${hardened_build}:-fPIE;-fstack-protector-strong>")
if(BRICKWISE_C_LIBRARY_IS_GLIBC)
  add_compile_definitions("$<${hardened_build}:_FORTIFY_SOURCE=2>")
endif()
add_link_options("$<${hardened_build}:LINKER:-z,relro,-z,now>")
