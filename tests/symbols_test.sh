#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The library exports its five functions and nothing else: a shared one in
# its dynamic symbol table, a static one as the symbols of its own that
# keep default visibility: neither the standard library's template code,
# which its headers declare visible, nor the type information that the
# compiler emits (UndefinedBehaviorSanitizer's for function types, say) is
# the library's own.
#   symbols_test.sh shared LIBRARY NM
#   symbols_test.sh static ARCHIVE READELF
set -euo pipefail
kind=$1 lib=$2 tool=$3
want='cf ndec vfmt vin vpr'
fail() { echo "symbols_test: $*" >&2; exit 1; }

if [[ $kind == shared ]]; then
  got=$("$tool" -D --defined-only "$lib" | awk '{print $NF}' | sort -u | xargs)
else
  # readelf -s: Num Value Size Type Bind Vis Ndx Name, where some targets
  # add a bracketed column of their own after Vis (ppc64el
  # "[<localentry>: 8]", alpha "[STD GPLOAD]"); no symbol's name holds a
  # bracket.
  got=$("$tool" -sW "$lib" | sed 's/ \[[^]]*\]//g' |
    awk '$1 ~ /^[0-9]+:$/ && NF >= 8 && $5 != "LOCAL" && $6 == "DEFAULT" && $7 != "UND" {print $8}' |
    grep -Ev '^_Z(Z?N[KVR]*St|St|T[IS])' | sort -u | xargs || true)
fi
[[ $got == "$want" ]] || fail "$(basename "$lib") exports '$got', not '$want'"
echo "symbols_test: $(basename "$lib") exports exactly $want"
