#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Each manual page renders with man -l and passes groff's warnings, every
# warning an error, and fits 80 columns: no line of text or example passes
# them.
#   manpages_test.sh PAGE...
set -euo pipefail
for page in "$@"; do
  warnings=$(groff -t -man -ww -z "$page" 2>&1)
  [[ -z $warnings ]] || { echo "$page: $warnings" >&2; exit 1; }
  warnings=$(groff -man -ww -z "$page" 2>&1)
  [[ -z $warnings ]] || { echo "$page: $warnings" >&2; exit 1; }
  text=$(MANWIDTH=80 man -l "$page" 2>"${TMPDIR:-/tmp}/man.err")
  [[ ! -s ${TMPDIR:-/tmp}/man.err ]] || { echo "$page: $(cat "${TMPDIR:-/tmp}/man.err")" >&2; exit 1; }
  grep -q '^NAME' <<<"$text" || { echo "$page renders no NAME section" >&2; exit 1; }
  wide=$(awk 'length > 80' <<<"$text")
  [[ -z $wide ]] || { echo "$page passes 80 columns:"$'\n'"$wide" >&2; exit 1; }
done
echo "manpages_test: $# pages render without warnings"
