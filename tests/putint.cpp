// SPDX-License-Identifier: MIT
// snprintf of one integer with the type that its format reads.
#include "putint.h"

#include <cstdio>

#include "valueio/narrow.h"

namespace valueio {

int putint(char* out, std::size_t size, const char* fmt, const spec& sp, long long v)
{
  auto u = static_cast<unsigned long long>(v);
  bool sgn = sp.letter == 'd' || sp.letter == 'i' || sp.letter == 'c';
  switch (sp.len) {
  case 'q':
    return sgn ? std::snprintf(out, size, fmt, wrap<long long>(u))
               : std::snprintf(out, size, fmt, u);
  case 'l':
    return sgn ? std::snprintf(out, size, fmt, wrap<long>(u))
               : std::snprintf(out, size, fmt, wrap<unsigned long>(u));
  default:
    return sgn ? std::snprintf(out, size, fmt, wrap<int>(u))
               : std::snprintf(out, size, fmt, wrap<unsigned>(u));
  }
}

}  // namespace valueio
