// SPDX-License-Identifier: MIT
// What vpr prints, rebuilt from vfmt's text by vpr's own rules: the label
// with " = ", the text, and the line end a newline in conv asks for; the
// error lines for a negative result.  The display tables compare it with
// what vpr printed, row by row.
#ifndef TESTS_VFMT_CHECK_H
#define TESTS_VFMT_CHECK_H

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "capture.h"
#include "valueio/valueio.h"

inline std::string throughvfmt(const char* label, const void* slot, const char* conv)
{
  // Room for the longest text and a NUL; the text never holds a NUL, so
  // its length is also the returned one.
  char out[641];
  int n = 0;
  EXPECT_EQ(capture("", [&] { n = valueio::vfmt(out, sizeof out, slot, conv); }), "")
      << "vfmt printed";
  if (n == -1) return "cf ERROR\nvpr ERROR\n";
  if (n < 0) return "vpr ERROR\n";
  EXPECT_EQ(std::strlen(out), static_cast<std::size_t>(n));
  std::string shown = *label ? std::string(label) + " = " + out : out;
  if (std::strchr(conv, '\n') && !std::strchr(out, '\n')) shown += '\n';
  return shown;
}

#endif
