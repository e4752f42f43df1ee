// SPDX-License-Identifier: MIT
// Every digit of a whole number, from its bits: the texts of chosen values,
// every binary exponent a double has against printf, and what is refused;
// and the fixed-point texts of rounded digits at hand, which the top limb
// of a whole number goes through too.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "valueio/binary.h"
#include "valueio/common.h"
#include "valueio/digits.h"
#include "valueio/fixed.h"
#include "valueio/whole.h"

namespace {

std::string whole(double v, int n, bool commas, std::size_t size = valueio::outsize)
{
  char out[valueio::outsize];
  std::memset(out, 'x', sizeof out);
  // The sign from the bits, as the library takes it: built with
  // -fno-signed-zeros, g++ folds std::signbit of a zero it can see.
  std::size_t len = valueio::wholedigits(
      out, size, valueio::split(std::fabs(v)), valueio::doublebits(v) >> 63, n, commas);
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

// "%.nf" of R / 10^n for R = r, built from the integer's own text: the
// last n digits behind the point, at least one in front of it, and a
// comma between each group of three of those where commas.
std::string fixedref(std::uint64_t r, int n, bool minus, bool commas)
{
  char d[32];
  std::snprintf(d, sizeof d, "%llu", static_cast<unsigned long long>(r));
  std::string s = d;
  auto want = static_cast<std::size_t>(n) + 1;
  if (s.size() < want) s.insert(0, want - s.size(), '0');
  std::string ip = s.substr(0, s.size() - n), dec = s.substr(s.size() - n), text = minus ? "-" : "";
  for (std::size_t i = 0; i < ip.size(); ++i) {
    if (commas && i && (ip.size() - i) % 3 == 0) text += ',';
    text += ip[i];
  }
  return n ? text + "." + dec : text;
}

// putfixed()'s text, with every byte before it and behind its NUL
// checked to be as it was.
std::string fixed(std::uint64_t r, int n, bool minus, bool commas)
{
  constexpr std::size_t before = 16;
  char buf[96];
  std::memset(buf, 'x', sizeof buf);
  char* out = buf + before;
  std::size_t len = valueio::putfixed(out, minus, r, n, commas);
  EXPECT_EQ(std::string(buf, before), std::string(before, 'x')) << r << " with " << n;
  EXPECT_EQ(std::strlen(out), len) << r << " with " << n;
  std::size_t behind = before + len + 1;
  EXPECT_EQ(std::string(buf + behind, sizeof buf - behind), std::string(sizeof buf - behind, 'x'))
      << r << " with " << n;
  return out;
}

struct fixedcase {
  std::uint64_t r;
  int n;
  bool minus, commas;
  const char* text;
};

void PrintTo(const fixedcase& c, std::ostream* os) { *os << c.r << " with " << c.n; }

class Fixed : public testing::TestWithParam<fixedcase> {};

TEST_P(Fixed, TextOfChosenDigits)
{
  const fixedcase& c = GetParam();
  EXPECT_EQ(fixed(c.r, c.n, c.minus, c.commas), c.text);
}

// Each length of text about the eight characters from which the decimals
// are written the same way whatever their count, each count of groups,
// and the longest texts of 64 bits.
INSTANTIATE_TEST_SUITE_P(
    Digits, Fixed,
    testing::Values(fixedcase{0, 0, false, false, "0"}, fixedcase{0, 0, true, true, "-0"},
                    fixedcase{5, 1, false, false, "0.5"},
                    fixedcase{12345, 3, true, false, "-12.345"},
                    fixedcase{123456, 3, true, true, "-123.456"},
                    fixedcase{12345, 4, false, true, "1.2345"},
                    fixedcase{123456, 5, false, false, "1.23456"},
                    fixedcase{1234567, 6, false, false, "1.234567"},
                    fixedcase{1234567, 5, true, false, "-12.34567"},
                    fixedcase{99999999, 8, false, false, "0.99999999"},
                    fixedcase{999999999, 9, false, false, "0.999999999"},
                    fixedcase{999999999999, 9, true, true, "-999.999999999"},
                    fixedcase{1000000000000, 9, false, true, "1,000.000000000"},
                    fixedcase{1000000000000, 9, false, false, "1000.000000000"},
                    fixedcase{123456789, 0, false, true, "123,456,789"},
                    fixedcase{1234567, 1, true, true, "-123,456.7"},
                    fixedcase{1234567890123456, 9, true, false, "-1234567.890123456"},
                    fixedcase{1000000000, 0, false, true, "1,000,000,000"},
                    fixedcase{12345678901234567, 3, false, true, "12,345,678,901,234.567"},
                    fixedcase{999999999999999999, 0, false, true, "999,999,999,999,999,999"},
                    fixedcase{1000000000000000000, 0, false, true, "1,000,000,000,000,000,000"},
                    fixedcase{UINT64_MAX, 0, true, true, "-18,446,744,073,709,551,615"},
                    fixedcase{UINT64_MAX, 9, false, true, "18,446,744,073.709551615"},
                    fixedcase{UINT64_MAX, 19, false, false, "1.8446744073709551615"},
                    fixedcase{UINT64_MAX, 20, false, true, "0.18446744073709551615"},
                    fixedcase{42, 25, true, false, "-0.0000000000000000000000042"}));

// Every count of decimals up to 22 and of digits up to 20, with the
// smallest and largest R of each count and digits that differ from each
// other, held to the integer's own text.
TEST(FixedDigits, EveryLengthAsTheIntegerShowsIt)
{
  std::uint64_t mix = 0x9e3779b97f4a7c15;
  for (int digits = 1; digits <= 20; ++digits) {
    std::uint64_t lo = digits == 1 ? 0 : 1, hi = 9;
    for (int i = 1; i < digits; ++i) {
      lo *= 10;
      hi = hi * 10 + 9;
    }
    mix = mix * 6364136223846793005 + 1442695040888963407;
    std::uint64_t mid = lo + mix % (hi - lo);
    for (std::uint64_t r : {lo, hi, mid}) {
      for (int n = 0; n <= 22; ++n) {
        for (int k = 0; k < 4; ++k) {
          bool minus = k & 1, commas = k & 2;
          ASSERT_EQ(fixed(r, n, minus, commas), fixedref(r, n, minus, commas))
              << r << " with " << n;
        }
      }
    }
  }
}

// fixeddigits() into a buffer that holds the text and its NUL, and into
// one a byte shorter, which it refuses with nothing written: the text
// fits only with room for its NUL.  From the value, and from digits at
// hand.
TEST(FixedDigits, WritesOnlyWhereTheTextAndItsNulFit)
{
  struct {
    double v;
    int n;
    valueio::fixedr known;
    bool commas;
    const char* text;
  } cases[] = {
      {1234.5, 1, {}, true, "1,234.5"},
      {-0.125, 3, {}, false, "-0.125"},
      {7, 0, {}, false, "7"},
      {-2.5, 1, {true, 25, 1, false, 0}, false, "-2.5"},
      {123456.789, 3, {true, 123456789, 3, false, 0}, true, "123,456.789"},
  };
  for (const auto& c : cases) {
    std::size_t len = std::strlen(c.text);
    char out[64];
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(valueio::fixeddigits(out, len + 1, c.v, c.n, c.known, c.commas), len) << c.text;
    EXPECT_STREQ(out, c.text);
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(valueio::fixeddigits(out, len, c.v, c.n, c.known, c.commas), 0u) << c.text;
    EXPECT_EQ(std::string(out, sizeof out), std::string(sizeof out, 'x')) << c.text;
  }
}

// The n lowest digits with their leading zeros, written to just before
// end and nowhere else, and what remains.
TEST(FixedDigits, LowDigitsAndWhatRemains)
{
  for (std::uint64_t x :
       {std::uint64_t{0}, std::uint64_t{7}, std::uint64_t{1234567890123456789}, UINT64_MAX}) {
    for (int n = 0; n <= 22; ++n) {
      char buf[48];
      std::memset(buf, 'x', sizeof buf);
      std::uint64_t rest = valueio::putdigits(buf + 8 + n, x, n);
      char want[48];
      std::snprintf(want, sizeof want, "%022llu", static_cast<unsigned long long>(x));
      std::uint64_t left = x;
      for (int i = 0; i < n; ++i) left /= 10;
      EXPECT_EQ(rest, left) << x << " with " << n;
      EXPECT_EQ(std::string(buf + 8, n), std::string(want + 22 - n, n)) << x << " with " << n;
      EXPECT_EQ(std::string(buf, 8), std::string(8, 'x')) << x << " with " << n;
      EXPECT_EQ(std::string(buf + 8 + n, sizeof buf - 8 - n), std::string(sizeof buf - 8 - n, 'x'))
          << x << " with " << n;
    }
  }
}

}  // namespace
