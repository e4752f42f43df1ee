# SPDX-License-Identifier: MIT
# Debian s390x: 64-bit IBM Z, big-endian, binary128 long double.
set(UNGULA_TRIPLE s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(UNGULA_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
