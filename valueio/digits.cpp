// SPDX-License-Identifier: MIT
// The digits of a number's text written from digits at hand: "%.nf" of
// R * 10^-n, and runs of decimal digits.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "valueio/digits.h"
#include "valueio/group.h"
#include "valueio/tens.h"
#include "valueio/u128.h"

namespace valueio {
namespace {

constexpr char pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// A number x below 10^(2k + 1), k = 1 or 2, as the fixed-point number
// x / 10^2k with 32 bits behind the point: its first digit stands in the
// bits above them, and each product by 100 of the bits behind the point
// lifts the next two digits there.  The factor is 2^32 / 10^2k rounded
// up, so the number comes out too large by less than x units of 2^-32,
// and after j products by 100 by less than x * 100^j, while the digits
// lifted then have a place of 2^32 * 100^j / 10^2k units: the excess
// stays below x * 10^2k / 2^32 < 10^9 / 2^32 of a place, and no digit
// comes out too large.
constexpr int fixbits = 32;
constexpr std::uint64_t fixmask = (std::uint64_t{1} << fixbits) - 1;
constexpr std::uint64_t reciprocal(std::uint64_t d)
{
  return (std::uint64_t{1} << fixbits) / d + 1;
}

// The next two digits of a fixed-point number y, lifted out of it.
inline const char* nextpair(std::uint64_t* y)
{
  *y = (*y & fixmask) * 100;
  return pairs + (*y >> fixbits) * 2;
}

// The nine digits of x < 10^9, leading zeros included, in the nine
// characters that end at end, the first of them one place right, where
// the next store writes over it, unless first.  Where clamped, each store
// that would start before low starts at low instead: a store starts
// before low only where all of its digits would, so the digits from
// low + 2 on are x's, and low and low + 1 take whatever the caller writes
// over them next.  The first five digits and the last four are two
// fixed-point numbers, lifted each apart from the other.
template <bool clamped>
inline void putnine(char* end, const char* low, std::uint32_t x, bool first)
{
  std::ptrdiff_t room = end - low;
  auto at = [end, room](std::ptrdiff_t back) {
    return end - (clamped ? std::min(back, room) : back);
  };
  std::uint32_t hi = x / 10000, lo = x - hi * 10000;
  std::uint64_t y = hi * reciprocal(10000), z = lo * reciprocal(100);
  *at(9 - !first) = static_cast<char>('0' + (y >> fixbits));
  std::memcpy(at(8), nextpair(&y), 2);
  std::memcpy(at(6), nextpair(&y), 2);
  std::memcpy(at(4), pairs + (z >> fixbits) * 2, 2);
  std::memcpy(at(2), nextpair(&z), 2);
}

// r / 10^n for 1 <= n <= 9 and any r, as (r >> n) / 5^n: the high half
// of the product of y = r >> n and m = 2^(64 + s) / 5^n rounded up, for
// the s with 2^s < 5^n < 2^(s + 1), shifted right by s.  m is below 2^64.
// The product is y * 2^(64 + s) / 5^n and less than y < 2^(64 - n) more,
// and 2^(64 - n) <= 2^(64 + s) / 5^n: the quotient comes out less than
// 1 / 5^n too large, while y / 5^n falls at least that short of the next
// whole number.
struct reciprocals {
  std::uint64_t m[10];
  int s[10];
  constexpr reciprocals() : m{}, s{}
  {
    for (int n = 1; n <= 9; ++n) {
      int b = bits64(fives[n]) - 1;
      // 2^(64 + b) / 5^n one quotient bit at a time, from 2^b < 5^n.
      std::uint64_t q = 0, rest = std::uint64_t{1} << b;
      for (int i = 0; i < 64; ++i) {
        rest <<= 1;
        q = q << 1 | (rest >= fives[n]);
        if (rest >= fives[n]) rest -= fives[n];
      }
      m[n] = q + 1;
      s[n] = b;
    }
  }
};
inline constexpr reciprocals tenths;

// r / 10^n for 0 <= n <= 9, with no branch on n.
inline std::uint64_t shortquotient(std::uint64_t r, int n)
{
  auto q = static_cast<std::uint64_t>(mul(r >> n, tenths.m[n]) >> 64) >> tenths.s[n];
  return n ? q : r;
}

// The n <= 9 decimals frac < 10^n and the NUL behind them, which end at
// end, of a text that starts at out; the characters from out to the
// point, which the caller writes next, take stray digits.  The digits are
// written with the same stores whatever n where the text, 8 characters or
// more, holds them all: the count of decimals comes at random.
[[gnu::always_inline]] inline void putdecimals(char* out, char* end, std::uint32_t frac, int n)
{
  if (end - out >= 8)
    putnine<false>(end, out, frac, n == 9);
  else if (n - 1u < 3u)
    // Three decimals too: putnine<true>() would write the same, and one
    // copy is quicker (without it display_bench's "%.3lf" takes 1.04 times
    // as long).
    std::memcpy(end - 3, fours.t[frac], 4);
  else if (n)
    putnine<true>(end, out, frac, true);
  *end = '\0';
}

// The one to three digits of x < 1000, and a NUL behind them, at p: two
// bytes from either end of the table's, with no branch on their count.
inline void putlead(char* p, std::uint64_t x, int count)
{
  const char* d = fours.t[x] + 3 - count;
  std::memcpy(p, d, 2);
  std::memcpy(p + count - 1, d + count - 1, 2);
}

// The n decimals frac that follow the point, and the sign, written ahead
// of the digits and the point, which go over the stray ones.
[[gnu::always_inline]] inline void putbehind(char* out, char* point, std::uint32_t frac, int n)
{
  putdecimals(out, point + n + (n != 0), frac, n);
  out[0] = '-';
}

// The point, or the NUL where there are no decimals: the text's length.
inline std::size_t putpoint(char* out, char* point, int n)
{
  *point = n ? '.' : '\0';
  return static_cast<std::size_t>(point + n + (n != 0) - out);
}

// The text of ip >= 1000 and its n decimals frac, laid out from out on:
// the decimals and the sign written, and the count of integer digits,
// their groups, where they start and where the point goes behind them.
struct layout {
  char* p;
  int whole, groups;
  char* point;
};
inline layout laidout(char* out, bool minus, std::uint64_t ip, std::uint32_t frac, int n,
                      bool commas)
{
  char* p = out + minus;
  int whole = digitsof(ip), groups = groupsof(whole);
  char* point = p + whole + static_cast<std::ptrdiff_t>(commas) * groups;
  putbehind(out, point, frac, n);
  return {p, whole, groups, point};
}

// The text of R = ip * 10^n + frac, ip < 10^9 and n <= 9, as putfixed()
// writes it.  The decimals come first, and the sign, the digits and the
// point over the stray ones.  The sign is written whatever it is, and
// written over by the digits where there is none: the sign of the values
// comes at random.  Below 1000, the commonest, one to three digits with
// no group (putsmall(), inline in putfixed(), which then saves no
// register); past three digits, the lead of one to three digits and each
// group are counted from ip itself, and a group that the text does not
// have goes where a group to its right goes after it (putgroups(), out
// of line).
[[gnu::always_inline]] inline std::size_t putsmall(char* out, bool minus, std::uint64_t ip,
                                                   std::uint32_t frac, int n)
{
  char* p = out + minus;
  char* point = p + 1 + (ip >= 10) + (ip >= 100);
  putbehind(out, point, frac, n);
  putlead(p, ip, static_cast<int>(point - p));
  return putpoint(out, point, n);
}

[[gnu::noinline]] std::size_t putgroups(char* out, bool minus, std::uint64_t ip, std::uint32_t frac,
                                        int n, bool commas)
{
  // One or two groups.
  auto [p, whole, groups, point] = laidout(out, minus, ip, frac, n, commas);
  std::uint64_t u = ip / 1000, v = ip / 1000000;
  bool two = groups == 2;  // else one group: ip < 10^9
  putlead(p, two ? v : u, whole - groupdigits * groups);
  putthree(point - static_cast<std::ptrdiff_t>(groupdigits + commas) * two, u - v * 1000, commas);
  putthree(point, ip - u * 1000, commas);
  return putpoint(out, point, n);
}

// putgroups() of 10^9 <= ip < 10^18: three to five groups, the last three
// those of the low nine digits b.  Out of line, so that the shorter texts
// keep their registers.
[[gnu::noinline]] std::size_t putwide(char* out, bool minus, std::uint64_t ip, std::uint32_t frac,
                                      int n, bool commas)
{
  layout l = laidout(out, minus, ip, frac, n, commas);
  char *p = l.p, *point = l.point;
  int whole = l.whole, groups = l.groups;
  // The group that ends k groups left of the point.
  std::ptrdiff_t width = groupdigits + commas;
  auto slot = [point, width](int k) { return point - k * width; };
  std::uint64_t a = ip / tens[9], u = a / 1000, v = a / 1000000;
  auto b = static_cast<std::uint32_t>(ip - a * tens[9]);
  std::uint32_t bu = b / 1000, bv = b / 1000000;
  putlead(p, groups == 5 ? v : groups == 4 ? u : a, whole - groupdigits * groups);
  putthree(slot(groups == 5 ? 4 : 2), u - v * 1000, commas);
  putthree(slot(groups >= 4 ? 3 : 2), a - u * 1000, commas);
  putthree(slot(2), bv, commas);
  putthree(slot(1), bu - bv * 1000, commas);
  putthree(slot(0), b - bu * 1000, commas);
  return putpoint(out, point, n);
}

// putfixed() of the texts that putsmall(), putgroups() and putwide() do
// not write: more than nine decimals or eighteen integer digits.  Out of
// line, so that the short ones need none of its registers saved.
[[gnu::noinline]] std::size_t putlong(char* out, bool minus, std::uint64_t r, int n, bool commas)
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

}  // namespace

std::size_t putfixed(char* out, bool minus, std::uint64_t r, int n, bool commas)
{
  if (n <= 9) {
    std::uint64_t ip = shortquotient(r, n);
    auto frac = static_cast<std::uint32_t>(r - ip * tens[n]);
    if (ip < 1000) return putsmall(out, minus, ip, frac, n);
    if (ip < tens[9]) return putgroups(out, minus, ip, frac, n, commas);
    if (ip < tens[18]) return putwide(out, minus, ip, frac, n, commas);
  }
  return putlong(out, minus, r, n, commas);
}

std::uint64_t putdigits(char* end, std::uint64_t x, int n)
{
  // Nine digits at a time from one fixed-point number, with none of the
  // chain of divisions by 100 in which each waits on the last.
  for (; n >= 9; n -= 9) {
    std::uint64_t q = x / tens[9];
    end -= 9;
    putnine<false>(end + 9, end, static_cast<std::uint32_t>(x - q * tens[9]), true);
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

}  // namespace valueio
