// SPDX-License-Identifier: MIT
// Engineering notation: the worked examples, the values at the ends of the
// ranges, zero, infinity and NaN, and the rounding of each product.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include "capture.h"
#include "valueio/eng.h"
#include "valueio/valueio.h"
#include "vfmt_check.h"

namespace {

struct engcase {
  bool single;
  double value;
  const char* conv;
  const char* printed;  // after digit grouping
};

void PrintTo(const engcase& c, std::ostream* os)
{
  *os << (c.single ? "float " : "double ") << c.value << " through " << quote(c.conv);
}

class Engineering : public testing::TestWithParam<engcase> {};

TEST_P(Engineering, Reshapes)
{
  const engcase& c = GetParam();
  float f = static_cast<float>(c.value);
  std::string out = capture("", [&] {
    if (c.single)
      valueio::vpr("", &f, c.conv);
    else
      valueio::vpr("", &c.value, c.conv);
  });
  EXPECT_EQ(out, c.printed) << c.value << " through \"" << c.conv << '"';
}

TEST_P(Engineering, FormatsTheSameIntoABuffer)
{
  const engcase& c = GetParam();
  float f = static_cast<float>(c.value);
  const void* slot = c.single ? static_cast<const void*>(&f) : &c.value;
  EXPECT_EQ(throughvfmt("", slot, c.conv), c.printed);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, Engineering,
    testing::Values(
        engcase{false, 12345, "le", "12.345 E3"}, engcase{true, 12345, "e", "12.345 E3"},
        engcase{true, 12345, "%e\n", "12.345 E3\n"}, engcase{false, 0.0123, "le\n", "12.3 E-3\n"},
        engcase{false, -0.00000045, "le", "-450 E-9"}, engcase{false, 0.5, "le", "500 E-3"},
        engcase{false, 7.5, "le", "7.5 E0"}, engcase{false, -2500000, "lE", "-2.5 E6"},
        engcase{false, 1e20, "lg", "100 E18"}, engcase{false, 1234.5, "lf feet", "1.2345 E3 feet"},
        engcase{false, 65536, "le", "65.536 E3"}, engcase{true, 65536, "e", "65.535995 E3"},
        engcase{false, 999.9999999999999, "le", "1,000 E0"}));

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, Engineering,
    testing::Values(
        // no e or E in the text: no step, grouping only
        engcase{false, 1234.5, "lf", "1,234.5"},
        // upper-case conversions give the same form
        engcase{true, 12345, "E", "12.345 E3"}, engcase{false, 12345, "lE", "12.345 E3"},
        engcase{true, 1e20, "G", "100 E18"}, engcase{false, 1e20, "lG", "100 E18"},
        // %g without an exponent in its text takes no step
        engcase{false, 12345, "lg", "12,345"}, engcase{false, 5, "lf feet", "5 E0 feet"},
        engcase{false, 2.5e-308, "le", "25 E-309"}, engcase{false, 1.7e308, "le", "170 E306"},
        engcase{false, 1234567, "le", "1.234567 E6"},
        engcase{false, -123.25e-6, "le", "-123.25 E-6"}, engcase{false, 5000, "le", "5 E3"},
        // a complete format keeps its trailing text, "%%" printed as "%"
        engcase{false, 0.25, "%.2le%%", "250 E-3%"},
        engcase{false, 42, "%.0lf%% done", "42 E0% done"},
        engcase{false, 0.1, "le m\n", "100 E-3 m\n"},
        // the trailing text of a float's conversion
        engcase{true, 0.001f, "e\n", "1 E-3\n"}));

INSTANTIATE_TEST_SUITE_P(
    ZeroInfinityNan, Engineering,
    testing::Values(engcase{false, 0.0, "le", "0 E0"}, engcase{false, -0.0, "le", "0 E0"},
                    engcase{true, 0.0, "E", "0 E0"}, engcase{true, -0.0, "e\n", "0 E0\n"},
                    engcase{false, 0.0, "lf feet", "0 E0 feet"},
                    engcase{false, INFINITY, "lf feet", "inf feet"},
                    engcase{false, -INFINITY, "lf feet", "-inf feet"},
                    engcase{true, INFINITY, "f feet", "inf feet"},
                    engcase{false, NAN, "lf feet", "nan feet"},
                    engcase{false, INFINITY, "le", "inf"}, engcase{false, INFINITY, "lE", "INF"}));

