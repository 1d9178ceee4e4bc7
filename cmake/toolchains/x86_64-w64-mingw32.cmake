# Windows programs for x86_64 with Debian's MinGW-w64 cross compiler, posix thread model
# (g++-mingw-w64-x86-64-posix): GoogleTest needs std::mutex, which the win32 model lacks,
# and the program starts no thread, so it links no winpthread code either. Every program
# is linked statically, so the program loads no DLL beyond Windows' own, and
# carries no link time stamp, so that two builds give the same bytes. The unit tests and
# the build's generators run under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)  # for GoogleTest, built with the tests
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
find_program(BRICKWISE_WINE wine)
find_program(BRICKWISE_WINESERVER wineserver)
# Every emulated start goes through run_emulated.sh, the end-to-end tests' wine_emulator.sh too.
get_filename_component(BRICKWISE_RUN_EMULATED "${CMAKE_CURRENT_LIST_DIR}/../run_emulated.sh"
                       ABSOLUTE)
if(BRICKWISE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${BRICKWISE_RUN_EMULATED}" "${BRICKWISE_WINE}")
endif()

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
