// SPDX-License-Identifier: MIT
// FNV-1a, the 64-bit digest of the tests that hold every target to the
// bytes made on x86-64.
#ifndef TESTS_FNV_H
#define TESTS_FNV_H

#include <cstddef>
#include <cstdint>
#include <string>

struct fnv {
  std::uint64_t h = 0xcbf29ce484222325u;

  void add(const void* p, std::size_t n)
  {
    for (std::size_t i = 0; i < n; ++i) {
      h ^= static_cast<const unsigned char*>(p)[i];
      h *= 0x100000001b3u;
    }
  }
};

// The digest of the bytes of s.
inline std::uint64_t digestof(const std::string& s)
{
  fnv d;
  d.add(s.data(), s.size());
  return d.h;
}

#endif
