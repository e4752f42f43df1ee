// The formula's long double results as doubles, defined for every value.
#ifndef UNGULA_NARROW_H
#define UNGULA_NARROW_H

#include <cfloat>
#include <cmath>

// v rounded to the nearest double as IEEE 754 rounds, also beyond the
// double range, where a C++ conversion is undefined: up to the midpoint
// between DBL_MAX and 2^1024 the result is DBL_MAX, from there on an
// infinity (a tie goes to the even 2^1024, which overflows).
inline double todouble(long double v)
{
  constexpr long double midpoint = 0x1.fffffffffffff8p1023L;
  if (std::isnan(v)) return std::signbit(v) ? -std::nan("") : std::nan("");
  if (std::fabs(v) > DBL_MAX) {
    double r = std::fabs(v) < midpoint ? DBL_MAX : HUGE_VAL;
    return std::signbit(v) ? -r : r;
  }
  return static_cast<double>(v);
}

#endif
