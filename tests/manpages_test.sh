#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Each manual page renders with man -l and passes groff's warnings, every
# warning an error, and fits 80 columns: no line of text or example passes
# them, on a UTF-8 terminal or an ASCII one.  Every page is checked whole
# and every fault reported before the test fails.
#   manpages_test.sh PAGE...
set -euo pipefail
err=$(mktemp)
trap 'rm -f "$err"' EXIT

# Columns are characters, not bytes: groff 1.23 breaks words with U+2010,
# three bytes in UTF-8, where groff 1.22 puts an ASCII hyphen.  The text is
# decoded as UTF-8 here rather than counted by awk, whose length is bytes
# under mawk and depends on the locale under gawk.
wide() {
  python3 -c '
import sys
label = sys.argv[1]
text = sys.stdin.buffer.read().decode("utf-8")
for number, line in enumerate(text.split("\n"), 1):
    if len(line) > 80:
        print(f"{label}:{number}: {len(line)} columns: {line}")
' "$1"
}

faults=0
fault() {
  printf '%s\n' "$@" >&2
  faults=$((faults + 1))
}
warnings() {
  local page=$1 out
  shift
  if ! out=$(groff "$@" -man -ww -z "$page" 2>&1) || [[ -n $out ]]; then
    fault "$page: groff${*:+ $*} -man -ww: ${out:-failed}"
  fi
}
for page in "$@"; do
  warnings "$page" -t
  # A page without a table must also render where no tbl runs; through
  # groff 1.23 a page with one would only hear that tbl was not run.
  grep -q '^\.TS' "$page" || warnings "$page"
  # C.UTF-8 is built into Debian's C library, so both renderings exist on
  # any Debian machine, whatever locale the caller runs in.
  for locale in C.UTF-8 C; do
    if ! text=$(LC_ALL=$locale MANWIDTH=80 man -l "$page" 2>"$err"); then
      fault "$page: man -l failed under $locale: $(cat "$err")"
      continue
    fi
    [[ ! -s $err ]] || fault "$page: man -l under $locale: $(cat "$err")"
    grep -q '^NAME' <<<"$text" || fault "$page renders no NAME section under $locale"
    long=$(wide "$page ($locale)" <<<"$text")
    [[ -z $long ]] || fault "$page passes 80 columns under $locale:" "$long"
  done
done
((faults == 0)) || { echo "manpages_test: $faults faults in $# pages" >&2; exit 1; }
echo "manpages_test: $# pages render without warnings within 80 columns"
