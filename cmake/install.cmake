# SPDX-License-Identifier: MIT
# What `cmake --install` puts under the prefix: the program and its manual,
# the library with its one public header and manual, and the files through
# which other builds find it (a CMake package and a pkg-config file).
include(CMakePackageConfigHelpers)

install(TARGETS ungula RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ungula/ungula.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(TARGETS valueio EXPORT valueioTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
# The internal headers stay in the tree.
install(FILES valueio/valueio.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/valueio)
install(FILES valueio/valueio.3 DESTINATION ${CMAKE_INSTALL_MANDIR}/man3)

set(valueio_cmakedir ${CMAKE_INSTALL_LIBDIR}/cmake/valueio)
install(EXPORT valueioTargets NAMESPACE valueio:: FILE valueioTargets.cmake
        DESTINATION ${valueio_cmakedir})
configure_package_config_file(cmake/valueioConfig.cmake.in
  ${PROJECT_BINARY_DIR}/valueioConfig.cmake INSTALL_DESTINATION ${valueio_cmakedir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/valueioConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/valueioConfig.cmake
              ${PROJECT_BINARY_DIR}/valueioConfigVersion.cmake
        DESTINATION ${valueio_cmakedir})

# The pkg-config file is written when it is installed, for the prefix that
# the install takes.  Its paths are plain ones, so that pkg-config leaves
# out the system's own (-I/usr/include), as it would not for a path
# relative to ${pcfiledir}.
get_target_property(valueio_type valueio TYPE)
configure_file(cmake/valueio-pc.cmake.in ${PROJECT_BINARY_DIR}/valueio-pc.cmake @ONLY)
install(SCRIPT ${PROJECT_BINARY_DIR}/valueio-pc.cmake)
