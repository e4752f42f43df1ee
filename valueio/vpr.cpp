// SPDX-License-Identifier: MIT
// Display of one typed value: its line on stdout.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 32))
#include <sys/single_threaded.h>
#define VALUEIO_SINGLE_THREADED 1
#endif

#include "valueio/common.h"
#include "valueio/guard.h"
#include "valueio/reading.h"
#include "valueio/render.h"
#include "valueio/valueio.h"

namespace valueio {
namespace {

// Where the process has but one thread, as the C library tells, no other
// can write to stdout while a call makes its line, and the stream's lock
// is not needed: the characters go straight into its buffer.

// The end of stdout's buffer where n bytes fit behind its text there, or
// null.  A line-buffered stream keeps its end of room at the buffer's
// start, behind the text in it, so that every character goes through the
// stream's own code; so the room is a signed difference.
char* room(std::size_t n)
{
#ifdef VALUEIO_SINGLE_THREADED
  if (__libc_single_threaded) {
    FILE* f = stdout;
    char* to = f->_IO_write_ptr;
    if (to && f->_IO_write_end - to >= static_cast<std::ptrdiff_t>(n)) return to;
  }
#endif
  (void)n;
  return nullptr;
}

// The n bytes made at room(), now the stream's text.  Without glibc's
// stream fields room() gives no place, and nothing is ever made there.
void commit(char* to, std::size_t n)
{
#ifdef VALUEIO_SINGLE_THREADED
  stdout->_IO_write_ptr = to + n;
#else
  (void)to;
  (void)n;
#endif
}

// One write of the whole line to stdout, s readable to n + 15.
void put(const char* s, std::size_t n)
{
#ifdef VALUEIO_SINGLE_THREADED
  if (__libc_single_threaded) {
    // What putc_unlocked does a character at a time, for the whole line:
    // into the buffer where it has room, else through fwrite_unlocked.
    // Sixteen bytes a copy, with no branch on the length of a short line:
    // those past n lie beyond the buffer's text, where the next write goes.
    char* to = room(n + 15);
    if (to) {
      for (std::size_t i = 0; i < n; i += 16) std::memcpy(to + i, s + i, 16);
      commit(to, n);
    } else {
      (void)fwrite_unlocked(s, 1, n, stdout);
    }
    return;
  }
#endif
  (void)std::fwrite(s, 1, n, stdout);
}

}  // namespace

void vpr(const char* label, const void* slot, const char* conv)
{
  // The label, the text and its line end go out in one write, which other
  // threads' writes cannot split; a label too long for the line takes the
  // stream's lock for its three writes instead.  The call runs in the
  // default floating-point environment (but where render() sees to it),
  // and render() sets the C locale where it prints.
  reading r = examine(conv);
  bool first = bitwisefirst(conv, r);
  envguard env(floating(r.t) && !first);
  constexpr std::size_t labelroom = 128;
  std::size_t lead = *label ? std::strlen(label) : 0;
  bool whole = lead < labelroom;
  // The line is made where it goes, in stdout's buffer, where that has
  // room for the longest: then nothing copies it.
  char* to = whole ? room(lead + 3 + outsize) : nullptr;
  char line[labelroom + 3 + outroom];
  char* start = to ? to : line;
  if (whole && lead) {
    // The text follows at once: no NUL between.
    char* p = std::copy_n(label, lead, start);
    std::copy_n(" = ", 3, p);
    lead += 3;
  }
  char* out = whole ? start + lead : line;
  long len = r.t < 0 ? -1 : render(out, slot, conv, r, out, first);
  if (len < 0) {
    streamlock held(stdout);
    // The line "cf ERROR" comes from cf, as it always has.
    if (r.t < 0) (void)cf(conv);
    std::puts("vpr ERROR");
    return;
  }
  auto n = static_cast<std::size_t>(len);
  bool newline = r.newline && !std::memchr(out, '\n', n);
  if (whole) {
    if (newline) out[n++] = '\n';
    if (to)
      commit(to, lead + n);
    else
      put(line, lead + n);
    return;
  }
  streamlock held(stdout);
  if (*label) {
    std::fputs(label, stdout);
    std::fputs(" = ", stdout);
  }
  (void)std::fwrite(out, 1, n, stdout);
  if (newline) std::putchar('\n');
}

}  // namespace valueio
