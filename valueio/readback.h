// SPDX-License-Identifier: MIT
// Whether a decimal text reads back within the tolerance of a value
// (readback.cpp), decided exactly, without reading it back.
#ifndef VALUEIO_READBACK_H
#define VALUEIO_READBACK_H

#include <cstddef>

namespace valueio {

// Whether the decimal D * 10^x of the n digits at digits (no point, no
// sign; leading zeros allowed), read back as the nearest double (ties to
// even) and, where single, rounded to the nearest float, lies within the
// tolerance of v, v's sign taken for the text's.  v is finite with
// |v| >= tolerance, a float widened where single; D's first nonzero
// digit, if any, lies from 10^-342 to 10^308, and D has at most 800
// digits.  In the default floating-point environment, the double
// arithmetic rounded to double (precision.h).
bool readsback(double v, bool single, const char* digits, std::size_t n, long long x);

}  // namespace valueio

#endif
