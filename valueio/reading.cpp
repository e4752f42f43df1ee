// SPDX-License-Identifier: MIT
// A conversion string read once: its type code and all that the stages ask
// of it, from one pass over its characters.
#include "valueio/internal.h"

namespace valueio {
namespace {

// The width or precision at p, as many of its first maxdigits digits as
// it has added to *n; *wide where it has more.  Where it ends.
inline const char* number(const char* p, int* n, bool* wide)
{
  for (int k = 1; digit(*p); ++p, ++k) {
    if (k > maxdigits)
      *wide = true;
    else
      *n = *n * 10 + (*p - '0');
  }
  return p;
}

// The flags, width, precision and length modifier of the conversion at p
// into *c, the kinds of their characters into *k (none is a float
// letter): where its letter stands.
inline const char* parts(const char* p, conversion* c, unsigned* k)
{
  *k = 0;
  // Most conversions have none of these: one look tells.
  if (kindof[*p] & (kindflag | kindmark)) {
    for (;; ++p) {
      switch (*p) {
      case '-': c->left = true; continue;
      case '+': c->plus = true; continue;
      case ' ': c->blank = true; continue;
      case '#': c->alt = true; continue;
      case '0': c->zero = true; continue;
      default: break;
      }
      break;
    }
    const char* numbers = p;
    p = number(p, &c->width, &c->wide);
    if (*p == '.') {
      c->prec = 0;
      p = number(p + 1, &c->prec, &c->wide);
    }
    // Digits and the point are marks; so is the flag "0".
    if (c->zero || p != numbers) *k = kindmark;
  }
  switch (*p) {
  case 'h':
    c->len = p[1] == 'h' ? 'H' : 'h';
    p += c->len == 'H' ? 2 : 1;
    *k |= kindshort;
    break;
  case 'l':
    c->len = p[1] == 'l' ? 'q' : 'l';
    p += c->len == 'q' ? 2 : 1;
    *k |= kindlong;
    break;
  case 'L':
    c->len = 'L';
    ++p;
    *k |= kindlong;
    break;
  default: break;
  }
  c->at = p;
  c->letter = *p;
  return p;
}

}  // namespace

reading examine(const char* conv)
{
  reading r;
  // The kinds of every character, of those behind the first float letter
  // and of those behind the conversion's letter, each gate all ones once
  // open.  In locals: a store through r could change the text, as far as
  // the compiler knows, and would be reloaded each character.
  unsigned seen = 0, behind = 0, after = 0, openb = 0, opena = 0;
  const char* first = nullptr;
  auto note = [&](const char* at, unsigned k) {
    behind |= k & openb;
    after |= k & opena;
    seen |= k;
    if ((k & kindfloat) && !first) {
      first = at;
      openb = ~0u;
    }
  };
  // A string without "%" starts with its conversion.  A "%" in the place
  // of its letter makes it a complete format, which the loop reads.
  unsigned k;
  const char* p = parts(conv, &r.conv, &k);
  note(p, k);
  if (*p != '\0' && *p != '%') {
    note(p, kindof[*p]);
    opena = ~0u;
    ++p;
  }
  for (; *p; ++p) {
    k = kindof[*p];
    note(p, k);
    if (!(k & kindpercent)) continue;
    if (p[1] == '%') {  // a percent sign, which has no more to tell
      ++p;
      continue;
    }
    // A conversion of a complete format, the first of which is the one
    // that counts: the characters ahead of it are literal text.
    conversion other;
    conversion* c = &other;
    if (++r.convs == 1) {
      r.conv = conversion{};
      c = &r.conv;
    }
    p = parts(p + 1, c, &k);
    note(p, k);
    if (*p == '\0') break;
    note(p, kindof[*p]);
    if (r.convs == 1) {
      after = 0;
      opena = ~0u;
    }
  }
  r.t = codeof(seen);
  r.letter = first;
  r.length = static_cast<std::size_t>(p - conv);
  r.complete = (seen & kindpercent) != 0;
  r.newline = (seen & kindnewline) != 0;
  r.behind = behind;
  r.afterconv = after;
  return r;
}

}  // namespace valueio
