# SPDX-License-Identifier: MIT
# Debian ppc64el: 64-bit POWER, little-endian, double-double long double.
set(UNGULA_TRIPLE powerpc64le-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(UNGULA_QEMU qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
