// Locks over record files, for the read-modify-write of a save, a correction or an erasure.
//
// A save takes a byte-range lock of its record; where the folder's workstations use lock files
// (one of them met a share that refuses byte-range locks, or mounts it so that they stay on that
// computer), it takes the lock file beside the record file as well, so that the two kinds never
// run side by side on one file. The lock file is a lease: it holds its holder's token, a holder
// that stalls past the stale limit is taken over, and every write, delete or rename made under it
// first checks that the token is still there (record_io.cpp, file_moves.cpp); a holder that lost
// it does its read-change-write again. A write also checks that the record still holds what the
// body read of it, and afterwards that the token stayed, so that a holder stopped in the middle of
// its write is seen when it goes on. A wait ends only when one holder keeps the lock for the
// longest wait (a lock file is taken over first), and the program's window goes on drawing while
// it lasts.
#include "platform/record_locks.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "platform/errors.h"
#include "platform/file_layer.h"
#include "platform/text.h"

namespace pk {

using namespace file_layer;

namespace {

LockTimes& times() {
  static LockTimes t;
  return t;
}

LockWaitHook& wait_hook() {
  static LockWaitHook hook;
  return hook;
}

// The lock file of a record file, beside it.
std::string lock_file_path(const OpenFile& f) { return f.path + ".pk-lock"; }

std::string folder_of(const std::string& path) { return path.substr(0, path.rfind('/')); }

// The mark a workstation leaves in a record folder when it starts to use lock files there: from
// then on every workstation takes the lock file too.
std::string marker_path(const OpenFile& f) { return folder_of(f.path) + "/" + kLockFilesMarker; }

int64_t monotonic_us() {
  timespec ts;
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

int64_t now_ms() { return monotonic_us() / 1000; }

void pause_us(int64_t us) {
  timespec ts{static_cast<time_t>(us / 1000000), static_cast<long>(us % 1000000) * 1000L};
  while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

// A pause of about `us`, between three quarters and five quarters of it but never outside
// [`shortest`, `longest`], so that workstations that began to wait together do not try again in
// step.
int64_t varied(int64_t us, int64_t shortest, int64_t longest) {
  static uint64_t state = static_cast<uint64_t>(::getpid()) * 0x9E3779B97F4A7C15ULL ^
                          static_cast<uint64_t>(monotonic_us());
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  const int64_t low = std::max(shortest, us * 3 / 4);
  const int64_t high = std::max(low, std::min(longest, us * 5 / 4));
  return low + static_cast<int64_t>(state % static_cast<uint64_t>(high - low + 1));
}

// One wait for a lock: pauses that grow from `first_us` to `longest_us`, the program's hook every
// 50 ms so that its window keeps drawing, and how long the wait has lasted.
class Wait {
 public:
  Wait(int64_t first_us, int64_t longest_us)
      : start_(monotonic_us()),
        hooked_(start_),
        pause_(first_us),
        first_(first_us),
        longest_(longest_us) {}
  int64_t elapsed_ms() const { return (monotonic_us() - start_) / 1000; }
  // Whether the wait has lasted as long as any wait may, however often the holder changed.
  bool over() const { return elapsed_ms() >= times().longest_total_wait_ms; }
  void pause() {
    pause_us(varied(pause_, first_, longest_));
    pause_ = std::min(pause_ * 2, longest_);
    if (monotonic_us() - hooked_ >= 50000) {
      hooked_ = monotonic_us();
      if (wait_hook()) wait_hook()(static_cast<long>(elapsed_ms()));
    }
  }

 private:
  int64_t start_;
  int64_t hooked_;
  int64_t pause_;
  int64_t first_;
  int64_t longest_;
};

// How long one holder has kept a lock, as a waiter sees it: the count starts again whenever what
// the waiter sees of the holder changes, so that a waiter that began before the holder took the
// lock, or whose first look came late, gives the holder its whole time.
template <typename Holder>
class HolderWatch {
 public:
  int64_t kept_ms(const Holder& now) {
    if (!seen_ || !(*seen_ == now)) {
      seen_ = now;
      since_ = now_ms();
    }
    return now_ms() - since_;
  }
  void forget() { seen_.reset(); }

 private:
  std::optional<Holder> seen_;
  int64_t since_ = 0;
};

// A path as a message box shows it.
std::string shown_path(const std::string& host_path) { return utf8_to_cp932(host_path); }

enum class WaitEnd { kOneHolder, kAlwaysBusy };

[[noreturn]] void raise_lock_never_freed(const std::string& host_path, WaitEnd end) {
  const std::string why =
      end == WaitEnd::kOneHolder
          ? "lock kept by one holder for " + seconds_text(times().longest_wait_ms)
          : "lock busy for " + seconds_text(times().longest_total_wait_ms);
  throw PkError(kErrPermission, why + ": " + host_path,
                {shown_path(host_path), "ほかのコンピュータが この記録を 使ったままです。",
                 "先生に 知らせてください。"});
}

[[noreturn]] void raise_stale_lock_stays(const std::string& lock_path, int err) {
  throw PkError(
      kErrPermission,
      "a stale lock file cannot be removed (" + std::string(std::strerror(err)) + "): " + lock_path,
      {shown_path(lock_path), "このファイルを 消してください。",
       "(前の 保存が 終わらずに 残ったものです。)", "先生に 知らせてください。"});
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
RecordLocks locks_of(OpenFile& f) {
  if (f.locks) return *f.locks;
  struct stat st;
  const bool local = ::fstat(f.fd, &st) == 0 && mount_keeps_locks_local(st.st_dev);
  f.locks = local ? RecordLocks::kLockFile : RecordLocks::kByteRange;
  return *f.locks;
}

// A failure of a byte-range lock that says the file system takes none (a share without a lock
// service, ENOLCK; a server that refuses them), not that another program holds it.
bool refuses_byte_range_locks(int err) {
  return err != EINTR && err != EDEADLK && err != EAGAIN && err != EACCES;
}

// Folders whose marker this program has seen: a workstation whose own lock is a byte-range lock
// takes the lock file too from then on, even should the marker be removed.
std::set<std::string>& marked_folders() {
  static std::set<std::string> folders;
  return folders;
}

bool marker_stands(const OpenFile& f) {
  struct stat st;
  if (::lstat(marker_path(f).c_str(), &st) != 0) return false;
  marked_folders().insert(folder_of(f.path));
  return true;
}

bool folder_uses_lock_files(const OpenFile& f) {
  return marked_folders().count(folder_of(f.path)) != 0 || marker_stands(f);
}

// A workstation that uses lock files looks for the marker before each lease and leaves it where it
// is missing: the first time, or after someone removed it by hand, since a workstation that never
// saw it would save under its byte-range lock alone. Then it waits a moment: a save that another
// workstation began under a byte-range lock alone, before the marker stood, ends meanwhile.
void mark_folder_for_lock_files(const OpenFile& f) {
  if (marker_stands(f)) return;
  const int fd = ::open(marker_path(f).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0)
    return;  // made by another meanwhile, or no file can be made here (no lock file either)
  share_with_group(fd);
  static const char kText[] = "Saves in this folder take lock files (*.pk-lock).\r\n";
  (void)!::write(fd, kText, sizeof kText - 1);
  ::close(fd);
  marked_folders().insert(folder_of(f.path));
  Wait settle(1000, 50000);
  while (settle.elapsed_ms() < times().first_marker_ms) settle.pause();
}

// Folders where no lock file could be made in this run.
std::set<std::string>& folders_without_lock_files() {
  static std::set<std::string> folders;
  return folders;
}

// A holder's token: its computer, its process and a random number, one line.
std::string new_token() {
  uint64_t random = 0;
  if (::getrandom(&random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
    random = static_cast<uint64_t>(monotonic_us()) * 6364136223846793005ULL;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(random));
  return host_label() + " " + std::to_string(::getpid()) + " " + hex + "\n";
}

// What stands at a lock file's name: whether anything does, its token and which file it is.
struct Sighting {
  bool present = false;
  std::string token;
  dev_t dev = 0;
  ino_t ino = 0;
  timespec mtime{};
  bool same_as(const Sighting& o) const {
    return present && o.present && token == o.token && dev == o.dev && ino == o.ino &&
           mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec;
  }
  bool operator==(const Sighting& o) const { return same_as(o); }
};

// The token a lock file holds, "" where none stands or it is no regular file: one open and one
// read, the fewest round trips a share allows for the look that each write makes.
std::string token_at(const std::string& path) {
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat st;
  if (!fd.is_open() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
  char text[128];
  ssize_t n;
  while ((n = ::pread(fd.get(), text, sizeof text, 0)) < 0 && errno == EINTR) {
  }
  return n > 0 ? std::string(text, static_cast<size_t>(n)) : std::string();
}

Sighting sight(const std::string& path) {
  Sighting s;
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return s;
  s.present = true;
  s.dev = st.st_dev;
  s.ino = st.st_ino;
  s.mtime = st.st_mtim;
  if (S_ISREG(st.st_mode)) s.token = token_at(path);
  return s;
}

// Makes the lock file with the token in it; false with the system's error when it cannot.
bool make_lock_file(const std::string& path, const std::string& token, int& err) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    err = errno;
    return false;
  }
  share_with_group(fd);
  size_t done = 0;
  while (done < token.size()) {
    const ssize_t n = ::write(fd, token.data() + done, token.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      err = n < 0 ? errno : ENOSPC;
      ::close(fd);
      ::unlink(path.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  return true;
}

}  // namespace

// The lock file held as a lease: made with O_EXCL (which a share that refuses byte-range locks
// still honours) and holding this holder's token.
// A lock file whose token and file stay the same for the stale limit, on this computer's own
// clock, belongs to a workstation that stopped (killed, or a laptop closed mid-save) and is taken
// over: it is renamed to a name of the taker's own, which only one taker can do, and removed; a
// holder that was only slow finds its token gone at its next write and does its save again.
// Where no lock file can be made (a folder closed to new files, no room), the lock tries for a
// while, then lets the body run unlocked, and says so once in the session's log: a result saved
// unlocked beats one not saved.
class LockLease {
 public:
  explicit LockLease(std::string path) : path_(std::move(path)), token_(new_token()) {
    Wait wait(times().lease_first_pause_ms * 1000LL, times().lease_longest_pause_ms * 1000LL);
    HolderWatch<Sighting> holder;
    int64_t failing_since = -1;
    for (;;) {
      int err = 0;
      if (make_lock_file(path_, token_, err)) {
        folders_without_lock_files().erase(folder_of(path_));
        held_ = true;
        return;
      }
      if (err == EINTR) continue;
      if (err == EEXIST) {
        failing_since = -1;
        const Sighting now = sight(path_);
        if (!now.present) continue;  // released meanwhile
        const int64_t kept = holder.kept_ms(now);
        if (kept >= times().stale_ms) {
          take_over(now);
          holder.forget();
          continue;
        }
        if (kept >= times().longest_wait_ms) raise_lock_never_freed(path_, WaitEnd::kOneHolder);
        if (wait.over()) raise_lock_never_freed(path_, WaitEnd::kAlwaysBusy);
      } else {
        // A folder that took no lock file once in this run is tried once each time after that,
        // not for the whole while again: its saves would each wait for nothing.
        if (failing_since < 0) failing_since = now_ms();
        if (now_ms() - failing_since >= times().lock_file_retry_ms ||
            folders_without_lock_files().count(folder_of(path_)) != 0) {
          folders_without_lock_files().insert(folder_of(path_));
          note_unlocked(err);
          return;
        }
      }
      wait.pause();
    }
  }
  // Released by its token, never by which file it is: the lock file is first moved to a name of
  // this holder's own, so that a lock file another has made meanwhile is never the one removed.
  ~LockLease() {
    if (!held_) return;
    const std::string aside = path_ + "." + token_id() + ".gone";
    if (::rename(path_.c_str(), aside.c_str()) != 0) return;  // taken over already
    if (token_at(aside) != token_) {
      (void)!::link(aside.c_str(), path_.c_str());  // a newer holder's: it stays theirs
    }
    ::unlink(aside.c_str());
  }
  LockLease(const LockLease&) = delete;
  LockLease& operator=(const LockLease&) = delete;

  bool held() const { return held_; }
  // Whether the lock file still holds this holder's token (nobody took it over).
  bool still_held() const { return !held_ || token_at(path_) == token_; }

  // Whether a lock file can be made here now (or another holds one), without waiting.
  static bool can_be_made(const std::string& path) {
    int err = 0;
    const std::string token = new_token();
    if (make_lock_file(path, token, err)) {
      if (token_at(path) == token) ::unlink(path.c_str());
      return true;
    }
    return err == EEXIST;
  }

 private:
  std::string token_id() const {
    const size_t last = token_.rfind(' ');
    return token_.substr(last + 1, token_.size() - last - 2);
  }

  void take_over(const Sighting& stale) {
    const std::string aside = path_ + "." + token_id() + ".stale";
    if (::rename(path_.c_str(), aside.c_str()) != 0) {
      if (errno == ENOENT) return;  // another taker won, or its holder released it
      raise_stale_lock_stays(path_, errno);
    }
    // A lock file made after the stale one was seen is a live holder's: it goes back, unless
    // another lock file stands there by now.
    if (!sight(aside).same_as(stale)) (void)!::link(aside.c_str(), path_.c_str());
    ::unlink(aside.c_str());
  }

  void note_unlocked(int err) {
    static bool noted = false;
    if (noted) return;
    noted = true;
    note_to_log(std::string(kNoLockFileNotice) + " (" + utf8_to_cp932(std::strerror(err)) + ") " +
                shown_path(path_));
  }

  std::string path_;
  std::string token_;
  bool held_ = false;
};

namespace {

// Writes whose lock file was taken over while they were under way, by the record file's path: the
// repeat of the body finds out first whether the record still holds just what was written.
struct UnconfirmedWrite {
  long record = 0;
  std::string bytes;
};
std::map<std::string, UnconfirmedWrite>& unconfirmed_writes() {
  static std::map<std::string, UnconfirmedWrite> writes;
  return writes;
}

std::string stored_record(const OpenFile& f, long k, size_t size) {
  std::string bytes(size, '\0');
  const size_t n = read_at(f.fd, bytes.data(), bytes.size(), record_offset(f, k), f.path);
  std::fill(bytes.begin() + static_cast<long>(n), bytes.end(), '\0');
  return bytes;
}

// Whether an earlier try of this save wrote record k while its lock file was being taken over and
// the record still holds exactly that: nobody wrote it since, so the change is in and is not made
// twice.
bool earlier_write_stands(const OpenFile& f, long k) {
  const auto it = unconfirmed_writes().find(f.path);
  if (it == unconfirmed_writes().end()) return false;
  const UnconfirmedWrite earlier = it->second;
  unconfirmed_writes().erase(it);
  return earlier.record == k && stored_record(f, k, earlier.bytes.size()) == earlier.bytes;
}

}  // namespace

namespace file_layer {

void confirm_lock_held(const OpenFile& f) {
  if (f.lease != nullptr && !f.lease->still_held()) throw LockLost();
  if (f.watches_marker && marker_stands(f)) throw LockLost();
}

void confirm_record_unchanged(OpenFile& f, long k) {
  if (!f.in_locked_body || f.read_record != k) return;
  if (stored_record(f, k, f.read_bytes.size()) != f.read_bytes) throw LockLost();
}

void confirm_write_kept(OpenFile& f, long k) {
  if (f.lease == nullptr || f.lease->still_held()) return;
  unconfirmed_writes()[f.path] = {k, f.buffer};
  note_to_log("記録の 書き込み中に ロックが 引き継がれました。読み直して 確かめます: " +
              shown_path(f.path) + " (" + std::to_string(k) + ")");
  throw LockLost();
}

}  // namespace file_layer

namespace {

// What a waiter sees of the holder of a byte-range lock (F_GETLK): its process and range.
struct RangeHolder {
  struct flock lock;
  bool operator==(const RangeHolder& o) const {
    return lock.l_pid == o.lock.l_pid && lock.l_start == o.lock.l_start &&
           lock.l_len == o.lock.l_len && lock.l_type == o.lock.l_type;
  }
};

// A byte-range write lock on [start, start + length) (length 0: to the end, however far), held
// until the scope ends; held() is false when the file system refused it (f.locks is then the lock
// file). No one can take it over from a holder that stopped: the wait ends once one holder has
// kept it for the longest wait, and then says which file it could not lock.
class RangeLock {
 public:
  RangeLock(OpenFile& f, off_t start, off_t length) : fd_(f.fd) {
    lock_.l_type = F_WRLCK;
    lock_.l_whence = SEEK_SET;
    lock_.l_start = start;
    lock_.l_len = length;
    Wait wait(10, 1000);
    HolderWatch<RangeHolder> holder;
    for (;;) {
      if (::fcntl(fd_, F_SETLK, &lock_) == 0) {
        held_ = true;
        return;
      }
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EACCES || errno == EDEADLK) {
        RangeHolder seen{lock_};
        if (::fcntl(fd_, F_GETLK, &seen.lock) == 0 && seen.lock.l_type == F_UNLCK)
          continue;  // freed meanwhile
        if (holder.kept_ms(seen) >= times().longest_wait_ms)
          raise_lock_never_freed(f.path, WaitEnd::kOneHolder);
        if (wait.over()) raise_lock_never_freed(f.path, WaitEnd::kAlwaysBusy);
        wait.pause();
        continue;
      }
      f.locks = RecordLocks::kLockFile;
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

// What the writes of a body check, set for the body's length: the lease it runs under, whether it
// holds a byte-range lock, and whether the marker is to be looked for (a byte-range lock alone).
class BodyUnderLock {
 public:
  BodyUnderLock(OpenFile& f, LockLease* lease, bool holds_range) : f_(f) {
    f_.lease = lease;
    f_.in_locked_body = true;
    f_.holds_range = holds_range;
    f_.watches_marker = holds_range && lease == nullptr;
    f_.read_record = 0;
    f_.read_bytes.clear();
  }
  ~BodyUnderLock() {
    f_.lease = nullptr;
    f_.in_locked_body = false;
    f_.holds_range = false;
    f_.watches_marker = false;
    f_.read_record = 0;
    f_.read_bytes.clear();
  }
  BodyUnderLock(const BodyUnderLock&) = delete;
  BodyUnderLock& operator=(const BodyUnderLock&) = delete;

 private:
  OpenFile& f_;
};

// body under a lock of [start, start + length) of f (record `record`, 0 for the whole file): a
// byte-range lock, the lock file, or both where the folder's workstations use lock files. False,
// without running body or after a body whose lock was lost before it wrote, when the caller must
// open the file again and repeat.
bool run_locked(OpenFile& f, off_t start, off_t length, long record,
                const std::function<void()>& body) {
  std::optional<RangeLock> range;
  const auto lock_range = [&] {
    if (locks_of(f) != RecordLocks::kByteRange) return;
    range.emplace(f, start, length);
    if (!range->held()) range.reset();
  };
  // Where the lock file is needed, the byte-range lock is taken after it: held while the lease is
  // awaited, it would keep the workstations that want the same record waiting behind this one.
  // A workstation that does not yet know that lock files are in use finds it out with its
  // byte-range lock (refused), or at its writes (the marker has appeared since).
  const bool lease_first = f.locks == RecordLocks::kLockFile || folder_uses_lock_files(f);
  if (!lease_first) lock_range();
  std::optional<LockLease> lease;
  if (lease_first || f.locks == RecordLocks::kLockFile) {
    if (f.locks == RecordLocks::kLockFile) mark_folder_for_lock_files(f);
    lease.emplace(lock_file_path(f));
    if (lease_first) lock_range();
  }
  if (!still_in_place(f)) return false;
  if (earlier_write_stands(f, record)) return true;
  const BodyUnderLock in_body(f, lease && lease->held() ? &*lease : nullptr, range.has_value());
  try {
    body();
  } catch (const LockLost&) {
    return false;
  }
  return true;
}

}  // namespace

void set_lock_times(const LockTimes& t) { times() = t; }

const LockTimes& lock_times() { return times(); }

std::string seconds_text(int ms) {
  if (ms % 1000 == 0) return std::to_string(ms / 1000) + " s";
  return std::to_string(ms / 1000) + "." + std::to_string(ms % 1000 / 100) + " s";
}

void on_lock_wait(LockWaitHook hook) { wait_hook() = std::move(hook); }

const LockWaitHook& lock_wait_hook() { return wait_hook(); }

bool with_record_locked(int number, long k, const std::function<void()>& body) {
  OpenFile& f = record_slot(number);
  return run_locked(f, record_offset(f, k), f.length, k, body);
}

bool with_file_locked(int number, const std::function<void()>& body) {
  OpenFile& f = record_slot(number);
  return run_locked(f, 0, 0, 0, body);
}

bool lock_may_be_lost(int number) {
  const OpenFile& f = record_slot(number);
  return !(f.in_locked_body && f.holds_range && f.lease == nullptr);
}

RecordLocks record_locks(int number) {
  OpenFile& f = record_slot(number);
  if (locks_of(f) == RecordLocks::kByteRange) {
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
      f.locks = RecordLocks::kLockFile;
    }
  }
  if (f.locks == RecordLocks::kByteRange) return RecordLocks::kByteRange;
  mark_folder_for_lock_files(f);
  return LockLease::can_be_made(lock_file_path(f)) ? RecordLocks::kLockFile : RecordLocks::kNone;
}

}  // namespace pk
