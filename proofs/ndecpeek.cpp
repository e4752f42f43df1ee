// SPDX-License-Identifier: MIT
// The count's steps from the bits as bitsdec.cpp has them, its internal ones too, for the
// proofs' driver: the source itself is compiled here, so that what the
// proofs model is the library's code, not a copy of it.  This unit
// defines every symbol of bitsdec.cpp's object, which the driver then never
// takes from the library.
#include "valueio/bitsdec.cpp"

#include "proofs/peek.h"

namespace peek {

using valueio::binary;
using valueio::fixedr;

int gapsof(int places) { return valueio::shortgaps.widest[places]; }
int lowestgap() { return valueio::lowestgap; }
std::uint64_t tolm() { return valueio::tolm; }
int maxtried() { return valueio::maxtried; }

bool throughfixed(int kf, int x, bool e10, std::uint64_t* r, int* k, int* n)
{
  return valueio::throughfixed(kf, x, e10, r, k, n);
}
bool significantnine(std::uint64_t m, int e, bool e10, int* n, fixedr* got)
{
  return valueio::significantnine(binary{m, e}, e10, n, got);
}
bool significantwide(std::uint64_t m, int e, bool e10, int* n, fixedr* got)
{
  return valueio::significantwide(binary{m, e}, e10, n, got);
}

}  // namespace peek
