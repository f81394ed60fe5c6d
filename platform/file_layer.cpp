#include "platform/file_layer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/text.h"

namespace pk::file_layer {

void abandon(OpenFile& f) {
  if (f.fd >= 0) ::close(f.fd);
  if (!f.temp.empty()) ::unlink(f.temp.c_str());
  f = OpenFile{};
}

FileTable& table() {
  static FileTable t;
  return t;
}

std::map<std::string, FileUse>& use_table() {
  static std::map<std::string, FileUse> use;
  return use;
}

std::string shown(const std::string& name) { return cp932_to_utf8(name); }

OpenFile& slot_of(int number) {
  if (number < 1 || number > 255)
    raise_error(kErrBadFileNumber, "file number " + std::to_string(number));
  return table().slot[number];
}

OpenFile& open_slot(int number) {
  OpenFile& f = slot_of(number);
  if (f.mode == 0)
    raise_error(kErrBadFileNumber, "file " + std::to_string(number) + " is not open");
  return f;
}

OpenFile& reading_slot(int number) {
  OpenFile& f = open_slot(number);
  if (f.mode != kModeRead)
    raise_error(kErrBadFileMode, "file " + std::to_string(number) + " is not open for reading");
  return f;
}

OpenFile& record_slot(int number) {
  OpenFile& f = open_slot(number);
  if (f.mode != kModeRandom)
    raise_error(kErrBadFileMode, "file " + std::to_string(number) + " is not a record file");
  return f;
}

bool stat_path(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }

bool is_regular(const std::string& path) {
  struct stat st;
  return stat_path(path, st) && S_ISREG(st.st_mode);
}

bool is_folder(const std::string& path) {
  struct stat st;
  return stat_path(path, st) && S_ISDIR(st.st_mode);
}

void remember_id(OpenFile& f, const struct stat& st) {
  f.has_id = true;
  f.dev = st.st_dev;
  f.ino = st.st_ino;
}

bool is_open_in_program(const std::string& path) {
  struct stat st;
  const bool exists = stat_path(path, st);
  for (const OpenFile& f : table().slot) {
    if (f.mode == 0) continue;
    if (f.path == path) return true;
    if (exists && f.has_id && f.dev == st.st_dev && f.ino == st.st_ino) return true;
  }
  return false;
}

HostPath resolve_file(const std::string& name) {
  HostPath p = resolve_dos_path(name);
  if (p.leaf.empty()) raise_error(kErrBadFileNumber, "no file name: " + shown(name));
  return p;
}

bool resolve_if_folders_exist(const std::string& name, HostPath& p) {
  try {
    p = resolve_dos_path(name);
    return true;
  } catch (const PkError& e) {
    if (e.number() == kErrPathNotFound) return false;
    throw;
  }
}

void write_all(int fd, const std::string& data, off_t offset, const std::string& what) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = offset < 0 ? ::write(fd, data.data() + done, data.size() - done)
                                 : ::pwrite(fd, data.data() + done, data.size() - done,
                                            offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) raise_os_error(errno, what);
    done += static_cast<size_t>(n);
  }
}

// Appends all of data through a descriptor opened for appending. A write cut short (a full disk)
// is cut off again before the error is raised, so no fragment stays for the next line to be
// glued to; the cut is left out when something was appended after the fragment meanwhile.
void append_whole(int fd, const std::string& data, const std::string& what) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      const off_t end = ::lseek(fd, 0, SEEK_CUR);  // where the fragment ends
      struct stat st;
      if (done > 0 && end >= static_cast<off_t>(done) && ::fstat(fd, &st) == 0 &&
          st.st_size == end) {
        (void)!::ftruncate(fd, end - static_cast<off_t>(done));
      }
      raise_os_error(err, what);
    }
    done += static_cast<size_t>(n);
  }
}

size_t read_at(int fd, char* out, size_t size, off_t offset, const std::string& what) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, out + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) raise_os_error(errno, what);
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

// What this program makes is opened to its group too (group read and write, and setgid on a
// folder so that what is made inside keeps the folder's group), whatever the umask took away:
// the workstations of a class may run under different accounts of one group and must write each
// other's record files. Others keep what the umask gives them. A failure here changes nothing.
void share_with_group(int fd) {
  struct stat st;
  if (::fstat(fd, &st) == 0) ::fchmod(fd, (st.st_mode & 07777) | S_IRGRP | S_IWGRP);
}

void share_folder_with_group(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0)
    ::chmod(path.c_str(), (st.st_mode & 07777) | S_IRWXG | S_ISGID);
}

