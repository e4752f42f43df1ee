# SPDX-License-Identifier: MIT
# Debian mipsel: 32-bit MIPS, little-endian, long double is double.  Its
# programs run on the processor of Debian's baseline, MIPS32R2 with an FPU:
# the one qemu picks for them today, named so that they keep it.
set(UNGULA_TRIPLE mipsel-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR mipsel)
set(UNGULA_QEMU qemu-mipsel)
set(UNGULA_QEMU_CPU 24Kf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
