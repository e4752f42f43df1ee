// SPDX-License-Identifier: MIT
// The number at the start of a float reply, as far as the formatted input
// reads it, by the library's own grammar (scan.cpp): the same extent on
// every target, whatever C library the program runs on.
#ifndef VALUEIO_SCAN_H
#define VALUEIO_SCAN_H

#include <cstddef>
#include <cstdint>

namespace valueio {

// What a reply's number is.
enum class numberkind : char { none, finite, infinity, nan };

struct scanned {
  std::size_t length = 0;  // characters taken, leading white space included
  numberkind kind = numberkind::none;
  bool negative = false;
  // A NaN's n-char-sequence as an unsigned integer, decimal, octal or
  // hexadecimal and saturated at 2^64 - 1, where the whole sequence reads
  // as one; otherwise 0.
  std::uint64_t payload = 0;
};

// The number at the start of reply, or kind none where none matches.
scanned scan(const char* reply);

// The quiet NaN that a reply with that sign and payload stands for: the
// payload's low bits beside the quiet bit, 51 of a double's and 22 of a
// float's, or the target's default NaN where those are all zero.
double nan64(bool negative, std::uint64_t payload);
float nan32(bool negative, std::uint64_t payload);

}  // namespace valueio

#endif
