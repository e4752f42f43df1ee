# SPDX-License-Identifier: MIT
# Debian riscv64: 64-bit RISC-V, binary128 long double.
set(UNGULA_TRIPLE riscv64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(UNGULA_QEMU qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
