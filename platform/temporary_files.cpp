#include "platform/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/errors.h"
#include "platform/text.h"

namespace pk::file_layer {

namespace {

constexpr char kTempSuffix[] = ".pk-tmp";

bool all_digits(const std::string& text, size_t from, size_t to) {
  return from < to && text.find_first_not_of("0123456789", from) >= to;
}

}  // namespace

// ".<name>.<host>-<process>-<count>.pk-tmp", or an earlier version's
// ".<name>.<process>.<count>.pk-tmp". The group before the suffix tells them apart: a host's
// holds '-', an earlier version's only digits.
bool read_temporary_name(const std::string& name, TemporaryName& read) {
  const size_t suffix = sizeof kTempSuffix - 1;
  if (name.size() < 2 + suffix || name[0] != '.' ||
      name.compare(name.size() - suffix, suffix, kTempSuffix) != 0)
    return false;
  const size_t end = name.size() - suffix;
  const size_t dot = name.rfind('.', end - 1);
  if (dot == std::string::npos || dot == 0 || dot + 1 >= end) return false;
  const size_t count_dash = name.rfind('-', end - 1);
  if (count_dash != std::string::npos && count_dash > dot) {
    const size_t process_dash = name.rfind('-', count_dash - 1);
    if (process_dash == std::string::npos || process_dash <= dot + 1 ||
        !all_digits(name, process_dash + 1, count_dash) || !all_digits(name, count_dash + 1, end) ||
        count_dash - process_dash > 10)
      return false;
    read.host = name.substr(dot + 1, process_dash - dot - 1);
    read.process = std::stol(name.substr(process_dash + 1, count_dash - process_dash - 1));
    read.of_this_version = true;
    return true;
  }
  const size_t process_dot = name.rfind('.', dot - 1);
  if (process_dot == std::string::npos || process_dot == 0 || !all_digits(name, dot + 1, end) ||
      !all_digits(name, process_dot + 1, dot))
    return false;
  read.host.clear();
  read.process = 0;
  read.of_this_version = false;
  return true;
}

std::string temporary_name(const std::string& leaf) {
  static unsigned counter = 0;
  return "." + leaf + "." + host_label() + "-" + std::to_string(::getpid()) + "-" +
         std::to_string(++counter) + kTempSuffix;
}

Descriptor make_temp(const HostPath& target, std::string& temp) {
  for (;;) {
    temp = target.folder + "/" + temporary_name(target.leaf);
    Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    struct stat st;
    if (fd.is_open() && target.found && ::stat(target.path.c_str(), &st) == 0) {
      ::fchmod(fd.get(), st.st_mode & 07777);
    } else if (fd.is_open()) {
      share_with_group(fd.get());
    }
    if (fd.is_open()) return fd;
    if (errno != EEXIST) {
      const int err = errno;
      temp.clear();
      raise_os_error(err, target.path);
    }
  }
}

void raise_temp_error(int err, const std::string& temp) {
  const std::string leaf = temp.substr(temp.rfind('/') + 1);
  throw PkError(error_number_for_errno(err), "temporary file " + temp + ": " + std::strerror(err),
                {"一時ファイル " + utf8_to_cp932(leaf)});
}

void commit_temp(Descriptor fd, std::string& temp, const std::string& target,
                 const std::string& folder) {
  int err = ::fsync(fd.get()) == 0 ? 0 : errno;
  const int close_err = fd.close();
  if (err == 0) err = close_err;
  if (err == 0 && ::rename(temp.c_str(), target.c_str()) != 0) err = errno;
  if (err != 0) {
    // The error names the temporary file: the target was never touched (and may not exist).
    const std::string failed = temp;
    ::unlink(temp.c_str());
    temp.clear();
    raise_temp_error(err, failed);
  }
  temp.clear();
  const Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // The rename itself survives a power cut; a failure here changes nothing.
  if (dir.is_open()) ::fsync(dir.get());
}

void place_temp(Descriptor fd, std::string& temp, const HostPath& to,
                const std::string& destination, MoveMode mode) {
  if (mode == MoveMode::kReplaceDestination) {
    commit_temp(std::move(fd), temp, to.path, to.folder);
    return;
  }
  int err = ::fsync(fd.get()) == 0 ? 0 : errno;
  const int close_err = fd.close();
  if (err == 0) err = close_err;
  const std::string placed = temp;
  temp.clear();
  if (err != 0) {
    ::unlink(placed.c_str());
    raise_temp_error(err, placed);
  }
  if (::link(placed.c_str(), to.path.c_str()) == 0) {
    ::unlink(placed.c_str());
    return;
  }
  err = errno;
  if (err != EEXIST) {
    if (::renameat2(AT_FDCWD, placed.c_str(), AT_FDCWD, to.path.c_str(), RENAME_NOREPLACE) == 0)
      return;
    err = errno;
    struct stat there;
    if ((err == EINVAL || err == ENOSYS || err == ENOTSUP) && stat_path(to.path, there)) {
      err = EEXIST;
    } else if (err == EINVAL || err == ENOSYS || err == ENOTSUP) {
      if (::rename(placed.c_str(), to.path.c_str()) == 0) return;
      err = errno;
    }
  }
  ::unlink(placed.c_str());
  if (err == EEXIST) raise_error(kErrFileExists, shown(destination));
  raise_temp_error(err, placed);
}

}  // namespace pk::file_layer

