// The ungula volume at quadruple precision, as a reference for ungvol.
#ifndef TESTS_QUADREF_H
#define TESTS_QUADREF_H

#include <quadmath.h>

// The half-angle from atan2 of the half chord and r - s, 1 - cos a as
// 2 sin^2(a/2); the numerator in closed form down to a = 1e-3, where it
// still keeps 21 of quad's 34 digits, and below that its first three
// series terms, whose truncation is under 1e-21 there.
inline __float128 quadvolume(double height, double sagitta, double radius)
{
  __float128 h = height, s = sagitta, r = radius;
  __float128 a = atan2q(sqrtq(s * (2 * r - s)), r - s);
  __float128 half = sinq(a / 2);
  __float128 n;
  if (a > static_cast<__float128>(1) / 1000) {
    __float128 sa = sinq(a);
    n = 3 * sa - 3 * a * cosq(a) - sa * sa * sa;
  } else {
    __float128 a2 = a * a;
    n = a2 * a2 * a *
        (static_cast<__float128>(2) / 5 -
         a2 * (static_cast<__float128>(11) / 105 - a2 * static_cast<__float128>(17) / 1260));
  }
  return h * r * r * n / (3 * 2 * half * half);
}

#endif
