// Runs the built ungula program as a child process.
#ifndef TESTS_RUN_H
#define TESTS_RUN_H

#include <string>

// Where the child's standard output goes.
enum class sink { file, devfull, closed, devnull };

struct outcome {
  std::string out;  // standard output (empty unless sink::file)
  std::string err;  // standard error
  int status;       // exit status, or 128 + signal
  long maxrss;      // largest resident set, in kilobytes
};

// Runs the program with standard input reading `input` from a file.
outcome run(const std::string& input, sink to = sink::file);

// Runs the program with standard input reading the file at `path`.
outcome runfile(const std::string& path, sink to = sink::file);

// The program's path.
const char* program();

#endif
