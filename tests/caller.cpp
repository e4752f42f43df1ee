// SPDX-License-Identifier: MIT
#include "caller.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cfenv>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The modes that the target's <cfenv> names; sh4's, for one, has neither
// upward nor downward.
struct namedmode {
  const char* name;
  int mode;
};
const namedmode modes[] = {
#ifdef FE_UPWARD
    {"upward", FE_UPWARD},
#endif
#ifdef FE_DOWNWARD
    {"downward", FE_DOWNWARD},
#endif
#ifdef FE_TOWARDZERO
    {"towardzero", FE_TOWARDZERO},
#endif
    {"tonearest", FE_TONEAREST}};
// Every name that VALUEIO_TEST_ROUNDING takes, on any target.
const char* const names[] = {"upward", "downward", "towardzero", "tonearest"};

const char* modename() { return std::getenv("VALUEIO_TEST_ROUNDING"); }

// The mode asked for, or -1 where the target has no such mode.
int mode()
{
  const char* name = modename();
  if (!name) return FE_TONEAREST;
  for (const auto& m : modes)
    if (std::strcmp(name, m.name) == 0) return m.mode;
  for (const char* n : names)
    if (std::strcmp(name, n) == 0) return -1;
  ADD_FAILURE() << "VALUEIO_TEST_ROUNDING=" << name << " names no rounding mode";
  return FE_TONEAREST;
}

// Sets the locale for the whole program, as a program's main would; a
// rounding mode that the target lacks skips every test.
class callerlocale : public testing::Environment {
 public:
  void SetUp() override
  {
    if (mode() == -1)
      GTEST_SKIP() << "no rounding mode " << modename() << " on this target: these tests need it";
    const char* name = std::getenv("VALUEIO_TEST_LOCALE");
    if (!name) return;
    if (!std::setlocale(LC_ALL, name)) {
      if (std::getenv("VALUEIO_TEST_LOCALE_REQUIRED"))
        FAIL() << "no locale " << name << " on this system (localedef makes it)";
      GTEST_SKIP() << "no locale " << name << " on this system: these tests need it";
    }
    ASSERT_STREQ(std::localeconv()->decimal_point, ",")
        << name << " writes no comma before the decimals: the tests would prove nothing";
  }
};

const testing::Environment* const registered = testing::AddGlobalTestEnvironment(new callerlocale);

}  // namespace

std::string ascaller(const std::function<void()>& f)
{
  int m = mode();
  std::string point = std::localeconv()->decimal_point;
  if (std::fesetround(m) != 0) return "cannot set the rounding mode";
  f();
  int after = std::fegetround();
  std::fesetround(FE_TONEAREST);
  std::string wrong;
  if (after != m) wrong += "the call left another rounding mode in force; ";
#ifdef _WIN32
  // The Windows C runtime's locale of a thread's own is switched on with
  // _configthreadlocale, which asked with 0 tells without changing it.
  if (_configthreadlocale(0) != _DISABLE_PER_THREAD_LOCALE)
    wrong += "the call left its thread in a locale of its own; ";
#else
  if (uselocale(static_cast<locale_t>(nullptr)) != LC_GLOBAL_LOCALE)
    wrong += "the call left its thread in a locale of its own; ";
#endif
  if (std::localeconv()->decimal_point != point) wrong += "the call changed the locale; ";
  return wrong;
}
