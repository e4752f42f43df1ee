// Classification of a conversion string into a type code.
#include <cstdio>
#include <cstring>

#include "valueio/valueio.h"

namespace valueio {
namespace {

bool has(const char* s, const char* set) { return std::strpbrk(s, set) != nullptr; }

}  // namespace

std::int8_t cf(const char* conv)
{
  // Every character counts, wherever it stands: "%.2f cm" is a character.
  if (has(conv, "c")) return 0;
  if (has(conv, "s")) return 1;
  std::int8_t t = -1;
  if (has(conv, "di")) t = 4;
  if (has(conv, "u")) t = 5;
  if (has(conv, "eEfFgG")) t = 8;
  if (has(conv, "h")) t = static_cast<std::int8_t>(t - 2);
  if (has(conv, "lL")) t = static_cast<std::int8_t>(t + (t == 8 ? 1 : 2));
  if (t < 0) std::puts("cf ERROR");
  return t;
}

}  // namespace valueio
