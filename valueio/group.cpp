// SPDX-License-Identifier: MIT
// Commas between groups of three integer digits.
#include <cstring>

#include "valueio/common.h"
#include "valueio/group.h"

namespace valueio {
namespace {

// One past the last digit of the integer part within s[0, n): the last
// point, or else just behind the last digit; -1 when there is neither.
long intend(const char* s, long n)
{
  for (long i = n - 1; i >= 0; --i)
    if (s[i] == '.') return i;
  for (long i = n - 1; i >= 0; --i)
    if (digit(s[i])) return i + 1;
  return -1;
}

}  // namespace

bool group(char* s, std::size_t size, bool engform)
{
  return grouped(s, std::strlen(s), size, engform) >= 0;
}

long grouped(char* s, std::size_t slen, std::size_t size, bool engform)
{
  auto len = static_cast<long>(slen);
  long stretch = len;
  if (engform) {
    // The mantissa ends at the first blank; the text is short.
    for (long i = 0; i < len; ++i) {
      if (s[i] == ' ') {
        stretch = i;
        break;
      }
    }
  }
  long end = intend(s, stretch);
  if (end < 0) return len;

  // Count first, so that nothing moves unless it all fits.
  long commas = 0;
  for (long p = end - groupdigits; p > 0; p -= groupdigits)
    if (digit(s[p - 1])) ++commas;
  if (static_cast<std::size_t>(len + commas) >= size) return -1;

  // Fill from the right: each stretch between two commas moves once.
  long src = len, dst = len + commas;
  for (long p = end - groupdigits; p > 0 && dst > src; p -= groupdigits) {
    if (!digit(s[p - 1])) continue;
    while (src >= p) s[dst--] = s[src--];
    s[dst--] = ',';
  }
  return len + commas;
}

}  // namespace valueio
