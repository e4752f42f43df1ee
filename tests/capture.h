// SPDX-License-Identifier: MIT
// Runs library calls with standard input and output redirected to files.
#ifndef TESTS_CAPTURE_H
#define TESTS_CAPTURE_H

#include <functional>
#include <string>

// What f writes to standard output while standard input reads `input`.
std::string capture(const std::string& input, const std::function<void()>& f);

// A temporary file holding `data`; its path.
std::string tempfile(const std::string& data);

// s in double quotes, with newlines and other control characters escaped,
// for naming a table's cases.
std::string quote(const std::string& s);

// The whole contents of the file at path, each CR LF read as LF on Windows
// (the line end that the C runtime writes for LF in text mode).
std::string slurp(const std::string& path);

#endif
