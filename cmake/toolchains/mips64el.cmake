# SPDX-License-Identifier: MIT
# Debian mips64el: 64-bit MIPS, little-endian, binary128 long double.  Its
# programs run on the processor of Debian's baseline, MIPS64R2: the one
# qemu picks for them, a 5KEf, keeps round-to-nearest whatever fesetround
# asks, and the tests under the other rounding modes would fail there.
set(UNGULA_TRIPLE mips64el-linux-gnuabi64)
set(CMAKE_SYSTEM_PROCESSOR mips64el)
set(UNGULA_QEMU qemu-mips64el)
set(UNGULA_QEMU_CPU MIPS64R2-generic)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
