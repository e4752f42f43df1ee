// SPDX-License-Identifier: MIT
// The engineering form's first product, n = b.m * p.m for a = |x| split
// into b and the row p of the powers of ten that a's decimal exponent
// picks, rounded to 64 bits: for no double of any row does it round up to
// 2^64, which round64() relies on and has no carry for.  A float widens to
// the double of the same value, so the doubles cover it.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "valueio/binary.h"
#include "valueio/tenpowers.h"
#include "valueio/u128.h"

namespace {

using valueio::u128;

// How near n = M * m comes to rounding up to 2^K, for M * 2^e over the
// doubles lo <= a <= hi: n of K bits rounds to 64 by dropping s = K - 64
// bits, and reaches 2^K where it lies within 2^(s-1) of it (the top 64
// bits all ones are odd, so the tie goes up too).  For each K the nearest
// n below 2^K is that of M = (2^K - 1) / m; every M under it lies at
// least m > 2^(s-1) farther.  reached counts the M that get there, and
// nearest is the least distance in units of 2^(s-1) (1 or less reaches).
struct approach {
  int reached = 0;
  double nearest = INFINITY;
  double at = 0;  // the a of nearest
};

approach nearcarry(std::uint64_t m, double lo, double hi)
{
  approach r;
  valueio::binary bl = valueio::split(lo), bh = valueio::split(hi);
  // The subnormals and the lowest binade of normals share e = -1074, and
  // M runs on through both.
  for (int e = bl.e; e <= bh.e; ++e) {
    std::uint64_t first = e == bl.e ? bl.m : e == -1074 ? 1 : std::uint64_t{1} << 52;
    std::uint64_t last = e == bh.e ? bh.m : (std::uint64_t{1} << 53) - 1;
    for (int k = 65; k <= 117; ++k) {  // n < 2^53 * 2^64
      u128 top = u128{1} << k, quot = (top - 1) / m;
      if (valueio::bits(quot) > 53) break;
      auto mm = static_cast<std::uint64_t>(quot);
      if (mm < first || mm > last) continue;
      u128 below = top - valueio::mul(mm, m), half = u128{1} << (k - 65);
      r.reached += below <= half;
      // Both below 2^64: below is at most m.
      double units = static_cast<double>(static_cast<std::uint64_t>(below)) /
                     static_cast<double>(static_cast<std::uint64_t>(half));
      if (units < r.nearest) {
        r.nearest = units;
        r.at = std::ldexp(static_cast<double>(mm), e);
      }
    }
  }
  return r;
}

// The doubles whose decimal exponent is that of row i: from its threshold
// to the next one's, which rise, so that the rows part the doubles among
// them as decade() picks them.
TEST(Carry, NoRowRoundsUpTo2To64)
{
  constexpr int rows = valueio::tenhighest - valueio::tenlowest + 1;
  approach all;
  for (int i = 0; i < rows; ++i) {
    const valueio::tenpower& p = valueio::tenpowers[i];
    double hi = DBL_MAX;
    if (i + 1 < rows) {
      ASSERT_LT(p.at, valueio::tenpowers[i + 1].at) << "row " << valueio::tenlowest + i;
      hi = std::nextafter(valueio::tenpowers[i + 1].at, 0.0);
    }
    approach r = nearcarry(p.m, p.at, hi);
    EXPECT_EQ(r.reached, 0) << "row " << valueio::tenlowest + i << ": " << std::hexfloat << r.at
                            << " rounds up to 2^64";
    if (r.nearest < all.nearest) all = r;
  }
  // 9.26 units, from 0x1.e5aacf2156839p-270 (1e-81) and its row; the
  // rest lie farther.
  EXPECT_GT(all.nearest, 1) << std::hexfloat << all.at;
}

// The search itself, on made-up rows around the bound: 2^65 - 1 is
// 31 * 8191 * 145295143558111, and M = 31 * 145295143558111 (53 bits)
// times m = 8191 * 2^51 is 2^116 - 2^51, a tie that reaches 2^116; m - 1
// brings the product M below it, out of reach.
TEST(Carry, SearchFindsTheProductsThatReach)
{
  constexpr std::uint64_t tie = 31 * std::uint64_t{145295143558111};
  const double a = std::ldexp(static_cast<double>(tie), -52);
  struct row {
    std::uint64_t m;
    int reached;
  };
  const row made[] = {{std::uint64_t{8191} << 51, 1}, {(std::uint64_t{8191} << 51) - 1, 0}};
  for (const row& r : made) {
    approach got = nearcarry(r.m, std::nextafter(a, 0.0), std::nextafter(a, 2.0));
    EXPECT_EQ(got.reached, r.reached) << std::hex << r.m;
    EXPECT_EQ(got.nearest <= 1, r.reached == 1) << std::hex << r.m;
  }
}

}  // namespace
