// SPDX-License-Identifier: MIT
// The "C" locale and round-to-nearest for one call of the library.
#include "valueio/guard.h"

#include <cfenv>

namespace valueio {
namespace {

// Made once, by the first call in any thread (a static's initialisation
// is thread-safe), and never freed: glibc hands out its built-in object.
locale_t clocale()
{
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

// Whether the arithmetic rounds to nearest.  Where it is SSE's, its
// control register says so in two bits; elsewhere two sums show it: only
// then does 1 + 3/4 of a unit in the last place round up and 1 + 1/4 of
// one down (volatile, so that the compiler cannot work them out itself).
bool nearest()
{
#if defined(__SSE2_MATH__) && (defined(__GNUC__) || defined(__clang__))
  return (__builtin_ia32_stmxcsr() & 0x6000) == 0;
#else
  volatile double one = 1, three = 0x1.8p-53, quarter = 0x1p-54;
  return one + three == 1 + 0x1p-52 && one + quarter == 1;
#endif
}

}  // namespace

void callguard::arm()
{
  if (armed_) return;
  armed_ = true;
  if (nearest()) return;
  mode_ = std::fegetround();
  (void)std::fesetround(FE_TONEAREST);
}

callguard::~callguard()
{
  if (mode_ != -1) (void)std::fesetround(mode_);
}

textguard::textguard() : locale_(uselocale(clocale())), mode_(std::fegetround())
{
  if (mode_ != FE_TONEAREST) (void)std::fesetround(FE_TONEAREST);
}

textguard::~textguard()
{
  if (mode_ != FE_TONEAREST) (void)std::fesetround(mode_);
  (void)uselocale(locale_);
}

}  // namespace valueio
