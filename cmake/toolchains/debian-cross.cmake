# SPDX-License-Identifier: MIT
# What every Debian cross target shares: the compilers that
# g++-${UNGULA_TRIPLE} installs, the target's libraries and headers under
# /usr/${UNGULA_TRIPLE}, and qemu-user to run what is built, since
# nothing runs a foreign binary unless its emulator is named.  The file
# that includes this one sets UNGULA_TRIPLE, UNGULA_QEMU and the processor,
# and UNGULA_QEMU_CPU where qemu's own choice of processor is not the one
# Debian builds for.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${UNGULA_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${UNGULA_TRIPLE}-g++)

# Libraries and headers come from the target's root only; programs (bash,
# python3, the emulator) from the build machine.  Packages are looked for
# in both, so that a GoogleTest built for the target and named in
# CMAKE_PREFIX_PATH is found where it was installed.
set(CMAKE_FIND_ROOT_PATH /usr/${UNGULA_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# A target whose programs the build machine runs itself (i386 on an amd64
# kernel) may go without the emulator, -DUNGULA_NATIVE=ON: its programs then
# start through the target's own dynamic loader, which takes the target's
# libraries as qemu's -L does.
if(UNGULA_NATIVE)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      /usr/${UNGULA_TRIPLE}/lib/${UNGULA_LOADER};--library-path;/usr/${UNGULA_TRIPLE}/lib)
else()
  # The processor is named among the emulator's words, which every test
  # that starts a program passes on (to a child, to a consumer built by a
  # script), rather than in QEMU_CPU, which a test or its caller may not.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${UNGULA_QEMU})
  if(UNGULA_QEMU_CPU)
    list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -cpu ${UNGULA_QEMU_CPU})
  endif()
  list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -L /usr/${UNGULA_TRIPLE})
endif()
