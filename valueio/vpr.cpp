// Display of one typed value.
#include <cstdio>
#include <cstring>

#include "valueio/internal.h"
#include "valueio/valueio.h"

namespace valueio {
namespace {

// The integer in slot at the width of type code t, sign- or zero-extended.
long long integer(const void* slot, std::int8_t t)
{
  switch (t) {
  case 0:
  case 2: {
    std::int8_t v;
    std::memcpy(&v, slot, sizeof v);
    return v;
  }
  case 3: {
    std::uint8_t v;
    std::memcpy(&v, slot, sizeof v);
    return v;
  }
  case 4: {
    std::int16_t v;
    std::memcpy(&v, slot, sizeof v);
    return v;
  }
  case 5: {
    std::uint16_t v;
    std::memcpy(&v, slot, sizeof v);
    return v;
  }
  case 6: {
    std::int32_t v;
    std::memcpy(&v, slot, sizeof v);
    return v;
  }
  default: {
    std::uint32_t v;
    std::memcpy(&v, slot, sizeof v);
    return v;
  }
  }
}

// The format text: for floats and doubles without "%" rebuilt with the
// fewest exact decimals and the trailing text; otherwise the conversion
// string with "%" put in front unless it has one.
bool build(char* fmt, const void* slot, const char* conv, std::int8_t t, const char* cc)
{
  int n;
  if (cc && !std::strchr(conv, '%'))
    n = std::snprintf(
        fmt, fmtsize, "%%.%d%s%c%s", ndec(slot, conv), t == 9 ? "l" : "", *cc, cc + 1);
  else
    n = std::snprintf(fmt, fmtsize, std::strchr(conv, '%') ? "%s" : "%%%s", conv);
  return n >= 0 && static_cast<std::size_t>(n) < fmtsize;
}

// The value of slot as conv shows it, through every stage, into out.
bool render(char* out, const void* slot, const char* conv, std::int8_t t)
{
  const char* cc = t >= 8 ? std::strpbrk(conv, "eEfFgG") : nullptr;
  char fmt[fmtsize];
  spec sp;
  if (!build(fmt, slot, conv, t, cc) || !check(fmt, t, &sp)) return false;
  int n;
  if (t == 1)
    n = std::snprintf(out, outsize, fmt, static_cast<const char*>(slot));
  else if (t >= 8 && sp.len == 'L')
    n = std::snprintf(out, outsize, fmt, static_cast<long double>(real(slot, t)));
  else if (t >= 8)
    n = std::snprintf(out, outsize, fmt, real(slot, t));
  else
    n = putint(out, outsize, fmt, sp, integer(slot, t));
  if (n < 0 || static_cast<std::size_t>(n) >= outsize) return false;
  int shaped = 0;
  if (t >= 8 && std::strpbrk(out, "eE")) {
    shaped = eng(out, outsize, slot, t, cc + 1);
    if (shaped < 0) return false;
  }
  return t < 4 || group(out, outsize, shaped > 0);
}

}  // namespace

double real(const void* slot, std::int8_t t)
{
  if (t == 8) {
    float f;
    std::memcpy(&f, slot, sizeof f);
    return f;
  }
  double d;
  std::memcpy(&d, slot, sizeof d);
  return d;
}

void vpr(const char* label, const void* slot, const char* conv)
{
  std::int8_t t = cf(conv);
  char out[outsize];
  if (t < 0 || !render(out, slot, conv, t)) {
    std::puts("vpr ERROR");
    return;
  }
  if (*label) {
    std::fputs(label, stdout);
    std::fputs(" = ", stdout);
  }
  std::fputs(out, stdout);
  if (std::strchr(conv, '\n') && !std::strchr(out, '\n')) std::putchar('\n');
}

}  // namespace valueio
