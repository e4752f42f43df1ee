// SPDX-License-Identifier: MIT
// The volume formula against volumes computed independently at higher
// precision, across every band of s/r from 2 down to the smallest double.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// Volumes to the last bit, where each step of the double-double arithmetic
// must round as written: a build that fuses a product into the sum after
// it (-ffp-contract=fast with FMA, as .ci/flags builds) got every one of
// these a unit or more off before the steps made each fused product
// explicit.  One case from each band of s/r, at the ends of the bands and
// of the double range; each volume is what the default build computes,
// and lies within the bound of the exact one.
struct bitscase {
  double h, s, r;
  double volume;
};

void PrintTo(const bitscase& c, std::ostream* os)
{
  *os << std::hexfloat << "h " << c.h << " s " << c.s << " r " << c.r;
}

std::uint64_t bitsof(double d)
{
  std::uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

class Bits : public testing::TestWithParam<bitscase> {};

TEST_P(Bits, SameWhetherOrNotProductsFuse)
{
  const bitscase& c = GetParam();
  double v = ungvol(c.h, c.s, c.r);
  EXPECT_EQ(bitsof(v), bitsof(c.volume)) << std::hexfloat << v << " against " << c.volume;
}

INSTANTIATE_TEST_SUITE_P(
    Hardest, Bits,
    testing::Values(
        // the program's half cylinder: diameter 2e300, height 1e-300, sagitta 2e300
        bitscase{1e-300, 2e300, 1e300, 0x1.2c3ae4dd16cbp+997},
        // a sagitta equal to the diameter: the half-angle's tangent is infinite
        bitscase{0x1.41d83de172d74p+175,
                 0x1.2bef21f6dd8cep-273,
                 0x1.2bef21f6dd8cep-274,
                 0x1.5afb9d00ad8acp-372},
        bitscase{0x1.e9626157c72ccp-114,
                 0x1.53fc9bf70a182p-321,
                 0x1.53fc9bf70b624p-322,
                 0x1.52f6dd7a14869p-756},
        // the classic order from s/r = 0.1 on, the thin segment's below it
        bitscase{0x1.3c4bdf899bdc7p+2,
                 0x1.27dfb1b7f0aecp-416,
                 0x1.71d797b2466eap-413,
                 0x1.f26cb7ce2b22p-829},
        bitscase{0x1.6950a31ccb0e4p+187,
                 0x1.01f2c14005812p-456,
                 0x1.426f839ae4e15p-453,
                 0x1.b0c1b1bff8f9dp-724},
        // the numerator's series below a half-angle of 1, its closed form above
        bitscase{0x1.2a5d08e65b5bp-217,
                 0x1.5324d7c7e8a96p-392,
                 0x1.70e09e2436e9dp-391,
                 0x1.146b6d75ea175p-1000},
        bitscase{0x1.401387c0d8fe9p+286,
                 0x1.ab8a0439d1dd2p+116,
                 0x1.d10589ef827efp+117,
                 0x1.d7426c415e6cbp+519},
        // the thin segment above 2^-600, and below it, where t is carried
        // in mantissa and exponent
        bitscase{0x1.1b31493a07e81p-163,
                 0x1.716a72cf242dep-31,
                 0x1.e282ef1868306p+407,
                 0x1.fc538b7d0aac4p-6},
        bitscase{0x1.c6db02eeefc86p-247,
                 0x1.3e207b19d549bp-321,
                 0x1.30e4b19d4b325p+425,
                 0x1.0354544de0a28p-515},
        // volumes less than 2^-52 units from halfway between two doubles,
        // where the quotient's third term decides the last bit as the exact
        // quotient does
        bitscase{0x1.0f6341f3079fep+0, 0x1.0a946264aaa0dp+0, 1, 0x1.7e3754ff4c58dp-1},
        bitscase{0x1.102f38d2bfba6p+0, 0x1.11bd695b1591ep-1, 1, 0x1.2de318a231045p-2},
        bitscase{0x1.1a97747c12b68p+0, 0x1.d00de79ce6543p+0, 1, 0x1.8fc79f44ca1bbp+0},
        // a subnormal volume, rounded to its fewer bits
        bitscase{0x1.36d8fc7772f53p-656,
                 0x1.17305aae104f3p-183,
                 0x1.2d59377bbec07p-184,
                 0x0.9c146e61a4977p-1022},
        // a volume near the top of the double range
        bitscase{0x1.321ce5ae8293bp+890,
                 0x1.4ab7f99d10503p+66,
                 0x1.c1fda4346dfabp+65,
                 0x1.04d44af9336e9p+1022}));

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
