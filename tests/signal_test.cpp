// SPDX-License-Identifier: MIT
// A signal whose handler calls the library while the first call that
// reaches printf is making the "C" locale: neither call aborts or waits
// for the other, and both give their text.  The functions are not
// async-signal-safe; their first use must still not depend on a guard
// that a handler can find half taken.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <locale.h>

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "valueio/valueio.h"

namespace {

// Reaches printf, which needs the "C" locale.
const char* const conv = "%+.12lg";
const double value = 1234.5678;
const char* const text = "+1,234.5678";

char inner[64];
bool raised = false;

void handler(int) { (void)valueio::vfmt(inner, sizeof inner, &value, conv); }

}  // namespace

// The C library's newlocale, as the library calls it, with the signal
// raised in the middle of the first call.
extern "C" locale_t newlocale(int mask, const char* name, locale_t base) noexcept
{
  if (!raised) {
    raised = true;
    (void)std::raise(SIGUSR1);
  }
  using real = locale_t (*)(int, const char*, locale_t);
  return reinterpret_cast<real>(dlsym(RTLD_NEXT, "newlocale"))(mask, name, base);
}

namespace {

TEST(Signal, AHandlerCallingDuringTheFirstCallNeitherAbortsNorWaits)
{
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        (void)std::signal(SIGUSR1, handler);
        alarm(20);  // a call that waits for the other fails instead of hanging
        char outer[64];
        (void)valueio::vfmt(outer, sizeof outer, &value, conv);
        std::_Exit(raised && std::strcmp(outer, text) == 0 && std::strcmp(inner, text) == 0 ? 0
                                                                                            : 1);
      },
      testing::ExitedWithCode(0),
      "");
}

}  // namespace
