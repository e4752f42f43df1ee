# SPDX-License-Identifier: MIT
# Debian m68k (a port, built but not run by CI): Motorola 68k, big-endian,
# 80-bit extended long double.
set(UNGULA_TRIPLE m68k-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR m68k)
set(UNGULA_QEMU qemu-m68k)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
