// SPDX-License-Identifier: MIT
// Unsigned 128-bit integers: the compiler's own where it has one, two
// 64-bit halves elsewhere (32-bit targets) or when VALUEIO_HALVES is
// defined, so that the halves can be tested on any machine.
#ifndef VALUEIO_U128_H
#define VALUEIO_U128_H

#include <cstdint>

namespace valueio {

// The number of significant bits of x: 0 for 0.
constexpr int bits64(std::uint64_t x) { return x ? 64 - __builtin_clzll(x) : 0; }

// Arithmetic modulo 2^128 on two halves.  Shifts take counts of 0 to 127.
struct u128h {
  std::uint64_t hi = 0, lo = 0;

  constexpr u128h() = default;
  constexpr u128h(std::uint64_t v) : lo(v) {}  // NOLINT(google-explicit-constructor)
  constexpr u128h(std::uint64_t h, std::uint64_t l) : hi(h), lo(l) {}
  constexpr explicit operator std::uint64_t() const { return lo; }
  constexpr explicit operator bool() const { return hi || lo; }
};

// The whole product of two 64-bit numbers, from four 32-bit products.
constexpr u128h mulh(std::uint64_t a, std::uint64_t b)
{
  constexpr std::uint64_t low = 0xffffffff;
  std::uint64_t a0 = a & low, a1 = a >> 32, b0 = b & low, b1 = b >> 32;
  std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  std::uint64_t mid = (p00 >> 32) + (p01 & low) + (p10 & low);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), (mid << 32) | (p00 & low)};
}

constexpr bool operator==(u128h a, u128h b) { return a.hi == b.hi && a.lo == b.lo; }
constexpr bool operator!=(u128h a, u128h b) { return !(a == b); }
constexpr bool operator<(u128h a, u128h b) { return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo); }
constexpr bool operator>(u128h a, u128h b) { return b < a; }
constexpr bool operator<=(u128h a, u128h b) { return !(b < a); }
constexpr bool operator>=(u128h a, u128h b) { return !(a < b); }

constexpr u128h operator+(u128h a, u128h b)
{
  std::uint64_t lo = a.lo + b.lo;
  return {a.hi + b.hi + (lo < a.lo), lo};
}
constexpr u128h operator-(u128h a, u128h b) { return {a.hi - b.hi - (a.lo < b.lo), a.lo - b.lo}; }
constexpr u128h operator&(u128h a, u128h b) { return {a.hi & b.hi, a.lo & b.lo}; }

constexpr u128h operator*(u128h a, u128h b)
{
  u128h p = mulh(a.lo, b.lo);
  p.hi += a.hi * b.lo + a.lo * b.hi;
  return p;
}

constexpr u128h operator<<(u128h a, int s)
{
  if (s == 0) return a;
  if (s >= 64) return {a.lo << (s - 64), 0};
  return {(a.hi << s) | (a.lo >> (64 - s)), a.lo << s};
}

constexpr u128h operator>>(u128h a, int s)
{
  if (s == 0) return a;
  if (s >= 64) return {0, a.hi >> (s - 64)};
  return {a.hi >> s, (a.lo >> s) | (a.hi << (64 - s))};
}

constexpr int bits(u128h x) { return x.hi ? 64 + bits64(x.hi) : bits64(x.lo); }

// n / d and n % d for d != 0, one quotient bit a step from the highest
// that can be set.
constexpr void divmod(u128h n, u128h d, u128h* q, u128h* r)
{
  *q = 0;
  int shift = bits(n) - bits(d);
  if (shift < 0) {
    *r = n;
    return;
  }
  d = d << shift;
  for (; shift >= 0; --shift) {
    *q = *q << 1;
    if (n >= d) {
      n = n - d;
      q->lo |= 1;
    }
    d = d >> 1;
  }
  *r = n;
}

constexpr u128h operator/(u128h n, u128h d)
{
  u128h q, r;
  divmod(n, d, &q, &r);
  return q;
}

constexpr u128h operator%(u128h n, u128h d)
{
  u128h q, r;
  divmod(n, d, &q, &r);
  return r;
}

constexpr u128h& operator*=(u128h& a, u128h b) { return a = a * b; }
constexpr u128h& operator<<=(u128h& a, int s) { return a = a << s; }
constexpr u128h& operator++(u128h& a) { return a = a + 1; }

#if defined(__SIZEOF_INT128__) && !defined(VALUEIO_HALVES)
__extension__ typedef unsigned __int128 u128;

constexpr int bits(u128 x)
{
  auto hi = static_cast<std::uint64_t>(x >> 64);
  return hi ? 64 + bits64(hi) : bits64(static_cast<std::uint64_t>(x));
}

constexpr u128 mul(std::uint64_t a, std::uint64_t b) { return static_cast<u128>(a) * b; }
#else
using u128 = u128h;

constexpr u128 mul(std::uint64_t a, std::uint64_t b) { return mulh(a, b); }
#endif

// n / 2^s rounded half to even, for s from 1 to 127; *exact tells that the
// bits shifted out were all zero.
constexpr u128 halfeven(u128 n, int s, bool* exact)
{
  u128 whole = n >> s, rest = n - (whole << s), half = u128{1} << (s - 1);
  *exact = rest == 0;
  if (rest > half || (rest == half && (whole & 1))) ++whole;
  return whole;
}

}  // namespace valueio

#endif
