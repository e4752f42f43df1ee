// SPDX-License-Identifier: MIT
// Display of one typed value into the caller's buffer.
#include <cstring>

#include "valueio/guard.h"
#include "valueio/internal.h"
#include "valueio/valueio.h"

namespace valueio {

int vfmt(char* out, std::size_t size, const void* slot, const char* conv)
{
  const char* cc;
  std::int8_t t = typecode(conv, &cc);
  envguard env(t >= 8);
  // render() may write past the text's NUL, which out must not see: it
  // gets a bounded copy.
  char text[outroom];
  long len = t < 0 ? -1 : render(text, slot, conv, t, cc);
  if (size > 0) {
    std::size_t n = len < 0 ? 0 : static_cast<std::size_t>(len);
    if (n >= size) n = size - 1;
    std::memcpy(out, text, n);
    out[n] = '\0';
  }
  if (t < 0) return -1;
  // outsize bounds the length, so it fits an int.
  return len < 0 ? -2 : static_cast<int>(len);
}

}  // namespace valueio
