// SPDX-License-Identifier: MIT
// Every digit of a whole number up to DBL_MAX: the value M * 2^e is the
// product of M * 2^(e mod 32), three base-10^9 limbs, and a table row
// 2^(32 floor(e / 32)), at most 33 limbs, in one pass of 64-bit products.
#include <cstring>

#include "valueio/digits.h"
#include "valueio/group.h"
#include "valueio/tens.h"
#include "valueio/whole.h"

namespace valueio {
namespace {

constexpr std::uint64_t base = 1000000000;

// The highest row, 2^960, has 33 limbs; the three of the factor make 36.
constexpr int maxlimbs = 36;

// The limbs of m * 2^e, m < 2^53 and 0 <= e <= 991, least significant
// first: their count, the most significant not 0 (but for m = 0).
int limbsof(std::uint64_t m, int e, std::uint32_t* out)
{
  const twopowerrow& row = twopowerrows[e / 32];
  const std::uint32_t* t = twopowers + row.at;
  int r = e % 32, n = row.limbs;
  // m = m1 * 10^9 + m0 with m1 < 2^24; shifted by r < 32, m0 stays below
  // 2^62 and m1 below 2^56, so c2 < 2^27.
  std::uint64_t m1 = m / base, m0 = m % base;
  std::uint64_t lo = m0 << r, hi = (m1 << r) + lo / base;
  std::uint64_t c0 = lo % base, c1 = hi % base, c2 = hi / base;
  // Each column sums three products below 10^18, 10^18 and 2^57 and the
  // carry from the last, below 2^32: far below 2^64.  The product of an
  // n-limb row and a factor below 2^85 < 10^27 fits n + 3 limbs.
  std::uint64_t carry = 0, t1 = 0, t2 = 0;  // the row's limbs i - 1 and i - 2
  for (int i = 0; i < n + 3; ++i) {
    std::uint64_t t0 = i < n ? t[i] : 0;
    std::uint64_t sum = carry + t0 * c0 + t1 * c1 + t2 * c2;
    carry = sum / base;
    out[i] = static_cast<std::uint32_t>(sum - carry * base);
    t2 = t1;
    t1 = t0;
  }
  int len = n + 3;
  while (len > 1 && out[len - 1] == 0) --len;
  return len;
}

}  // namespace

std::size_t wholedigits(char* out, std::size_t size, binary b, bool minus, int n, bool commas)
{
  std::uint64_t m = b.m;
  int e = b.e;
  if (m != 0) {
    int tz = __builtin_ctzll(m);
    if (e + tz < 0) return 0;  // a fraction
    if (e < 0) {
      m >>= -e;
      e = 0;
    }
  } else {
    e = 0;
  }
  if (n < 0 || e > 32 * twopowerhighest + 31) return 0;
  std::uint32_t limbs[maxlimbs];
  int len = limbsof(m, e, limbs);
  std::uint32_t top = limbs[len - 1];
  // The top limb's digits; each limb below it takes nine, three groups.
  int lead = top ? digitsof(top) : 1, leadgroups = commas ? groupsof(lead) : 0;
  std::size_t below = static_cast<std::size_t>(len - 1) * (commas ? 12 : 9);
  std::size_t need = minus + static_cast<std::size_t>(lead + leadgroups) + below +
                     (n ? 1 + static_cast<std::size_t>(n) : 0);
  if (need >= size) return 0;
  // The top limb with its own digit groups, then the limbs below it.
  char* p = out + putfixed(out, minus, top, 0, commas);
  for (int i = len - 2; i >= 0; --i) {
    std::uint32_t x = limbs[i];
    if (commas) {
      putgroup(p + 12, x % 1000);
      putgroup(p + 8, x / 1000 % 1000);
      putgroup(p + 4, x / 1000000);
      p += 12;
    } else {
      putdigits(p + 9, x, 9);
      p += 9;
    }
  }
  if (n) {
    *p++ = '.';
    std::memset(p, '0', static_cast<std::size_t>(n));
    p += n;
  }
  *p = '\0';
  return static_cast<std::size_t>(p - out);
}

}  // namespace valueio
