# SPDX-License-Identifier: MIT
# Debian alpha (a port, built but not run by CI): 64-bit Alpha,
# binary128 long double.
set(UNGULA_TRIPLE alpha-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR alpha)
set(UNGULA_QEMU qemu-alpha)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
