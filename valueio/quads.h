// SPDX-License-Identifier: MIT
// The table of three-digit groups that the writers of digits share.
#ifndef VALUEIO_QUADS_H
#define VALUEIO_QUADS_H

namespace valueio {

// "000" to "999", each with a NUL behind it, so that one copy of four
// bytes writes a group and the end of the text behind it; a copy of
// three writes the group alone.
struct quads {
  char t[1000][4];
  constexpr quads() : t{}
  {
    for (int i = 0; i < 1000; ++i) {
      t[i][0] = static_cast<char>('0' + i / 100);
      t[i][1] = static_cast<char>('0' + i / 10 % 10);
      t[i][2] = static_cast<char>('0' + i % 10);
    }
  }
};
inline constexpr quads fours;

}  // namespace valueio

#endif
