#include "run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "capture.h"

extern char** environ;

const char* program() { return UNGULA_PROGRAM; }

outcome run(const std::string& input, sink to)
{
  std::string in = tempfile(input);
  outcome o = runfile(in, to);
  std::remove(in.c_str());
  return o;
}

outcome runfile(const std::string& in, sink to)
{
  std::string out = tempfile(""), err = tempfile("");
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, in.c_str(), O_RDONLY, 0);
  switch (to) {
  case sink::file: posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY, 0); break;
  case sink::devfull: posix_spawn_file_actions_addopen(&fa, 1, "/dev/full", O_WRONLY, 0); break;
  case sink::devnull: posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0); break;
  case sink::closed: posix_spawn_file_actions_addclose(&fa, 1); break;
  }
  posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(program()), nullptr};
  pid_t pid;
  int rc = posix_spawn(&pid, program(), &fa, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) throw std::runtime_error("cannot start the program");
  int ws = 0;
  rusage ru{};
  if (wait4(pid, &ws, 0, &ru) != pid) throw std::runtime_error("wait failed");
  outcome o{slurp(out), slurp(err), WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws),
            ru.ru_maxrss};
  std::remove(out.c_str());
  std::remove(err.c_str());
  return o;
}
