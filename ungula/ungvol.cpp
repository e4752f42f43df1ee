// V = h r^2 (3 sin a - 3 a cos a - sin^3 a) / (3 (1 - cos a)),
// a = arccos((r - s) / r), the half-angle of the base segment at the axis.
#include "ungula/ungvol.h"

#include <cmath>

#include "ungula/narrow.h"

namespace {

using ld = long double;

// pi/2 to 13 places, as the formula has always used it: every half-angle
// it computes carries the constant's excess of about 3.6e-15.
constexpr double rightangle = 1.5707963267949;

// Below this sagitta-to-radius ratio the classic order loses accuracy: its
// three sine and cosine terms cancel down to about 0.4 a^5, and its
// half-angle is the difference of two numbers near pi/2.  Measured against
// a quadruple-precision reference, its worst relative error is 4.3e-14 for
// ratios of 0.1 to 0.15 and grows past 1e-13 just below 0.1.
constexpr ld thin = 0.1L;

// The formula in its classic order of operations; intermediates at
// extended precision, so that no term such as (s * 2) * r overflows where
// the volume is finite.  The half chord, the quotient, the half-angle and
// its sine and cosine are held as doubles; for s of at least 0.1 r the half
// chord is at most r and the quotient far inside the double range, so only
// the volume itself can leave it.
double classic(double h, double s, double r)
{
  double c = static_cast<double>(std::sqrt(static_cast<ld>(s) * 2 * r - static_cast<ld>(s) * s));
  double q = static_cast<double>((static_cast<ld>(s) - r) / c);
  double a = static_cast<double>(static_cast<ld>(std::atan(q)) + rightangle);
  double sa = std::sin(a), ca = std::cos(a);
  ld v = static_cast<ld>(h) * r * r *
         ((static_cast<ld>(sa) * 3 - static_cast<ld>(a) * 3 * ca - static_cast<ld>(sa) * sa * sa) /
          (1 - static_cast<ld>(ca)));
  return todouble(v / 3);
}

// 3 sin a - 3 a cos a - sin^3 a, with sin^3 a = (3 sin a - sin 3a) / 4,
// is the sum over k of (-1)^k (3^(2k+1) - 24k - 3) a^(2k+1) / (4 (2k+1)!),
// whose terms for k = 0 and 1 vanish: 2/5 a^5 - 11/105 a^7 + 17/1260 a^9 ...
// Numerators and factorials below are exact in long double.
constexpr ld term(int k)
{
  ld pow3 = 1, fact = 1;
  for (int i = 1; i <= 2 * k + 1; ++i) {
    pow3 *= 3;
    fact *= i;
  }
  ld c = (pow3 - 24 * k - 3) / (4 * fact);
  return k % 2 ? -c : c;
}

// Terms k = 2 to 11.  The series alternates with falling terms for a below
// 1, so the first term left out bounds the error: at the largest half-angle
// taken here, acos(0.9) = 0.451, it is 4.4e-21 of the sum, below the
// rounding of long double itself (5.4e-20).
constexpr int terms = 10;

ld numerator(ld a)
{
  ld a2 = a * a, sum = 0;
  for (int k = terms + 1; k >= 2; --k) sum = sum * a2 + term(k);
  return sum * a2 * a2 * a;
}

// A thin segment: with t = s / r, 1 - cos a = 2 sin^2(a/2) = t, so the
// half-angle is 2 asin(sqrt(t / 2)) and the denominator is 3t, both free
// of cancellation.
double thinsegment(double h, double r, ld t)
{
  ld a = 2 * std::asin(std::sqrt(t / 2));
  return todouble(static_cast<ld>(h) * r * r * numerator(a) / (3 * t));
}

}  // namespace

double ungvol(double h, double s, double r)
{
  ld t = static_cast<ld>(s) / r;
  return t < thin ? thinsegment(h, r, t) : classic(h, s, r);
}
