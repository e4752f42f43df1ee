// SPDX-License-Identifier: MIT
// A fuzzer's input as a conversion string, up to the first NUL, and the
// bytes of a value after it.
#ifndef TESTS_FUZZ_SPLIT_H
#define TESTS_FUZZ_SPLIT_H

#include <cstdint>
#include <cstring>

// The conversion string into conv, NUL-terminated; the last of the bytes
// after its NUL, at most keep of them, to the start of slot (the rest of
// slot is left as it is).  False when the string does not fit conv.
template <std::size_t N>
bool split(const std::uint8_t* data, std::size_t size, char (&conv)[N], void* slot,
           std::size_t keep)
{
  const auto* end = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
  std::size_t convlen = end ? static_cast<std::size_t>(end - data) : size;
  if (convlen >= N) return false;
  std::memcpy(conv, data, convlen);
  conv[convlen] = '\0';
  std::size_t rest = size - convlen - (end ? 1 : 0);
  if (rest > keep) rest = keep;
  std::memcpy(slot, data + size - rest, rest);
  return true;
}

#endif
