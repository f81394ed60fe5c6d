#include "platform/file_moves.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_path.h"
#include "platform/errors.h"
#include "platform/file_slots.h"

namespace pk {

using namespace file_layer;

namespace {

// The path, or false when a folder of it is missing: the existence tests answer, they do not fail.
bool resolve_if_folders_exist(const std::string& name, HostPath& p) {
  try {
    p = resolve_dos_path(name);
    return true;
  } catch (const PkError& e) {
    if (e.number() == kErrPathNotFound) return false;
    throw;
  }
}

}  // namespace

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
    char chunk[65536];
    for (off_t at = 0;;) {
      const size_t n = read_at(in.get(), chunk, sizeof chunk, at, from.path);
      write_all(out.get(), std::string(chunk, n), -1, to.path);
      at += static_cast<off_t>(n);
      if (n < sizeof chunk) break;
    }
    in.close();
    commit_temp(std::move(out), temp, to.path, to.folder);
  } catch (...) {
    // A copy cut short leaves no temporary file behind (commit_temp removes its own).
    if (!temp.empty()) ::unlink(temp.c_str());
    throw;
  }
}

namespace {

void rename_host_file(const std::string& from, const std::string& destination, MoveMode mode) {
  const HostPath to = resolve_file(destination);
  if (to.found && is_folder(to.path)) raise_os_error(EISDIR, to.path);
  if (mode == MoveMode::kKeepDestination) {
    // No rename over a file there; where the file system cannot say so in the rename itself
    // (a share), it is asked just before.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.path.c_str(), RENAME_NOREPLACE) == 0)
      return;
    if (errno == EEXIST) raise_error(kErrFileExists, shown(destination));
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
      raise_os_error(errno, from + " -> " + to.path);
    if (to.found) raise_error(kErrFileExists, shown(destination));
  }
  if (::rename(from.c_str(), to.path.c_str()) != 0) raise_os_error(errno, from + " -> " + to.path);
}

}  // namespace

void move_file(const std::string& source, const std::string& destination, MoveMode mode) {
  const HostPath from = resolve_file(source);
  if (!from.found || !is_regular(from.path))
    raise_error(kErrPathNotFound, "file missing: " + shown(source));
  if (is_open_in_program(from.path))
    raise_error(kErrFileAlreadyOpen, "file is open: " + shown(source));
  rename_host_file(from.path, destination, mode);
}

void move_open_file(int number, const std::string& destination, MoveMode mode) {
  rename_host_file(open_slot(number).path, destination, mode);
}

void kill_open_file(int number) {
  const OpenFile& f = open_slot(number);
  if (::unlink(f.path.c_str()) != 0) raise_os_error(errno, f.path);
}

int remove_stale_temporary_files(const std::string& folder, int older_than_seconds) {
  HostPath p;
  try {
    if (!resolve_if_folders_exist(folder, p) || !p.found || !is_folder(p.path)) return 0;
  } catch (const PkError&) {
    return 0;  // a drive out of reach holds nothing to tidy
  }
  DIR* dir = ::opendir(p.path.c_str());
  if (dir == nullptr) return 0;
  const time_t limit = ::time(nullptr) - older_than_seconds;
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!is_temporary_name(name)) continue;
    const std::string path = p.path + "/" + name;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_mtime > limit) continue;
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

void kill_file(const std::string& name) {
  const HostPath p = resolve_file(name);
  if (!p.found || !is_regular(p.path))
    raise_error(kErrPathNotFound, "file missing: " + shown(name));
  if (is_open_in_program(p.path)) raise_error(kErrFileAlreadyOpen, "file is open: " + shown(name));
  if (::unlink(p.path.c_str()) != 0) raise_os_error(errno, p.path);
}

}  // namespace pk
