#include "platform/record_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "platform/errors.h"
#include "platform/file_layer.h"
#include "platform/files.h"
#include "platform/text.h"

namespace pk {

using namespace file_layer;

namespace {

void fill_field_variables(OpenFile& f) {
  size_t at = 0;
  for (const Field& field : f.fields) {
    field.variable->assign(f.buffer, at, static_cast<size_t>(field.width));
    at += static_cast<size_t>(field.width);
  }
}

}  // namespace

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
  if (f.in_locked_body) {
    f.read_record = k;
    f.read_bytes = f.buffer;
  }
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
  confirm_lock_held(f);
  confirm_record_unchanged(f, k);
  write_all(f.fd, f.buffer, at, f.path);  // the whole record in one write, never a part of it
  ++use_table()[f.path].writes;
  if (f.in_locked_body) {
    f.read_record = k;
    f.read_bytes = f.buffer;
  }
  confirm_write_kept(f, k);
}

bool still_at_its_path(int number) { return still_in_place(record_slot(number)); }

void reopen_record_file(int number) {
  OpenFile& f = record_slot(number);
  const int fd = open_or_make(f.path, O_RDWR);
  if (fd < 0) raise_os_error(errno, f.path);
  ::close(f.fd);
  f.fd = fd;
  f.locks.reset();  // the new file's lock is found out again at its first lock
  struct stat st;
  if (::fstat(fd, &st) == 0) remember_id(f, st);
  ++use_table()[f.path].opens;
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

}  // namespace pk
