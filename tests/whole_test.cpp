// SPDX-License-Identifier: MIT
// Every digit of a whole number, from its bits: the texts of chosen values,
// every binary exponent a double has against printf, and what is refused.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "valueio/binary.h"
#include "valueio/common.h"
#include "valueio/whole.h"

namespace {

std::string whole(double v, int n, bool commas, std::size_t size = valueio::outsize)
{
  char out[valueio::outsize];
  std::memset(out, 'x', sizeof out);
  std::size_t len =
      valueio::wholedigits(out, size, valueio::split(std::fabs(v)), std::signbit(v), n, commas);
  if (len == 0) {
    // Refused: nothing written.
    EXPECT_EQ(out[0], 'x') << v;
    return "refused";
  }
  EXPECT_EQ(std::strlen(out), len);
  return out;
}

struct wholecase {
  double v;
  int n;
  bool commas;
  const char* text;
};

void PrintTo(const wholecase& c, std::ostream* os) { *os << c.v << " with " << c.n; }

class Whole : public testing::TestWithParam<wholecase> {};

TEST_P(Whole, TextOfChosenValues)
{
  const wholecase& c = GetParam();
  EXPECT_EQ(whole(c.v, c.n, c.commas), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, Whole,
    testing::Values(wholecase{0.0, 0, false, "0"}, wholecase{-0.0, 2, true, "-0.00"},
                    wholecase{1.0, 0, true, "1"}, wholecase{999.0, 0, true, "999"},
                    wholecase{1000.0, 0, true, "1,000"},
                    wholecase{-123456.0, 1, true, "-123,456.0"},
                    wholecase{0x1p53, 0, true, "9,007,199,254,740,992"},
                    wholecase{0x1p64, 0, false, "18446744073709551616"},
                    wholecase{0x1p64, 0, true, "18,446,744,073,709,551,616"},
                    // A limb of zeros below the top: 10^18 and 10^27 are doubles.
                    wholecase{1e18, 0, true, "1,000,000,000,000,000,000"},
                    wholecase{1e27, 3, false, "1000000000000000013287555072.000"},
                    wholecase{-1e22, 0, true, "-10,000,000,000,000,000,000,000"},
                    wholecase{0x1p96, 0, true, "79,228,162,514,264,337,593,543,950,336"}));

// The 99 zeros of a case above cannot stand in a literal table.
TEST(WholeDigits, ZerosUpToNinetyNineDecimals)
{
  EXPECT_EQ(whole(0.0, 99, false), "0." + std::string(99, '0'));
  EXPECT_EQ(whole(-0x1p70, 99, true), "-1,180,591,620,717,411,303,424." + std::string(99, '0'));
}

// printf's text of m * 2^e for every binary exponent a whole double can
// have, so every row of the table and every shift within it, with the
// significands that fill the limbs most and least; with commas, a comma
// every three digits of printf's text.
TEST(WholeDigits, EveryExponentAsPrintfPrintsIt)
{
  const std::uint64_t ms[] = {std::uint64_t{1} << 52,
                              (std::uint64_t{1} << 53) - 1,
                              0x1b7cdfd9d7bdbull,
                              0x10000000000001ull};
  for (int e = 0; e <= 971; ++e) {
    for (std::uint64_t m : ms) {
      double v = std::ldexp(static_cast<double>(m), e);
      char want[valueio::outsize];
      std::snprintf(want, sizeof want, "%.1f", v);
      ASSERT_EQ(whole(v, 1, false), want) << m << " * 2^" << e;
      std::string grouped, digits(want, std::strlen(want) - 2);
      for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
      }
      ASSERT_EQ(whole(-v, 0, true), "-" + grouped) << m << " * 2^" << e;
    }
  }
  EXPECT_EQ(whole(DBL_MAX, 0, false).size(), 309u);
}

TEST(WholeDigits, RefusesFractionsAndTextsThatDoNotFit)
{
  EXPECT_EQ(whole(0.5, 0, false), "refused");
  EXPECT_EQ(whole(0x1p51 + 0.5, 0, false), "refused");
  EXPECT_EQ(whole(DBL_TRUE_MIN, 0, false), "refused");
  // "1,000" and its NUL take six bytes.
  EXPECT_EQ(whole(1000.0, 0, true, 6), "1,000");
  EXPECT_EQ(whole(1000.0, 0, true, 5), "refused");
  EXPECT_EQ(whole(-DBL_MAX, 99, true, 512), "refused");
  EXPECT_NE(whole(-DBL_MAX, 99, true, 513), "refused");
}

}  // namespace
