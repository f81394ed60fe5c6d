// Workstations of one school in processes of their own, for the tests and benchmarks of the files
// they share, and a share that refuses byte-range locks.
#pragma once
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <functional>
#include <vector>

namespace pk {

// Whether the share the workstations use takes byte-range locks.
enum class LockService { kLocks, kNoLocks };

// From now on every byte-range lock this process (and every process it starts) asks for fails as
// it fails on a share without a lock service, with ENOLCK: the kernel refuses fcntl's lock
// commands through a seccomp filter, so the program meets the real failure, not a stand-in. False
// where the kernel takes no such filter.
inline bool refuse_byte_range_locks() {
#if defined(__x86_64__)
  constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
  constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#else
  return false;
#endif
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fcntl, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[1])),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, F_GETLK, 6, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, F_SETLK, 5, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, F_SETLKW, 4, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, F_OFD_GETLK, 3, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, F_OFD_SETLK, 2, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, F_OFD_SETLKW, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOLCK),
  };
  sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Runs `station` in a process of its own and gives its process id. The process ends with 0 when
// `station` returns true, with 1 when it returns false or throws; nothing of the caller (a test
// framework) runs on in it.
inline pid_t start_station(const std::function<bool()>& station) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid != 0) return pid;
  int code = 1;
  try {
    code = station() ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "station %d: %s\n", static_cast<int>(getpid()), e.what());
  }
  std::fflush(nullptr);
  _exit(code);
}

// Waits for the stations; true when every one was started and ended with 0.
inline bool stations_ended_well(const std::vector<pid_t>& stations) {
  bool well = true;
  for (const pid_t pid : stations) {
    int status = 0;
    well = pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0 && well;
  }
  return well;
}

}  // namespace pk