INSTANTIATE_TEST_SUITE_P(
    RangeEnds, Engineering,
    testing::Values(engcase{false, DBL_MAX, "le", "179.769313486 E306"},
                    engcase{false, -DBL_MAX, "lE", "-179.769313486 E306"},
                    engcase{false, DBL_MIN, "le", "22.250738585 E-309"},
                    engcase{false, 4.9406564584124654e-324, "le", "4.940656458 E-324"},
                    engcase{false, -4.9406564584124654e-324, "le", "-4.940656458 E-324"},
                    engcase{false, 1e-310, "le", "100 E-312"},
                    engcase{false, 2.5e-320, "le", "24.99972168 E-321"},
                    // the power of ten is a double down to 1e-308 and extended below it:
                    // each bound one decade off changes these
                    engcase{false, 5e-309, "le", "5 E-309"},
                    engcase{false, 0x1.d5c80628ecfe8p-1021, "le", "81.663920917 E-309"},
                    engcase{false, 0x1.081094ba6d134p-1021, "le", "45.903407451 E-309"},
                    // a product that rounds differently straight to double, or through a
                    // long double that is not x87's
                    engcase{false, 4.04457575655e-251, "le", "40.445757565 E-252"},
                    // a float's mantissa shows the fewest decimals that give the same float
                    engcase{true, FLT_MAX, "e", "340.28235 E36"},
                    engcase{true, -FLT_MAX, "E", "-340.28235 E36"},
                    engcase{true, FLT_MIN, "e", "11.754943 E-39"},
                    engcase{true, 1.4e-45f, "e", "1.4012985 E-45"},
                    // the g form takes the step only where its text has an exponent
                    engcase{false, DBL_MAX, "lg", "179.769313486 E306"},
                    engcase{false, 4.9406564584124654e-324, "lg", "4.940656458 E-324"},
                    engcase{true, FLT_MAX, "g", "340.28235 E36"},
                    engcase{true, FLT_MIN, "G", "11.754943 E-39"},
                    // in f form the smallest values read back as 0 within 1e-9
                    engcase{false, 4.9406564584124654e-324, "lf", "0"},
                    engcase{false, -DBL_MIN, "lf", "-0"}, engcase{true, FLT_MIN, "f", "0"},
                    engcase{true, 1.4e-45f, "F", "0"}));

// The mantissa of a double is the product at extended precision rounded
// to double.  These values were found by a search over random doubles that
// compared it with the product rounded straight to double: each differs
// from that in the last place or, after tenfold steps, a few places.  (The
// same search over every finite float found none: a float's 24 bits times
// the double power of ten round alike both ways.)
struct mantissacase {
  double value;
  int exponent;
  double extended;  // the mantissa as the step must form it
  double plain;     // the mantissa formed in double alone
};

void PrintTo(const mantissacase& c, std::ostream* os) { *os << std::hexfloat << c.value; }

class Mantissa : public testing::TestWithParam<mantissacase> {};

TEST_P(Mantissa, ProductAtExtendedPrecision)
{
  const mantissacase& c = GetParam();
  int e = 0;
  double m = valueio::scale(c.value, &e);
  EXPECT_EQ(e, c.exponent);
  EXPECT_EQ(m, c.extended) << std::hexfloat << c.value << ": " << m;
  EXPECT_NE(m, c.plain);
  int ne = 0;
  EXPECT_EQ(valueio::scale(-c.value, &ne), -c.extended);
  EXPECT_EQ(ne, c.exponent);
}

INSTANTIATE_TEST_SUITE_P(
    Doubles, Mantissa,
    testing::Values(
        mantissacase{0x1.50b15bade118dp+688, 207, 0x1.b0629e9883f7ap+0, 0x1.b0629e9883f7bp+0},
        mantissacase{0x1.5e736806ace5fp-475, -144, 0x1.c10b53b625d41p+3, 0x1.c10b53b625d4p+3},
        mantissacase{0x1.8b69e9637088fp+34, 9, 0x1.a8927ebab5741p+4, 0x1.a8927ebab5742p+4},
        mantissacase{0x1.7a0908dd1025fp+704, 210, 0x1.f12116ac4e03ap+6, 0x1.f12116ac4e03cp+6},
        mantissacase{0x1.2be55ff5dc161p+628, 189, 0x1.4e0c1abbef9e8p+0, 0x1.4e0c1abbef9e7p+0},
        mantissacase{0x1.5a56b0caed27ap-259, -78, 0x1.75e13e18e4cfp+0, 0x1.75e13e18e4cefp+0},
        mantissacase{0x1.4f9dacbe0cb44p+685, 204, 0x1.a4e691da749aep+7, 0x1.a4e691da749b1p+7}));

TEST(Mantissa, StepsStopAtMultiplesOfThree)
{
  struct {
    double value;
    int exponent;
  } cases[] = {{1e4, 3}, {1, 0}, {0.5, -3}, {2e-7, -9}, {999.9999999999999, 0}};
  for (const auto& c : cases) {
    int e = 1;
    double m = valueio::scale(c.value, &e);
    EXPECT_EQ(e, c.exponent) << c.value;
    EXPECT_GE(m, 1) << c.value;
    EXPECT_LT(m, 1000) << c.value;
  }
}

}  // namespace
