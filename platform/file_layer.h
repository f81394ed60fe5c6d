// The file layer's own ground, under its parts (text files, records, locks, moves, temporary
// files): the table of open file numbers and the system-call helpers they all use. Only the file
// layer includes it.
#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos_path.h"
#include "platform/record_io.h"
#include "platform/record_locks.h"

namespace pk {
class LockLease;  // record_locks.cpp
}  // namespace pk

namespace pk::file_layer {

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
  // Mode 6: how its records are locked (kByteRange or kLockFile), found out at its first lock.
  std::optional<RecordLocks> locks;
  // Mode 6, while a body of with_record_locked or with_file_locked runs: the lock file it runs
  // under (none when its lock is a byte-range lock alone, or no lock file could be made), whether
  // it holds a byte-range lock, whether the folder's marker is to be looked for before each write
  // (a byte-range lock alone in a folder not yet marked), and the record it read last with its
  // bytes as read (or as it wrote them since), which must still stand when it writes.
  LockLease* lease = nullptr;
  bool in_locked_body = false;
  bool holds_range = false;
  bool watches_marker = false;
  long read_record = 0;
  std::string read_bytes;
  int length = 0;  // mode 6: record length, buffer and fields
  std::string buffer;
  std::vector<Field> fields;
};

// Drops a file without finishing it: a rewrite in progress leaves the old file as it was.
void abandon(OpenFile& f);

struct FileTable {
  std::array<OpenFile, 256> slot;
  ~FileTable() {
    for (OpenFile& f : slot) abandon(f);
  }
};

FileTable& table();
std::map<std::string, FileUse>& use_table();
std::string shown(const std::string& name);  // a name as messages show it

// The slot of a file number; open_slot, reading_slot and record_slot also check how it is open.
OpenFile& slot_of(int number);
OpenFile& open_slot(int number);
OpenFile& reading_slot(int number);
OpenFile& record_slot(int number);

bool stat_path(const std::string& path, struct stat& st);
bool is_regular(const std::string& path);
bool is_folder(const std::string& path);
void remember_id(OpenFile& f, const struct stat& st);
bool is_open_in_program(const std::string& path);
// A path that must name a file (not a drive's root).
HostPath resolve_file(const std::string& name);
// The path, or false when a folder of it is missing: the existence tests answer, they do not fail.
bool resolve_if_folders_exist(const std::string& name, HostPath& p);

// Writes all of data at offset (or at the file's position when offset is -1).
void write_all(int fd, const std::string& data, off_t offset, const std::string& what);
// Appends all of data through a descriptor opened for appending; a write cut short leaves no
// fragment behind.
void append_whole(int fd, const std::string& data, const std::string& what);
// Reads up to size bytes at offset; fewer only at the end of the file.
size_t read_at(int fd, char* out, size_t size, off_t offset, const std::string& what);

// What this program makes is opened to its group too, whatever the umask took away.
void share_with_group(int fd);
void share_folder_with_group(const std::string& path);
// Opens path, making the file when it is missing; a file made here is shared with the group.
int open_or_make(const std::string& path, int flags);
// Error 70 for a file whose mode grants no write to anyone, or none to this account.
void refuse_read_only(const HostPath& p);

// Whether the open file is still the one at its path: not deleted and not moved away since it
// was opened (an erasure moves a record file into the backups while pupils save).
bool still_in_place(const OpenFile& f);

// Where record k (from 1) starts; error 5 for k below 1.
off_t record_offset(const OpenFile& f, long k);

// This computer's name as it may stand in a file name: its host name and, after a '-', the id kept
// on its drive C (computer_id), letters, digits and '-' only. Two computers cloned from one image
// share a host name but not the id.
std::string host_label();

// Thrown by a write under a lock file that another workstation has taken over; the lock's caller
// repeats its read-change-write.
struct LockLost {};
// Raises LockLost, before each write, delete and rename made under a lock, when the body's lock no
// longer holds off the other workstations: its lock file no longer holds its token (another took
// it over), or a byte-range lock alone meets the folder's marker that another workstation left
// since the body began (that one saves under lock files, which a byte-range lock does not stop).
void confirm_lock_held(const OpenFile& f);
// Before the write of record k under a lock: raises LockLost when the record no longer holds what
// the body read of it (another workstation wrote it meanwhile, its lock lost or not honoured), so
// that this body's stale change never replaces the other's.
void confirm_record_unchanged(OpenFile& f, long k);
// After the write of record k under a lock: raises LockLost when the lock file no longer holds
// the token (taken over while the write was under way), after the session's log says so; the
// caller saves again from a fresh read, unless the record still holds just what was written.
void confirm_write_kept(OpenFile& f, long k);

}  // namespace pk::file_layer
