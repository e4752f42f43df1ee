// SPDX-License-Identifier: MIT
// run.h on Windows: the program started with CreateProcess, its standard
// streams handles that it inherits.  What Windows lacks is said where it
// is asked for: /dev/full is a file opened for reading alone, whose writes
// fail as a full device's do; a closed pipe fails a write (there is no
// SIGPIPE); no pipe there reads without blocking (runstarved).
#include <fcntl.h>
#include <io.h>
#include <windows.h>

// After windows.h, whose types it takes.
#include <psapi.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "capture.h"
#include "run.h"

char* const* command()
{
  static const char* const argv[] = {UNGULA_PROGRAM, nullptr};
  return const_cast<char* const*>(argv);
}

namespace {

// A handle that the program inherits.
HANDLE inherited(HANDLE h)
{
  if (h != INVALID_HANDLE_VALUE &&
      !SetHandleInformation(h, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT))
    throw std::runtime_error("cannot hand a handle on");
  return h;
}

HANDLE open(const char* path, DWORD access)
{
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  HANDLE h = CreateFileA(path,
                         access,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         &sa,
                         OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) throw std::runtime_error(std::string("cannot open ") + path);
  return h;
}

void closeall(HANDLE* hs, int n)
{
  for (int i = 0; i < n; ++i)
    if (hs[i] && hs[i] != INVALID_HANDLE_VALUE) CloseHandle(hs[i]);
}

// Starts the program with in, out and err (null: none), and waits for it
// once feed has written to fd (-1: nothing to feed) and closed it.
// Every handle given is closed here.
outcome launch(HANDLE in, HANDLE out, HANDLE err, const std::string& outpath,
               const std::string& errpath, int fd, const std::function<void(int)>& feed)
{
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = in;
  si.hStdOutput = out;
  si.hStdError = err;
  PROCESS_INFORMATION pi{};
  std::string line = std::string("\"") + command()[0] + "\"";
  BOOL started =
      CreateProcessA(command()[0], &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
  HANDLE mine[] = {in, out, err == out ? nullptr : err};
  closeall(mine, 3);
  if (!started) throw std::runtime_error("cannot start the program");
  CloseHandle(pi.hThread);
  if (fd >= 0) {
    feed(fd);
    _close(fd);
  }
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  PROCESS_MEMORY_COUNTERS pmc{};
  pmc.cb = sizeof pmc;
  long maxrss = GetProcessMemoryInfo(pi.hProcess, &pmc, sizeof pmc)
                    ? static_cast<long>(pmc.PeakWorkingSetSize / 1024)
                    : 0;
  CloseHandle(pi.hProcess);
  outcome o{outpath.empty() ? "" : slurp(outpath),
            errpath.empty() ? "" : slurp(errpath),
            static_cast<int>(code),
            maxrss};
  if (!outpath.empty()) std::remove(outpath.c_str());
  if (!errpath.empty() && errpath != outpath) std::remove(errpath.c_str());
  return o;
}

// Standard output and error for `to`; *outpath and *errpath name the
// files that the test reads back.
void sinks(sink to, HANDLE* out, HANDLE* err, std::string* outpath, std::string* errpath)
{
  *errpath = tempfile("");
  switch (to) {
  case sink::file:
  case sink::merged:
    *outpath = tempfile("");
    *out = open(outpath->c_str(), GENERIC_WRITE);
    break;
  case sink::devfull:
    // Read-only: every write fails, as on a full device.
    *out = open(errpath->c_str(), GENERIC_READ);
    break;
  case sink::devnull: *out = open("NUL", GENERIC_WRITE); break;
  case sink::closed: *out = nullptr; break;
  case sink::brokenpipe: {
    // No reader at all, from the start: the reading end goes at once.
    HANDLE r, w;
    if (!CreatePipe(&r, &w, nullptr, 0)) throw std::runtime_error("pipe failed");
    CloseHandle(r);
    *out = inherited(w);
    break;
  }
  case sink::sigpipe:
  case sink::given: throw std::runtime_error("no such output on Windows");
  }
  if (to == sink::merged) {
    *err = *out;
    std::remove(errpath->c_str());
    *errpath = *outpath;
  } else {
    *err = open(errpath->c_str(), GENERIC_WRITE);
  }
}

}  // namespace

outcome run(const std::string& input, sink to)
{
  std::string in = tempfile(input);
  HANDLE out, err;
  std::string outpath, errpath;
  sinks(to, &out, &err, &outpath, &errpath);
  outcome o = launch(open(in.c_str(), GENERIC_READ), out, err, outpath, errpath, -1, nullptr);
  std::remove(in.c_str());
  return o;
}

outcome runfrom(const char* path, sink to)
{
  HANDLE out, err;
  std::string outpath, errpath;
  sinks(to, &out, &err, &outpath, &errpath);
  HANDLE in = path ? open(path, GENERIC_READ) : nullptr;
  return launch(in, out, err, outpath, errpath, -1, nullptr);
}

outcome runfed(const std::function<void(int)>& feed, sink to)
{
  HANDLE r, w;
  if (!CreatePipe(&r, &w, nullptr, 0)) throw std::runtime_error("pipe failed");
  HANDLE out, err;
  std::string outpath, errpath;
  sinks(to, &out, &err, &outpath, &errpath);
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(w), _O_WRONLY | _O_BINARY);
  if (fd < 0) throw std::runtime_error("no descriptor for the pipe");
  return launch(inherited(r), out, err, outpath, errpath, fd, feed);
}

outcome runstarved(const std::string&, sink, const std::string&, const std::string&)
{
  throw std::runtime_error("no pipe reads without blocking on Windows");
}

piped runpiped()
{
  HANDLE inr, inw, outr, outw;
  if (!CreatePipe(&inr, &inw, nullptr, 0) || !CreatePipe(&outr, &outw, nullptr, 0))
    throw std::runtime_error("pipe failed");
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = inherited(inr);
  si.hStdOutput = inherited(outw);
  si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION pi{};
  std::string line = std::string("\"") + command()[0] + "\"";
  BOOL started =
      CreateProcessA(command()[0], &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
  CloseHandle(inr);
  CloseHandle(outw);
  if (!started) throw std::runtime_error("cannot start the program");
  CloseHandle(pi.hThread);
  piped p;
  p.in = _open_osfhandle(reinterpret_cast<intptr_t>(inw), _O_WRONLY | _O_BINARY);
  p.out = _open_osfhandle(reinterpret_cast<intptr_t>(outr), _O_RDONLY | _O_BINARY);
  HANDLE process = pi.hProcess;
  p.status = [process] {
    WaitForSingleObject(process, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    return static_cast<int>(code);
  };
  return p;
}
