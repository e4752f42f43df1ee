#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The library exports its five functions and nothing else: a shared one in
# its dynamic symbol table, a static one as the symbols of its own that
# keep default visibility: neither the standard library's template code,
# which its headers declare visible, nor the type information that the
# compiler emits (UndefinedBehaviorSanitizer's for function types, say) is
# the library's own.
# A shared one's functions carry the version node VALUEIO_1.0, which it
# defines, and they are the ones that the Debian symbols file lists.
#   symbols_test.sh shared LIBRARY NM [SYMBOLS_FILE]
#   symbols_test.sh static ARCHIVE READELF
set -euo pipefail
kind=$1 lib=$2 tool=$3 symbols=${4:-}
want='cf ndec vfmt vin vpr'
node=VALUEIO_1.0
fail() { echo "symbols_test: $*" >&2; exit 1; }

if [[ $kind == shared ]]; then
  # nm -D: name@@node for a symbol defined under a node, and for the node
  # itself its name, or name@@name as some links give it.
  got=$("$tool" -D --defined-only "$lib" | awk '{print $NF}' | sed 's/^\(.*\)@@\1$/\1/' |
    LC_ALL=C sort -u | xargs)
  versioned=$({ echo "$node"; for f in $want; do echo "$f@@$node"; done; } | LC_ALL=C sort | xargs)
  [[ $got == "$versioned" ]] || fail "$(basename "$lib") exports '$got', not '$versioned'"
  if [[ -n $symbols ]]; then
    # The symbols file's lines " name@node minimal-version", the node
    # itself as node@node.
    listed=$(sed -n 's/^ \([^ @]*\)@\([^ ]*\) .*/\1 \2/p' "$symbols" |
      while read -r name version; do
        if [[ $name == "$version" ]]; then echo "$version"; else echo "$name@@$version"; fi
      done | LC_ALL=C sort | xargs)
    [[ $listed == "$got" ]] ||
      fail "$(basename "$symbols") lists '$listed', but $(basename "$lib") exports '$got'"
  fi
  echo "symbols_test: $(basename "$lib") exports exactly $want, each at $node"
  exit 0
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
