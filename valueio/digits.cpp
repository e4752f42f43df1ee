// SPDX-License-Identifier: MIT
// The text of "%.nf" from digits at hand: no rounding left to do.
#include <cstring>

#include "valueio/internal.h"

namespace valueio {
namespace {

constexpr char pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The n lowest decimal digits of x written leftwards to just before end;
// what remains of x.  Four digits a division of x, whose chain of
// products is what takes the time, and two pairs from each four.
inline std::uint64_t lowdigits(char* end, std::uint64_t x, int n)
{
  for (; n >= 4; n -= 4) {
    std::uint64_t q = x / 10000;
    auto g = static_cast<std::uint32_t>(x - q * 10000);
    std::uint32_t h = g / 100;
    std::memcpy(end - 2, pairs + (g - h * 100) * 2, 2);
    std::memcpy(end - 4, pairs + h * 2, 2);
    end -= 4;
    x = q;
  }
  if (n >= 2) {
    std::uint64_t q = x / 100;
    std::memcpy(end -= 2, pairs + (x - q * 100) * 2, 2);
    x = q;
    n -= 2;
  }
  if (n) {
    std::uint64_t q = x / 10;
    *--end = static_cast<char>('0' + (x - q * 10));
    x = q;
  }
  return x;
}

}  // namespace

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
  std::uint64_t ip = n ? lowdigits(end, r, n) : r;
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
  lowdigits(p, ip, whole - 3 * groups);
  return static_cast<std::size_t>(end - out);
}

}  // namespace valueio
