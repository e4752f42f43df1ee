#!/usr/bin/env bash
# Installs the build tree into a temporary prefix and builds three programs
# outside the tree against it: with find_package, with pkg-config, and with
# the source tree taken in by add_subdirectory.  Each must print exactly
# what the library prints.
#   install_test.sh BUILD_DIR SOURCE_DIR CXX "CXXFLAGS" "LDFLAGS"
set -euo pipefail
build=$1 source=$2 cxx=$3 cxxflags=$4 ldflags=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
want='v = 1,234,567.25'
fail() { echo "install_test: $*" >&2; exit 1; }
same() { [[ "$1" == "$want" ]] || fail "$2 printed '$1', not '$want'"; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/ungula lib/libvalueio.a include/valueio/valueio.h \
         lib/cmake/valueio/valueioConfig.cmake lib/cmake/valueio/valueioConfigVersion.cmake \
         lib/cmake/valueio/valueioTargets.cmake lib/pkgconfig/valueio.pc \
         share/man/man1/ungula.1 share/man/man3/valueio.3; do
  [[ -f $prefix/$f ]] || fail "$f is not installed"
done
[[ ! -e $prefix/include/valueio/internal.h ]] || fail "the internal header is installed"

# The same compiler and flags as the build under test (a sanitized library
# needs a sanitized program).
flags=(-G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$cxxflags"
       -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)

cmake -S "$source/tests/consumers/findpackage" -B "$work/fp" "${flags[@]}" \
  -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/fp" >/dev/null
same "$("$work/fp/show")" find_package

pc=$(PKG_CONFIG_PATH=$prefix/lib/pkgconfig pkg-config --cflags --libs valueio)
# shellcheck disable=SC2086
"$cxx" $cxxflags $ldflags -std=c++17 "$source/tests/consumers/show.cpp" $pc -o "$work/pcshow"
same "$("$work/pcshow")" pkg-config

cmake -S "$source/tests/consumers/subdir" -B "$work/sd" "${flags[@]}" \
  -DUNGULA_SOURCE="$source" >/dev/null
cmake --build "$work/sd" >/dev/null
same "$("$work/sd/show")" add_subdirectory
tests=$(cd "$work/sd" && ctest -N | sed -n 's/^Total Tests: //p')
[[ $tests == 0 ]] || fail "add_subdirectory brought $tests of the tree's tests"
[[ ! -e $work/sd/ungula/tests ]] || fail "add_subdirectory configured the tree's tests"
python3 - "$work/sd/compile_commands.json" <<'PY' || fail "the tree's warning flags reached the consumer"
import json, sys
for c in json.load(open(sys.argv[1])):
    if c["file"].endswith("show.cpp") and "-Wextra" in c["command"]:
        sys.exit(1)
PY
echo "install_test: installed files, find_package, pkg-config and add_subdirectory all hold"
