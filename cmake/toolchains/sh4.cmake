# SPDX-License-Identifier: MIT
# Debian sh4 (a port, built but not run by CI): SuperH, little-endian,
# long double is double; its <cfenv> names no upward or downward rounding.
set(UNGULA_TRIPLE sh4-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR sh4)
set(UNGULA_QEMU qemu-sh4)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
