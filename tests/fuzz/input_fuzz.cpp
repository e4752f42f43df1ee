// SPDX-License-Identifier: MIT
// Fuzzes vin: a conversion string on the first line, then the input that
// the replies are read from, for three calls in a row.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "scratch.h"
#include "valueio/valueio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
#ifdef _WIN32
  static std::FILE* sink = std::freopen("NUL", "w", stdout);
#else
  static std::FILE* sink = std::freopen("/dev/null", "w", stdout);
#endif
  static const std::string path = scratch::file("in");
  (void)sink;
  if (path.empty()) return 0;
  const auto* nl = static_cast<const std::uint8_t*>(std::memchr(data, '\n', size));
  std::size_t convlen = nl ? static_cast<std::size_t>(nl - data) : size;
  char conv[64];
  if (convlen >= sizeof conv || std::memchr(data, 0, convlen)) return 0;
  std::memcpy(conv, data, convlen);
  conv[convlen] = '\0';
  std::size_t skip = nl ? convlen + 1 : size;
  if (!scratch::write(path, data + skip, size - skip)) return 0;
  if (!std::freopen(path.c_str(), "r", stdin)) return 0;
  // A text needs room for 39 characters; every other value for 8 bytes.
  char slot[40] = "text";
  double defaults[] = {2, -1e300, 3e9};
  for (double def : defaults) valueio::vin("v", slot, conv, def, "mm");
  return 0;
}
