// pk-replay run from the units' tests: the real executable on a script, with a fixed seed and the
// clock at 10:00:00, so the questions a script answers are known.
#pragma once
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace pk {

// Runs pk-replay on `script` with drive C at `drive_c` and its shots in `out`; true when it ran to
// its end (exit status 0).
inline bool run_replay(const std::string& drive_c, const std::string& script,
                       const std::string& out, const std::string& seed) {
  std::vector<std::string> args = {PK_REPLAY, "--drive", "c=" + drive_c, "--script", script,
                                   "--out",   out,       "--seed",       seed,       "--clock",
                                   "10:00:00"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, PK_REPLAY, nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace pk
