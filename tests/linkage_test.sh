#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How the program is linked, read from its program headers and dynamic
# section: "c-only" loads no C++ runtime (neither libstdc++ nor libgcc_s)
# at run time, only the C library; "static" loads nothing at all, with no
# interpreter and no needed library.
#   linkage_test.sh c-only|static PROGRAM READELF
set -euo pipefail
kind=$1 program=$2 readelf=$3
fail() { echo "linkage_test: $*" >&2; exit 1; }

needed=$("$readelf" -dW "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | xargs)
case $kind in
  c-only)
    [[ -n $needed ]] || fail "$(basename "$program") needs no library: is it static?"
    for lib in $needed; do
      [[ $lib != libstdc++.so* && $lib != libgcc_s.so* ]] ||
        fail "$(basename "$program") needs $lib at run time (it needs: $needed)"
    done
    echo "linkage_test: $(basename "$program") needs $needed, no C++ runtime" ;;
  static)
    [[ -z $needed ]] || fail "$(basename "$program") needs $needed at run time"
    ! "$readelf" -lW "$program" | grep -q INTERP ||
      fail "$(basename "$program") names a dynamic loader"
    echo "linkage_test: $(basename "$program") is static: no loader, no library" ;;
  *) fail "no kind $kind" ;;
esac
