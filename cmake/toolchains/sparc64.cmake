# SPDX-License-Identifier: MIT
# Debian sparc64 (a port, built but not run by CI): 64-bit SPARC,
# big-endian, binary128 long double.
set(UNGULA_TRIPLE sparc64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR sparc64)
set(UNGULA_QEMU qemu-sparc64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
