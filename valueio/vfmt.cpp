// SPDX-License-Identifier: MIT
// Display of one typed value into the caller's buffer.
#include <cstring>

#include "valueio/common.h"
#include "valueio/guard.h"
#include "valueio/reading.h"
#include "valueio/render.h"
#include "valueio/valueio.h"

namespace valueio {

int vfmt(char* out, std::size_t size, const void* slot, const char* conv)
{
  reading r = examine(conv);
  bool first = bitwisefirst(conv, r);
  envguard env(floating(r.t) && !first);
  // The text goes straight into out where it holds the longest that conv
  // can show, printf's work alone through text, which render() reshapes
  // in place.  A smaller out gets a bounded copy.
  char text[outsize];
  bool room = size >= (r.complete || r.t == ttext ? outsize : plainsize(r.length));
  long len = -1;
  if (r.t >= 0) len = render(room ? out : text, slot, conv, r, text, first);
  if (size > 0 && !room) {
    std::size_t n = len < 0 ? 0 : static_cast<std::size_t>(len);
    if (n >= size) n = size - 1;
    std::memcpy(out, text, n);
    out[n] = '\0';
  } else if (size > 0 && len < 0) {
    out[0] = '\0';
  }
  if (r.t < 0) return -1;
  // outsize bounds the length, so it fits an int.
  return len < 0 ? -2 : static_cast<int>(len);
}

}  // namespace valueio
