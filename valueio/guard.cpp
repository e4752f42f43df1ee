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

// Whether the arithmetic rounds to nearest, as two sums show: only then
// does 1 + 3/4 of a unit in the last place round up and 1 + 1/4 of one
// down.  Volatile, so that the compiler cannot work them out itself.
bool nearest()
{
  volatile double one = 1, three = 0x1.8p-53, quarter = 0x1p-54;
  return one + three == 1 + 0x1p-52 && one + quarter == 1;
}

}  // namespace

callguard::callguard() : mode_(nearest() ? -1 : std::fegetround())
{
  if (mode_ != -1) (void)std::fesetround(FE_TONEAREST);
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
