// SPDX-License-Identifier: MIT
// The volume formula against volumes computed independently at higher
// precision, across every band of s/r from 2 down to the smallest double.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>

#include "quadref.h"
#include "ungula/ungvol.h"
#include "ungvol_sweep.h"

namespace {

constexpr double bound = 1e-13;

double relerr(double v, double exact) { return std::fabs((v - exact) / exact); }

struct volcase {
  double h, s, r;
  double exact;
};

void PrintTo(const volcase& c, std::ostream* os)
{
  *os << "h " << c.h << " s " << c.s << " r " << c.r;
}

class Reference : public testing::TestWithParam<volcase> {};

TEST_P(Reference, WithinBound)
{
  const volcase& c = GetParam();
  double v = ungvol(c.h, c.s, c.r);
  EXPECT_LE(relerr(v, c.exact), bound) << v << " against " << c.exact;
}

// The exact volume rounded to double, from the closed form evaluated at
// 1500 digits with mpmath: `python3 tests/ungvol_reference.py` prints these
// rows.
INSTANTIATE_TEST_SUITE_P(
    Mpmath, Reference,
    testing::Values(
        volcase{10, 1, 1, 6.666666666666667}, volcase{10, 2, 1, 15.707963267948966},
        volcase{10, 1.5, 1, 11.311444026899512}, volcase{10, 0.5, 1, 2.5184055448006024},
        volcase{3, 1, 2, 3.0220866537607227}, volcase{5, 5, 5, 83.33333333333333},
        volcase{1000, 1000, 1000, 666666666.6666666}, volcase{1, 1, 1000000, 754.2471524534416},
        volcase{1, 0.000001, 1000000, 7.542472332655699e-07},
        volcase{7, 0.1, 1, 0.1651582633171497},
        volcase{7, 0.09999999999999999, 1, 0.16515826331714967},
        volcase{7, 0.05, 1, 0.05871184838081091}, volcase{2.5, 0.01, 1, 0.0018835963728485068},
        volcase{2.5, 1e-4, 1, 1.8855978799729347e-06},
        volcase{2.5, 1e-8, 1, 1.8856180811438217e-12},
        volcase{2.5, 1e-12, 1, 1.8856180831639248e-18},
        volcase{3, 5.5e-17, 1, 9.229517863897334e-25}, volcase{3, 1e-20, 1, 2.262741699796952e-30},
        volcase{1e10, 1e-50, 1e10, 7.542472332656507e-61},
        volcase{1e100, 1e-100, 1, 7.542472332656507e-51},
        volcase{1e200, 1e-200, 1e50, 7.542472332656506e-76},
        volcase{1e300, 1e-300, 1e100, 7.542472332656508e-101},
        volcase{1e300, 5e-324, 1, 8.283058165714518e-186},
        volcase{1e-300, 1e155, 1e155, 6666666666.666667},
        volcase{1e-300, 2e300, 1e300, 1.570796326794897e+300},
        volcase{1e-100, 1.5e150, 1e150, 1.1311444026899512e+200}));

TEST(Formula, TinySagittaGivesTinyPositiveVolume)
{
  for (double s : {5e-324, 1e-310, 1e-200, 5.5e-17, 1e-17}) {
    double v = ungvol(1, s, 1);
    EXPECT_FALSE(std::isnan(v)) << s;
    EXPECT_GE(v, 0) << s;
    EXPECT_LT(v, 1e-24) << s;
  }
  EXPECT_GT(ungvol(1, 1e-17, 1), 0);
}

TEST(Formula, VolumeIsProportionalToHeight)
{
  EXPECT_EQ(ungvol(-10, 1, 1), -ungvol(10, 1, 1));
  EXPECT_EQ(ungvol(0, 1, 1), 0);
  EXPECT_EQ(ungvol(-3, 1e-9, 1), -ungvol(3, 1e-9, 1));
}

TEST(Formula, IntermediatesBeyondDoubleRange)
{
  // h r^2 is about 1e10 here, r^2 alone 1e310.
  EXPECT_LE(relerr(ungvol(1e-300, 1e155, 1e155), 6666666666.666667), bound);
  // A true volume beyond the double range is infinite.
  EXPECT_EQ(ungvol(1e308, 1e308, 1e308), INFINITY);
}

TEST(Formula, VolumesBeyondDoubleRangeAreInfinite)
{
  // pi/2 * DBL_MAX lies beyond the double range
  EXPECT_EQ(ungvol(DBL_MAX, 2, 1), INFINITY);
  EXPECT_EQ(ungvol(-DBL_MAX, 2, 1), -INFINITY);
  EXPECT_LE(relerr(ungvol(DBL_MAX, 1, 1), DBL_MAX / 3 * 2), bound);
}

// The formula's right angle is the decimal 1.5707963267949, not pi/2: its
// excess of 3.6e-15 shows in a tall, wide ungula.  The exact volumes are
// 6666666666666697.23 with the constant and 6666666666666666.67 with pi/2.
TEST(Formula, InfiniteOrNaNHeight)
{
  EXPECT_EQ(ungvol(INFINITY, 1, 1), INFINITY);
  EXPECT_EQ(ungvol(-INFINITY, 0.01, 1), -INFINITY);
  EXPECT_EQ(ungvol(INFINITY, 1e-300, 1), INFINITY);
  EXPECT_TRUE(std::isnan(ungvol(NAN, 1, 1)));
}

TEST(Formula, RightAngleIsTheDecimalConstant)
{
  EXPECT_NEAR(ungvol(1e16, 1, 1), 6666666666666697.23, 4);
}

#ifdef UNGULA_QUADREF
// Random inputs, s/r log-uniform from the smallest double to 2, radius and
// height log-uniform over 1e-150 to 1e150, against the quadruple-precision
// reference; cases whose volume is no normal double are skipped.
TEST(Sweep, WithinBoundEverywhere)
{
  std::mt19937_64 gen(20261222);
  std::uniform_real_distribution<double> unit(0, 1);
  auto loguniform = [&](double lo, double hi) {
    return std::exp(std::log(lo) + unit(gen) * (std::log(hi) - std::log(lo)));
  };
  int checked = 0;
  for (int i = 0; i < 100000; ++i) {
    double r = loguniform(1e-150, 1e150), h = loguniform(1e-150, 1e150);
    double s = std::fmin(r * loguniform(4.9e-324, 2), 2 * r);
    if (!(s > 0)) continue;
    quad exact = quadvolume(h, s, r);
    if (!(qabs(exact) >= DBL_MIN && qabs(exact) <= DBL_MAX)) continue;
    double v = ungvol(h, s, r);
    double e = relerr(v, static_cast<double>(exact));
    ASSERT_LE(e, bound) << std::hexfloat << "h " << h << " s " << s << " r " << r;
    ++checked;
  }
  EXPECT_GT(checked, 50000);
}

// The quadruple-precision reference itself, against the mpmath values.
TEST(Sweep, ReferenceAgreesWithMpmath)
{
  for (const volcase& c : {volcase{1, 1, 1000000, 754.2471524534416},
                           volcase{2.5, 1e-12, 1, 1.8856180831639248e-18},
                           volcase{1e300, 1e-300, 1e100, 7.542472332656508e-101},
                           volcase{10, 0.5, 1, 2.5184055448006024}}) {
    double q = static_cast<double>(quadvolume(c.h, c.s, c.r));
    EXPECT_LE(relerr(q, c.exact), 1e-16) << c.s;
  }
  for (const auto& c : sweeprows) {
    double q = static_cast<double>(quadvolume(c.h, c.s, c.r));
    EXPECT_LE(relerr(q, c.exact), 1e-16)
        << std::hexfloat << "h " << c.h << " s " << c.s << " r " << c.r;
  }
}
#endif

// The same kind of random cases, drawn once and computed with mpmath: on
// every target, and the only reference wider than double where the target
// has no wider type.
TEST(Sweep, WithinBoundOnTheMpmathTable)
{
  for (const auto& c : sweeprows) {
    double v = ungvol(c.h, c.s, c.r);
    EXPECT_LE(relerr(v, c.exact), bound) << std::hexfloat << "h " << c.h << " s " << c.s << " r "
                                         << c.r << ": " << v << " against " << c.exact;
  }
}

}  // namespace
