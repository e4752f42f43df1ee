// SPDX-License-Identifier: MIT
// Prompted input of one typed value.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "valueio/common.h"
#include "valueio/convert.h"
#include "valueio/guard.h"
#include "valueio/narrow.h"
#include "valueio/scan.h"
#include "valueio/valueio.h"

namespace valueio {
namespace {

// A reply keeps its first 1023 characters; the rest of the line is read and
// dropped, so memory stays bounded whatever the line length.
constexpr std::size_t replysize = 1024;
// A text reply replaces the caller's text, which holds 39 characters.
constexpr std::size_t maxtext = 39;

// One line of standard input without its line end.  False when the input
// ends, or fails, before any character of a line, and at once, reading
// nothing, once it has ended or failed: a read error is the end of the
// input from then on, until the caller clears the error (clearerr).
bool line(char* buf, std::size_t size)
{
  buf[0] = '\0';
  if (std::feof(stdin) || std::ferror(stdin)) return false;
  bool any = false;
  std::size_t n = 0;
  int c;
  // Character by character, so that a NUL inside the line cannot hide
  // where it ends.
  while ((c = std::getc(stdin)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (n + 1 < size) buf[n++] = static_cast<char>(c);
  }
  buf[n] = '\0';
  return any;
}

// A decimal integer as the standard formatted input reads it (white space,
// a sign, digits), modulo 2^64 however long it is: the low bits of the
// number, which is all any width keeps.
bool readinteger(const char* s, unsigned long long* v)
{
  while (space(*s)) ++s;
  bool neg = *s == '-';
  if (*s == '-' || *s == '+') ++s;
  if (!digit(*s)) return false;
  unsigned long long u = 0;
  for (; digit(*s); ++s) u = u * 10 + static_cast<unsigned>(*s - '0');
  *v = neg ? 0 - u : u;
  return true;
}

// A value of type code t in the bytes of one variable.
union holder {
  std::int8_t i8;
  std::uint8_t u8;
  std::int16_t i16;
  std::uint16_t u16;
  std::int32_t i32;
  std::uint32_t u32;
  float f;
  double d;
};

std::size_t width(std::int8_t t)
{
  static const unsigned char widths[] = {1, 0, 1, 1, 2, 2, 4, 4, 4, 8};
  return widths[t];
}

holder fromint(std::int8_t t, unsigned long long u)
{
  holder h{};
  switch (t) {
  case tchar:
  case tint8: h.i8 = wrap<std::int8_t>(u); break;
  case tuint8: h.u8 = wrap<std::uint8_t>(u); break;
  case tint16: h.i16 = wrap<std::int16_t>(u); break;
  case tuint16: h.u16 = wrap<std::uint16_t>(u); break;
  case tint32: h.i32 = wrap<std::int32_t>(u); break;
  default: h.u32 = wrap<std::uint32_t>(u); break;
  }
  return h;
}

holder fromdefault(std::int8_t t, double def)
{
  holder h{};
  if (t == tfloat)
    h.f = tofloat(def);
  else if (t == tdouble)
    h.d = def;
  else
    h = fromint(t, low32(def));
  return h;
}

// The float or double of the number at the start of reply, as far as the
// formatted input's grammar takes it (scan.h).  A finite number's value is
// those characters correctly rounded by the library's own conversion
// (convert.h), with an infinity beyond the range.
bool readfloat(const char* reply, std::int8_t t, holder* h)
{
  scanned s = scan(reply);
  bool single = t == tfloat;
  switch (s.kind) {
  case numberkind::none: return false;
  case numberkind::infinity:
    if (single)
      h->f = s.negative ? -HUGE_VALF : HUGE_VALF;
    else
      h->d = s.negative ? -HUGE_VAL : HUGE_VAL;
    return true;
  case numberkind::nan:
    if (single)
      h->f = nan32(s.negative, s.payload);
    else
      h->d = nan64(s.negative, s.payload);
    return true;
  case numberkind::finite: break;
  }
  if (single)
    h->f = convert32(reply, s.length);
  else
    h->d = convert64(reply, s.length);
  return true;
}

// The value that reply gives for type code t, if it gives one.
bool parse(const char* reply, std::int8_t t, holder* h)
{
  unsigned long long u;
  switch (t) {
  case tchar:
    if (!*reply) return false;
    h->i8 = wrap<std::int8_t>(static_cast<unsigned char>(*reply));
    return true;
  case tfloat:
  case tdouble: return readfloat(reply, t, h);
  default:
    if (!readinteger(reply, &u)) return false;
    *h = fromint(t, u);
    return true;
  }
}

// "label [", then the default as vpr shows it and the units, or a text's
// current value, and "] ? ", written and flushed as one unit on stdout.
// The type code of conv; when it names none, the prompt ends with the
// error lines and nothing is flushed, for no reply is read.  *shown gets
// the default at the variable's width.
std::int8_t prompt(const char* label, const void* slot, const char* conv, double def,
                   const char* units, holder* shown)
{
  streamlock held(stdout);
  std::fputs(label, stdout);
  std::fputs(" [", stdout);
  std::int8_t t = cf(conv);
  if (t < 0) {
    std::puts("VIN ERROR");
    return t;
  }
  if (t == ttext) {
    std::fputs(static_cast<const char*>(slot), stdout);
  } else {
    *shown = fromdefault(t, def);
    vpr("", shown, conv);
    if (*units) {
      std::putchar(' ');
      std::fputs(units, stdout);
    }
  }
  std::fputs("] ? ", stdout);
  // Nothing is written back: on a terminal the user's Enter ends the
  // prompt line.  A failed write stays in ferror(stdout) for the caller.
  (void)std::fflush(stdout);
  return t;
}

// A non-empty reply replaces the text s, up to its first 39 characters.
void replace(char* s, const char* reply)
{
  if (!*reply) return;
  const void* nul = std::memchr(reply, '\0', maxtext);
  std::size_t n = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - reply) : maxtext;
  std::memcpy(s, reply, n);
  s[n] = '\0';
}

}  // namespace

void vin(const char* label, void* slot, const char* conv, double def, const char* units)
{
  // The default converted to a float rounds as the environment says.
  envguard env(true);
  // Calls in several threads take turns, each reading the reply to its own
  // prompt.  stdin's lock comes first, as in glibc's own reads, which
  // flush stdout while they hold it.
  streamlock turn(stdin);
  holder shown{};
  std::int8_t t = prompt(label, slot, conv, def, units, &shown);
  if (t < 0) return;
  char reply[replysize];
  line(reply, sizeof reply);
  if (t == ttext) {
    replace(static_cast<char*>(slot), reply);
    return;
  }
  // errno stays as the read left it: the conversions below set none.
  holder got;
  std::memcpy(slot, parse(reply, t, &got) ? &got : &shown, width(t));
}

}  // namespace valueio
