// SPDX-License-Identifier: MIT
// The decimal rounding of a double, exactly in integers: halves to even at
// either side of the point, what does not fit 64 bits refused, and the
// quick path for few decimals giving the same digits.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "valueio/binary.h"
#include "valueio/rounding.h"

namespace {

struct roundcase {
  double v;
  int q;
  bool fits;
  std::uint64_t r;
  bool exact;
};

void PrintTo(const roundcase& c, std::ostream* os) { *os << c.v << " at " << c.q << " decimals"; }

class Rounded : public testing::TestWithParam<roundcase> {};

TEST_P(Rounded, HalvesToEven)
{
  const roundcase& c = GetParam();
  std::uint64_t r = 7;
  bool exact = false;
  ASSERT_EQ(valueio::rounded(valueio::split(c.v), c.q, &r, &exact), c.fits);
  if (!c.fits) {
    EXPECT_EQ(r, 7u) << "nothing is stored";
    return;
  }
  EXPECT_EQ(r, c.r);
  EXPECT_EQ(exact, c.exact);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Rounded,
    testing::Values(
        // exact halves go to the even neighbour, whichever way that is
        roundcase{0.125, 2, true, 12, false}, roundcase{0.375, 2, true, 38, false},
        roundcase{2.5, 0, true, 2, false}, roundcase{3.5, 0, true, 4, false},
        // a hair past the half rounds up, a hair short rounds down
        roundcase{0x1.0000000000001p-3, 2, true, 13, false},
        roundcase{0x1.fffffffffffffp-4, 2, true, 12, false},
        // 0.1 is a little more than a tenth: its digits beyond the 17th
        roundcase{0.1, 20, true, 10000000000000000555u, false},
        // units of 10^-q above the point
        roundcase{1250, -2, true, 12, false}, roundcase{1350, -2, true, 14, false},
        roundcase{1300, -2, true, 13, true},
        // exact digits, and what does not fit 64 bits
        roundcase{0.5, 1, true, 5, true}, roundcase{0x1p64, 0, false, 0, false},
        roundcase{1.0, 20, false, 0, false}));

// The quick path for up to four decimals gives rounded()'s digits.
TEST(Rounded, FewDecimalsAgree)
{
  std::mt19937_64 gen(1);
  std::uniform_int_distribution<int> exps(-80, 30), places(0, 4);
  for (int i = 0; i < 100000; ++i) {
    valueio::binary b{(gen() >> 11) | (std::uint64_t{1} << 52), exps(gen) - 52};
    int n = places(gen);
    std::uint64_t quick, r;
    bool exact;
    if (!valueio::fewdecimals(b, n, &quick)) continue;
    ASSERT_TRUE(valueio::rounded(b, n, &r, &exact));
    ASSERT_EQ(quick, r) << b.m << " * 2^" << b.e << " at " << n;
  }
}

}  // namespace
