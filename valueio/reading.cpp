// SPDX-License-Identifier: MIT
// A conversion string read once: its type code and all that the stages ask
// of it, from one pass over its characters.
#include "valueio/reading.h"

namespace valueio {
namespace {

// The width or precision at p, the value of its first maxdigits digits
// in *n; *wide where it has more.  Where it ends.  In locals: a store
// through n or wide could change the text, as far as the compiler knows.
inline const char* amount(const char* p, int* n, bool* wide)
{
  int v = 0, k = 0;
  for (; digit(p[k]); ++k)
    if (k < maxdigits) v = v * 10 + (p[k] - '0');
  *n = v;
  if (k > maxdigits) *wide = true;
  return p + k;
}

// The flags, width and precision of the conversion at p into *c: where
// they end.  Their characters' kinds are marks at most.
const char* numbers(const char* p, conversion* c)
{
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
  p = amount(p, &c->width, &c->wide);
  if (*p == '.') {
    c->prec = 0;
    p = amount(p + 1, &c->prec, &c->wide);
  }
  return p;
}

// The conversion at p, up to its letter, into *c, the kinds of its
// characters into *k (none is a float letter or "%"): where its letter
// stands, or the NUL.  Most conversions have no flag, width or precision,
// which one look at the first character tells.
inline const char* parts(const char* p, conversion* c, unsigned* k)
{
  *k = 0;
  if (kindof[*p] & (kindflag | kindmark)) {
    const char* q = numbers(p, c);
    if (q != p) *k = kindmark;  // "0", digits and the point; none of the rest counts
    c->bare = false;
    p = q;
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

// The characters from p on, behind the conversion that conv starts with,
// and what they tell into *r: seen and first hold what those ahead of
// them told.  Out of line, so that the strings that hold no more need
// none of its registers saved.  In locals: a store through r could change the text, as far
// as the compiler knows, and would be reloaded each character.  behind
// and after take every character's kinds, and start again empty behind
// the first float letter and behind the conversion's letter.
[[gnu::noinline]] const char* rest(const char* p, reading* r, unsigned* kinds, const char** letter)
{
  unsigned seen = *kinds, behind = 0, after = 0, k;
  const char* first = *letter;
  for (; *p; ++p) {
    k = kindof[*p];
    seen |= k;
    behind |= k;
    after |= k;
    if (!(k & (kindfloat | kindpercent))) continue;
    if ((k & kindfloat) && !first) {
      first = p;
      behind = 0;
    }
    if (!(k & kindpercent)) continue;
    if (p[1] == '%') {  // a percent sign, which has no more to tell
      ++p;
      continue;
    }
    // A conversion of a complete format, the first of which is the one
    // that counts: the characters ahead of it are literal text.
    unsigned kc;
    if (++r->convs == 1) {
      r->conv = conversion{};
      p = parts(p + 1, &r->conv, &kc);
    } else {
      conversion other;
      p = parts(p + 1, &other, &kc);
    }
    k = kindof[*p];
    seen |= kc | k;
    behind |= kc | k;
    if (*p == '\0') break;
    if ((k & kindfloat) && !first) {
      first = p;
      behind = 0;
    }
    after = r->convs == 1 ? 0 : after | kc | k;
  }
  *kinds = seen;
  *letter = first;
  r->behind = behind;
  r->afterconv = after;
  return p;
}

// The commonest complete format, "%.N" with one or two digits, "l", "L"
// or neither, a float letter and nothing behind it, read into *r as the
// pass below reads it: false, *r untouched, for any other string.  Its
// few characters are matched where they stand, with none of the pass's
// work on each.
static_assert(maxdigits >= 2, "two digits of precision are not wide");
inline bool plainfloat(const char* conv, reading* r)
{
  if (conv[0] != '%' || conv[1] != '.' || !digit(conv[2])) return false;
  const char* p = conv + 3;
  int prec = conv[2] - '0';
  if (digit(*p)) prec = prec * 10 + (*p++ - '0');
  char len = 0;
  unsigned seen = kindpercent | kindmark;
  if (*p == 'l' || *p == 'L') {
    len = *p++;
    seen |= kindlong;
  }
  unsigned k = kindof[*p];
  if (!(k & kindfloat) || p[1] != '\0') return false;
  seen |= k;
  r->t = codeof(seen);
  r->letter = p;
  r->length = static_cast<std::size_t>(p + 1 - conv);
  r->complete = true;
  r->convs = 1;
  r->conv.bare = false;
  r->conv.prec = prec;
  r->conv.len = len;
  r->conv.letter = *p;
  r->conv.at = p;
  r->plain = true;
  return true;
}

}  // namespace

reading examine(const char* conv)
{
  reading r;
  if (plainfloat(conv, &r)) return r;
  unsigned seen;
  const char* first = nullptr;
  // A string without "%" starts with its conversion, and most hold no
  // more.  A "%" in the place of its letter makes it a complete format,
  // which rest() reads.
  const char* p = parts(conv, &r.conv, &seen);
  unsigned k = kindof[*p];
  if (*p != '\0' && !(k & kindpercent)) {
    seen |= k;
    if (k & kindfloat) first = p;
    ++p;
  }
  if (*p) p = rest(p, &r, &seen, &first);
  r.t = codeof(seen);
  r.letter = first;
  r.length = static_cast<std::size_t>(p - conv);
  r.complete = (seen & kindpercent) != 0;
  r.newline = (seen & kindnewline) != 0;
  return r;
}

}  // namespace valueio
