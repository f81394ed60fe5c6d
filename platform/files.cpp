#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <limits>
#include <map>
#include <string_view>

#include "platform/dos_path.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace pk {

namespace {

constexpr char kEndOfFileByte = 26;
constexpr int kMaxRecordLength = 32767;
// A text file is read this much at a time, and a line keeps at most this many bytes: what a line
// holds beyond them (a file that is no text, a file made huge) is passed over up to its line end,
// so reading never holds more than a few of these in memory, however large the file.
constexpr size_t kReadChunk = 65536;
constexpr size_t kLongestLine = 65536;

// A descriptor this scope owns: closed when the scope ends, however it ends. close() closes it
// earlier and gives the system's error of the close (0 when none), since a share may report a
// failed write only there.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
  Descriptor& operator=(Descriptor&&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool is_open() const { return fd_ >= 0; }
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  int close() {
    if (fd_ < 0) return 0;
    return ::close(release()) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

struct OpenFile {
  int mode = 0;  // 0: the number is free
  int fd = -1;
  std::string path;     // host path; for mode 11 the file that close_file replaces
  std::string temp;     // mode 11: the file being written
  bool failed = false;  // mode 11: a write failed, so the old file must stay
  bool has_id = false;
  dev_t dev = 0;
  ino_t ino = 0;
  // Mode 1: the part of the file read and not yet consumed, from `pos` on; `next` is the offset
  // of the first byte not yet read, and `at_end` says the file holds no more (its end, or the
  // first byte 26).
  std::string text;
  size_t pos = 0;
  off_t next = 0;
  bool at_end = false;
  off_t end_mark = -1;   // where a byte 26 ended the text
  long line_ends = 0;    // line ends read past
  bool in_line = false;  // bytes read past the last of them
  int locks = 0;         // mode 6: how its records are locked, 0 until the first lock (kLocks...)
  int length = 0;        // mode 6: record length, buffer and fields
  std::string buffer;
  std::vector<Field> fields;
};

// Drops a file without finishing it: a rewrite in progress leaves the old file as it was.
void abandon(OpenFile& f) {
  if (f.fd >= 0) ::close(f.fd);
  if (!f.temp.empty()) ::unlink(f.temp.c_str());
  f = OpenFile{};
}

struct FileTable {
  std::array<OpenFile, 256> slot;
  ~FileTable() {
    for (OpenFile& f : slot) abandon(f);
  }
};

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

// A path that must name a file (not a drive's root).
HostPath resolve_file(const std::string& name) {
  HostPath p = resolve_dos_path(name);
  if (p.leaf.empty()) raise_error(kErrBadFileNumber, "no file name: " + shown(name));
  return p;
}

// Writes all of data at offset (or at the file's position when offset is -1).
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

// Reads up to size bytes at offset; fewer only at the end of the file.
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

// Opens path, making the file when it is missing; a file made here is shared with the group.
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

// A temporary file of make_temp: "." + the target's name + "." + a process number + "." + a count +
// ".pk-tmp".
bool is_temporary_name(const std::string& name) {
  const std::string suffix = ".pk-tmp";
  if (name.size() < 2 + suffix.size() || name[0] != '.' ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return false;
  // Two groups of digits before the suffix, each after a dot.
  size_t end = name.size() - suffix.size();
  for (int group = 0; group < 2; ++group) {
    const size_t dot = name.rfind('.', end - 1);
    if (dot == std::string::npos || dot == 0 || dot + 1 == end ||
        name.find_first_not_of("0123456789", dot + 1) < end)
      return false;
    end = dot;
  }
  return true;
}

// A new file beside target, to be renamed over it when complete: it takes target's permissions,
// or a new file's.
Descriptor make_temp(const HostPath& target, std::string& temp) {
  static unsigned counter = 0;
  for (;;) {
    temp = target.folder + "/." + target.leaf + "." + std::to_string(::getpid()) + "." +
           std::to_string(++counter) + ".pk-tmp";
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

// Puts the finished temporary file in place of target; on any failure the temporary file goes
// and target stays as it was. Closes fd either way.
void commit_temp(Descriptor fd, std::string& temp, const std::string& target,
                 const std::string& folder) {
  int err = ::fsync(fd.get()) == 0 ? 0 : errno;
  const int close_err = fd.close();
  if (err == 0) err = close_err;
  if (err == 0 && ::rename(temp.c_str(), target.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    temp.clear();
    raise_os_error(err, target);
  }
  temp.clear();
  const Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // The rename itself survives a power cut; a failure here changes nothing.
  if (dir.is_open()) ::fsync(dir.get());
}

void close_slot(OpenFile& slot) {
  OpenFile f = std::move(slot);
  slot = OpenFile{};  // the number is free whatever happens below
  if (f.mode == kModeWrite && f.failed) {
    abandon(f);  // the failed write has raised its error already
    return;
  }
  if (f.mode == kModeWrite) {
    Descriptor fd(f.fd);
    f.fd = -1;
    const std::string folder = f.path.substr(0, f.path.rfind('/'));
    commit_temp(std::move(fd), f.temp, f.path, folder);  // a failure leaves no temporary file
    return;
  }
  if (f.fd >= 0 && ::close(f.fd) != 0 && f.mode != kModeRead) {
    f.fd = -1;
    raise_os_error(errno, f.path);  // a share may report a failed write only here
  }
}

// "x:(10)\rest" -> "x:\rest" and 10; a name without the brackets keeps the default length.
std::string take_record_length(const std::string& name, int& length) {
  length = kDefaultRecordLength;
  const size_t at = name.size() >= 2 && name[1] == ':' ? 2 : 0;
  if (at >= name.size() || name[at] != '(') return name;
  const size_t close = name.find(')', at);
  if (close == std::string::npos || close == at + 1 || close > at + 6)
    raise_error(kErrBadFileNumber, "bad record length: " + shown(name));
  long n = 0;
  for (size_t i = at + 1; i < close; ++i) {
    if (name[i] < '0' || name[i] > '9')
      raise_error(kErrBadFileNumber, "bad record length: " + shown(name));
    n = n * 10 + (name[i] - '0');
  }
  if (n < 1 || n > kMaxRecordLength)
    raise_error(kErrIllegalCall, "record length " + std::to_string(n));
  length = static_cast<int>(n);
  return name.substr(0, at) + name.substr(close + 1);
}

void open_text_for_reading(OpenFile& f, const HostPath& p, const std::string& name) {
  if (!p.found || !is_regular(p.path))
    raise_error(kErrPathNotFound, "file missing: " + shown(name));
  // Never waits in the open: a FIFO put in the file's place since the test is refused below.
  Descriptor fd(::open(p.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.is_open()) raise_os_error(errno, p.path);
  struct stat st;
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
    raise_error(kErrPathNotFound, "file missing: " + shown(name));
  remember_id(f, st);
  f.fd = fd.release();  // the slot owns it from here: the file is read as the program goes on
}

// The next piece of a text file after what is read; false when the file holds no more.
bool read_more(OpenFile& f) {
  if (f.at_end) return false;
  char chunk[kReadChunk];
  const size_t read = read_at(f.fd, chunk, sizeof chunk, f.next, f.path);
  size_t n = read;
  f.next += static_cast<off_t>(n);
  if (n == 0) f.at_end = true;
  if (const void* mark = std::memchr(chunk, kEndOfFileByte, n)) {
    n = static_cast<size_t>(static_cast<const char*>(mark) - chunk);
    f.end_mark = f.next - static_cast<off_t>(read) + static_cast<off_t>(n);
    f.at_end = true;
  }
  f.text.append(chunk, n);
  return n > 0;
}

// Passes over the rest of a line too long to keep, up to its line end (one of `ends`), which is
// read together with what follows it; false when the file ends first. Stretches the file system
// keeps as holes hold only zero bytes, no line end and no byte 26, and are skipped unread.
bool pass_over_line(OpenFile& f, const char* ends) {
  char chunk[kReadChunk];
  while (!f.at_end) {
    const off_t data = ::lseek(f.fd, f.next, SEEK_DATA);
    if (data < 0 && errno == ENXIO) break;  // nothing but a hole up to the end
    if (data > f.next) f.next = data;
    const size_t n = read_at(f.fd, chunk, sizeof chunk, f.next, f.path);
    if (n == 0) break;
    const std::string_view piece(chunk, n);
    const size_t end = piece.find_first_of(ends);
    const size_t mark = piece.find(kEndOfFileByte);
    if (mark != std::string_view::npos && (end == std::string_view::npos || mark < end)) {
      f.end_mark = f.next + static_cast<off_t>(mark);
      break;
    }
    if (end == std::string_view::npos) {
      f.next += static_cast<off_t>(n);
      continue;
    }
    f.next += static_cast<off_t>(end);
    return read_more(f);
  }
  f.at_end = true;
  return false;
}

// Makes what is read hold the line at pos whole with its line end (one of `ends`; after a CR
// also the byte that follows it), or everything up to the end of the file. A line longer than
// kLongestLine keeps its first kLongestLine bytes and goes on at its line end.
void read_line(OpenFile& f, const char* ends) {
  if (f.pos >= kReadChunk) {
    f.text.erase(0, f.pos);
    f.pos = 0;
  }
  size_t scanned = f.pos;
  for (;;) {
    const size_t end = f.text.find_first_of(ends, scanned);
    if (end != std::string::npos) {
      if (f.text[end] != '\r' || end + 1 < f.text.size() || !read_more(f)) return;
      scanned = end;
      continue;
    }
    scanned = f.text.size();
    if (scanned - f.pos >= kLongestLine) {
      f.text.resize(f.pos + kLongestLine);
      scanned = f.text.size();
      if (!pass_over_line(f, ends)) return;
      continue;
    }
    if (!read_more(f)) return;
  }
}

// Where appended text goes: after the last byte, or over it when it is an end-of-file byte.
off_t append_offset(const OpenFile& f) {
  struct stat st;
  if (::fstat(f.fd, &st) != 0) raise_os_error(errno, f.path);
  if (st.st_size == 0) return 0;
  char last = 0;
  read_at(f.fd, &last, 1, st.st_size - 1, f.path);
  return last == kEndOfFileByte ? st.st_size - 1 : st.st_size;
}

void write_text(int number, const std::string& bytes) {
  OpenFile& f = open_slot(number);
  switch (f.mode) {
    case kModeCreate:
      write_all(f.fd, bytes, -1, f.path);
      break;
    case kModeWrite:
      try {
        write_all(f.fd, bytes, -1, f.path);
      } catch (...) {
        f.failed = true;
        throw;
      }
      break;
    case kModeAppend:
      write_all(f.fd, bytes, append_offset(f), f.path);
      break;
    default:
      raise_error(kErrBadFileMode, "file " + std::to_string(number) + " is not open for writing");
  }
}

void fill_field_variables(OpenFile& f) {
  size_t at = 0;
  for (const Field& field : f.fields) {
    field.variable->assign(f.buffer, at, static_cast<size_t>(field.width));
    at += static_cast<size_t>(field.width);
  }
}

off_t record_offset(const OpenFile& f, long k) {
  if (k < 1 || k > std::numeric_limits<off_t>::max() / f.length)
    raise_error(kErrIllegalCall, "record number " + std::to_string(k));
  return static_cast<off_t>(k - 1) * f.length;
}

}  // namespace

void open_file(const std::string& name, int mode, int number) {
  OpenFile& slot = slot_of(number);
  if (slot.mode != 0) raise_error(kErrFileAlreadyOpen, "file number " + std::to_string(number));
  if (mode != kModeRead && mode != kModeCreate && mode != kModeAppend && mode != kModeRandom &&
      mode != kModeWrite)
    raise_error(kErrIllegalCall, "file mode " + std::to_string(mode));
  int length = 0;
  const std::string dos = mode == kModeRandom ? take_record_length(name, length) : name;
  const HostPath p = resolve_file(dos);
  OpenFile f;
  f.mode = mode;
  f.path = p.path;
  struct stat st;
  switch (mode) {
    case kModeRead:
      open_text_for_reading(f, p, name);
      break;
    case kModeCreate:
      if (p.found) raise_error(kErrFileExists, shown(name));
      f.fd = ::open(p.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (f.fd >= 0) share_with_group(f.fd);
      break;
    case kModeAppend:
      f.fd = open_or_make(p.path, O_RDWR);
      break;
    case kModeRandom:
      // Shared with the other workstations of a class: each record one write; a
      // read-modify-write of one record locks it (with_record_locked).
      f.fd = open_or_make(p.path, O_RDWR);
      f.length = length;
      f.buffer.assign(static_cast<size_t>(length), '\0');
      break;
    case kModeWrite:
      if (p.found && is_folder(p.path)) raise_os_error(EISDIR, p.path);
      refuse_read_only(p);
      if (p.found && stat_path(p.path, st)) remember_id(f, st);
      f.fd = make_temp(p, f.temp).release();  // the slot owns it from here
      break;
  }
  if (mode != kModeRead && f.fd < 0) raise_os_error(errno, p.path);
  if (mode != kModeRead && mode != kModeWrite && ::fstat(f.fd, &st) == 0) remember_id(f, st);
  ++use_table()[f.path].opens;
  slot = std::move(f);
}

void close_file(int number) {
  OpenFile& f = slot_of(number);
  if (f.mode != 0) close_slot(f);
}

void close_file() {
  std::exception_ptr first;
  for (int n = 1; n <= 255; ++n) {
    try {
      close_file(n);
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

void discard_open_files() {
  for (OpenFile& f : table().slot) abandon(f);
}

void print_to_file(int number, const PrintArg& item, LineEnd end) {
  print_to_file(number, std::vector<PrintArg>{item}, end);
}

void print_to_file(int number, const std::vector<PrintArg>& items, LineEnd end) {
  std::string line;
  for (const PrintArg& item : items) line += item.print_form();
  if (end == LineEnd::CrLf) line += "\r\n";
  write_text(number, line);
}

void print_using_to_file(int number, const std::string& tmpl, const std::vector<PrintArg>& values,
                         LineEnd end) {
  std::string line = format_using(tmpl, values);
  if (end == LineEnd::CrLf) line += "\r\n";
  write_text(number, line);
}

std::string line_input_file(int number) {
  OpenFile& f = reading_slot(number);
  read_line(f, "\r\n");
  if (f.pos >= f.text.size()) raise_error(kErrInputPastEnd, "file " + std::to_string(number));
  const std::string& t = f.text;
  const size_t end = std::min(t.find_first_of("\r\n", f.pos), t.size());
  std::string line = t.substr(f.pos, end - f.pos);
  f.pos = t.compare(end, 2, "\r\n") == 0 ? end + 2 : std::min(end + 1, t.size());
  f.in_line = end == t.size();
  if (!f.in_line) ++f.line_ends;
  return line;
}

std::string input_from_file(int number) {
  OpenFile& f = reading_slot(number);
  read_line(f, "\n");  // an item ends at a comma or at the end of its line
  const std::string& t = f.text;
  if (f.pos >= t.size()) raise_error(kErrInputPastEnd, "file " + std::to_string(number));
  while (f.pos < t.size() && t[f.pos] == ' ') ++f.pos;
  std::string item;
  if (f.pos < t.size() && t[f.pos] == '"') {
    const size_t end = t.find_first_of("\"\n", f.pos + 1);
    item = t.substr(f.pos + 1, end == std::string::npos ? std::string::npos : end - f.pos - 1);
    f.pos = end == std::string::npos ? t.size() : end;
    if (f.pos < t.size() && t[f.pos] == '"') ++f.pos;
  } else {
    const size_t end = t.find_first_of(",\n", f.pos);
    item = t.substr(f.pos, end == std::string::npos ? std::string::npos : end - f.pos);
    f.pos = end == std::string::npos ? t.size() : end;
  }
  while (f.pos < t.size() && t[f.pos] != ',' && t[f.pos] != '\n') ++f.pos;
  if (f.pos < t.size()) ++f.pos;  // the comma or the line end
  f.in_line = t[f.pos - 1] != '\n';
  if (!f.in_line) ++f.line_ends;
  if (!item.empty() && item.back() == '\r') item.pop_back();
  return item;
}

bool end_of_file(int number) {
  OpenFile& f = reading_slot(number);
  if (f.pos >= f.text.size()) read_more(f);
  return f.pos >= f.text.size();
}

long lines_read(int number) {
  const OpenFile& f = reading_slot(number);
  return f.line_ends + (f.in_line ? 1 : 0);
}

bool ended_before_its_end(int number) {
  OpenFile& f = reading_slot(number);
  struct stat st;
  return f.end_mark >= 0 && ::fstat(f.fd, &st) == 0 && f.end_mark + 1 < st.st_size;
}

long long file_length(int number) {
  const OpenFile& f = open_slot(number);
  struct stat st;
  if (::fstat(f.fd, &st) != 0) raise_os_error(errno, f.path);
  return static_cast<long long>(st.st_size);
}

void field_record(int number, const std::vector<Field>& fields) {
  OpenFile& f = record_slot(number);
  long total = 0;
  for (const Field& field : fields) {
    if (!field.variable || field.width < 1) raise_error(kErrIllegalCall, "field declaration");
    total += field.width;
  }
  if (total > f.length) raise_error(kErrIllegalCall, "fields longer than the record");
  f.fields = fields;
  fill_field_variables(f);
}

void set_field(std::string& field, const std::string& text) {
  for (OpenFile& f : table().slot) {
    if (f.mode != kModeRandom) continue;
    size_t at = 0;
    for (const Field& decl : f.fields) {
      if (decl.variable == &field) {
        field = fit_text(text, decl.width);
        f.buffer.replace(at, field.size(), field);
        return;
      }
      at += static_cast<size_t>(decl.width);
    }
  }
  raise_error(kErrIllegalCall, "not a field of an open record file");
}

void get_record(int number, long k) {
  OpenFile& f = record_slot(number);
  const off_t at = record_offset(f, k);
  // A record past the end, or the missing tail of a file cut short mid-record, reads as zeros,
  // like a record that growth has just written.
  const size_t n = read_at(f.fd, f.buffer.data(), f.buffer.size(), at, f.path);
  ++use_table()[f.path].reads;
  std::fill(f.buffer.begin() + static_cast<long>(n), f.buffer.end(), '\0');
  fill_field_variables(f);
}

std::string read_records(int number, long first, long count) {
  const OpenFile& f = record_slot(number);
  if (count < 0 || count > std::numeric_limits<off_t>::max() / f.length)
    raise_error(kErrIllegalCall, "record count " + std::to_string(count));
  const off_t at = record_offset(f, first);
  std::string out(static_cast<size_t>(count) * static_cast<size_t>(f.length), '\0');
  if (count == 0) return out;
  read_at(f.fd, out.data(), out.size(), at, f.path);  // what lies past the end stays zero
  ++use_table()[f.path].reads;
  return out;
}

int record_length(int number) { return record_slot(number).length; }

void scan_stored_bytes(
    int number, const std::function<bool(long long offset, const std::string& bytes)>& each) {
  const OpenFile& f = record_slot(number);
  struct stat st;
  if (::fstat(f.fd, &st) != 0) raise_os_error(errno, f.path);
  std::string piece;
  for (off_t at = 0; at < st.st_size;) {
    off_t data = ::lseek(f.fd, at, SEEK_DATA);
    if (data < 0 && errno == ENXIO) return;  // only a hole is left
    if (data < 0) data = at;                 // a file system that tells no holes: all is data
    off_t hole = data < st.st_size ? ::lseek(f.fd, data, SEEK_HOLE) : st.st_size;
    if (hole < 0 || hole > st.st_size) hole = st.st_size;
    for (off_t p = data; p < hole;) {
      piece.resize(static_cast<size_t>(std::min<off_t>(hole - p, kReadChunk)));
      piece.resize(read_at(f.fd, piece.data(), piece.size(), p, f.path));
      if (piece.empty()) return;  // cut short since it was measured
      if (!each(static_cast<long long>(p), piece)) return;
      p += static_cast<off_t>(piece.size());
    }
    at = hole > data ? hole : data + 1;
  }
}

const std::map<std::string, FileUse>& file_use() { return use_table(); }

void reset_file_use() { use_table().clear(); }

void put_record(int number, long k) {
  OpenFile& f = record_slot(number);
  const off_t at = record_offset(f, k);
  size_t pos = 0;
  for (const Field& field : f.fields) {
    if (f.buffer.compare(pos, static_cast<size_t>(field.width), *field.variable) != 0)
      raise_error(kErrIllegalCall, "a field was changed without set_field");
    pos += static_cast<size_t>(field.width);
  }
  write_all(f.fd, f.buffer, at, f.path);  // the whole record in one write, never a part of it
  ++use_table()[f.path].writes;
}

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

long record_count(int number) {
  const OpenFile& f = record_slot(number);
  struct stat st;
  if (::fstat(f.fd, &st) != 0) raise_os_error(errno, f.path);
  return static_cast<long>((st.st_size + f.length - 1) / f.length);
}

std::string pack_int16(double value) {
  const uint16_t v = static_cast<uint16_t>(store_int16(value));
  return {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
}

int16_t unpack_int16(const std::string& field) {
  if (field.size() < 2) raise_error(kErrIllegalCall, "a 16-bit field needs 2 bytes");
  const auto hi = static_cast<unsigned char>(field[0]);
  const auto lo = static_cast<unsigned char>(field[1]);
  return static_cast<int16_t>(static_cast<uint16_t>(hi << 8 | lo));
}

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

void append_to_text_file(const std::string& name, const std::string& text) {
  const HostPath p = resolve_file(name);
  if (p.found && is_folder(p.path)) raise_os_error(EISDIR, p.path);
  if (is_open_in_program(p.path)) raise_error(kErrFileAlreadyOpen, "file is open: " + shown(name));
  // O_APPEND: each write goes to the end the file has at that moment, whoever wrote last.
  Descriptor fd(open_or_make(p.path, O_RDWR | O_APPEND));
  if (!fd.is_open()) raise_os_error(errno, p.path);
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) raise_os_error(errno, p.path);
  char last = 0;
  if (st.st_size > 0) read_at(fd.get(), &last, 1, st.st_size - 1, p.path);
  if (last == kEndOfFileByte) {
    // A mark left by an old editor goes once; the size is checked again so that a line
    // another workstation appended meanwhile is not cut off with it.
    struct stat now;
    if (::fstat(fd.get(), &now) != 0) raise_os_error(errno, p.path);
    if (now.st_size == st.st_size && ::ftruncate(fd.get(), st.st_size - 1) != 0)
      raise_os_error(errno, p.path);
  }
  append_whole(fd.get(), text, p.path);
  if (const int err = fd.close()) raise_os_error(err, p.path);
}

void append_to_file(const std::string& name, const std::function<std::string(long)>& tail) {
  const HostPath p = resolve_file(name);
  // O_APPEND puts the write at the end the file has at that moment, whoever made it: what is
  // appended never lands on bytes another workstation wrote after the size was measured.
  Descriptor fd(::open(p.path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
  if (!fd.is_open()) raise_os_error(errno, p.path);
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) raise_os_error(errno, p.path);
  const std::string data = tail(static_cast<long>(st.st_size));
  append_whole(fd.get(), data, p.path);
  if (const int err = fd.close()) raise_os_error(err, p.path);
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