int open_or_make(const std::string& path, int flags) {
  for (;;) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd >= 0 || errno != ENOENT) return fd;
    const int made = ::open(path.c_str(), flags | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (made >= 0) {
      share_with_group(made);
      return made;
    }
    if (errno != EEXIST) return -1;  // another workstation made it meanwhile: open that one
    // Or a link to nothing stands there, which no open makes: missing, not made.
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0) {
      errno = ENOENT;
      return -1;
    }
  }
}

// A file whose mode grants no write to anyone (a teacher's or IT person's read-only file), or
// none to this account, is write-protected: a rewrite would rename a new file over it.
void refuse_read_only(const HostPath& p) {
  struct stat st;
  if (!p.found || ::stat(p.path.c_str(), &st) != 0) return;
  if ((st.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, p.path.c_str(), W_OK, AT_EACCESS) != 0)
    raise_error(kErrPermission, "write-protected: " + p.path);
}

off_t record_offset(const OpenFile& f, long k) {
  if (k < 1 || k > std::numeric_limits<off_t>::max() / f.length)
    raise_error(kErrIllegalCall, "record number " + std::to_string(k));
  return static_cast<off_t>(k - 1) * f.length;
}

bool still_in_place(const OpenFile& f) {
  struct stat open_now;
  struct stat at_path;
  return ::fstat(f.fd, &open_now) == 0 && open_now.st_nlink > 0 &&
         ::stat(f.path.c_str(), &at_path) == 0 && at_path.st_dev == open_now.st_dev &&
         at_path.st_ino == open_now.st_ino;
}

namespace {

std::string& host_name_for_tests() {
  static std::string name;
  return name;
}

// Letters, digits and '-' only, at most 32 of them.
std::string label_text(std::string text) {
  for (char& c : text) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!kept) c = '-';
  }
  if (text.size() > 32) text.resize(32);
  return text.empty() ? std::string("host") : text;
}

bool is_computer_id(const std::string& text) {
  return text.size() == 8 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string random_computer_id() {
  uint32_t random = 0;
  if (::getentropy(&random, sizeof random) != 0)
    random =
        static_cast<uint32_t>(::getpid()) * 2654435761u ^ static_cast<uint32_t>(::time(nullptr));
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", random);
  return hex;
}

// The id kept in the file at `path`, made there when there is none (with O_EXCL: two programs
// starting at once agree on one); "" where the file cannot be read or made, or holds no id.
std::string kept_computer_id(const std::string& path) {
  for (int tries = 0; tries < 50; ++tries) {
    const Descriptor in(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (in.is_open()) {
      char text[16];
      const ssize_t n = ::pread(in.get(), text, sizeof text, 0);
      std::string id = n > 0 ? std::string(text, static_cast<size_t>(n)) : std::string();
      while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
      if (is_computer_id(id)) return id;
      if (n != 0) return "";
      ::usleep(1000);  // another program has just made it and is writing its id
      continue;
    }
    if (errno != ENOENT) return "";
    const std::string id = random_computer_id();
    Descriptor out(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!out.is_open()) {
      if (errno == EEXIST) continue;
      return "";
    }
    const std::string line = id + "\n";
    if (::write(out.get(), line.data(), line.size()) != static_cast<ssize_t>(line.size()) ||
        out.close() != 0) {
      ::unlink(path.c_str());
      return "";
    }
    return id;
  }
  return "";
}

// This computer's id, by drive C's folder: drive C is the computer's own disk. Where drive C
// keeps none, an id of this program's own, which only its own files then carry.
std::string computer_id() {
  static std::map<std::string, std::string> known;
  const std::string drive_c = drive_folder('c');
  const auto it = known.find(drive_c);
  if (it != known.end()) return it->second;
  std::string id;
  try {
    id = kept_computer_id(resolve_dos_path(kComputerIdFile).path);
  } catch (const PkError&) {
    // Drive C out of reach: the id of this program alone.
  }
  if (id.empty()) id = random_computer_id();
  known[drive_c] = id;
  return id;
}

}  // namespace

std::string host_label() {
  static const std::string host = [] {
    char name[256] = {};
    return label_text(::gethostname(name, sizeof name - 1) == 0 ? name : "");
  }();
  const std::string name = host_name_for_tests().empty() ? host : host_name_for_tests();
  return name + "-" + computer_id();
}

}  // namespace pk::file_layer

namespace pk {

std::string computer_label() { return file_layer::host_label(); }

void set_host_name_for_tests(const std::string& name) {
  file_layer::host_name_for_tests() = name.empty() ? name : file_layer::label_text(name);
}

}  // namespace pk
