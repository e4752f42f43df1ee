// SPDX-License-Identifier: MIT
// The text of "%.nf" from digits at hand: no rounding left to do.
#include <cstring>

#include "valueio/internal.h"

namespace valueio {

std::size_t putfixed(char* out, bool minus, std::uint64_t r, int n, bool commas)
{
  // r | 1 has r's digit count, and 0 one digit.
  int len = digitsof(r | 1);
  int whole = len > n ? len - n : 1;
  int groups = commas ? (whole - 1) / 3 : 0;
  // The sign is written whatever it is, and written over by the digits
  // where there is none: the sign of the values comes at random.
  out[0] = '-';
  char* point = out + minus + whole + groups;
  char* end = point + (n ? n + 1 : 0);
  *end = '\0';
  std::uint64_t ip = n ? putdigits(end, r, n) : r;
  if (whole <= 3) {
    // One to three digits and a NUL from a table, two bytes from either
    // end, with no branch on their count, which comes at random; the
    // point goes over the NUL.
    const char* d = fours.t[ip] + 3 - whole;
    char* p = out + minus;
    std::memcpy(p, d, 2);
    std::memcpy(p + whole - 1, d + whole - 1, 2);
    if (n) *point = '.';
    return static_cast<std::size_t>(end - out);
  }
  if (n) *point = '.';
  char* p = point;
  for (int g = groups; g > 0; --g) {
    std::uint64_t q = ip / 1000;
    std::memcpy(p -= 3, threes.t[ip - q * 1000], 3);
    *--p = ',';
    ip = q;
  }
  putdigits(p, ip, whole - 3 * groups);
  return static_cast<std::size_t>(end - out);
}

}  // namespace valueio
