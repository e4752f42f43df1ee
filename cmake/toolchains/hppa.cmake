# SPDX-License-Identifier: MIT
# Debian hppa (a port, built but not run by CI): 32-bit PA-RISC,
# big-endian, long double is double.
set(UNGULA_TRIPLE hppa-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR hppa)
set(UNGULA_QEMU qemu-hppa)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
