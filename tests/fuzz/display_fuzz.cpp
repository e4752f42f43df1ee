// Fuzzes vpr: a conversion string, then the bytes of the value it shows.
// Whatever the string, nothing may crash, read or write out of bounds, or
// reach printf as a format that is not valid for its argument.
#include <cstdint>
#include <cstdio>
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
  return 0;
}
