#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows build, read from its import and export tables (objdump -p),
# and C and C++ programs built against it as a user builds them.
#   pe_test.sh static|shared BUILD_DIR SOURCE_DIR OBJDUMP CC CXX [EMULATOR...]
#     ungula.exe, and the DLL where the build makes one, load nothing but
#     msvcrt.dll and the system's DLLs: libgcc, libstdc++ and winpthread
#     are linked in.  libvalueio.dll exports cf, ndec, vfmt, vin and vpr
#     and nothing else, and its import library is libvalueio.dll.a.  The
#     README's C99 and C++17 examples, and the consumers, linked against
#     the library that the build makes (the DLL through its import
#     library, or the archive), print what the README says they print, and
#     load libvalueio.dll exactly when linked against it.
set -euo pipefail
me=pe_test
kind=$1 build=$2 source=$3 objdump=$4 cc=$5 cxx=$6
emulator=("${@:7}")
fail() { echo "$me: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The DLLs that a file imports, lower case, one a line.
imports() { "$objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort; }
# What Windows itself has; kernel32.dll comes with every process.
system='^(msvcrt|kernel32)\.dll$'
# only_system FILE WHAT: FILE imports nothing else, but libvalueio.dll
# where the build makes it.
only_system() {
  local extra
  extra=$(imports "$1" | grep -Ev "$system" | grep -vx libvalueio.dll || true)
  [[ $kind == shared ]] || extra=$(imports "$1" | grep -Ev "$system" || true)
  [[ -z $extra ]] || fail "$2 loads $(echo "$extra" | xargs), beyond msvcrt.dll and the system's DLLs"
}

exe=$build/ungula.exe
[[ -f $exe ]] || fail "no $exe"
only_system "$exe" ungula.exe

if [[ $kind == shared ]]; then
  dll=$build/libvalueio.dll
  [[ -f $dll ]] || fail "no $dll"
  [[ -f $build/libvalueio.dll.a ]] || fail "no import library libvalueio.dll.a"
  only_system "$dll" libvalueio.dll
  imports "$exe" | grep -x libvalueio.dll >/dev/null || fail "ungula.exe does not load libvalueio.dll"
  exports=$("$objdump" -p "$dll" |
    awk '/\[Ordinal\/Name Pointer\] Table/ { on = 1; next } on && /^[[:space:]]*$/ { on = 0 }
         on { print $NF }' | sort | xargs)
  [[ $exports == 'cf ndec vfmt vin vpr' ]] || fail "libvalueio.dll exports '$exports'"
  # -static takes archives alone: the import library is named as a file.
  lib=("$build/libvalueio.dll.a")
  cp "$dll" "$work/"
else
  lib=("$build/libvalueio.a")
fi

# The README's examples under "## The library": the first ```c and the
# first ```cpp block after it.
example() {
  awk -v lang="$1" '/^## The library/ { in_lib = 1 }
                    in_lib && $0 == "```" lang { on = 1; next }
                    on && /^```/ { exit }
                    on { print }' "$source/README.md"
}
example c >"$work/readme.c"
example cpp >"$work/readme.cpp"
[[ -s $work/readme.c && -s $work/readme.cpp ]] || fail "README.md has no C and C++ examples"
cp "$source/tests/consumers/show.c" "$source/tests/consumers/show.cpp" "$work/"

# What each prints: the README's examples their comments, the C++ one's
# prompt answered with an empty line; the consumers their own lines.
declare -A want=(
  [readme.c]=$(sed -n 's|.*/\* \(.*\) \*/$|\1|p' "$work/readme.c")
  [readme.cpp]=$(sed -n 's|.*// \(.*\)$|\1|p' "$work/readme.cpp" | paste -s -d ' ')
  [show.c]=$'v = 1,234,567.25\nvfmt: 1,234,567.25 (12)'
  [show.cpp]=$'v = 1,234,567.25\nvfmt: 1,234,567.25 (12)'
)
for src in readme.c readme.cpp show.c show.cpp; do
  prog=$work/${src/./-}.exe
  if [[ $src == *.c ]]; then
    "$cc" -std=c99 -Wall -Wextra -pedantic -Werror -I"$source" "$work/$src" "${lib[@]}" \
      -static -o "$prog" || fail "$src does not build against the $kind library"
  else
    "$cxx" -std=c++17 -Wall -Wextra -Wpedantic -Werror -I"$source" "$work/$src" "${lib[@]}" \
      -static -o "$prog" || fail "$src does not build against the $kind library"
  fi
  if [[ $kind == shared ]]; then
    imports "$prog" | grep -x libvalueio.dll >/dev/null || fail "$src does not load libvalueio.dll"
  else
    ! imports "$prog" | grep libvalueio >/dev/null || fail "$src loads libvalueio.dll"
  fi
  only_system "$prog" "$src"
  rc=0
  # Text mode: each line end comes as CR LF.
  out=$(cd "$work" && "${emulator[@]}" "$prog" <<<"" | tr -d '\r') || rc=$?
  ((rc == 0)) || fail "$src ($kind) exited with status $rc"
  [[ $out == "${want[$src]}" ]] || fail "$src ($kind) printed '$out', not '${want[$src]}'"
done
echo "$me: $kind: the imports, the exports and four programs as the README builds them"
