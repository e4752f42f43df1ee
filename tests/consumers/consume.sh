# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2154
# Sourced by the tests that build the consumers against an installed tree
# or unpacked packages.  The caller sets: me (its name, for messages), work
# (a scratch directory), cc, cxx, cflags, cxxflags, ldflags, and emulator
# (an array: the words that run a built program, empty on the build
# machine).
consumers=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
want=$'v = 1,234,567.25\nvfmt: 1,234,567.25 (12)'

fail() { echo "$me: $*" >&2; exit 1; }

# runs PROGRAM LIBDIR WHAT: the program, with the library's directory on the
# loader's path, must print want and exit with 0.
runs() {
  local out rc=0
  out=$(LD_LIBRARY_PATH=$2 "${emulator[@]}" "$1") || rc=$?
  ((rc == 0)) || fail "$3 exited with status $rc"
  [[ $out == "$want" ]] || fail "$3 printed '$out', not '$want'"
}

# links PROGRAM KIND WHAT: the program needs libvalueio.so.1 when KIND is
# shared and no libvalueio at all when it is static.
links() {
  local needed
  needed=$(readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
  if [[ $2 == shared ]]; then
    grep -qx libvalueio.so.1 <<<"$needed" || fail "$3 does not load libvalueio.so.1"
  else
    ! grep -q libvalueio <<<"$needed" || fail "$3 loads the shared library"
  fi
}

# pcshows KIND LIBDIR: show.c and show.cpp built with what pkg-config says
# (PKG_CONFIG_LIBDIR and PKG_CONFIG_SYSROOT_DIR set by the caller), linked
# to the KIND (shared or static) library, and run.  Where both are
# installed the linker prefers the shared one, so the static link asks for
# the archive by name, and for what it needs with --static; where the
# archive is alone, the line that the README prints links it as it is.
pcshows() {
  local kind=$1 libdir=$2 cflagspc libs
  cflagspc=$(pkg-config --cflags valueio)
  if [[ $kind == static && ! -e $libdir/libvalueio.so ]]; then
    libs=$(pkg-config --libs valueio)
  elif [[ $kind == static ]]; then
    libs=$(pkg-config --static --libs valueio)
    libs=${libs/-lvalueio/-Wl,-Bstatic -lvalueio -Wl,-Bdynamic}
  else
    libs=$(pkg-config --libs valueio)
  fi
  # shellcheck disable=SC2086
  "$cc" -std=c99 -Wall -Wextra -pedantic -Werror $cflags $cflagspc "$consumers/show.c" \
    $ldflags $libs -o "$work/pc-$kind-c" || fail "the C consumer does not build ($kind, pkg-config)"
  # shellcheck disable=SC2086
  "$cxx" -std=c++17 -Wall -Wextra -Wpedantic -Werror $cxxflags $cflagspc \
    "$consumers/show.cpp" $ldflags $libs -o "$work/pc-$kind-cpp" ||
    fail "the C++ consumer does not build ($kind, pkg-config)"
  for lang in c cpp; do
    links "$work/pc-$kind-$lang" "$kind" "the $lang consumer ($kind, pkg-config)"
    runs "$work/pc-$kind-$lang" "$libdir" "the $lang consumer ($kind, pkg-config)"
  done
}

# cmakeshows SOURCE BUILD KIND LIBDIR WHAT [CMAKE ARGS...]: one of the
# CMake consumer projects configured, built and both programs run.
cmakeshows() {
  local source=$1 build=$2 kind=$3 libdir=$4 what=$5
  shift 5
  if ! cmake -S "$source" -B "$build" -G Ninja -DCMAKE_C_COMPILER="$cc" \
    -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cxxflags" \
    -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "$@" \
    >"$build.log" 2>&1 || ! cmake --build "$build" >>"$build.log" 2>&1; then
    cat "$build.log" >&2
    fail "the consumers do not build through $what"
  fi
  for lang in c cpp; do
    links "$build/show_$lang" "$kind" "the $lang consumer ($kind, $what)"
    runs "$build/show_$lang" "$libdir" "the $lang consumer ($kind, $what)"
  done
}
