# What the musl toolchain files share: Debian's g++ for the target, compiling against
# musl's C headers (Debian's musl-dev) and libstdc++'s headers, and linking static
# position-independent programs with musl's libc.a; C programs (the benchmarks' floor) are
# built and linked the same way by the matching gcc. Set before including this file:
# BRICKWISE_MUSL_ARCH (the processor: x86_64, aarch64, i686, armv7, ppc64le, s390x),
# CMAKE_CXX_COMPILER and CMAKE_C_COMPILER; and BRICKWISE_MUSL_TRIPLE where Debian's musl
# directories are not named BRICKWISE_MUSL_ARCH-linux-musl (i386-linux-musl for i686).
#
# Debian has no libstdc++ built for musl. The program links no C++ run-time library, so
# its headers alone serve; a link that needs one fails here rather than picking up the
# glibc build.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${BRICKWISE_MUSL_ARCH})
if(DEFINED BRICKWISE_MUSL_TRIPLE)
  set(musl_triple ${BRICKWISE_MUSL_TRIPLE})
else()
  set(musl_triple ${BRICKWISE_MUSL_ARCH}-linux-musl)
endif()
set(musl_include /usr/include/${musl_triple})
set(musl_lib /usr/lib/${musl_triple})
if(NOT EXISTS "${musl_lib}/rcrt1.o")
  message(FATAL_ERROR "${musl_lib}/rcrt1.o is missing: install musl-dev for ${BRICKWISE_MUSL_ARCH}")
endif()

# The header search order is libstdc++'s directories, then musl's, then gcc's own: the
# C++ headers' #include_next of a C header must find musl's, and musl's headers must come
# before gcc's so that they define the C library's types themselves (C programs: musl's,
# then gcc's). -nostdinc drops the compiler's glibc directories; the libstdc++ ones are
# taken from the compiler's own list, read from its untranslated report.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${CMAKE_CXX_COMPILER} -xc++ -E -v /dev/null
                OUTPUT_QUIET ERROR_VARIABLE compiler_report COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=include
                OUTPUT_VARIABLE gcc_include OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "#include <\\.\\.\\.> search starts here:\n(.*)\nEnd of search list"
       search_list "${compiler_report}")
string(REPLACE "\n" ";" search_list "${CMAKE_MATCH_1}")
set(cxx_header_flags "")
foreach(directory IN LISTS search_list)
  string(STRIP "${directory}" directory)
  if(directory MATCHES "/c\\+\\+/")
    string(APPEND cxx_header_flags " -isystem ${directory}")
  endif()
endforeach()
set(c_header_flags "-isystem ${musl_include} -isystem ${gcc_include}")

# libstdc++'s configuration header (os_defines.h) tests glibc's version with
# __GLIBC_PREREQ, which musl does not define: musl is no glibc of any version.
set(glibc_prereq "'-D__GLIBC_PREREQ(major, minor)=0'")

# Every program is hardened: position-independent, with the stack protector. A static
# program exports nothing, so its symbols are hidden: the compiler then addresses the
# program's own functions and data directly, and the linker enters none of them in the
# dynamic symbol table. Default visibility would let a function whose address the code
# takes through the GOT become a dynamic symbol, and the s390x linker writes a pointer
# to a dynamic symbol in constant data as a symbolic relocation (R_390_64), which
# rcrt1.o, applying relative relocations alone, leaves null.
set(hardening_flags "-fPIE -fstack-protector-strong -fvisibility=hidden")
set(CMAKE_CXX_FLAGS_INIT "-nostdinc${cxx_header_flags} ${c_header_flags} ${glibc_prereq} ${hardening_flags}")
set(CMAKE_C_FLAGS_INIT "-nostdinc ${c_header_flags} ${hardening_flags}")
# A static PIE: -static-pie with -B takes musl's rcrt1.o (which applies the program's own
# relocations, with no dynamic loader), crti.o and crtn.o, and -L musl's libc.a, before
# the glibc ones. -nodefaultlibs keeps out libstdc++ and glibc's libm: the libraries are
# musl's C library and gcc's support routines alone, named in the link rule itself, after
# the objects, so that the compiler checks at configure time link with them too.
# BRICKWISE_MUSL_STATIC_PIE_LINK_FLAGS: what a compiler whose -static-pie takes rcrt1.o
# but links a dynamic PIE (Debian's armhf gcc) must be told to link a static one.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-static-pie ${BRICKWISE_MUSL_STATIC_PIE_LINK_FLAGS} -nodefaultlibs -B${musl_lib}/ -L${musl_lib}")
foreach(language IN ITEMS C CXX)
  set(CMAKE_${language}_LINK_EXECUTABLE
      "<CMAKE_${language}_COMPILER> <FLAGS> <CMAKE_${language}_LINK_FLAGS> <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES> -Wl,--start-group -lc -lgcc -Wl,--end-group")
endforeach()

# musl's rcrt1.o applies the program's relocations but leaves its RELRO segment writable:
# the program makes it read-only when it starts (src/cmdline/platform/relro_linux.cpp).
set(BRICKWISE_PROGRAM_PROTECTS_RELRO ON)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_FIND_ROOT_PATH /nonexistent-no-packages-for-musl)
