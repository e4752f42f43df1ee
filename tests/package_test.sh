#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the Debian packages that dpkg-buildpackage made: what each holds,
# file by file, their control fields, the stripped and hardened objects,
# then the program and the C and C++ consumers against the three packages
# unpacked with dpkg-deb -x, nothing installed on the machine.
#   package_test.sh DEB_DIR SOURCE_DIR
set -euo pipefail
me=package_test
debdir=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2034 # read by consume.sh
cc=${CC:-gcc} cxx=${CXX:-g++} cflags='' cxxflags='' ldflags=''
# shellcheck disable=SC2034
emulator=()
# shellcheck source=tests/consumers/consume.sh
. "$source/tests/consumers/consume.sh"

arch=$(dpkg --print-architecture)
ma=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
lib=usr/lib/$ma
deb() { echo "$debdir/${1}_1.0_$arch.deb"; }

# Everything but directories, one path a line, sorted.
declare -A holds=(
  [ungula]="usr/bin/ungula usr/share/doc/ungula/README.md.gz usr/share/doc/ungula/changelog.gz
            usr/share/doc/ungula/copyright usr/share/man/man1/ungula.1.gz"
  [libvalueio1]="$lib/libvalueio.so.1 $lib/libvalueio.so.1.0 usr/share/doc/libvalueio1/README.md.gz
                 usr/share/doc/libvalueio1/changelog.gz usr/share/doc/libvalueio1/copyright"
  [libvalueio-dev]="usr/include/valueio/valueio.h $lib/cmake/valueio/valueioConfig.cmake
                    $lib/cmake/valueio/valueioConfigVersion.cmake
                    $lib/cmake/valueio/valueioTargets-none.cmake
                    $lib/cmake/valueio/valueioTargets.cmake $lib/libvalueio.a $lib/libvalueio.so
                    $lib/pkgconfig/valueio.pc usr/share/doc/libvalueio-dev/README.md.gz
                    usr/share/doc/libvalueio-dev/changelog.gz
                    usr/share/doc/libvalueio-dev/copyright usr/share/man/man3/valueio.3.gz")
declare -A section=([ungula]=math [libvalueio1]=libs [libvalueio-dev]=libdevel)
for p in ungula libvalueio1 libvalueio-dev; do
  d=$(deb "$p")
  [[ -f $d ]] || fail "no package $(basename "$d")"
  got=$(dpkg-deb -c "$d" | awk '$1 !~ /^d/ {sub(/^\.\//, "", $6); print $6}' | sort)
  listed=$(xargs -n 1 <<<"${holds[$p]}" | sort)
  [[ $got == "$listed" ]] || fail "$p holds:"$'\n'"$got"$'\n'"not:"$'\n'"$listed"
  [[ $(dpkg-deb -f "$d" Section) == "${section[$p]}" ]] || fail "$p is not in ${section[$p]}"
  [[ $(dpkg-deb -f "$d" Version) == 1.0 ]] || fail "$p has version $(dpkg-deb -f "$d" Version)"
  dpkg-deb -x "$d" "$work/root"
done
for p in ungula libvalueio1; do
  [[ -f $(deb "$p-dbgsym") ]] || fail "no $p-dbgsym package"
done
for p in libvalueio1 libvalueio-dev; do
  [[ $(dpkg-deb -f "$(deb "$p")" Multi-Arch) == same ]] || fail "$p is not Multi-Arch: same"
done
depends=$(dpkg-deb -f "$(deb ungula)" Depends)
[[ $depends == *"libvalueio1 (>= 1.0)"* && $depends == *"libc6 (>= "* ]] ||
  fail "ungula depends on: $depends"
[[ $(dpkg-deb -f "$(deb libvalueio-dev)" Depends) == "libvalueio1 (= 1.0)" ]] ||
  fail "libvalueio-dev depends on: $(dpkg-deb -f "$(deb libvalueio-dev)" Depends)"
# The C library alone, which libm is part of.
[[ $(dpkg-deb -f "$(deb libvalueio1)" Depends) =~ ^libc6\ \(\>=\ [^\)]*\)$ ]] ||
  fail "libvalueio1 depends on: $(dpkg-deb -f "$(deb libvalueio1)" Depends)"
[[ $depends != *libstdc++* && $depends != *libgcc-s* ]] || fail "ungula depends on: $depends"

root=$work/root
# Stripped, position-independent, with read-only relocations bound at once,
# and all that hardening-check asks but control-flow marking, which no
# program can show while Debian 12's own start files lack it.  The
# library's C library calls are memcpy, memmove and memset of lengths
# that it has bounded itself, which the compiler, built with
# -D_FORTIFY_SOURCE=2 (.ci/package checks the build log), leaves
# unchecked where it proves them in bounds and cannot check where the
# bound is the caller's buffer: hardening-check, which wants one checked
# call, is not asked about fortification there.
for f in usr/bin/ungula "$lib/libvalueio.so.1.0"; do
  skip=(--nocfprotection)
  [[ $f == usr/bin/* ]] || skip+=(--nofortify)
  hardening-check "${skip[@]}" "$root/$f" >"$work/hardening" ||
    fail "hardening-check: $(cat "$work/hardening")"
  ! readelf -SW "$root/$f" | grep -q '\.debug_info' || fail "$f is not stripped"
  readelf -hW "$root/$f" | grep -q 'Type:.*DYN' || fail "$f is not position-independent"
  readelf -lW "$root/$f" | grep -q GNU_RELRO || fail "$f has no RELRO"
  readelf -dW "$root/$f" | grep -q 'BIND_NOW\|FLAGS.*NOW' || fail "$f binds lazily"
done
[[ $(readelf -dW "$root/$lib/libvalueio.so.1.0" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p') == \
  libvalueio.so.1 ]] || fail "the library's SONAME is not libvalueio.so.1"
bash "$source/tests/linkage_test.sh" library "$root/$lib/libvalueio.so.1.0" readelf
bash "$source/tests/linkage_test.sh" c-only "$root/usr/bin/ungula" readelf
zcat "$root/usr/share/man/man3/valueio.3.gz" | grep -qw vfmt ||
  fail "valueio(3) does not describe vfmt"

out=$(printf '4\n3\n1\n' | LD_LIBRARY_PATH=$root/$lib "$root/usr/bin/ungula")
want_run=$'\nCOMPUTE VOLUME OF AN UNGULA\n\nCylinder diameter [2] ? Height of ungula [10] ? Sagitta of ungula base [1] ? \nVolume of ungula = 3.0221'
[[ $out == "$want_run" ]] || fail "the packaged program printed: $out"

export PKG_CONFIG_LIBDIR=$root/$lib/pkgconfig PKG_CONFIG_SYSROOT_DIR=$root
[[ $(pkg-config --cflags valueio | xargs) == "-I$root/usr/include" ]] ||
  fail "the packaged pkg-config file gives $(pkg-config --cflags valueio)"
pcshows shared "$root/$lib"
pcshows static "$root/$lib"
cmakeshows "$source/tests/consumers/findpackage" "$work/fp" shared "$root/$lib" find_package \
  -DCMAKE_PREFIX_PATH="$root/usr"
echo "$me: the three packages hold what they should, and the program and consumers run"
