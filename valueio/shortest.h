// SPDX-License-Identifier: MIT
// The length of a double's shortest round-trip text, for the decimals'
// last test of values that no other double lies within 1e-9 of.
#ifndef VALUEIO_SHORTEST_H
#define VALUEIO_SHORTEST_H

namespace valueio {

// The number of significant decimal digits of the shortest text that
// strtod reads back as a (round-to-nearest, ties to even), as
// std::to_chars(double) writes it: 1 to 17.  a is finite and not zero; its
// sign does not count.  Decided on a's bits alone, so the caller's rounding
// mode, flush-to-zero or traps change nothing.
int shortestdigits(double a);

}  // namespace valueio

#endif
