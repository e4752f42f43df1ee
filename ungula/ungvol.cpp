// V = h r^2 (3 sin a - 3 a cos a - sin^3 a) / (3 (1 - cos a)),
// a = arccos((r - s) / r), the half-angle of the base segment at the axis.
#include "ungula/ungvol.h"

#include <cmath>

namespace {

// pi/2 to 13 places, as the formula has always used it: every half-angle
// it computes carries the constant's excess of about 3.6e-15.
constexpr double rightangle = 1.5707963267949;

// The formula in its classic order of operations; intermediates at
// extended precision, so that no term such as (s * 2) * r overflows where
// the volume is finite.  The half chord, the quotient, the half-angle and
// its sine and cosine are held as doubles.
double classic(double h, double s, double r)
{
  using ld = long double;
  double c = static_cast<double>(std::sqrt(static_cast<ld>(s) * 2 * r - static_cast<ld>(s) * s));
  double q = static_cast<double>((static_cast<ld>(s) - r) / c);
  double a = static_cast<double>(static_cast<ld>(std::atan(q)) + rightangle);
  double sa = std::sin(a), ca = std::cos(a);
  ld v = static_cast<ld>(h) * r * r *
         ((static_cast<ld>(sa) * 3 - static_cast<ld>(a) * 3 * ca - static_cast<ld>(sa) * sa * sa) /
          (1 - static_cast<ld>(ca)));
  return static_cast<double>(v / 3);
}

}  // namespace

double ungvol(double h, double s, double r) { return classic(h, s, r); }
