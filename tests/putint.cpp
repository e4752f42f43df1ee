// SPDX-License-Identifier: MIT
// snprintf of one integer with the type that its format reads.
#include "putint.h"

#include <cstdio>

#include "glibcprintf.h"
#include "valueio/narrow.h"

namespace valueio {

// A variadic call converts nothing to fit fmt, so each branch must pass the very type it reads;
// glibcprintf's result goes back untested.
int putint(char* out, std::size_t size, const char* fmt, const spec& sp, long long v)
{
  // Modulo 2^64: -1 becomes 2^64 - 1.
  auto u = static_cast<unsigned long long>(v);
  // "c" counts as signed because printf reads its argument as an int.
  bool sgn = sp.letter == 'd' || sp.letter == 'i' || sp.letter == 'c';
  switch (sp.len) {
  case 'q':
    return sgn ? glibcprintf(out, size, fmt, wrap<long long>(u)) : glibcprintf(out, size, fmt, u);
  case 'l':
    return sgn ? glibcprintf(out, size, fmt, wrap<long>(u))
               : glibcprintf(out, size, fmt, wrap<unsigned long>(u));
  default:
    return sgn ? glibcprintf(out, size, fmt, wrap<int>(u))
               : glibcprintf(out, size, fmt, wrap<unsigned>(u));
  }
}

}  // namespace valueio
