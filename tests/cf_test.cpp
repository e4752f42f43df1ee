// SPDX-License-Identifier: MIT
// Classification of conversion strings and the fewest exact decimals.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "capture.h"
#include "valueio/valueio.h"

namespace {

struct cfcase {
  const char* conv;
  int code;
};

void PrintTo(const cfcase& c, std::ostream* os) { *os << quote(c.conv); }

class Classify : public testing::TestWithParam<cfcase> {};

TEST_P(Classify, GivesCodeAndMessage)
{
  const cfcase& c = GetParam();
  int code = 99;
  std::string out = capture("", [&] { code = valueio::cf(c.conv); });
  EXPECT_EQ(code, c.code) << '"' << c.conv << '"';
  EXPECT_EQ(out, c.code < 0 ? "cf ERROR\n" : "") << '"' << c.conv << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Table, Classify,
    testing::Values(
        // the common conversions
        cfcase{"c", 0}, cfcase{"s", 1}, cfcase{"hd", 2}, cfcase{"hi", 2}, cfcase{"hu", 3},
        cfcase{"d", 4}, cfcase{"i", 4}, cfcase{"u", 5}, cfcase{"ld", 6}, cfcase{"li", 6},
        cfcase{"Ld", 6}, cfcase{"lu", 7}, cfcase{"Lu", 7}, cfcase{"e", 8}, cfcase{"E", 8},
        cfcase{"f", 8}, cfcase{"F", 8}, cfcase{"g", 8}, cfcase{"G", 8}, cfcase{"le", 9},
        cfcase{"lf", 9}, cfcase{"Lg", 9}, cfcase{"lE", 9}, cfcase{"lf\n", 9},
        // the telling strings
        cfcase{"l", 1}, cfcase{"L", 1}, cfcase{"lx", 1}, cfcase{"h", -3}, cfcase{"hl", -1},
        cfcase{"", -1}, cfcase{"x", -1}, cfcase{"o", -1}, cfcase{"D", -1}, cfcase{"hf", 6},
        cfcase{"he", 6}, cfcase{"hg", 6}, cfcase{"hlf", 8}, cfcase{"hld", 4}, cfcase{"hlu", 5},
        cfcase{"hhd", 2}, cfcase{"lld", 6}, cfcase{"du", 5}, cfcase{"ud", 5}, cfcase{"df", 8},
        cfcase{"fd", 8}, cfcase{"lc", 0}, cfcase{"%.2f cm", 0}, cfcase{"ls", 1},
        cfcase{"%d items", 1},
        // every character counts, wherever it stands
        cfcase{"%5.2lf\n", 9}, cfcase{"lf feet", 9}, cfcase{"lf metre", 9}, cfcase{"%x", -1},
        cfcase{"C", -1}, cfcase{"S", -1}, cfcase{"hhhlll", -1}));

struct ndeccase {
  double value;
  bool single;
  const char* conv;
  int decimals;
};

void PrintTo(const ndeccase& c, std::ostream* os)
{
  *os << (c.single ? "float " : "double ") << c.value << " through " << quote(c.conv);
}

class Decimals : public testing::TestWithParam<ndeccase> {};

TEST_P(Decimals, FewestThatReadBack)
{
  const ndeccase& c = GetParam();
  float f = static_cast<float>(c.value);
  int n = -1;
  std::string out = capture(
      "", [&] { n = c.single ? valueio::ndec(&f, c.conv) : valueio::ndec(&c.value, c.conv); });
  EXPECT_EQ(n, c.decimals) << c.value << " through " << c.conv;
  EXPECT_EQ(out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, Decimals,
    testing::Values(ndeccase{2.0, false, "lf", 0}, ndeccase{0.1, false, "lf", 1},
                    ndeccase{1.0 / 3, false, "lf", 9}, ndeccase{1e-10, false, "lf", 0},
                    ndeccase{0.1, true, "f", 1}, ndeccase{1000000000.5, false, "le", 10},
                    // the tolerance is absolute: a large value never reads back closer
                    ndeccase{1e300, false, "lf", 0}, ndeccase{123456789012.25, false, "lf", 2},
                    // the float's own digits, compared as floats
                    ndeccase{65535.9921875, true, "f", 3}, ndeccase{1.5, true, "e", 1},
                    ndeccase{1.25, false, "lg", 3}, ndeccase{0, false, "lE", 0},
                    ndeccase{-2.5, false, "Lf", 1}, ndeccase{3.14159, true, "F", 5},
                    // the float nearest 1e-9 lies below it, so zero reads back within the tolerance
                    ndeccase{1e-8, true, "f", 8}, ndeccase{1e-9, true, "f", 0},
                    // floats just below a power of two whose tolerance reaches it, where
                    // the floats above lie twice as far apart
                    ndeccase{0x1.ff19e2p-24, true, "f", 8}, ndeccase{0x1.ff19e2p-24, true, "e", 1},
                    ndeccase{0x1.fff938p-18, true, "f", 9}, ndeccase{0x1.fff938p-18, true, "e", 3},
                    // the text 1.572864e16 lies on the middle of two floats, which a double
                    // holds exactly, and so reads back as the even one, the value
                    ndeccase{0x1.bf08ecp+53, true, "e", 6}, ndeccase{0x1.bf08ecp+53, true, "g", 7},
                    // strtod's product of the digits by a power of ten, rounded
                    // before the difference: fused into it, the count is 10
                    ndeccase{1.23456789e25, false, "le", 8}, ndeccase{5.55555e24, false, "le", 5}));

// A value in the domain of each step of the count that holds it (the
// design's table numbers them), where a step that counted one more, or
// took a value beyond its domain, would give another count.
INSTANTIATE_TEST_SUITE_P(Steps, Decimals,
                         testing::Values(
                             // 2: the tolerance itself is not below it
                             ndeccase{1e-9, false, "lf", 9},
                             // 4: the float above 2^-12 whose lower neighbours lie half as far,
                             // which the float steps leave to the tests
                             ndeccase{0x1.00001ap-12, true, "f", 9},
                             ndeccase{0x1.00001ap-12, true, "e", 5},
                             // 5: a whole float through "e" and "g"
                             ndeccase{16777215, true, "e", 7}, ndeccase{16777215, true, "g", 8},
                             // 6: a whole number beyond 2^53
                             ndeccase{1e18, false, "lf", 0},
                             // 11: from 2^23 to 2^64, the shortest digits
                             ndeccase{1e17, false, "le", 0},
                             // 13: beyond 2^64 the shortest digits again, and a float's text read
                             // back with its sign
                             ndeccase{1e23, false, "le", 0}, ndeccase{-1.19e-07, true, "f", 8},
                             ndeccase{-1.19e-07, true, "e", 1}));

// The extremes reach every conversion: a double far beyond the float range
// must never be narrowed to one.
TEST(Decimals, LargestAndSmallestValues)
{
  struct {
    double value;
    const char* conv;
    int decimals;
  } doubles[] = {
      {DBL_MAX, "lf", 0},
      {-DBL_MAX, "lf", 0},
      {DBL_MAX, "le", 10},
      {DBL_MAX, "lg", 10},
      {DBL_MIN, "lf", 0},
      {5e-324, "le", 0},
      {-5e-324, "lg", 0},
  };
  for (const auto& c : doubles) {
    SCOPED_TRACE(quote(c.conv));
    EXPECT_EQ(valueio::ndec(&c.value, c.conv), c.decimals) << c.value;
  }
  struct {
    float value;
    const char* conv;
    int decimals;
  } floats[] = {
      {FLT_MAX, "f", 0},
      {-FLT_MAX, "e", 7},
      {FLT_MIN, "g", 0},
      {1e-45f, "f", 0},
  };
  for (const auto& c : floats) {
    SCOPED_TRACE(quote(c.conv));
    EXPECT_EQ(valueio::ndec(&c.value, c.conv), c.decimals) << c.value;
  }
}

TEST(Decimals, NoTypeIsReportedByCf)
{
  double d = 0.5;
  int n = -1;
  EXPECT_EQ(capture("", [&] { n = valueio::ndec(&d, "x"); }), "cf ERROR\n");
  EXPECT_EQ(n, 1);
}

TEST(Decimals, InfinityAndNanGiveTen)
{
  double inf = INFINITY, nan = NAN;
  EXPECT_EQ(valueio::ndec(&inf, "lf"), 10);
  EXPECT_EQ(valueio::ndec(&nan, "lf"), 10);
}

// Which width ndec reads follows the classification: "h" takes a float's
// code 8 down to 6, and "l" with "h" brings it back to 8.  Whatever is not
// 8 reads a double.
TEST(Decimals, ReadsTheWidthThatTheCodeNames)
{
  double d = 0.1;
  float first;  // the first four bytes of d, as a float
  std::memcpy(&first, &d, sizeof first);
  ASSERT_NE(valueio::ndec(&first, "f"), valueio::ndec(&d, "lf")) << "the readings would not differ";
  struct row {
    const char* conv;
    bool single;
    const char* plain;  // the same letter without "h"
  };
  for (const row& r : {row{"f", true, "f"},
                       row{"lf", false, "f"},
                       row{"hf", false, "f"},
                       row{"he", false, "e"},
                       row{"hG", false, "G"},
                       row{"hlf", true, "f"},
                       row{"hLg", true, "g"},
                       row{"Lh e", true, "e"}}) {
    SCOPED_TRACE(r.conv);
    std::string dbl = std::string("l") + r.plain;
    int want = r.single ? valueio::ndec(&first, r.plain) : valueio::ndec(&d, dbl.c_str());
    EXPECT_EQ(valueio::ndec(&d, r.conv), want);
  }
}

TEST(Decimals, ReadsOnlyTheFloatsFourBytes)
{
  // A float in front of bytes that would make a different double.
  unsigned char bytes[8];
  float f = 0.5f;
  std::memcpy(bytes, &f, 4);
  std::memset(bytes + 4, 0xff, 4);
  EXPECT_EQ(valueio::ndec(bytes, "f"), 1);
}

}  // namespace
