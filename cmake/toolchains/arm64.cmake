# SPDX-License-Identifier: MIT
# Debian arm64: 64-bit Arm, binary128 long double.
set(UNGULA_TRIPLE aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(UNGULA_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
