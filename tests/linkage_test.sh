#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How the program and the library are linked, read from their program
# headers, dynamic sections and symbol tables.
#   linkage_test.sh c-only|static PROGRAM READELF
#     "c-only" loads no C++ runtime (neither libstdc++ nor libgcc_s) at run
#     time, only the C library (and libvalueio.so.1 where it is linked
#     with that); "static" loads nothing at all, with no interpreter and no
#     needed library.
#   linkage_test.sh library SHARED_LIBRARY READELF
#     libvalueio.so.1 needs the C library and libm and nothing else, and
#     imports no conversion of theirs (see ownconversions below).
#   linkage_test.sh archive ARCHIVE SOURCE_DIR NM READELF CC "CFLAGS" "LDFLAGS" [EMULATOR...]
#     The archive's objects need nothing outside the C library, libm and
#     libgcc's static archive (its integer helpers, which every C compiler
#     links): every symbol they leave undefined is defined there, and none
#     is a conversion of theirs (see ownconversions below).  A C program links them with CC and -lm alone
#     and prints what the C++ consumer prints; a shared object linked from them with CC as the
#     library is linked (its version script, -lm, every symbol resolved)
#     needs the C library and libm alone and exports the five functions
#     under their version node, as the Debian symbols file lists them:
#     that holds the shared library on a target whose build makes only the
#     archive.
set -euo pipefail
me=linkage_test
kind=$1
fail() { echo "$me: $*" >&2; exit 1; }
needed() { "$1" -dW "$2" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | xargs; }

# The C library and libm, by their names on every glibc target (alpha's
# end in .1).
conly() {
  local lib=$1 readelf=$2 got
  got=$(needed "$readelf" "$lib")
  for l in $got; do
    [[ $l =~ ^lib[cm]\.so\.6(\.1)?$ ]] ||
      fail "$(basename "$lib") needs $l at run time (it needs: $got)"
  done
  [[ " $got " == *" libc.so.6"* ]] || fail "$(basename "$lib") does not need the C library: $got"
  echo "$me: $(basename "$lib") needs $got alone"
}

# The library converts every number itself, the same bytes whatever C
# library is underneath, and switches no locale; nor does it allocate, so
# that vfmt and ndec may run in a signal handler.  The names it imports,
# one a line on standard input, hold none of the printf, scanf and strto
# families in any form (__snprintf_chk, __isoc99_sscanf, __isoc23_strtol,
# ...), no locale switch and no allocation.
ownconversions() {
  local found
  found=$(sed 's/@.*//' | grep -E '^(__)?(v?[sfd]?n?printf|v?[sf]?scanf|isoc(99|23)_v?[sf]?scanf|isoc23_strto[a-z]+|strto[a-z]+(_[a-z]+)?|[a-z]*printf_chk|(new|use|free|dup)locale|malloc|calloc|realloc|free)$' |
    sort -u | xargs || true)
  [[ -z $found ]] || fail "$(basename "$1") calls $found"
  echo "$me: $(basename "$1") converts every number itself and allocates nothing: no printf, scanf or strto*, no locale switch, no malloc"
}

