# `cpack -G DEB` in the build tree packages everything that is installed.
set(CPACK_PACKAGE_NAME ungula)
set(CPACK_PACKAGE_VENDOR "The ungula developers")
set(CPACK_PACKAGE_CONTACT "The ungula developers <ungula@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "volume of an ungula, and the valueio console library")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "ungula asks for the diameter of a right circular cylinder, the height of an ungula and "
    "the sagitta of its base, and prints the volume of the piece that a plane through a "
    "chord of the base circle cuts off. The package also holds valueio, the static C++ "
    "library of typed console values it is built on, with its header, CMake package, "
    "pkg-config file and manual page.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
include(CPack)
