#!/usr/bin/env bash
# Makes the Debian package from the build tree and checks what it holds,
# its control fields, and the program and pkg-config file unpacked from it.
#   package_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package_test: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
debs=("$work"/*.deb)
[[ -f ${debs[0]} ]] || fail "cpack made no .deb"
deb=${debs[0]}

listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/ungula ./usr/lib/libvalueio.a ./usr/include/valueio/valueio.h \
         ./usr/lib/cmake/valueio/valueioConfig.cmake \
         ./usr/lib/cmake/valueio/valueioConfigVersion.cmake \
         ./usr/lib/cmake/valueio/valueioTargets.cmake ./usr/lib/pkgconfig/valueio.pc \
         ./usr/share/man/man1/ungula.1 ./usr/share/man/man3/valueio.3; do
  grep -qx -- "$f" <<<"$listing" || fail "the package lacks $f"
done
! grep -q internal.h <<<"$listing" || fail "the package holds the internal header"

for field in Package Version Maintainer Section Description Architecture; do
  [[ -n $(dpkg-deb -f "$deb" "$field") ]] || fail "control field $field is empty"
done
[[ $(dpkg-deb -f "$deb" Package) == ungula ]] || fail "package name"
[[ $(dpkg-deb -f "$deb" Version) == 1.0* ]] || fail "version"
[[ $(dpkg-deb -f "$deb" Section) == math ]] || fail "section"

root=$work/root
dpkg-deb -x "$deb" "$root"
out=$(printf '4\n3\n1\n' | "$root/usr/bin/ungula")
want=$'\nCOMPUTE VOLUME OF AN UNGULA\n\nCylinder diameter [2] ? Height of ungula [10] ? Sagitta of ungula base [1] ? \nVolume of ungula = 3.0221'
[[ $out == "$want" ]] || fail "the packaged program printed: $out"
pc=$(PKG_CONFIG_PATH=$root/usr/lib/pkgconfig pkg-config --cflags valueio | tr -d " ")
[[ -f ${pc#-I}/valueio/valueio.h ]] || fail "the packaged pkg-config file points to $pc"
echo "package_test: $(basename "$deb") holds and runs what it should"
