#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build tree into a scratch root (DESTDIR), and again with
# another prefix (--prefix), and builds C and C++ programs outside the tree
# against each: with find_package and with pkg-config; and with the source
# tree taken in by add_subdirectory.  Each
# must print exactly what the library prints.  The library is the one the
# build makes, shared or static.
#   install_test.sh BUILD_DIR SOURCE_DIR CC CXX "CFLAGS" "CXXFLAGS" "LDFLAGS" [EMULATOR...]
set -euo pipefail
me=install_test
# shellcheck disable=SC2034 # read by consume.sh
build=$1 source=$2 cc=$3 cxx=$4 cflags=$5 cxxflags=$6 ldflags=$7
# shellcheck disable=SC2034
emulator=("${@:8}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/consumers/consume.sh
. "$source/tests/consumers/consume.sh"

root=$work/root
DESTDIR=$root cmake --install "$build" >/dev/null

# The pkg-config file names the prefix and the directories as plain paths,
# and they are where the files went.
pcfile=$(find "$root" -path '*/pkgconfig/valueio.pc')
[[ -n $pcfile ]] || fail "valueio.pc is not installed"
var() { PKG_CONFIG_LIBDIR=$(dirname "$pcfile") pkg-config --variable="$1" valueio; }
prefix=$(var prefix) libdir=$(var libdir) includedir=$(var includedir)
for v in prefix libdir includedir; do
  grep -qx "$v=${!v}" "$pcfile" || fail "valueio.pc has no plain line $v=${!v}"
  [[ ${!v} == /* ]] || fail "valueio.pc: $v=${!v} is not an absolute path"
done
[[ $pcfile == "$root$libdir/pkgconfig/valueio.pc" ]] || fail "valueio.pc is not in $libdir"
[[ $libdir == "$prefix"/lib* && $includedir == "$prefix/include" ]] ||
  fail "valueio.pc: libdir $libdir or includedir $includedir is not under $prefix"

if [[ -f $root$libdir/libvalueio.so.1 ]]; then
  kind=shared
  lib=(libvalueio.so libvalueio.so.1)
  [[ -L $root$libdir/libvalueio.so && -L $root$libdir/libvalueio.so.1 ]] ||
    fail "libvalueio.so and libvalueio.so.1 are not links"
else
  kind=static
  lib=(libvalueio.a)
fi
# libm is named for a static link alone: always, where the library is only
# static, so that a link without --static works too.
# shellcheck disable=SC2016 # ${libdir} is pkg-config's own
declare -A libs=(
  [shared]=$'Libs: -L${libdir} -lvalueio\nLibs.private: -lm'
  [static]='Libs: -L${libdir} -lvalueio -lm'
)
[[ $(grep '^Libs' "$pcfile") == "${libs[$kind]}" ]] ||
  fail "valueio.pc ($kind) names:"$'\n'"$(grep '^Libs' "$pcfile")"$'\n'"not:"$'\n'"${libs[$kind]}"
for f in bin/ungula include/valueio/valueio.h share/man/man1/ungula.1 share/man/man3/valueio.3; do
  [[ -f $root$prefix/$f ]] || fail "$prefix/$f is not installed"
done
for f in "${lib[@]}" cmake/valueio/valueioConfig.cmake cmake/valueio/valueioConfigVersion.cmake \
         cmake/valueio/valueioTargets.cmake; do
  [[ -e $root$libdir/$f ]] || fail "$libdir/$f is not installed"
done
[[ -z $(find "$root" -name '*.h' ! -name valueio.h) ]] || fail "an internal header is installed"

# The archive is position-independent: a shared object can take it in.
if [[ $kind == static ]]; then
  # shellcheck disable=SC2086
  "$cxx" -shared $cxxflags $ldflags -o "$work/libtakesin.so" \
    -Wl,--whole-archive "$root$libdir/libvalueio.a" -Wl,--no-whole-archive ||
    fail "libvalueio.a does not link into a shared object"
fi

export PKG_CONFIG_LIBDIR=$root$libdir/pkgconfig PKG_CONFIG_SYSROOT_DIR=$root
[[ $(pkg-config --cflags valueio | xargs) == "-I$root$includedir" ]] ||
  fail "pkg-config gives $(pkg-config --cflags valueio)"
pcshows "$kind" "$root$libdir"

cmakeshows "$source/tests/consumers/findpackage" "$work/fp" "$kind" "$root$libdir" \
  find_package -DCMAKE_PREFIX_PATH="$root$prefix"

# Installed with another prefix than the configured one, the pkg-config
# file and the CMake package name where the files went.
elsewhere=$work/elsewhere
cmake --install "$build" --prefix "$elsewhere" >/dev/null
unset PKG_CONFIG_SYSROOT_DIR
export PKG_CONFIG_LIBDIR=$elsewhere${libdir#"$prefix"}/pkgconfig
[[ -f $PKG_CONFIG_LIBDIR/valueio.pc ]] || fail "--prefix $elsewhere put no valueio.pc in $PKG_CONFIG_LIBDIR"
[[ $(pkg-config --variable=prefix valueio) == "$elsewhere" ]] ||
  fail "installed with --prefix $elsewhere, valueio.pc says prefix=$(pkg-config --variable=prefix valueio)"
[[ $(pkg-config --cflags valueio | xargs) == "-I$elsewhere/include" ]] ||
  fail "installed with --prefix $elsewhere, pkg-config gives $(pkg-config --cflags valueio)"
pcshows "$kind" "$elsewhere${libdir#"$prefix"}"
cmakeshows "$source/tests/consumers/findpackage" "$work/fpelsewhere" "$kind" \
  "$elsewhere${libdir#"$prefix"}" "find_package, installed with --prefix" \
  -DCMAKE_PREFIX_PATH="$elsewhere"

cmakeshows "$source/tests/consumers/subdir" "$work/sd" "$kind" "$work/sd/ungula" \
  add_subdirectory -DUNGULA_SOURCE="$source" -DBUILD_SHARED_LIBS="$([[ $kind == shared ]] && echo ON || echo OFF)"
tests=$(cd "$work/sd" && ctest -N | sed -n 's/^Total Tests: //p')
[[ $tests == 0 ]] || fail "add_subdirectory brought $tests of the tree's tests"
[[ ! -e $work/sd/ungula/tests ]] || fail "add_subdirectory configured the tree's tests"
python3 - "$work/sd/compile_commands.json" <<'PY' || fail "the tree's warning flags reached the consumer"
import json, sys
for c in json.load(open(sys.argv[1])):
    if c["file"].endswith("show.cpp") and "-Wextra" in c["command"]:
        sys.exit(1)
PY
DESTDIR=$work/sdroot cmake --install "$work/sd" >/dev/null
[[ ! -e $work/sdroot ]] || fail "add_subdirectory installs: $(cd "$work/sdroot" && find . -type f)"
echo "$me: installed files, find_package, pkg-config and add_subdirectory all hold ($kind)"
