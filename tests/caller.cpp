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

int mode()
{
  const char* name = std::getenv("VALUEIO_TEST_ROUNDING");
  if (!name) return FE_TONEAREST;
  struct {
    const char* name;
    int mode;
  } modes[] = {{"upward", FE_UPWARD},
               {"downward", FE_DOWNWARD},
               {"towardzero", FE_TOWARDZERO},
               {"tonearest", FE_TONEAREST}};
  for (const auto& m : modes)
    if (std::strcmp(name, m.name) == 0) return m.mode;
  ADD_FAILURE() << "VALUEIO_TEST_ROUNDING=" << name << " names no rounding mode";
  return FE_TONEAREST;
}

// Sets the locale for the whole program, as a program's main would.
class callerlocale : public testing::Environment {
 public:
  void SetUp() override
  {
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
  if (uselocale(static_cast<locale_t>(nullptr)) != LC_GLOBAL_LOCALE)
    wrong += "the call left its thread in a locale of its own; ";
  if (std::localeconv()->decimal_point != point) wrong += "the call changed the locale; ";
  return wrong;
}
