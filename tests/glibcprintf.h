// SPDX-License-Identifier: MIT
// snprintf as glibc writes, for the references that the sweeps hold the
// library to: elsewhere than Windows, snprintf itself.  MinGW-w64's own
// C99 printf, which g++ takes there instead of msvcrt's, writes two things
// otherwise, put right here: a NaN without its sign, which glibc writes,
// the blank of the " " flag (and the sign of "+") before an unsigned
// conversion, which glibc ignores, and an octal zero with "#" and no
// digits of precision.  Its "%#g" of a value that rounds up to
// the next power of ten keeps the zeros that glibc drops ("1.00000e+06",
// not "1.e+06"); the tests that reach it compare with glibc's committed
// texts alone on Windows.
#ifndef TESTS_GLIBCPRINTF_H
#define TESTS_GLIBCPRINTF_H

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#ifdef _WIN32
// fmt without the "+" and " " flags of an unsigned conversion, and for a
// zero (v at the width that "hh" or "h" reads) through "#" and "o"
// without a precision of no digits (and without the "0" flag, which that
// turned off): glibc's "%#.0o" of 0 is "0", MinGW's empty, and "%#o" is
// "0" in both.
inline std::string glibcflags(const char* fmt, unsigned long long v)
{
  std::string f = fmt;
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (f[i] != '%') continue;
    if (i + 1 < f.size() && f[i + 1] == '%') {
      ++i;
      continue;
    }
    std::size_t end = f.find_first_of("diouxXcseEfFgGaAnp", i + 1);
    if (end == std::string::npos || !std::strchr("ouxX", f[end])) continue;
    std::size_t j = i + 1;
    bool alternate = false;
    while (j < end && std::strchr("-+ #0", f[j])) {
      alternate = alternate || f[j] == '#';
      if (f[j] == '+' || f[j] == ' ')
        f.erase(j, 1), --end;
      else
        ++j;
    }
    std::size_t point = f.find('.', j);
    unsigned long long read = v;
    if (end >= i + 3 && f.compare(end - 2, 2, "hh") == 0)
      read &= 0xff;
    else if (f[end - 1] == 'h')
      read &= 0xffff;
    bool zero = read == 0;
    if (zero && alternate && f[end] == 'o' && point < end) {
      std::size_t digits = point + 1;
      while (digits < end && f[digits] == '0') ++digits;
      if (digits == end || !(f[digits] >= '1' && f[digits] <= '9')) {
        // The "0" flag, which a precision turns off, goes with it.
        f.erase(point, digits - point);
        for (std::size_t k = i + 1; k < j;)
          if (f[k] == '0')
            f.erase(k, 1), --j;
          else
            ++k;
      }
    }
  }
  return f;
}

// A NaN printed as the infinity of its sign, whose text has the same
// shape under every flag and width, its letters then made NaN's.
template <class T>
int glibcfloat(char* out, std::size_t size, const char* fmt, T v)
{
  if (!std::isnan(v)) return std::snprintf(out, size, fmt, v);
  T inf = std::signbit(v) ? -static_cast<T>(INFINITY) : static_cast<T>(INFINITY);
  int n = std::snprintf(out, size, fmt, inf);
  for (char* p = out; size && *p; ++p)
    if (std::strncmp(p, "inf", 3) == 0 || std::strncmp(p, "INF", 3) == 0) {
      bool upper = *p == 'I';
      std::memcpy(p, upper ? "NAN" : "nan", 3);
      break;
    }
  return n;
}

inline int glibcprintf(char* out, std::size_t size, const char* fmt, double v)
{
  return glibcfloat(out, size, fmt, v);
}
inline int glibcprintf(char* out, std::size_t size, const char* fmt, long double v)
{
  return glibcfloat(out, size, fmt, v);
}
template <class T>
int glibcprintf(char* out, std::size_t size, const char* fmt, T v)
{
  return std::snprintf(out, size, glibcflags(fmt, static_cast<unsigned long long>(v)).c_str(), v);
}
#else
template <class T>
int glibcprintf(char* out, std::size_t size, const char* fmt, T v)
{
  return std::snprintf(out, size, fmt, v);
}
#endif

#endif
