#include <dirent.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>

#include "platform/files.h"
#include "tests/platform/temp_drive.h"
#include "tests/workstations.h"

namespace pk {
namespace {

class Files : public TempDriveTest {
 protected:
  // How the records of a record file just made are locked.
  static RecordLocks record_locks_of_new_file() {
    open_file("c:(4)\\pk\\probe.RF", kModeRandom, 9);
    const RecordLocks locks = record_locks(9);
    close_file(9);
    return locks;
  }
  // Names in a host folder, hidden ones (temporary files) included.
  std::vector<std::string> names_in(const std::string& rel) { return names_in_folder(root_ + rel); }
};

double seconds_now() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

std::string bin(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

TEST_F(Files, RecordFileHoldsRecordsAtTheirOffsetsWithInt16HighByteFirst) {
  mkdir((root_ + "/pk/RF1").c_str(), 0777);
  std::string level, pass, study, high, low;
  open_file("c:(10)\\pk\\Rf1\\KA11.RF", kModeRandom, 1);
  field_record(1, {{&level, 2}, {&pass, 2}, {&study, 2}, {&high, 2}, {&low, 2}});
  EXPECT_EQ(low, bin({0, 0}));
  EXPECT_EQ(record_count(1), 0);
  set_field(level, pack_int16(5 * 1000 + 123));
  set_field(pass, pack_int16(3 * 1000 + 2));
  set_field(study, pack_int16(300));
  set_field(high, pack_int16(1));
  set_field(low, pack_int16(-32768));
  put_record(1, 3);
  EXPECT_EQ(record_count(1), 3);
  close_file(1);
  EXPECT_EQ(bytes_of("/pk/RF1/KA11.RF"),
            std::string(20, '\0') + bin({0x14, 0x03, 0x0B, 0xBA, 0x01, 0x2C, 0, 1, 0x80, 0}));

  // The buffer is zero at every opening; reading fills the field variables.
  open_file("c:(10)\\pk\\RF1\\ka11.rf", kModeRandom, 2);
  field_record(2, {{&level, 2}, {&pass, 2}, {&study, 2}, {&high, 2}, {&low, 2}});
  EXPECT_EQ(level, bin({0, 0}));
  get_record(2, 3);
  EXPECT_EQ(unpack_int16(level), 5123);
  EXPECT_EQ(unpack_int16(study), 300);
  EXPECT_EQ(unpack_int16(low), -32768);
  EXPECT_EQ(unpack_int16(pack_int16(-1)), -1);
  EXPECT_EQ(pack_int16(-1), bin({0xFF, 0xFF}));
  get_record(2, 1);  // a gap left by a later record reads as zeros
  EXPECT_EQ(unpack_int16(level), 0);
  close_file(2);
}

TEST_F(Files, RecordsPastTheEndAndACutShortRecordReadAsZeros) {
  put("/pk/name.RF", std::string(20, 'a') + bin({0, 5}) + "bc");  // a second record cut short
  std::string extra, name;
  open_file("c:(20)\\pk\\name.RF", kModeRandom, 1);
  field_record(1, {{&extra, 2}, {&name, 18}});
  EXPECT_EQ(record_count(1), 2);  // the partial last record counts as one
  get_record(1, 2);
  EXPECT_EQ(unpack_int16(extra), 5);
  EXPECT_EQ(name, "bc" + std::string(16, '\0'));
  get_record(1, 1);
  get_record(1, 9);
  EXPECT_EQ(extra + name, std::string(20, '\0'));
  close_file(1);
}

TEST_F(Files, ARangeOfRecordsIsOneReadWithZerosPastTheEndAndIsCounted) {
  put("/pk/u.RF", bin({1, 2, 3, 4}) + bin({5, 6, 7, 8}) + bin({9}));  // the third cut short
  std::string field;
  reset_file_use();
  open_file("c:(4)\\pk\\u.RF", kModeRandom, 1);
  field_record(1, {{&field, 4}});
  EXPECT_EQ(record_length(1), 4);
  EXPECT_EQ(read_records(1, 2, 3), bin({5, 6, 7, 8, 9, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(read_records(1, 7, 1), std::string(4, '\0'));
  EXPECT_EQ(read_records(1, 1, 0), "");
  EXPECT_EQ(field, std::string(4, '\0'));  // the buffer is not touched
  get_record(1, 1);
  set_field(field, "abcd");
  put_record(1, 2);
  EXPECT_EQ(error_of([&] { read_records(1, 0, 1); }), kErrIllegalCall);
  EXPECT_EQ(error_of([&] { read_records(1, 1, -1); }), kErrIllegalCall);
  close_file(1);
  open_file("c:(4)\\pk\\U.rf", kModeRandom, 2);
  close_file(2);
  ASSERT_EQ(file_use().size(), 1u);
  const FileUse& use = file_use().begin()->second;
  EXPECT_EQ(file_use().begin()->first, root_ + "/pk/u.RF");
  EXPECT_EQ(use.opens, 2);
  EXPECT_EQ(use.reads, 3);  // two ranges with records in them and one record
  EXPECT_EQ(use.writes, 1);
  reset_file_use();
  EXPECT_TRUE(file_use().empty());
}

TEST_F(Files, FieldsArePaddedCutWithoutSplittingACharacterAndGuarded) {
  std::string extra, name, other;
  open_file("c:(20)\\pk\\name.RF", kModeRandom, 1);
  field_record(1, {{&extra, 2}, {&name, 18}});
  set_field(name, "たろう");
  EXPECT_EQ(name, "たろう" + std::string(12, ' '));
  set_field(name, "あいうえおかきくけこ");  // 20 bytes: the ninth character does not fit
  EXPECT_EQ(name, "あいうえおかきくけ");
  set_field(name, "abcdefghiあいうえおか");  // byte 18 would be half of "か"
  EXPECT_EQ(name, "abcdefghiあいうえ ");
  EXPECT_EQ(error_of([&] { set_field(other, "x"); }), kErrIllegalCall);  // not a field
  EXPECT_EQ(error_of([&] { get_record(1, 0); }), kErrIllegalCall);
  EXPECT_EQ(error_of([&] { put_record(1, -1); }), kErrIllegalCall);
  name = "assigned directly";  // would never reach the file
  EXPECT_EQ(error_of([&] { put_record(1, 1); }), kErrIllegalCall);
  EXPECT_EQ(error_of([&] { field_record(1, {{&extra, 2}, {&name, 19}}); }), kErrIllegalCall);
  EXPECT_EQ(error_of([&] { unpack_int16("x"); }), kErrIllegalCall);
  EXPECT_EQ(error_of([&] { pack_int16(32768); }), kErrOverflow);
  close_file(1);

  open_file("c:\\pk\\plain.RF", kModeRandom, 1);  // no length in the name: 128-byte records
  field_record(1, {{&name, kDefaultRecordLength}});
  put_record(1, 2);
  close_file(1);
  EXPECT_EQ(bytes_of("/pk/plain.RF"), std::string(2 * kDefaultRecordLength, '\0'));
}

TEST_F(Files, TwoOpeningsOfOneRecordFileSeeEachOthersRecordsAtOnce) {
  std::string a, b;
  open_file("c:(2)\\pk\\shared.RF", kModeRandom, 1);
  open_file("c:(2)\\pk\\SHARED.rf", kModeRandom, 2);  // as another workstation would
  field_record(1, {{&a, 2}});
  field_record(2, {{&b, 2}});
  set_field(a, pack_int16(7));
  put_record(1, 4);
  get_record(2, 4);
  EXPECT_EQ(unpack_int16(b), 7);
  EXPECT_EQ(record_count(2), 4);
  close_file();
}

// A locked record makes another process wait until the holder is done; a body that throws
// leaves no lock behind.
TEST_F(Files, ALockedRecordWaitsForItsHolder) {
  std::string field;
  open_file("c:(4)\\pk\\lock.RF", kModeRandom, 1);
  field_record(1, {{&field, 4}});
  EXPECT_THROW(with_record_locked(1, 2, [] { raise_error(kErrIllegalCall); }), PkError);
  int held[2];
  ASSERT_EQ(pipe(held), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int code = 1;
    try {
      with_record_locked(1, 2, [&] {
        (void)!write(held[1], "h", 1);
        usleep(200 * 1000);  // the parent waits meanwhile
        set_field(field, "kid!");
        put_record(1, 2);
      });
      code = 0;
    } catch (...) {
    }
    _exit(code);
  }
  char c = 0;
  ASSERT_EQ(read(held[0], &c, 1), 1);  // the child holds the lock now
  with_record_locked(1, 2, [&] { get_record(1, 2); });
  EXPECT_EQ(field, "kid!");  // read only after the child's write
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  close(held[0]);
  close(held[1]);
  close_file(1);
}

TEST_F(Files, TextLinesEndInCrLfAndReadBackFromCrLfLfAndCr) {
  open_file("c:\\pk\\out.txt", kModeCreate, 3);
  print_to_file(3, "[基本設定]");
  print_to_file(3, std::vector<PrintArg>{"01", "記録=", "c:\\pk"});
  print_to_file(3, "a", LineEnd::StayOnLine);
  print_to_file(3, "b");
  print_to_file(3, std::vector<PrintArg>{"n", 5, -3});  // numbers: sign position, trailing blank
  print_using_to_file(3, " !年##組", {"3年", 5});
  close_file(3);
  EXPECT_EQ(bytes_of("/pk/out.txt"),
            std::string("[基本設定]\r\n01記録=c:\\pk\r\nab\r\nn 5 -3 \r\n 3年 5組\r\n"));

  // An old editor's CR alone ends a line too; CR LF is one line end.
  put("/pk/in.txt", "one\r\ntwo\n\r\nthree\rfour\r\rlast");
  open_file("c:\\pk\\in.txt", kModeRead, 1);
  std::vector<std::string> lines;
  while (!end_of_file(1)) lines.push_back(line_input_file(1));
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "three", "four", "", "last"}));
  EXPECT_EQ(error_of([] { line_input_file(1); }), kErrInputPastEnd);
  close_file(1);

  put("/pk/dos.txt", std::string("x\r\n\x1A"));  // a final byte 26 ends the file
  open_file("c:\\pk\\dos.txt", kModeRead, 1);
  EXPECT_EQ(line_input_file(1), "x");
  EXPECT_TRUE(end_of_file(1));
  close_file(1);
  put("/pk/empty.txt", "");
  open_file("c:\\pk\\empty.txt", kModeRead, 1);
  EXPECT_TRUE(end_of_file(1));
  EXPECT_EQ(error_of([] { line_input_file(1); }), kErrInputPastEnd);
  close_file(1);
}

TEST_F(Files, InputFromFileSplitsItemsAtCommasAndLineEnds) {
  put("/pk/name.txt",
      "年組番 名前(８字)+延長時間(半角)\r\n  10101=たろう+30,\"a,b\" x ,c\n10102=\r\n\"open");
  open_file("c:\\pk\\name.txt", kModeRead, 1);
  std::vector<std::string> items;
  while (!end_of_file(1)) items.push_back(input_from_file(1));
  EXPECT_EQ(items, (std::vector<std::string>{"年組番 名前(８字)+延長時間(半角)", "10101=たろう+30",
                                             "a,b", "c", "10102=", "open"}));
  EXPECT_EQ(error_of([] { input_from_file(1); }), kErrInputPastEnd);
  close_file(1);
}

// A text file is read as the program goes on: a file of 40 GB, all of it a hole but a first and a
// last line, reads in an instant, its long line of zero bytes cut to 65536 bytes.
TEST_F(Files, ATextFileOfAnyLengthIsReadPieceByPiece) {
  constexpr long long kSize = 40LL << 30;
  ASSERT_TRUE(write_sparse_host_file(root_ + "/pk/big.txt", "first\r\n", kSize, "\r\nlast"));
  const double start = seconds_now();
  open_file("c:\\pk\\big.txt", kModeRead, 1);
  EXPECT_EQ(file_length(1), kSize);
  EXPECT_EQ(line_input_file(1), "first");
  EXPECT_EQ(line_input_file(1), std::string(65536, '\0'));
  EXPECT_EQ(line_input_file(1), "last");
  EXPECT_TRUE(end_of_file(1));
  EXPECT_EQ(lines_read(1), 3);
  EXPECT_FALSE(ended_before_its_end(1));
  close_file(1);
  EXPECT_LT(seconds_now() - start, 5);

  // A byte 26 ends the text: at the file's very end (an old editor's mark) it cuts nothing off;
  // before it, the lines after it are not read, which the reader can tell.
  const struct {
    const char* text;
    size_t size;
    std::vector<std::string> items;
    long lines;
    bool cut;
  } cases[] = {
      {"a=1\r\nb=2\r\n\x1a", 11, {"a=1", "b=2"}, 2, false},
      {"a=1\r\nb=\x1a"
       "2\r\nc=3\r\n",
       16,
       {"a=1", "b="},
       2,
       true},
      {"a=1,x\r\n\x1a\r\n", 9, {"a=1", "x"}, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    put("/pk/list.txt", std::string(c.text, c.size));
    open_file("c:\\pk\\list.txt", kModeRead, 2);
    std::vector<std::string> items;
    while (!end_of_file(2)) items.push_back(input_from_file(2));
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(lines_read(2), c.lines);
    EXPECT_EQ(ended_before_its_end(2), c.cut);
    close_file(2);
  }
}

// What a record file stores, passed piece by piece with its offsets, its holes passed over.
TEST_F(Files, AScanOfARecordFilePassesOverItsHoles) {
  constexpr long long kSize = 40LL << 30;
  ASSERT_TRUE(write_sparse_host_file(root_ + "/pk/big.RF", "\x01\x02", kSize, "\x03"));
  open_file("c:(10)\\pk\\big.RF", kModeRandom, 1);
  std::string seen;
  long long last = -1;
  scan_stored_bytes(1, [&](long long offset, const std::string& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i)
      if (bytes[i] != '\0')
        seen += std::to_string(offset + static_cast<long long>(i)) + ":" +
                std::to_string(static_cast<int>(bytes[i])) + " ";
    last = offset + static_cast<long long>(bytes.size());
    return true;
  });
  EXPECT_EQ(seen, "0:1 1:2 " + std::to_string(kSize - 1) + ":3 ");
  EXPECT_EQ(last, kSize);
  int pieces = 0;  // `each` ends the scan by returning false
  scan_stored_bytes(1, [&](long long, const std::string&) { return ++pieces < 1; });
  EXPECT_EQ(pieces, 1);
  close_file(1);
}

// A file moved or deleted while it is open: the descriptor goes with it, and a lock taken after
// the move says the file is no longer at its place, so the caller opens it again.
TEST_F(Files, AFileMovedWhileOpenIsNoLongerInItsPlace) {
  std::string field;
  put("/pk/KA11.RF", "0123");
  open_file("c:(4)\\pk\\KA11.RF", kModeRandom, 1);
  field_record(1, {{&field, 4}});
  int runs = 0;
  EXPECT_TRUE(with_record_locked(1, 1, [&] { ++runs; }));
  mkdir((root_ + "/pk/back").c_str(), 0777);
  put("/pk/back/KA11.RF", "old");
  EXPECT_EQ(
      error_of([] { move_open_file(1, "c:\\pk\\back\\ka11.rf", MoveMode::kKeepDestination); }),
      kErrFileExists);
  move_file("c:\\pk\\back\\KA11.RF", "c:\\pk\\back\\older.RF", MoveMode::kKeepDestination);
  move_open_file(1, "c:\\pk\\back\\KA11.RF", MoveMode::kKeepDestination);
  EXPECT_FALSE(with_record_locked(1, 1, [&] { ++runs; }));
  get_record(1, 1);  // still open: what it held, now in its new place
  EXPECT_EQ(field, "0123");
  EXPECT_EQ(bytes_of("/pk/back/older.RF"), "old");
  close_file(1);
  open_file("c:(4)\\pk\\back\\KA11.RF", kModeRandom, 1);
  kill_open_file(1);
  EXPECT_FALSE(with_record_locked(1, 1, [&] { ++runs; }));
  close_file(1);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(file_exists("c:\\pk\\back\\KA11.RF"));
  EXPECT_EQ(error_of([] { move_file("c:\\pk\\none", "c:\\pk\\x", MoveMode::kReplaceDestination); }),
            kErrPathNotFound);
}

// On a share that refuses byte-range locks the records are locked by a lock file beside the file;
// one left by a workstation killed while it held it is taken over once it has stood the stale
// limit (a minute; a second here).
TEST_F(Files, WhereByteRangeLocksAreRefusedALockFileServes) {
  EXPECT_EQ(record_locks_of_new_file(), RecordLocks::kByteRange);
  const pid_t station = start_station([&] {
    // Each part that fails says so, so that a failure on a loaded machine tells which it was.
    bool well = true;
    const auto expect = [&well](bool holds, const char* what) {
      if (!holds) std::fprintf(stderr, "not so: %s\n", what);
      well = well && holds;
    };
    if (!refuse_byte_range_locks()) return false;
    expect(record_locks_of_new_file() == RecordLocks::kLockFile, "the lock is a lock file");
    std::string field;
    open_file("c:(4)\\pk\\lock.RF", kModeRandom, 1);
    field_record(1, {{&field, 4}});
    bool lock_file_seen = false;
    with_record_locked(1, 1, [&] { lock_file_seen = file_exists("c:\\pk\\lock.RF.pk-lock"); });
    expect(lock_file_seen, "the lock file stands while the body runs");
    expect(!file_exists("c:\\pk\\lock.RF.pk-lock"), "the lock file goes with the body");
    // A lock file nobody will take away.
    put("/pk/lock.RF.pk-lock", "");
    set_lock_times({.stale_ms = 1000});
    const double start = seconds_now();
    bool ran = false;
    with_record_locked(1, 1, [&] { ran = true; });
    const double waited = seconds_now() - start;
    close_file(1);
    expect(ran, "the body runs once the stale lock file is taken over");
    expect(waited >= 1, "the stale lock file stood its limit first");
    // As long as the other lock tests allow a loaded machine.
    expect(waited < 30, "the take-over came soon after the limit");
    expect(!file_exists("c:\\pk\\lock.RF.pk-lock"), "no lock file is left");
    return well;
  });
  EXPECT_TRUE(stations_ended_well({station}));
}

// What kills left of rewrites and copies goes once it is an hour old; other files stay.
TEST_F(Files, StaleTemporaryFilesAreRemoved) {
  for (const char* name :
       {".menu.ini.4242.1.pk-tmp", ".KA11.RF.77.3.pk-tmp", ".menu.ini.4242.2.pk-tmp", "menu.ini",
        ".x.1.pk-tmp", ".menu.ini.a.1.pk-tmp", "KA11.RF.pk-lock"})
    put(std::string("/pk/") + name, "x");
  const time_t old = time(nullptr) - 3601;
  const utimbuf two_hours{old, old};
  for (const char* name : {".menu.ini.4242.1.pk-tmp", ".KA11.RF.77.3.pk-tmp", "menu.ini",
                           ".x.1.pk-tmp", ".menu.ini.a.1.pk-tmp", "KA11.RF.pk-lock"})
    utime((root_ + "/pk/" + name).c_str(), &two_hours);
  EXPECT_EQ(remove_stale_temporary_files("c:\\PK", 3600), 2);
  EXPECT_EQ(names_in("/pk"),
            (std::vector<std::string>{".menu.ini.4242.2.pk-tmp", ".menu.ini.a.1.pk-tmp",
                                      ".x.1.pk-tmp", "KA11.RF.pk-lock", "menu.ini"}));
  EXPECT_EQ(remove_stale_temporary_files("c:\\none", 3600), 0);
  EXPECT_EQ(remove_stale_temporary_files("q:\\pk", 3600), 0);
}

// A line that does not fit leaves no fragment for the next line to be glued to. The write is cut
// short by a file size limit, which needs no privileges.
TEST_F(Files, AnAppendCutShortLeavesNoFragment) {
  const std::string before = "2024/01/01 line one\r\n";
  put("/pk/log.txt", before);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
    const rlimit limit{before.size() + 10, before.size() + 10};
    setrlimit(RLIMIT_FSIZE, &limit);
    int number = 0;
    try {
      append_to_text_file("c:\\pk\\log.txt", "2024/01/02 line two, too long\r\n");
    } catch (const PkError& e) {
      number = e.number();
    }
    _exit(number == 0 ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(bytes_of("/pk/log.txt"), before);
}

// A full disk: its own error number and message, and no fragment. A small tmpfs is filled,
// which only root may mount.
TEST_F(Files, AFullDiskSaysSoAndLeavesNoFragment) {
  EXPECT_EQ(error_message(kErrDiskFull), "ディスクがいっぱいです。");
  if (geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
  const std::string disk = root_ + "/disk";
  mkdir(disk.c_str(), 0777);
  if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "no tmpfs mount here";
  struct Unmount {
    std::string at;
    ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
  } unmount{disk};
  set_drive('d', disk);
  // The log ends 20 bytes short of a page; a filler then takes every free page.
  const std::string before(4096 - 20, 'x');
  ASSERT_TRUE(write_host_file(disk + "/log.txt", before));
  FILE* filler = fopen((disk + "/filler").c_str(), "wb");
  ASSERT_NE(filler, nullptr);
  setvbuf(filler, nullptr, _IONBF, 0);
  const std::string page(4096, 'f');
  while (fwrite(page.data(), 1, page.size(), filler) == page.size()) {
  }
  while (fwrite("f", 1, 1, filler) == 1) {
  }
  fclose(filler);
  EXPECT_EQ(error_of([] { append_to_text_file("d:\\log.txt", std::string(57, 'y') + "\r\n"); }),
            kErrDiskFull);
  EXPECT_EQ(read_host_file(disk + "/log.txt"), before);
}

TEST_F(Files, AppendGoesAfterTheLastByteOverATrailingByte26) {
  put("/pk/1N2.txt", std::string("old\r\n\x1A"));
  put("/pk/1N3.txt", "old\r\n");
  for (const char* name : {"c:\\pk\\1N2.txt", "c:\\pk\\1N3.txt", "c:\\pk\\1N4.txt"}) {
    open_file(name, kModeAppend, 1);
    print_to_file(1, "new");
    close_file(1);
  }
  EXPECT_EQ(bytes_of("/pk/1N2.txt"), "old\r\nnew\r\n");
  EXPECT_EQ(bytes_of("/pk/1N3.txt"), "old\r\nnew\r\n");
  EXPECT_EQ(bytes_of("/pk/1N4.txt"), "new\r\n");
}

TEST_F(Files, AppendToFileGrowsFromTheSizeItMeasuresInOneWrite) {
  put("/pk/grow.RF", "abc");
  std::vector<long> sizes;
  const auto tail = [&sizes](long size) {
    sizes.push_back(size);
    return size < 6 ? std::string(6 - static_cast<size_t>(size), '.') : std::string();
  };
  // Open as a record file meanwhile, as a record file is when it grows.
  open_file("c:(3)\\pk\\grow.RF", kModeRandom, 1);
  append_to_file("c:\\pk\\GROW.rf", tail);
  append_to_file("c:\\pk\\grow.RF", tail);  // nothing more to add: nothing written
  EXPECT_EQ(record_count(1), 2);
  close_file(1);
  EXPECT_EQ(sizes, (std::vector<long>{3, 6}));
  EXPECT_EQ(bytes_of("/pk/grow.RF"), "abc...");
  EXPECT_EQ(error_of([&] { append_to_file("c:\\pk\\none.RF", tail); }), kErrPathNotFound);
  EXPECT_FALSE(file_exists("c:\\pk\\none.RF"));
}

TEST_F(Files, RewriteReplacesTheOldFileOnlyAtClose) {
  put("/pk/MENU.INI", "old\r\n");
  open_file("c:\\pk\\menu.ini", kModeWrite, 1);
  print_to_file(1, "new");
  EXPECT_EQ(bytes_of("/pk/MENU.INI"), "old\r\n");  // still whole while the rewrite runs
  close_file(1);
  EXPECT_EQ(bytes_of("/pk/MENU.INI"), "new\r\n");  // the existing name is kept
  EXPECT_EQ(names_in("/pk"), std::vector<std::string>{"MENU.INI"});

  open_file("c:\\pk\\menu.ini", kModeWrite, 1);
  print_to_file(1, "half");
  discard_open_files();  // what the program's error path does
  EXPECT_EQ(bytes_of("/pk/MENU.INI"), "new\r\n");
  EXPECT_EQ(names_in("/pk"), std::vector<std::string>{"MENU.INI"});
}

TEST_F(Files, RewriteInterruptedBeforeItsCloseLeavesTheOldFileWhole) {
  put("/pk/menu.ini", "[基本設定]\r\n01記録=c:\\pk\r\n");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {  // a program that dies in the middle of writing its settings
    open_file("c:\\pk\\menu.ini", kModeWrite, 1);
    print_to_file(1, "[基本設定]");
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(bytes_of("/pk/menu.ini"), "[基本設定]\r\n01記録=c:\\pk\r\n");
}

TEST_F(Files, OpeningRaisesTheSystemsNumbers) {
  put("/pk/menu.ini", "x");
  mkdir((root_ + "/pk/box").c_str(), 0777);
  open_file("c:\\pk\\menu.ini", kModeRead, 1);
  struct Case {
    std::function<void()> call;
    int number;
  } cases[] = {
      {[] { open_file("c:\\pk\\other.ini", kModeRead, 1); }, kErrFileAlreadyOpen},
      {[] { open_file("c:\\pk\\missing.ini", kModeRead, 2); }, kErrPathNotFound},
      {[] { open_file("c:\\wex\\pk\\menu.ini", kModeRead, 2); }, kErrPathNotFound},
      {[] { open_file("d:\\pk\\menu.ini", kModeRead, 2); }, kErrDriveNotReady},
      {[] { open_file("c:\\pk\\box", kModeRead, 2); }, kErrPathNotFound},  // a folder
      {[] { open_file("c:\\PK\\MENU.INI", kModeCreate, 2); }, kErrFileExists},
      {[] { open_file("c:\\pk\\x.txt", 4, 2); }, kErrIllegalCall},
      {[] { open_file("c:(0)\\pk\\x.RF", kModeRandom, 2); }, kErrIllegalCall},
      {[] { open_file("c:(1x)\\pk\\x.RF", kModeRandom, 2); }, kErrBadFileNumber},
      {[] { open_file("c:\\pk\\x.txt", kModeWrite, 0); }, kErrBadFileNumber},
      {[] { open_file("c:\\pk\\x.txt", kModeWrite, 256); }, kErrBadFileNumber},
      {[] { open_file("c:\\", kModeWrite, 2); }, kErrBadFileNumber},  // no file name
      {[] { open_file("c:\\pk\\box", kModeWrite, 2); }, kErrPermission},
      {[] { print_to_file(2, "x"); }, kErrBadFileNumber},  // not open
      {[] { print_to_file(1, "x"); }, kErrBadFileMode},    // open for reading
      {[] { get_record(1, 1); }, kErrBadFileMode},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(error_of(cases[i].call), cases[i].number) << i;
  close_file(1);
  close_file(2);  // not open: nothing happens
  EXPECT_EQ(names_in("/pk"), (std::vector<std::string>{"box", "menu.ini"}));
}

// Record files and folders made under one account are writable by the others of its group,
// whatever the umask took away; a rewrite keeps the old file's permissions.
TEST_F(Files, WhatTheProgramMakesIsOpenToItsGroup) {
  const mode_t saved = umask(022);
  const auto mode_of = [this](const std::string& rel) {
    struct stat st;
    return stat((root_ + rel).c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
  };
  ensure_folder("c:\\pk\\RFn");
  open_file("c:(10)\\pk\\RFn\\KA11.RF", kModeRandom, 1);
  close_file(1);
  append_to_text_file("c:\\pk\\log.txt", "line\r\n");
  open_file("c:\\pk\\new.ini", kModeWrite, 1);
  close_file(1);
  put("/pk/old.ini", "old");
  chmod((root_ + "/pk/old.ini").c_str(), 0640);
  open_file("c:\\pk\\old.ini", kModeWrite, 1);
  close_file(1);
  umask(saved);
  EXPECT_EQ(mode_of("/pk/RFn"), 02775);
  EXPECT_EQ(mode_of("/pk/RFn/KA11.RF"), 0664);
  EXPECT_EQ(mode_of("/pk/log.txt"), 0664);
  EXPECT_EQ(mode_of("/pk/new.ini"), 0664);
  EXPECT_EQ(mode_of("/pk/old.ini"), 0640);
}

// A file made read-only is never replaced: not by a rewrite, not by a copy.
TEST_F(Files, AReadOnlyFileIsWriteProtected) {
  put("/pk/menu.ini", "the IT person's settings");
  put("/pk/other.ini", "other");
  chmod((root_ + "/pk/menu.ini").c_str(), 0444);
  EXPECT_EQ(error_of([] { open_file("c:\\pk\\menu.ini", kModeWrite, 1); }), kErrPermission);
  EXPECT_EQ(error_of([] { copy_file("c:\\pk\\other.ini", "c:\\pk\\menu.ini"); }), kErrPermission);
  EXPECT_EQ(bytes_of("/pk/menu.ini"), "the IT person's settings");
  EXPECT_EQ(names_in("/pk"), (std::vector<std::string>{"menu.ini", "other.ini"}));
}

TEST_F(Files, RefusedWriteIsAnError) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  mkdir((root_ + "/ro").c_str(), 0555);
  EXPECT_EQ(error_of([] { open_file("c:\\ro\\menu.ini", kModeWrite, 1); }), kErrPermission);
  EXPECT_EQ(error_of([] { make_folder("c:\\ro\\box"); }), kErrPermission);
}

TEST_F(Files, FolderAndFileOperations) {
  put("/pk/menu.ini", "settings");
  EXPECT_EQ(folder_exists("c:\\PK"), -1);
  EXPECT_EQ(folder_exists("c:\\"), -1);
  EXPECT_EQ(folder_exists("c:\\pk\\menu.ini"), 0);
  EXPECT_EQ(folder_exists("c:\\pk\\RFn"), 0);
  EXPECT_EQ(folder_exists("c:\\nothing\\RFn"), 0);
  EXPECT_TRUE(file_exists("c:\\pk\\Menu.Ini"));
  EXPECT_FALSE(file_exists("c:\\pk"));
  EXPECT_FALSE(file_exists("c:\\nothing\\menu.ini"));
  EXPECT_EQ(error_of([] { file_exists("q:\\pk"); }), kErrDriveNotReady);

  make_folder("c:\\pk\\RFn");
  EXPECT_EQ(folder_exists("c:\\pk\\rfn"), -1);
  EXPECT_EQ(error_of([] { make_folder("c:\\pk\\rfn"); }), kErrFolderExists);
  EXPECT_EQ(error_of([] { make_folder("c:\\pk\\menu.ini"); }), kErrFileExists);
  EXPECT_EQ(error_of([] { make_folder("c:\\none\\box"); }), kErrPathNotFound);

  put("/pk/RFn/KA11.RF", "new");
  put("/pk/rfback.RF", "older backup");
  copy_file("c:\\pk\\Rfn\\KA11.RF", "c:\\pk\\RFBACK.RF");
  EXPECT_EQ(bytes_of("/pk/rfback.RF"), "new");
  copy_file("c:\\pk\\menu.ini", "c:\\pk\\RFn\\menu.bak");
  EXPECT_EQ(bytes_of("/pk/RFn/menu.bak"), "settings");
  EXPECT_EQ(error_of([] { copy_file("c:\\pk\\none.RF", "c:\\pk\\x.RF"); }), kErrPathNotFound);
  EXPECT_EQ(error_of([] { copy_file("c:\\pk\\menu.ini", "c:\\none\\x"); }), kErrPathNotFound);

  kill_file("c:\\PK\\RFN\\ka11.rf");
  EXPECT_FALSE(file_exists("c:\\pk\\RFn\\KA11.RF"));
  EXPECT_EQ(error_of([] { kill_file("c:\\pk\\RFn\\KA11.RF"); }), kErrPathNotFound);
  EXPECT_EQ(error_of([] { kill_file("c:\\pk\\RFn"); }), kErrPathNotFound);
  open_file("c:(10)\\pk\\rfback.RF", kModeRandom, 1);
  EXPECT_EQ(error_of([] { kill_file("c:\\pk\\RFBACK.RF"); }), kErrFileAlreadyOpen);
  EXPECT_EQ(error_of([] { copy_file("c:\\pk\\menu.ini", "c:\\pk\\rfback.RF"); }),
            kErrFileAlreadyOpen);
  close_file(1);
  kill_file("c:\\pk\\rfback.RF");
  EXPECT_EQ(names_in("/pk"), (std::vector<std::string>{"RFn", "menu.ini"}));
  EXPECT_EQ(names_in("/pk/RFn"), std::vector<std::string>{"menu.bak"});
}

}  // namespace
}  // namespace pk
