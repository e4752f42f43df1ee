# SPDX-License-Identifier: MIT
# Debian armhf: 32-bit Arm with hardware floating point, long double is double.
set(UNGULA_TRIPLE arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(UNGULA_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
