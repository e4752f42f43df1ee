# SPDX-License-Identifier: MIT
# Debian i386: 32-bit x86, x87 long double (the project builds with SSE2
# arithmetic); an amd64 kernel runs its programs itself.
set(UNGULA_TRIPLE i686-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(UNGULA_QEMU qemu-i386)
set(UNGULA_LOADER ld-linux.so.2)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