case $kind in
  c-only)
    program=$2 readelf=$3
    needed=$(needed "$readelf" "$program")
    [[ -n $needed ]] || fail "$(basename "$program") needs no library: is it static?"
    for lib in $needed; do
      [[ $lib != libstdc++.so* && $lib != libgcc_s.so* ]] ||
        fail "$(basename "$program") needs $lib at run time (it needs: $needed)"
    done
    echo "$me: $(basename "$program") needs $needed, no C++ runtime" ;;
  static)
    program=$2 readelf=$3
    needed=$(needed "$readelf" "$program")
    [[ -z $needed ]] || fail "$(basename "$program") needs $needed at run time"
    ! "$readelf" -lW "$program" | grep -q INTERP ||
      fail "$(basename "$program") names a dynamic loader"
    echo "$me: $(basename "$program") is static: no loader, no library" ;;
  library)
    conly "$2" "$3"
    "$3" --dyn-syms -W "$2" | awk '$7 == "UND" {print $8}' | ownconversions "$2" ;;
  archive)
    archive=$2 source=$3 nm=$4 readelf=$5
    # shellcheck disable=SC2034 # read by consume.sh
    cc=$6 cflags=$7 ldflags=$8 cxx='' cxxflags=''
    # shellcheck disable=SC2034
    emulator=("${@:9}")
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    # shellcheck source=tests/consumers/consume.sh
    . "$source/tests/consumers/consume.sh"

    # What the compiler links for C: the C library (its shared part and
    # the static rest), libm and libgcc.  A sanitized build's objects also
    # call its runtime, which its flags link.
    # shellcheck disable=SC2086
    where() { "$cc" $cflags "$@"; }
    libc=$(where -print-file-name=libc.so.6) libm=$(where -print-file-name=libm.so.6)
    nonshared=$(where -print-file-name=libc_nonshared.a) libgcc=$(where -print-libgcc-file-name)
    for f in "$libc" "$libm" "$libgcc"; do
      [[ -f $f ]] || fail "$cc names no file $f"
    done
    {
      "$nm" -D --defined-only "$libc" "$libm"
      "$nm" --defined-only "$libgcc"
      [[ ! -f $nonshared ]] || "$nm" --defined-only "$nonshared"
      "$nm" --defined-only "$archive"
    } 2>/dev/null | awk 'NF >= 3 {sub(/@.*/, "", $3); print $3}' | sort -u >"$work/defined"
    "$nm" -u "$archive" | awk '$1 == "U" {print $2}' | sort -u >"$work/undefined"
    # The linker defines the table that position-independent code reaches
    # its data through: the global offset table, ppc64's table of contents,
    # MIPS's global pointer.
    outside=$(comm -23 "$work/undefined" "$work/defined" |
      grep -vxE '_GLOBAL_OFFSET_TABLE_|\.TOC\.|_gp_disp|__gnu_local_gp' |
      { if [[ $cflags == *-fsanitize=* ]]; then grep -Ev '^__(asan|ubsan|sanitizer|tsan)_'; else cat; fi; } |
      xargs || true)
    [[ -z $outside ]] || fail "$(basename "$archive") calls outside the C library, libm and libgcc: $outside"
    echo "$me: $(basename "$archive") calls the C library, libm and libgcc alone"
    ownconversions "$archive" <"$work/undefined"

    # shellcheck disable=SC2086,SC2154 # consumers: set by consume.sh
    "$cc" -std=c99 -Wall -Wextra -pedantic -Werror $cflags -I"$source" "$consumers/show.c" \
      "$archive" $ldflags -lm -o "$work/show" || fail "a C program does not link the archive with $cc and -lm"
    program=$work/show
    needed=$(needed "$readelf" "$program")
    for lib in $needed; do
      [[ $lib != libstdc++.so* ]] || fail "the C program needs $lib (it needs: $needed)"
    done
    runs "$program" "" "the C program linked with $cc and -lm"
    echo "$me: a C program links $(basename "$archive") with $cc and -lm and prints what C++ does"

    defs=("-Wl,-z,defs")
    [[ $cflags != *-fsanitize=* ]] || defs=()
    # shellcheck disable=SC2086
    "$cc" -shared $cflags $ldflags -o "$work/libvalueio.so.1" -Wl,-soname,libvalueio.so.1 \
      -Wl,--version-script="$source/valueio/valueio.map" "${defs[@]}" \
      -Wl,--whole-archive "$archive" -Wl,--no-whole-archive -lm ||
      fail "the archive does not link into a shared library with $cc"
    conly "$work/libvalueio.so.1" "$readelf"
    # The version node and the Debian symbols file hold on this target too.
    bash "$source/tests/symbols_test.sh" shared "$work/libvalueio.so.1" "$nm" \
      "$source/debian/libvalueio1.symbols" ;;
  *) fail "no kind $kind" ;;
esac
