// Fuzzes vpr: a conversion string, then the bytes of the value it shows.
// Whatever the string, nothing may crash, read or write out of bounds, or
// reach printf as a format that is not valid for its argument.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "valueio/valueio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static std::FILE* sink = std::freopen("/dev/null", "w", stdout);
  (void)sink;
  // The conversion string ends at the first NUL; the value follows it.
  const auto* end = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
  std::size_t convlen = end ? static_cast<std::size_t>(end - data) : size;
  char conv[128];
  if (convlen >= sizeof conv) return 0;
  std::memcpy(conv, data, convlen);
  conv[convlen] = '\0';
  // The slot holds any value of eight bytes, or a text of up to 700.
  char slot[704] = {};
  std::size_t rest = size - convlen - (end ? 1 : 0);
  if (rest >= sizeof slot) rest = sizeof slot - 1;
  std::memcpy(slot, data + size - rest, rest);
  valueio::vpr("v", slot, conv);
  return 0;
}
