// SPDX-License-Identifier: MIT
// The decimals' step called on its own, outside any public function and
// so outside its environment guard, in a caller's rounding mode: its
// exact tests assume round-to-nearest and arm it themselves, so the
// counts are those of round-to-nearest and the caller's mode is in force
// again after the call.
#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstring>

#include "modes.h"
#include "valueio/ndec.h"

namespace {

// Values whose count the direct decision leaves to the exact tests, each
// of which a downward rounding of those tests would move.
struct counted {
  std::uint64_t bits;  // a double's, or a float's widened
  bool single;
  char c;
  int n;
};

const counted cases[] = {
    {0x40a4f73851eb8db6u, false, 'f', 2},  // 2683.6100000010001
    {0x40a4f73851eb8db6u, false, 'e', 5},
    {0x40a4f73851eb8db6u, false, 'g', 6},
    {0x3f7af5f020000000u, true, 'f', 7},  // 0.0065822009928524494f
    {0x3f7b8df340000000u, true, 'f', 8},  // 0.0067271711304783821f
    {0x41b6c91980000000u, true, 'e', 5},  // 382278016.f
};

TEST(Callguard, CountsAsToNearestInEveryMode)
{
  for (const counted& k : cases) {
    double v;
    std::memcpy(&v, &k.bits, sizeof v);
    for (int mode : roundingmodes) {
      ASSERT_EQ(std::fesetround(mode), 0);
      int n = valueio::decimals(v, k.single, k.c);
      int after = std::fegetround();
      std::fesetround(FE_TONEAREST);
      EXPECT_EQ(n, k.n) << std::hexfloat << v << " through " << k.c << " in mode " << mode;
      EXPECT_EQ(after, mode) << "the caller's mode was not put back";
    }
  }
}

}  // namespace
