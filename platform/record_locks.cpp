#include "platform/record_locks.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>
#include <string_view>

#include "platform/file_slots.h"

namespace pk {

using namespace file_layer;

namespace {

enum Locks : int { kLocksUnknown = 0, kLocksByteRange = 1, kLocksLockFile = 2 };

// The lock file of a record file, beside it.
std::string lock_file_path(const OpenFile& f) { return f.path + ".pk-lock"; }

int64_t monotonic_ms() {
  timespec ts;
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void pause_ms(int ms) {
  timespec ts{ms / 1000, (ms % 1000) * 1000000L};
  while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

// Whether the mount that holds a file keeps byte-range locks on this computer only, so that they
// hold off no other workstation: a cifs share mounted with nobrl, an NFS share with nolock or
// local locks. Read from /proc/self/mountinfo once per device.
bool mount_keeps_locks_local(dev_t dev) {
  static std::map<dev_t, bool> known;
  const auto it = known.find(dev);
  if (it != known.end()) return it->second;
  bool local = false;
  if (FILE* info = ::fopen("/proc/self/mountinfo", "re")) {
    const std::string id = std::to_string(major(dev)) + ":" + std::to_string(minor(dev));
    char* line = nullptr;
    size_t size = 0;
    while (!local && ::getline(&line, &size, info) > 0) {
      // "36 35 98:0 /root /mount options [optional fields] - type source super-options"
      std::string_view l(line);
      size_t a = l.find(' ');
      a = a == std::string_view::npos ? a : l.find(' ', a + 1);
      if (a == std::string_view::npos || l.substr(a + 1, id.size() + 1) != id + " ") continue;
      const size_t dash = l.find(" - ");
      if (dash == std::string_view::npos) continue;
      const std::string_view tail = l.substr(dash + 3);
      const std::string_view type = tail.substr(0, tail.find(' '));
      const bool cifs = type == "cifs" || type == "smb3";
      const bool nfs = type == "nfs" || type == "nfs4";
      std::string options(tail.substr(tail.rfind(' ') + 1));
      while (!options.empty() && (options.back() == '\n' || options.back() == '\r'))
        options.pop_back();
      options = "," + options + ",";
      local = (cifs && (options.find(",nobrl,") != std::string::npos ||
                        options.find(",nolock,") != std::string::npos)) ||
              (nfs && (options.find(",nolock,") != std::string::npos ||
                       options.find(",local_lock=all,") != std::string::npos ||
                       options.find(",local_lock=posix,") != std::string::npos));
    }
    std::free(line);
    ::fclose(info);
  }
  known[dev] = local;
  return local;
}

// How the records of an open file are locked, decided at its first lock: lock files where the
// mount keeps byte-range locks local, byte-range locks otherwise (until the file system refuses
// one).
int locks_of(OpenFile& f) {
  if (f.locks != kLocksUnknown) return f.locks;
  struct stat st;
  const bool local = ::fstat(f.fd, &st) == 0 && mount_keeps_locks_local(st.st_dev);
  f.locks = local ? kLocksLockFile : kLocksByteRange;
  return f.locks;
}

// A failure of a byte-range lock that says the file system takes none (a share without a lock
// service, ENOLCK; a server that refuses them), not that another program holds it.
bool refuses_byte_range_locks(int err) {
  return err != EINTR && err != EDEADLK && err != EAGAIN && err != EACCES;
}

// The lock file held: made with O_EXCL, which a share that refuses byte-range locks still honours.
// While another program holds it, the lock waits; a lock file that stays the same file for
// kStaleLockMs on this computer's own clock was left by a program that ended holding it (a
// killed workstation) and is taken over. Where no lock file can be made at all (a folder that
// takes no new file), the body runs unlocked: a result saved unlocked beats one not saved.
class LockFile {
 public:
  static constexpr int64_t kStaleLockMs = 10000;

  explicit LockFile(std::string path) : path_(std::move(path)) {
    struct stat seen {};
    int64_t seen_since = 0;
    int pause = 1;
    for (;;) {
      const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0) {
        share_with_group(fd);
        held_ = ::fstat(fd, &mine_) == 0;
        ::close(fd);
        return;
      }
      if (errno == EINTR) continue;
      if (errno != EEXIST) return;
      struct stat now;
      if (::stat(path_.c_str(), &now) != 0) continue;  // released meanwhile
      if (!same_lock(now, seen)) {
        seen = now;
        seen_since = monotonic_ms();
      } else if (monotonic_ms() - seen_since >= kStaleLockMs) {
        struct stat again;
        if (::stat(path_.c_str(), &again) == 0 && same_lock(again, seen)) ::unlink(path_.c_str());
        seen = {};
        continue;
      }
      pause_ms(pause);
      pause = std::min(pause * 2, 8);
    }
  }
  ~LockFile() {
    struct stat now;
    // Only this program's own lock file goes: one taken over from it stays its new holder's.
    if (held_ && ::stat(path_.c_str(), &now) == 0 && now.st_dev == mine_.st_dev &&
        now.st_ino == mine_.st_ino)
      ::unlink(path_.c_str());
  }
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;

 private:
  static bool same_lock(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
  }
  std::string path_;
  struct stat mine_ {};
  bool held_ = false;
};

// A byte-range write lock on [start, start + length) (length 0: to the end, however far), held
// until the scope ends; held() is false when the file system refused it (f.locks is then the lock
// file).
class RangeLock {
 public:
  RangeLock(OpenFile& f, off_t start, off_t length) : fd_(f.fd) {
    lock_.l_type = F_WRLCK;
    lock_.l_whence = SEEK_SET;
    lock_.l_start = start;
    lock_.l_len = length;
    for (;;) {
      if (::fcntl(fd_, F_SETLKW, &lock_) == 0) {
        held_ = true;
        return;
      }
      if (errno == EINTR) continue;
      if (errno == EDEADLK) {  // the system saw a wait in a circle: the other side gives way soon
        pause_ms(1);
        continue;
      }
      f.locks = kLocksLockFile;
      return;
    }
  }
  ~RangeLock() {
    if (!held_) return;
    lock_.l_type = F_UNLCK;
    ::fcntl(fd_, F_SETLK, &lock_);
  }
  RangeLock(const RangeLock&) = delete;
  RangeLock& operator=(const RangeLock&) = delete;
  bool held() const { return held_; }

 private:
  int fd_;
  struct flock lock_ {};
  bool held_ = false;
};

// Whether the open file is still the one at its path: not deleted and not moved away since it
// was opened (an erasure moves a record file into the backups while pupils save).
bool still_in_place(const OpenFile& f) {
  struct stat open_now;
  struct stat at_path;
  return ::fstat(f.fd, &open_now) == 0 && open_now.st_nlink > 0 &&
         ::stat(f.path.c_str(), &at_path) == 0 && at_path.st_dev == open_now.st_dev &&
         at_path.st_ino == open_now.st_ino;
}

enum class Place { kMustStay, kAny };

// body under a lock of [start, start + length) of f: a byte-range lock, or f's lock file.
bool run_locked(OpenFile& f, off_t start, off_t length, Place place,
                const std::function<void()>& body) {
  if (locks_of(f) == kLocksByteRange) {
    const RangeLock lock(f, start, length);
    if (lock.held()) {
      if (place == Place::kMustStay && !still_in_place(f)) return false;
      body();
      return true;
    }
  }
  const LockFile lock(lock_file_path(f));
  if (place == Place::kMustStay && !still_in_place(f)) return false;
  body();
  return true;
}

}  // namespace

bool with_record_locked(int number, long k, const std::function<void()>& body) {
  OpenFile& f = record_slot(number);
  return run_locked(f, record_offset(f, k), f.length, Place::kMustStay, body);
}

void with_file_locked(int number, const std::function<void()>& body) {
  OpenFile& f = record_slot(number);
  run_locked(f, 0, 0, Place::kAny, body);
}

RecordLocks record_locks(int number) {
  OpenFile& f = record_slot(number);
  if (locks_of(f) == kLocksByteRange) {
    // A byte no record reaches, tried without waiting: held by another program or taken, either
    // says the file system keeps such locks.
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = static_cast<off_t>(1) << 40;
    probe.l_len = 1;
    int result = 0;
    while ((result = ::fcntl(f.fd, F_SETLK, &probe)) != 0 && errno == EINTR) {
    }
    if (result == 0) {
      probe.l_type = F_UNLCK;
      ::fcntl(f.fd, F_SETLK, &probe);
    } else if (refuses_byte_range_locks(errno)) {
      f.locks = kLocksLockFile;
    }
  }
  return f.locks == kLocksLockFile ? RecordLocks::kLockFile : RecordLocks::kByteRange;
}

}  // namespace pk
