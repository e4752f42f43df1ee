// SPDX-License-Identifier: MIT
// A signal whose handler calls the library while the first call that
// needs the "C" locale is making it: neither call aborts or waits for the
// other, and both give their text and read their reply.  The functions are not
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

#include "capture.h"
#include "valueio/valueio.h"

namespace {

// vin runs in the "C" locale (textguard), which its first call makes
// before it prompts: the handler's call prompts and reads first.
const char* const conv = "%+.12lg";
const double value = 1234.5678;
const char* const text = "+1,234.5678";
const char* const replies = "1234.5678\n2.5\n";

char inner[64];
double innerread = 0, outerread = 0;
bool raised = false;

void handler(int)
{
  (void)valueio::vfmt(inner, sizeof inner, &value, conv);
  valueio::vin("inner", &innerread, "lf", 0, "");
}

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
        std::string shown = capture(replies, [&] {
          valueio::vin("outer", &outerread, "lf", 0, "");
          (void)valueio::vfmt(outer, sizeof outer, &value, conv);
        });
        std::_Exit(raised && std::strcmp(outer, text) == 0 && std::strcmp(inner, text) == 0 &&
                           innerread == 1234.5678 && outerread == 2.5 &&
                           shown == "inner [0] ? outer [0] ? "
                       ? 0
                       : 1);
      },
      testing::ExitedWithCode(0),
      "");
}

}  // namespace
