// Workstations of one school in processes of their own, for the tests and benchmarks of the files
// they share, and a share that refuses byte-range locks.
#pragma once
#include <fcntl.h>
#include <limits.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace pk {

// Whether the share the workstations use takes byte-range locks.
enum class LockService { kLocks, kNoLocks };

// The architecture the seccomp filters below check for, 0 where they are not made.
#if defined(__x86_64__)
constexpr unsigned kAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kAuditArch = AUDIT_ARCH_AARCH64;
#else
constexpr unsigned kAuditArch = 0;
#endif

// From now on every byte-range lock this process (and every process it starts) asks for fails as
// it fails on a share without a lock service, with ENOLCK: the kernel refuses fcntl's lock
// commands through a seccomp filter, so the program meets the real failure, not a stand-in. False
// where the kernel takes no such filter.
inline bool refuse_byte_range_locks() {
  if (kAuditArch == 0) return false;
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kAuditArch, 1, 0),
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

// A file call of this process as a share would carry it: the system call's number, and for a call
// on a descriptor (a read or write at an offset) the descriptor and the file it is open on.
struct FileCall {
  long number = 0;
  int fd = -1;
  std::string path;  // of fd; empty for a call that names its file
  bool on_descriptor() const { return fd >= 0; }
};

// From now on every file call of this thread (opens, reads and writes at an offset, stats,
// renames, links, removals) waits, before it is made, until `each` has seen it, in a thread of its
// own: a share's round trip that takes time (`each` pauses), or a computer stopped in the middle
// of a save (`each` pauses long at the call it chooses). The process must start no other process
// afterwards. False where the kernel takes no such filter.
inline bool watch_file_calls(std::function<void(const FileCall&)> each) {
  if (kAuditArch == 0) return false;
  const std::vector<long> calls = {
#ifdef __NR_open
      __NR_open,
#endif
#ifdef __NR_stat
      __NR_stat,
#endif
#ifdef __NR_lstat
      __NR_lstat,
#endif
#ifdef __NR_rename
      __NR_rename,
#endif
#ifdef __NR_unlink
      __NR_unlink,
#endif
#ifdef __NR_link
      __NR_link,
#endif
      __NR_openat,   __NR_pread64,   __NR_pwrite64, __NR_newfstatat, __NR_statx,      __NR_fstat,
      __NR_renameat, __NR_renameat2, __NR_unlinkat, __NR_linkat,     __NR_getdents64,
  };
  const long descriptor_calls[] = {__NR_pread64, __NR_pwrite64};
  std::vector<sock_filter> filter = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kAuditArch, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
  };
  for (size_t i = 0; i < calls.size(); ++i) {
    const auto to_notify = static_cast<unsigned char>(calls.size() - i);
    filter.push_back(
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(calls[i]), to_notify, 0));
  }
  filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF));
  sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};

  // The watcher starts first, so that the filter, made for this thread alone, does not hold it.
  std::promise<int> listener;
  std::future<int> listener_fd = listener.get_future();
  std::thread([fd_future = std::move(listener_fd), each, descriptor_calls]() mutable {
    const int fd = fd_future.get();
    if (fd < 0) return;
    for (;;) {
      seccomp_notif request{};
      if (ioctl(fd, SECCOMP_IOCTL_NOTIF_RECV, &request) != 0) {
        if (errno == EINTR) continue;
        return;
      }
      FileCall call;
      call.number = request.data.nr;
      for (const long d : descriptor_calls) {
        if (call.number != d) continue;
        call.fd = static_cast<int>(request.data.args[0]);
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", call.fd);
        char target[PATH_MAX];
        const ssize_t n = readlinkat(AT_FDCWD, link, target, sizeof target - 1);
        if (n > 0) call.path.assign(target, static_cast<size_t>(n));
      }
      each(call);
      seccomp_notif_resp response{};
      response.id = request.id;
      response.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
      ioctl(fd, SECCOMP_IOCTL_NOTIF_SEND, &response);
    }
  }).detach();
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
    listener.set_value(-1);
    return false;
  }
  const int fd = static_cast<int>(
      syscall(__NR_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &program));
  listener.set_value(fd);
  return fd >= 0;
}

// A share whose every file call takes `delay_us` (a network's round trip).
inline bool delay_file_calls(int delay_us) {
  return watch_file_calls([delay_us](const FileCall&) {
    timespec ts{delay_us / 1000000, static_cast<long>(delay_us % 1000000) * 1000L};
    while (nanosleep(&ts, &ts) != 0) {
    }
  });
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
