// SPDX-License-Identifier: MIT
// Runs the built ungula program as a child process.
#ifndef TESTS_RUN_H
#define TESTS_RUN_H

#include <functional>
#include <string>

// Where the child's standard output goes: a file; /dev/full; nowhere (the
// descriptor closed); /dev/null; a pipe whose reading end is closed (with
// SIGPIPE ignored); or the same file as standard error, in one stream.
// Also: that closed pipe with SIGPIPE at its default; or where the
// caller's file actions put it (given).
enum class sink { file, devfull, closed, devnull, brokenpipe, merged, sigpipe, given };

struct outcome {
  std::string out;  // standard output (sink::file), or both (sink::merged)
  std::string err;  // standard error (empty with sink::merged)
  int status;       // exit status, or 128 + signal
  long maxrss;      // largest resident set, in kilobytes
};

// Runs the program with standard input reading `input` from a file.
outcome run(const std::string& input, sink to = sink::file);

// Runs the program with standard input opened on path (a directory, say),
// or closed when path is null.
outcome runfrom(const char* path, sink to = sink::file);

// Runs the program with standard input reading a pipe, into which feed
// writes through the descriptor it is given.
outcome runfed(const std::function<void(int)>& feed, sink to = sink::file);

// Runs the program with standard input a pipe that never blocks and stays
// open while the program runs: it holds `first`, and every read past that
// fails with EAGAIN.  When `later` is not empty, it goes into the pipe once
// the program has gone past a failed read: standard output is then a pipe
// with room for `before` alone, the text written ahead of that read, so
// that the program's next write waits for the test.  Standard output (to
// sink::file) is read by the test, up to a mebibyte: a program that writes
// on loses its output, and a write fails.  Not on Windows, where no pipe
// reads without blocking: it throws there.
outcome runstarved(const std::string& first, sink to = sink::file, const std::string& before = "",
                   const std::string& later = "");

// The program with its standard input and output pipes whose other ends
// the test holds: in, which the test writes, and out, which it reads
// (descriptors that it closes).  status waits for the program and gives
// its exit status, or 128 + signal.
struct piped {
  int in;
  int out;
  std::function<int()> status;
};
piped runpiped();

// The words that start the program, ending in a null pointer: its path,
// after the emulator's words when the tests run under one.  The first word
// is looked for in PATH.
char* const* command();

#endif
