# SPDX-License-Identifier: MIT
# Debian ppc64 (a port, built but not run by CI): 64-bit POWER,
# big-endian, double-double long double, and no libquadmath.
set(UNGULA_TRIPLE powerpc64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR ppc64)
set(UNGULA_QEMU qemu-ppc64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
