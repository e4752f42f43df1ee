// SPDX-License-Identifier: MIT
// Fuzzes vpr and vfmt: a conversion string, then the bytes of the value it
// shows.  Whatever the string, nothing may crash, read or write out of
// bounds, or reach printf as a format that is not valid for its argument;
// vfmt gives the same result into every size of buffer, each text the
// start of the whole one.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "split.h"
#include "valueio/valueio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static std::FILE* sink = std::freopen("/dev/null", "w", stdout);
  (void)sink;
  // The slot holds any value of eight bytes, or a text of up to 703.
  char conv[128];
  char slot[704] = {};
  if (!split(data, size, conv, slot, sizeof slot - 1)) return 0;
  valueio::vpr("v", slot, conv);
  char whole[640], cut[7];
  int n = valueio::vfmt(whole, sizeof whole, slot, conv);
  const std::size_t sizes[] = {0, 1, sizeof cut};
  for (std::size_t size : sizes) {
    std::memset(cut, '#', sizeof cut);
    if (valueio::vfmt(cut, size, slot, conv) != n) std::abort();
    if (size == 0 && cut[0] != '#') std::abort();
    if (size > 0 && std::strncmp(cut, whole, size - 1) != 0) std::abort();
    if (size > 0 && std::strlen(cut) >= size) std::abort();
  }
  if (n >= 0 && std::strlen(whole) != static_cast<std::size_t>(n)) std::abort();
  if (n < 0 && (n < -2 || whole[0] != '\0')) std::abort();
  return 0;
}
