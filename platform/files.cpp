#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <string_view>

#include "platform/dos_path.h"
#include "platform/errors.h"
#include "platform/file_layer.h"
#include "platform/temporary_files.h"
#include "platform/text.h"

namespace pk {

using namespace file_layer;

namespace {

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

// A record file must be a regular file, or a link to one: a device would read as empty records
// (a run then lands nowhere, and the class record shows nothing) and a FIFO would never answer.
// What stands there is looked at before the open, so no device is opened, and again after it,
// opened without waiting, for what was put there meanwhile.
[[noreturn]] void refuse_record_file(const std::string& dos, const std::string& path) {
  throw PkError(kErrPermission, "not a regular file: " + path,
                {dos, "ふつうの ファイルでは ありません。(先生・管理者)"});
}

// Whether what stands at path is a regular file or a link to one, or nothing at all (an erasure
// may move the file away between two looks: then it is made afresh, as a missing one is).
bool regular_or_gone(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return true;
  if (!S_ISLNK(st.st_mode)) return S_ISREG(st.st_mode);
  struct stat target;
  if (::stat(path.c_str(), &target) == 0) return S_ISREG(target.st_mode);
  return ::lstat(path.c_str(), &st) != 0;  // a link to nothing stays one; a link gone is gone
}

int open_record_file(const HostPath& p, const std::string& dos) {
  struct stat st;
  if (p.found && !regular_or_gone(p.path)) refuse_record_file(dos, p.path);
  Descriptor fd(open_or_make(p.path, O_RDWR | O_NONBLOCK));
  if (!fd.is_open()) return -1;
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) refuse_record_file(dos, p.path);
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  return fd.release();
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
      f.fd = open_record_file(p, dos);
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

}  // namespace pk
