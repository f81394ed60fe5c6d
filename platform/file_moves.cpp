#include "platform/file_moves.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>

#include "platform/dos_path.h"
#include "platform/errors.h"
#include "platform/file_layer.h"
#include "platform/temporary_files.h"

namespace pk {

using namespace file_layer;

bool file_exists(const std::string& name) {
  HostPath p;
  return resolve_if_folders_exist(name, p) && p.found && is_regular(p.path);
}

int folder_exists(const std::string& name) {
  HostPath p;
  return resolve_if_folders_exist(name, p) && p.found && is_folder(p.path) ? -1 : 0;
}

void make_folder(const std::string& name) {
  const HostPath p = resolve_dos_path(name);
  if (p.found && !is_folder(p.path)) raise_error(kErrFileExists, shown(name));
  if (p.found) raise_error(kErrFolderExists, shown(name));
  if (::mkdir(p.path.c_str(), 0777) != 0) {
    if (errno == EEXIST) raise_error(kErrFolderExists, shown(name));
    raise_os_error(errno, p.path);
  }
  share_folder_with_group(p.path);
}

void ensure_folder(const std::string& name) {
  if (folder_exists(name) != 0) return;
  try {
    make_folder(name);
  } catch (const PkError& e) {
    if (e.number() != kErrFolderExists) throw;
  }
}

namespace {

// Copies the bytes of in to out, the stretches in keeps as holes left holes (a sparse record file
// stays sparse): out ends as long as in.
void copy_bytes(int in, int out, const std::string& from, const std::string& to) {
  struct stat st;
  if (::fstat(in, &st) != 0) raise_os_error(errno, from);
  char chunk[65536];
  for (off_t at = 0; at < st.st_size;) {
    off_t data = ::lseek(in, at, SEEK_DATA);
    if (data < 0 && errno == ENXIO) break;  // a hole up to the end
    if (data < 0) data = at;                // a file system that knows no holes
    off_t hole = ::lseek(in, data, SEEK_HOLE);
    if (hole < 0) hole = st.st_size;
    for (at = data; at < hole;) {
      const size_t want = static_cast<size_t>(std::min<off_t>(hole - at, sizeof chunk));
      const size_t n = read_at(in, chunk, want, at, from);
      if (n == 0) break;
      write_all(out, std::string(chunk, n), at, to);
      at += static_cast<off_t>(n);
    }
    at = std::max(at, hole);
  }
  if (::ftruncate(out, st.st_size) != 0) raise_os_error(errno, to);
}

}  // namespace

void copy_file(const std::string& source, const std::string& destination) {
  const HostPath from = resolve_file(source);
  if (!from.found || !is_regular(from.path))
    raise_error(kErrPathNotFound, "file missing: " + shown(source));
  const HostPath to = resolve_file(destination);
  if (to.found && is_folder(to.path)) raise_os_error(EISDIR, to.path);
  if (is_open_in_program(from.path) || is_open_in_program(to.path))
    raise_error(kErrFileAlreadyOpen, shown(source) + " -> " + shown(destination));
  refuse_read_only(to);
  Descriptor in(::open(from.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!in.is_open()) raise_os_error(errno, from.path);
  std::string temp;
  Descriptor out = make_temp(to, temp);
  try {
    copy_bytes(in.get(), out.get(), from.path, to.path);
    in.close();
    commit_temp(std::move(out), temp, to.path, to.folder);
  } catch (...) {
    // A copy cut short leaves no temporary file behind (commit_temp removes its own).
    if (!temp.empty()) ::unlink(temp.c_str());
    throw;
  }
}

namespace {

// Renames from to `to` (the DOS destination for messages) in one step. False, with nothing done,
// when the two are on different file systems, which no rename crosses.
bool rename_host_file(const std::string& from, const HostPath& to, const std::string& destination,
                      MoveMode mode) {
  if (to.found && is_folder(to.path)) raise_os_error(EISDIR, to.path);
  if (mode == MoveMode::kKeepDestination) {
    // No rename over a file there; where the file system cannot say so in the rename itself
    // (a share), it is asked just before.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.path.c_str(), RENAME_NOREPLACE) == 0)
      return true;
    if (errno == EEXIST) raise_error(kErrFileExists, shown(destination));
    if (errno == EXDEV) return false;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
      raise_os_error(errno, from + " -> " + to.path);
    if (to.found) raise_error(kErrFileExists, shown(destination));
  }
  if (::rename(from.c_str(), to.path.c_str()) == 0) return true;
  if (errno == EXDEV) return false;
  raise_os_error(errno, from + " -> " + to.path);
}

// A move across file systems: the bytes of `in` (the regular file at `from`) copied to a
// temporary file in the destination's folder, which keeps the file's mode and times and is put
// in place; then the file at `from` goes. `before_each_change` runs before the copy is put in
// place and before the file at `from` is deleted (a lock's check). On any failure the file at
// `from` stays and no copy is left.
void move_by_copy(int in, const std::string& from, const HostPath& to,
                  const std::string& destination, MoveMode mode,
                  const std::function<void()>& before_each_change) {
  struct stat st;
  if (::fstat(in, &st) != 0) raise_os_error(errno, from);
  if (mode == MoveMode::kKeepDestination && to.found)
    raise_error(kErrFileExists, shown(destination));
  std::string temp;
  Descriptor out = make_temp(to, temp);
  try {
    copy_bytes(in, out.get(), from, to.path);
    ::fchmod(out.get(), st.st_mode & 07777);
    (void)!::fchown(out.get(), static_cast<uid_t>(-1), st.st_gid);  // the group, where allowed
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ::futimens(out.get(), times);
    before_each_change();
    place_temp(std::move(out), temp, to, destination, mode);
  } catch (...) {
    if (!temp.empty()) ::unlink(temp.c_str());
    throw;
  }
  // The copy stands; should the original not go, the copy goes again, so the file is not twice.
  int err = 0;
  try {
    before_each_change();
    if (::unlink(from.c_str()) != 0) err = errno;
  } catch (...) {
    ::unlink(to.path.c_str());
    throw;
  }
  if (err != 0) {
    ::unlink(to.path.c_str());
    raise_os_error(err, from);
  }
}

// The regular file at `from` moved by a copy, opened for it without waiting (no FIFO or device
// put there since it was looked at is read).
void move_file_by_copy(const std::string& from, const HostPath& to, const std::string& destination,
                       MoveMode mode) {
  Descriptor in(::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  struct stat st;
  if (!in.is_open()) raise_os_error(errno, from);
  if (::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode))
    raise_error(kErrPathNotFound, "no longer a file: " + from);
  move_by_copy(in.get(), from, to, destination, mode, [] {});
}

}  // namespace

void move_file(const std::string& source, const std::string& destination, MoveMode mode) {
  const HostPath from = resolve_file(source);
  if (!from.found || !is_regular(from.path))
    raise_error(kErrPathNotFound, "file missing: " + shown(source));
  if (is_open_in_program(from.path))
    raise_error(kErrFileAlreadyOpen, "file is open: " + shown(source));
  const HostPath to = resolve_file(destination);
  if (!rename_host_file(from.path, to, destination, mode))
    move_file_by_copy(from.path, to, destination, mode);
}

void move_open_file(int number, const std::string& destination, MoveMode mode) {
  const OpenFile& f = open_slot(number);
  confirm_lock_held(f);
  const HostPath to = resolve_file(destination);
  if (rename_host_file(f.path, to, destination, mode)) return;
  // Read through the descriptor open already: closing another one of the same file would drop
  // the locks held on it.
  move_by_copy(f.fd, f.path, to, destination, mode, [&] { confirm_lock_held(f); });
}

void kill_open_file(int number) {
  const OpenFile& f = open_slot(number);
  confirm_lock_held(f);
  if (::unlink(f.path.c_str()) != 0) raise_os_error(errno, f.path);
}

EntryKind entry_kind(const std::string& name) {
  HostPath p;
  if (!resolve_if_folders_exist(name, p) || !p.found) return EntryKind::kNone;
  struct stat st;
  if (::lstat(p.path.c_str(), &st) != 0) return EntryKind::kNone;
  if (S_ISREG(st.st_mode)) return EntryKind::kFile;
  if (S_ISDIR(st.st_mode)) return EntryKind::kFolder;
  return EntryKind::kOther;
}

void move_entry(const std::string& source, const std::string& destination) {
  const HostPath from = resolve_file(source);
  struct stat st;
  if (!from.found || ::lstat(from.path.c_str(), &st) != 0)
    raise_error(kErrPathNotFound, "nothing at " + shown(source));
  const HostPath to = resolve_file(destination);
  if (rename_host_file(from.path, to, destination, MoveMode::kKeepDestination)) return;
  if (!S_ISREG(st.st_mode)) {
    // Only a file's bytes can be copied to another file system: a link, a FIFO or a device stays.
    throw PkError(kErrDeviceIO, "not a file, so not moved to another file system: " + from.path,
                  {source, "ファイルでないので 別のディスクへ 移せません。(先生・管理者)"});
  }
  move_file_by_copy(from.path, to, destination, MoveMode::kKeepDestination);
}

bool others_may_remove_in(const std::string& dos_folder) {
  HostPath p;
  try {
    p = resolve_dos_path(dos_folder);
  } catch (const PkError&) {
    return false;
  }
  struct stat st;
  if (!p.found || ::stat(p.path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if (st.st_uid == ::geteuid() || (st.st_mode & S_ISVTX) != 0) return false;
  return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

std::string keep_to_owner(const std::string& dos_path) {
  const HostPath p = resolve_dos_path(dos_path);
  if (!p.found) raise_error(kErrFileNotFound, p.path);
  if (::chmod(p.path.c_str(), S_IRUSR | S_IWUSR) != 0) raise_os_error(errno, p.path);
  return p.path;
}

void kill_file(const std::string& name) {
  const HostPath p = resolve_file(name);
  if (!p.found || !is_regular(p.path))
    raise_error(kErrPathNotFound, "file missing: " + shown(name));
  if (is_open_in_program(p.path)) raise_error(kErrFileAlreadyOpen, "file is open: " + shown(name));
  if (::unlink(p.path.c_str()) != 0) raise_os_error(errno, p.path);
}

}  // namespace pk
