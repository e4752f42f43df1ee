// SPDX-License-Identifier: MIT
// V = h r^2 (3 sin a - 3 a cos a - sin^3 a) / (3 (1 - cos a)),
// a = arccos((r - s) / r), the half-angle of the base segment at the axis.
//
// Everything is in doubles, so every target computes the same volume:
// V = h r^2 g(t) depends on the shape only through t = s / r, and the
// factors are multiplied mantissa by mantissa, exponent by exponent, so
// that no intermediate leaves the double range where the volume does not.
#include "ungula/ungvol.h"

#include <cfloat>
#include <cmath>
#include <initializer_list>

// Infinite and NaN heights give infinite and NaN volumes, and the
// double-double steps need each operation rounded once to double.  On
// m68k only the volume itself, scaled by ldexp, may lie beyond the double
// range or below its normal numbers; it rounds to double once, where it
// is stored.
#include "valueio/precision.h"

namespace {

using valueio::doubleprecision;

// pi/2 to 13 places, as the formula has always used it: every half-angle
// it computes carries the constant's excess of about 3.6e-15.
constexpr double rightangle = 1.5707963267949;

// Below this ratio of sagitta to radius the half-angle comes from the thin
// segment's own formula; the classic one takes it as the difference of two
// numbers near pi/2.
constexpr double thin = 0.1;

// Below this half-angle the numerator comes from its series: the three
// terms of the closed form cancel down to about 0.4 a^5.
constexpr double small = 1;

#if VALUEIO_NO_FMA
// The 68881 has no fused multiply-add, nor has x86-64 without its FMA
// extension, so no compiler fuses a product here, and in double precision
// each product rounds once as written.  Their fma, done in software, is
// not used (precision.h).
double mul(double a, double b) { return a * b; }
#else
// a * b rounded once to double, and never joined with a sum that follows
// it into one fused multiply-add: fma with a zero addend rounds the exact
// product once, as the product itself does, and nothing may contract it
// further.  Only the sign of a zero product differs (+0), which these
// steps never form from nonzero factors.
double mul(double a, double b) { return std::fma(a, b, 0.0); }
#endif

// A double-double: hi + lo with |lo| at most half a unit of hi, about 106
// bits, so that the classic order and the final product round once, as
// the volume's last digit needs.  Each rounded product goes through mul()
// and each exact one through times(), so that the steps round as written
// whether or not the compiler fuses products into sums where it may.
struct dd {
  double hi, lo;
};

dd quick(double a, double b)  // |a| >= |b|
{
  double s = a + b;
  return {s, b - (s - a)};
}

dd sum(double a, double b)
{
  double s = a + b, bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// a * b exactly: the rounded product and its error, which is a double for
// every product here (no factor lies near the ends of the double range).
#if VALUEIO_NO_FMA
// Veltkamp's split into two halves of 26 bits, exact for |a| below 2^995,
// and Dekker's product of the halves, exact where each operation rounds
// once to double and nothing is fused, as on the 68881 and under MinGW.
dd halves(double a)
{
  double c = 134217729.0 * a;  // 2^27 + 1
  double hi = c - (c - a);
  return {hi, a - hi};
}

dd times(double a, double b)
{
  double p = a * b;
  dd x = halves(a), y = halves(b);
  return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}
#else
// The error is fma's exact difference, whichever way the compiler treats
// the products around it.
dd times(double a, double b)
{
  double p = mul(a, b);
  return {p, std::fma(a, b, -p)};
}
#endif

dd operator+(dd x, dd y)
{
  dd s = sum(x.hi, y.hi);
  return quick(s.hi, s.lo + x.lo + y.lo);
}

dd operator-(dd x) { return {-x.hi, -x.lo}; }

dd operator*(dd x, dd y)
{
  dd p = times(x.hi, y.hi);
  return quick(p.hi, p.lo + mul(x.hi, y.lo) + mul(x.lo, y.hi));
}

dd operator/(dd x, dd y)
{
  double q1 = x.hi / y.hi;
  dd r = x + -(y * dd{q1, 0});
  double q2 = r.hi / y.hi;
  r = r + -(y * dd{q2, 0});
  return quick(q1, q2) + dd{r.hi / y.hi, 0};
}

// The product of xs and g times 2^e, rounded once where it is a normal
// double: the mantissas multiply in [2^-k, 1) at double-double precision,
// the exponents add, and the high half is the sum of the two rounded to
// nearest (quick() leaves it so).  A subnormal product is that high half
// rounded again to its fewer bits, where a tie goes to even whatever the
// low half holds: a last bit that no display of four decimals shows.
double product(std::initializer_list<double> xs, dd g, int e = 0)
{
  // An infinity or NaN has no mantissa: IEEE arithmetic gives the result.
  double plain = g.hi;
  bool finite = std::isfinite(plain);
  for (double x : xs) {
    plain *= x;
    finite = finite && std::isfinite(x);
  }
  if (!finite) return plain;
  int ge;
  double gm = std::frexp(g.hi, &ge);
  dd m{gm, std::ldexp(g.lo, -ge)};
  e += ge;
  for (double x : xs) {
    int xe;
    m = m * dd{std::frexp(x, &xe), 0};
    e += xe;
  }
  return std::ldexp(m.hi, e);
}

// 3 sin a - 3 a cos a - sin^3 a, with sin^3 a = (3 sin a - sin 3a) / 4,
// is the sum over k of (-1)^k (3^(2k+1) - 24k - 3) a^(2k+1) / (4 (2k+1)!),
// whose terms for k = 0 and 1 vanish: 2/5 a^5 - 11/105 a^7 + 17/1260 a^9 ...
constexpr double term(int k)
{
  double pow3 = 1, fact = 1;
  for (int i = 1; i <= 2 * k + 1; ++i) {
    pow3 *= 3;
    fact *= i;
  }
  double c = (pow3 - 24 * k - 3) / (4 * fact);
  return k % 2 ? -c : c;
}

// The series divided by a^5, for a up to 1: it alternates with falling
// terms, so the first one left out (k = 15, 1.1e-18 of the sum at a = 1)
// bounds the error.
constexpr int lastterm = 14;

// The coefficients, computed while compiling in double, as every target
// must have them: from 23! on the factorial is no longer exact, and a
// wider evaluation at run time would round it otherwise.
struct coefficients {
  double c[lastterm + 1];
  constexpr coefficients() : c{}
  {
    for (int k = 2; k <= lastterm; ++k) c[k] = term(k);
  }
};
constexpr coefficients terms;

double series(double a2)
{
  double sum = 0;
  for (int k = lastterm; k >= 2; --k) sum = mul(sum, a2) + terms.c[k];
  return sum;
}

// g(t) for t from 0.1 to 2 in the classic order, the half-angle with the
// constant's excess, its sine and cosine held as doubles and the rest at
// double-double precision.  Below a half-angle of 1 the numerator comes
// from the series, which the closed form's cancellation would cost 1e-14
// there.
dd classic(double t)
{
  double c = std::sqrt(t * (2 - t));
  double q = (t - 1) / c;  // +infinity for a sagitta equal to the diameter
  double a = std::atan(q) + rightangle;
  double sa = std::sin(a), ca = std::cos(a);
  dd s{sa, 0}, n;
  if (a < small)
    n = dd{mul(a * a * a * a * a, series(a * a)), 0};
  else
    n = times(sa, 3) + -(times(a, 3) * dd{ca, 0}) + -(s * s * s);
  return n / sum(1, -ca) / dd{3, 0};
}

// h r^2 g(t) for a thin segment, t = tm * 2^te below 0.1: with
// x = sqrt(t / 2) the half-angle is a = 2 asin x and 1 - cos a = t, free of
// cancellation, so g = a^5 series(a^2) / (3t) = t sqrt(t) u^5 series(a^2) / 3
// with u = a / sqrt(t), near sqrt(2).  Below 2^-600 the series and u take
// their limits, 2/5 and sqrt(2), to double precision, and t and its root are
// carried in mantissa and exponent.
double thinsegment(double h, double r, double tm, int te)
{
  if (te & 1) {
    tm *= 2;
    --te;
  }
  constexpr int tiny = -600;
  if (te < tiny) {
    constexpr double limit = 8 * 1.4142135623730951 / 15;  // u^5 * 2/5 / 3
    return product({h, r, r, tm, std::sqrt(tm)}, {limit, 0}, te + te / 2);
  }
  double t = std::ldexp(tm, te), root = std::sqrt(t);
  double a = 2 * std::asin(root * 0.7071067811865476);
  double u = a / root, u2 = u * u;
  return product({h, r, r, t, root}, {u2 * u2 * u * series(a * a) / 3, 0});
}

}  // namespace

double ungvol(double h, double s, double r)
{
  [[maybe_unused]] doubleprecision rounding;
  // t = s / r from the mantissas, so that a ratio below the double range
  // keeps its digits.
  int se, re;
  double sm = std::frexp(s, &se), rm = std::frexp(r, &re);
  int te;
  double tm = std::frexp(sm / rm, &te);
  te += se - re;
  double t = std::ldexp(tm, te);
  if (t < thin) return thinsegment(h, r, tm, te);
  return product({h, r, r}, classic(t));
}
