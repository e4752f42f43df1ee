// SPDX-License-Identifier: MIT
// The library's internal steps that the proofs' driver calls, reached
// through the library's own sources (ndecpeek.cpp, engpeek.cpp).
#ifndef PROOFS_PEEK_H
#define PROOFS_PEEK_H

#include <cstdint>
#include "valueio/count.h"

namespace peek {

// shortfraction()'s table of the widest gap by places, and its floor.
int gapsof(int places);
int lowestgap();
// The tolerance's odd significand, of 2^-82.
std::uint64_t tolm();
int maxtried();
bool throughfixed(int kf, int x, bool e10, std::uint64_t* r, int* k, int* n);
bool significantnine(std::uint64_t m, int e, bool e10, int* n, valueio::fixedr* got);
bool significantwide(std::uint64_t m, int e, bool e10, int* n, valueio::fixedr* got);
// decade() of the positive finite value with bits u.
int decade(std::uint64_t u);
// round64() of hi * 2^64 + lo, adding the dropped bits to *e.
std::uint64_t round64(std::uint64_t hi, std::uint64_t lo, int* e);

}  // namespace peek

#endif
