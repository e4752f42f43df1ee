// SPDX-License-Identifier: MIT
// A float reply's number as glibc 2.41's formatted input reads it, the
// departures from the C standard's strict rule included: a number ends at
// the first character that cannot continue it, and the characters taken
// up to there count even where the value needs fewer ("1e+" reads 1 from
// three), so that any reply reads alike whatever C library is underneath.
#include "valueio/scan.h"

#include <cstring>
#include <limits>

#include "valueio/common.h"

namespace valueio {
namespace {

// The "C" locale's classes, whatever the caller's locale is.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool alnum(char c) { return digit(c) || (lower(c) >= 'a' && lower(c) <= 'z'); }

// Whether p starts with word, in either case.
bool starts(const char* p, const char* word)
{
  for (; *word; ++p, ++word)
    if (lower(*p) != *word) return false;
  return true;
}

// The n-char-sequence from p to end as strtoull with base 0 reads it, where
// it reads the whole of it; 0 otherwise, which stands for no payload.
std::uint64_t payloadof(const char* p, const char* end)
{
  unsigned base = 10;
  if (p[0] == '0' && lower(p[1]) == 'x' && p + 2 < end && hexvalue(p[2]) < 16) {
    base = 16;
    p += 2;
  } else if (p[0] == '0') {
    base = 8;
  }
  constexpr std::uint64_t top = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t v = 0;
  for (; p < end; ++p) {
    unsigned d = hexvalue(*p);
    if (d >= base) return 0;
    if (v > (top - d) / base)
      v = top;  // saturated, as strtoull gives ERANGE's value
    else
      v = v * base + d;
  }
  return v;
}

// The characters that a NaN takes from p, just behind "nan": none more, or
// an n-char-sequence in parentheses, and the payload it gives.  -1 where
// a parenthesis opens a sequence that does not close.
std::ptrdiff_t nantail(const char* p, std::uint64_t* payload)
{
  if (*p != '(') return 0;
  const char* q = p + 1;
  while (alnum(*q) || *q == '_') ++q;
  if (*q != ')') return -1;
  *payload = payloadof(p + 1, q);
  return q + 1 - p;
}

// The characters of a decimal or hexadecimal number from p on, after its
// sign, or 0 where they make none.  A number goes on as long as a
// character can extend it: digits (hexadecimal ones before the exponent of
// a hexadecimal number), one point, an exponent letter behind a digit, and
// a sign right behind that letter.
std::size_t numeral(const char* p)
{
  const char* start = p;
  bool hex = false, digits = false, point = false, exponent = false;
  char exp = 'e';
  if (*p == '0') {
    ++p;
    if (lower(*p) == 'x') {
      hex = true;
      exp = 'p';
      ++p;
    } else {
      digits = true;
    }
  }
  for (;; ++p) {
    char c = *p;
    if (digit(c) || (hex && !exponent && hexvalue(c) < 16)) {
      digits = true;
    } else if (exponent && lower(p[-1]) == exp && (c == '+' || c == '-')) {
    } else if (digits && !exponent && lower(c) == exp) {
      exponent = point = true;
    } else if (!point && c == '.') {
      point = true;
    } else {
      break;
    }
  }
  // A bare "0x" is no number; "0x." reads as the 0 ahead of it.  A decimal
  // number needs a digit.
  std::size_t n = static_cast<std::size_t>(p - start);
  if (hex ? n == 2 : !digits) return 0;
  return n;
}

template <class F, class U, int bits>
F nanof(bool negative, std::uint64_t payload)
{
  constexpr U mask = (U{1} << bits) - 1;
  constexpr U sign = U{1} << (8 * sizeof(U) - 1);
  F quiet = std::numeric_limits<F>::quiet_NaN();
  U u;
  std::memcpy(&u, &quiet, sizeof u);
  U low = static_cast<U>(payload) & mask;
  if (low) u = (u & ~mask) | low;
  if (negative) u |= sign;
  F f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

}  // namespace

scanned scan(const char* reply)
{
  scanned s;
  const char* p = reply;
  while (space(*p)) ++p;
  s.negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  std::ptrdiff_t n;
  if (starts(p, "nan")) {
    n = nantail(p + 3, &s.payload);
    if (n < 0) return scanned{};
    n += 3;
    s.kind = numberkind::nan;
  } else if (starts(p, "inf")) {
    // "infinity" whole, or "inf" where the next character cannot begin
    // "inity": an "i" commits to the long form.
    if (starts(p + 3, "inity"))
      n = 8;
    else if (lower(p[3]) == 'i')
      return scanned{};
    else
      n = 3;
    s.kind = numberkind::infinity;
  } else {
    n = static_cast<std::ptrdiff_t>(numeral(p));
    if (n == 0) return scanned{};
    s.kind = numberkind::finite;
  }
  s.length = static_cast<std::size_t>(p + n - reply);
  return s;
}

double nan64(bool negative, std::uint64_t payload)
{
  return nanof<double, std::uint64_t, 51>(negative, payload);
}

float nan32(bool negative, std::uint64_t payload)
{
  return nanof<float, std::uint32_t, 22>(negative, payload);
}

}  // namespace valueio
