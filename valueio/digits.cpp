// SPDX-License-Identifier: MIT
// The digits of a number's text: "%.nf" written from digits at hand, or
// from the value rounded exactly in integers.
#include <cmath>
#include <cstring>

#include "valueio/digits.h"
#include "valueio/group.h"
#include "valueio/rounding.h"
#include "valueio/whole.h"

namespace valueio {

std::size_t putfixed(char* out, bool minus, std::uint64_t r, int n, bool commas)
{
  // r | 1 has r's digit count, and 0 one digit.
  int len = digitsof(r | 1);
  int whole = len > n ? len - n : 1;
  int groups = commas ? groupsof(whole) : 0;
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
    p = putgroup(p, static_cast<std::uint32_t>(ip - q * 1000));
    ip = q;
  }
  putdigits(p, ip, whole - groupdigits * groups);
  return static_cast<std::size_t>(end - out);
}

std::uint64_t putdigits(char* end, std::uint64_t x, int n)
{
  static constexpr char pairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  // Eight digits at a time split in halves and then in pairs, each split
  // independent of the others, rather than a chain of divisions by 100
  // that each waits on the last.
  for (; n >= 8; n -= 8) {
    std::uint64_t q = x / 100000000;
    auto r = static_cast<std::uint32_t>(x - q * 100000000);
    std::size_t hi = r / 10000, lo = r - hi * 10000;
    std::size_t h1 = hi / 100, l1 = lo / 100;
    end -= 8;
    std::memcpy(end, pairs + h1 * 2, 2);
    std::memcpy(end + 2, pairs + (hi - h1 * 100) * 2, 2);
    std::memcpy(end + 4, pairs + l1 * 2, 2);
    std::memcpy(end + 6, pairs + (lo - l1 * 100) * 2, 2);
    x = q;
  }
  for (; n >= 2; n -= 2) {
    std::memcpy(end -= 2, pairs + x % 100 * 2, 2);
    x /= 100;
  }
  if (n) {
    *--end = static_cast<char>('0' + x % 10);
    x /= 10;
  }
  return x;
}

std::size_t fixeddigits(char* out, std::size_t size, double v, int n, const fixedr& known,
                        bool commas)
{
  if (!std::isfinite(v) || n < 0) return 0;
  std::uint64_t r = known.r;
  bool exact;
  if (!known.known) {
    // A whole number's digits may leave 64 bits, and its decimals are
    // zeros however many there are.
    binary b = split(std::fabs(v));
    if (n > maxpow5 || !rounded(b, n, &r, &exact))
      return wholedigits(out, size, b, std::signbit(v), n, commas);
  } else if (n > maxpow5) {
    return 0;
  }
  // A sign, the integer digits (at least one) with their commas, and the
  // point and n decimals.
  int len = r ? digitsof(r) : 1;
  int whole = len > n ? len - n : 1, groups = commas ? groupsof(whole) : 0;
  bool minus = std::signbit(v);
  std::size_t need = minus + static_cast<std::size_t>(whole + groups) + (n ? 1 + n : 0);
  if (need >= size) return 0;
  return putfixed(out, minus, r, n, commas);
}

}  // namespace valueio
