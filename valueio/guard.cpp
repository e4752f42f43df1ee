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

}  // namespace

callguard::callguard() : locale_(uselocale(clocale())), mode_(std::fegetround())
{
  // Most callers never change the mode: then fesetround is not called.
  if (mode_ != FE_TONEAREST) (void)std::fesetround(FE_TONEAREST);
}

callguard::~callguard()
{
  if (mode_ != FE_TONEAREST) (void)std::fesetround(mode_);
  (void)uselocale(locale_);
}

}  // namespace valueio
