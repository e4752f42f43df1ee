# SPDX-License-Identifier: MIT
# The tests and the benchmarks need packages that the program and the
# library do not.  Left at AUTO, the default at the top of the tree, each
# is built where its packages are installed and otherwise left out with a
# message that names them; ON asks for it, and a package missing then stops
# the configure, so that a build that asked for the tests cannot pass
# without them.  OFF leaves it out and asks for nothing.

# ungula_optional(OPTION DOC): the cache entry OPTION, AUTO at the top of
# the tree and OFF in a project that takes it in with add_subdirectory.
macro(ungula_optional option doc)
  if(PROJECT_IS_TOP_LEVEL)
    set(${option} AUTO CACHE STRING "${doc}: ON, OFF, or AUTO (where its packages are installed)")
  else()
    set(${option} OFF CACHE STRING "${doc}: ON, OFF, or AUTO (where its packages are installed)")
  endif()
  set_property(CACHE ${option} PROPERTY STRINGS AUTO ON OFF)
endmacro()

# ungula_wanted(OPTION WHAT RESULT [PACKAGE...]): sets RESULT to whether
# the part that OPTION builds (WHAT, for messages) is built, given the
# Debian packages found missing for it.
function(ungula_wanted option what result)
  string(TOUPPER "${${option}}" value)
  list(JOIN ARGN " " missing)
  if(value STREQUAL "AUTO")
    if(missing)
      message(NOTICE
        "-- ${what}: left out, for want of ${missing} (Debian: apt-get install ${missing}). "
        "Configure with -D${option}=OFF to leave them out without this message, "
        "or -D${option}=ON to make their absence an error.")
      set(${result} OFF PARENT_SCOPE)
    else()
      set(${result} ON PARENT_SCOPE)
    endif()
  elseif(${option})
    if(missing)
      message(FATAL_ERROR
        "${option} is ${${option}}, but ${what} need ${missing} "
        "(Debian: apt-get install ${missing}); or configure with -D${option}=OFF")
    endif()
    set(${result} ON PARENT_SCOPE)
  else()
    set(${result} OFF PARENT_SCOPE)
  endif()
endfunction()

# ungula_test_needs(RESULT): the Debian packages missing for the tests, as
# tests/ uses them: GoogleTest and Python to build and register them, and
# the programs that the scripts among them call.  The manual pages are
# checked on the build machine alone, and pkg-config only where the install
# is, as there the tests that call them are.
function(ungula_test_needs result)
  set(missing)
  find_package(GTest QUIET)
  if(NOT GTest_FOUND)
    list(APPEND missing libgtest-dev)
  endif()
  find_package(Python3 QUIET COMPONENTS Interpreter)
  if(NOT Python3_Interpreter_FOUND)
    list(APPEND missing python3)
  endif()
  if(UNGULA_INSTALL)
    find_program(UNGULA_PKG_CONFIG NAMES pkg-config pkgconf)
    if(NOT UNGULA_PKG_CONFIG)
      list(APPEND missing pkgconf)
    endif()
  endif()
  if(NOT CMAKE_CROSSCOMPILING)
    find_program(UNGULA_GROFF groff)
    if(NOT UNGULA_GROFF)
      list(APPEND missing groff-base)
    endif()
    find_program(UNGULA_MAN man)
    if(NOT UNGULA_MAN)
      list(APPEND missing man-db)
    endif()
  endif()
  set(${result} ${missing} PARENT_SCOPE)
endfunction()
