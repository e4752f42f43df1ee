// SPDX-License-Identifier: MIT
// The ungula volume at quadruple precision, as a reference for ungvol:
// libquadmath's __float128 where the build found it (amd64, i386,
// ppc64el), otherwise long double where it is IEEE binary128 (arm64,
// s390x).  A target with neither (armhf, whose long double is double;
// big-endian ppc64, whose g++ has no libquadmath) has no such reference;
// its formula is held to the committed mpmath table.
#ifndef TESTS_QUADREF_H
#define TESTS_QUADREF_H

#include <cfloat>

#if defined(UNGULA_QUADMATH)
#include <quadmath.h>
#define UNGULA_QUADREF 1
using quad = __float128;
inline quad qsqrt(quad x) { return sqrtq(x); }
inline quad qatan2(quad y, quad x) { return atan2q(y, x); }
inline quad qsin(quad x) { return sinq(x); }
inline quad qcos(quad x) { return cosq(x); }
inline quad qabs(quad x) { return fabsq(x); }
#elif LDBL_MANT_DIG == 113
#include <cmath>
#define UNGULA_QUADREF 1
using quad = long double;
inline quad qsqrt(quad x) { return std::sqrt(x); }
inline quad qatan2(quad y, quad x) { return std::atan2(y, x); }
inline quad qsin(quad x) { return std::sin(x); }
inline quad qcos(quad x) { return std::cos(x); }
inline quad qabs(quad x) { return std::fabs(x); }
#elif defined(__x86_64__) || defined(__i386__) || \
    (defined(__powerpc64__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__)
#error "libquadmath (part of g++) is needed by the formula's tests on this target"
#endif

#ifdef UNGULA_QUADREF
// The half-angle from atan2 of the half chord and r - s, 1 - cos a as
// 2 sin^2(a/2); the numerator in closed form down to a = 1e-3, where it
// still keeps 21 of quad's 34 digits, and below that its first three
// series terms, whose truncation is under 1e-21 there.
inline quad quadvolume(double height, double sagitta, double radius)
{
  quad h = height, s = sagitta, r = radius;
  quad a = qatan2(qsqrt(s * (2 * r - s)), r - s);
  quad half = qsin(a / 2);
  quad n;
  if (a > static_cast<quad>(1) / 1000) {
    quad sa = qsin(a);
    n = 3 * sa - 3 * a * qcos(a) - sa * sa * sa;
  } else {
    quad a2 = a * a;
    n = a2 * a2 * a *
        (static_cast<quad>(2) / 5 -
         a2 * (static_cast<quad>(11) / 105 - a2 * static_cast<quad>(17) / 1260));
  }
  return h * r * r * n / (3 * 2 * half * half);
}
#endif

#endif
