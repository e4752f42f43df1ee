# SPDX-License-Identifier: MIT
# Debian armel: 32-bit Arm, soft-float calling convention, long double is
# double.
set(UNGULA_TRIPLE arm-linux-gnueabi)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(UNGULA_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
