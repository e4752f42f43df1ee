# SPDX-License-Identifier: MIT
# Windows x86-64 with Debian's MinGW-w64 cross compiler
# (g++-mingw-w64-x86-64-posix: the POSIX thread model, through
# winpthread), whose programs link against msvcrt.dll; they run here
# under wine64 (Debian's wine64 package), which ctest starts each test
# program with.  Every program and the DLL take libgcc, libstdc++ and
# winpthread from their static archives, so that they load nothing at run
# time but msvcrt.dll and the system's own DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(UNGULA_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${UNGULA_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${UNGULA_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${UNGULA_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${UNGULA_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)

# Debian installs wine64 outside PATH; the wine package's wrapper, where
# it is installed, is found too.
find_program(UNGULA_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(UNGULA_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${UNGULA_WINE})
endif()