namespace pk {

using namespace file_layer;

namespace {

// Whether the process of that number runs on this computer (a process of another account
// included).
bool process_runs(long process) {
  if (process <= 0 || process == ::getpid()) return true;
  return ::kill(static_cast<pid_t>(process), 0) == 0 || errno != ESRCH;
}

// A lock file that a release or a take-over moved aside and a kill left there:
// "<name>.pk-lock.<16 hex digits>.gone" or ".stale".
bool is_lock_leftover(const std::string& name) {
  for (const std::string end : {".gone", ".stale"}) {
    if (name.size() < end.size() + 26 ||
        name.compare(name.size() - end.size(), end.size(), end) != 0)
      continue;
    const size_t id = name.size() - end.size() - 16;
    return name.compare(id - 9, 9, ".pk-lock.") == 0 &&
           name.find_first_not_of("0123456789abcdef", id) == name.size() - end.size();
  }
  return false;
}

// The share's own time now: the change time it gives a file just made in the folder. False when
// none can be made there.
bool folder_time_now(const std::string& folder, time_t& now) {
  const std::string probe = folder + "/" + temporary_name("pk-clock");
  Descriptor fd(::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!fd.is_open()) return false;
  struct stat st;
  const bool known = ::fstat(fd.get(), &st) == 0;
  fd.close();
  ::unlink(probe.c_str());
  now = st.st_mtime;
  return known;
}

}  // namespace

int remove_stale_temporary_files(const std::string& folder, int older_than_seconds) {
  HostPath p;
  try {
    if (!resolve_if_folders_exist(folder, p) || !p.found || !is_folder(p.path)) return 0;
  } catch (const PkError&) {
    return 0;  // a drive out of reach holds nothing to tidy
  }
  DIR* dir = ::opendir(p.path.c_str());
  if (dir == nullptr) return 0;
  // What this computer cannot judge by a process of its own is judged by its age on the share's
  // clock, which every workstation sees alike, never on this computer's, which may be hours off.
  enum { kNotAsked, kKnown, kUnknown } share_time = kNotAsked;
  time_t share_now = 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    TemporaryName read;
    const bool temporary = read_temporary_name(name, read);
    if (!temporary && !is_lock_leftover(name)) continue;
    const std::string path = p.path + "/" + name;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (temporary && read.of_this_version && read.host == host_label()) {
      if (process_runs(read.process)) continue;
    } else {
      if (share_time == kNotAsked)
        share_time = folder_time_now(p.path, share_now) ? kKnown : kUnknown;
      if (share_time != kKnown || st.st_mtime > share_now - older_than_seconds) continue;
    }
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

}  // namespace pk
