// The record locks between workstations: the lock file as a lease, its take-over, workstations
// of both kinds on one file, and waits that end. Workstations are processes of their own; a share
// that refuses byte-range locks is a seccomp filter (tests/workstations.h); the waits are
// shortened so that a minute is a fraction of a second.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/platform/temp_drive.h"
#include "tests/workstations.h"

namespace pk {
namespace {

constexpr LockTimes kQuick{
    .stale_ms = 300, .longest_wait_ms = 10000, .lock_file_retry_ms = 200, .first_marker_ms = 100};

void sleep_ms(int ms) {
  timespec ts{ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&ts, &ts) != 0) {
  }
}

// A record file of one record holding a count, the way a save changes a learner's record: read,
// one up, write, under the record's lock, done again from a fresh read whenever the lock says so.
class Counter {
 public:
  explicit Counter(int number = 1) : number_(number) {}
  void open() {
    open_file("c:(8)\\pk\\count.RF", kModeRandom, number_);
    field_record(number_, {{&field_, 8}});
  }
  // Returns how many tries the save took.
  int add_one(const std::function<void()>& before_write = nullptr) {
    for (int tries = 1;; ++tries) {
      const bool done = with_record_locked(number_, 1, [&] {
        get_record(number_, 1);
        const int n = field_[0] == '\0' ? 0 : std::stoi(field_);
        if (before_write) before_write();
        set_field(field_, std::to_string(n + 1));
        put_record(number_, 1);
      });
      if (done) return tries;
      close_file(number_);
      open();
    }
  }
  void close() { close_file(number_); }

 private:
  int number_;
  std::string field_;
};

class RecordLocksTest : public TempDriveTest {
 protected:
  void SetUp() override {
    TempDriveTest::SetUp();
    set_lock_times(kQuick);
  }
  void TearDown() override {
    set_lock_times(LockTimes{});
    TempDriveTest::TearDown();
  }
  int count() {
    const std::string bytes = bytes_of("/pk/count.RF");
    return bytes.empty() || bytes[0] == '\0' ? 0 : std::stoi(bytes);
  }
  // What stands in the record folder besides the record file: no lock file and nothing a take-over
  // or a release set aside may stay behind.
  std::vector<std::string> leftovers() {
    std::vector<std::string> names;
    for (const std::string& name : names_in_folder(root_ + "/pk"))
      if (name != "count.RF" && name != kLockFilesMarker) names.push_back(name);
    return names;
  }
};

// The child of a station that must not run as root (root passes every permission): as an
// unused account of an unused group, where the test runs as root.
bool as_pupil() {
  if (geteuid() != 0) return true;
  return setgid(61000) == 0 && setuid(61001) == 0;
}

// A holder that stalls between its read and its write (a laptop closed mid-save) is taken over;
// when it wakes its write finds the lock file no longer its own, and its save is done again from
// a fresh read, so the other workstation's saves stay. Its release removes no one else's lock.
TEST_F(RecordLocksTest, AStalledHolderLosesItsLeaseAndSavesAgain) {
  int holding[2];
  ASSERT_EQ(pipe(holding), 0);
  const pid_t slow = start_station([&] {
    if (!refuse_byte_range_locks()) return false;
    Counter c;
    c.open();
    bool stalled = false;
    const int tries = c.add_one([&] {
      if (stalled) return;
      stalled = true;
      (void)!write(holding[1], "x", 1);
      sleep_ms(2000);  // the first try only: long past the stale limit
    });
    c.close();
    if (tries != 2) std::fprintf(stderr, "the stalled holder took %d tries\n", tries);
    return tries == 2;
  });
  char x;
  ASSERT_EQ(read(holding[0], &x, 1), 1);
  const pid_t quick = start_station([&] {
    if (!refuse_byte_range_locks()) return false;
    Counter c;
    c.open();
    for (int i = 0; i < 3; ++i) c.add_one();
    c.close();
    return true;
  });
  EXPECT_TRUE(stations_ended_well({slow, quick}));
  EXPECT_EQ(count(), 4);
  EXPECT_TRUE(leftovers().empty()) << leftovers().front();
}

// Many workstations that find one stale lock file at once: one takes it over, and the bodies
// still run one at a time.
TEST_F(RecordLocksTest, ManyTakersOfOneStaleLockRunOneAtATime) {
  put("/pk/count.RF", std::string(8, '\0'));
  put("/pk/count.RF.pk-lock", "gone-host 1 0\n");
  std::vector<pid_t> stations;
  for (int s = 0; s < 8; ++s) {
    stations.push_back(start_station([&] {
      if (!refuse_byte_range_locks()) return false;
      Counter c;
      c.open();
      bool alone = true;
      c.add_one([&] {
        // Inside the lock nobody else is: the mark is made with O_EXCL.
        const std::string inside = root_ + "/inside";
        const int fd = ::open(inside.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
        alone = fd >= 0;
        sleep_ms(2);
        if (fd >= 0) {
          ::close(fd);
          ::unlink(inside.c_str());
        }
      });
      c.close();
      return alone;
    }));
  }
  EXPECT_TRUE(stations_ended_well(stations));
  EXPECT_EQ(count(), 8);
  EXPECT_TRUE(leftovers().empty()) << leftovers().front();
}

// One computer's mount refuses byte-range locks, another's takes them: both save into one file
// and none of their saves is lost, since the first to use a lock file marks the folder and every
// workstation then takes the lock file too.
TEST_F(RecordLocksTest, WorkstationsOfBothKindsOnOneFileLoseNothing) {
  constexpr int kSaves = 150;
  std::vector<pid_t> stations;
  for (int s = 0; s < 8; ++s) {
    stations.push_back(start_station([&, s] {
      if (s % 2 == 0 && !refuse_byte_range_locks()) return false;
      Counter c;
      c.open();
      for (int i = 0; i < kSaves; ++i) c.add_one();
      c.close();
      return true;
    }));
  }
  EXPECT_TRUE(stations_ended_well(stations));
  EXPECT_EQ(count(), 8 * kSaves);
  EXPECT_TRUE(file_exists(std::string("c:\\pk\\") + kLockFilesMarker));
}

// Where no lock file can be made (a folder closed to new files for the pupils' account), the
// save tries a while and then runs unlocked; the lock kind says so for the class record screen.
TEST_F(RecordLocksTest, WhereNoLockFileCanBeMadeTheSaveRunsUnlockedAndSaysSo) {
  chmod(root_.c_str(), 0755);
  put("/pk/count.RF", std::string(8, '\0'));
  chmod((root_ + "/pk/count.RF").c_str(), 0666);
  put(std::string("/pk/") + kLockFilesMarker, "");
  chmod((root_ + "/pk").c_str(), 0555);
  const pid_t pupil = start_station([&] {
    if (!as_pupil() || !refuse_byte_range_locks()) return false;
    Counter c;
    c.open();
    const bool saved = c.add_one() == 1;
    const bool said = record_locks(1) == RecordLocks::kNone;
    // The next save there tries once: it does not wait the whole while again.
    timespec before, after;
    clock_gettime(CLOCK_MONOTONIC, &before);
    c.add_one();
    clock_gettime(CLOCK_MONOTONIC, &after);
    const bool at_once =
        after.tv_sec - before.tv_sec < 1 &&
        (after.tv_sec - before.tv_sec) * 1000 + (after.tv_nsec - before.tv_nsec) / 1000000 <
            kQuick.lock_file_retry_ms;
    c.close();
    return saved && said && at_once;
  });
  EXPECT_TRUE(stations_ended_well({pupil}));
  chmod((root_ + "/pk").c_str(), 0777);
  EXPECT_EQ(count(), 2);
}

// A stale lock file that this account may not remove (another account's, in a shared folder with
// the sticky bit) ends the wait with a message that names it and says what to do; no save waits
// for ever.
TEST_F(RecordLocksTest, AStaleLockThisAccountCannotRemoveIsNamed) {
  if (geteuid() != 0) GTEST_SKIP() << "needs a second account: run as root";
  chmod(root_.c_str(), 0755);
  put("/pk/count.RF", std::string(8, '\0'));
  chmod((root_ + "/pk/count.RF").c_str(), 0666);
  put("/pk/count.RF.pk-lock", "other-host 1 0\n");
  chmod((root_ + "/pk").c_str(), 01777);
  const pid_t pupil = start_station([&] {
    if (!as_pupil() || !refuse_byte_range_locks()) return false;
    Counter c;
    c.open();
    try {
      c.add_one();
    } catch (const PkError& e) {
      return e.number() == kErrPermission && e.advice().size() >= 2 &&
             e.advice()[0].find("count.RF.pk-lock") != std::string::npos &&
             e.advice()[1] == "このファイルを 消してください。";
    }
    return false;
  });
  EXPECT_TRUE(stations_ended_well({pupil}));
  EXPECT_EQ(count(), 0);
}

// A byte-range lock that another workstation never frees (it stopped while holding it): the wait
// ends after the longest wait with a message that names the record file, and the program's hook
// runs all along so that its window keeps drawing.
TEST_F(RecordLocksTest, AWaitForALockNeverFreedEndsAndNamesTheFile) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    Counter c;
    c.open();
    with_record_locked(1, 1, [&] {
      (void)!write(ready[1], "x", 1);
      pause();  // until killed
    });
    _exit(0);
  }
  char x;
  ASSERT_EQ(read(ready[0], &x, 1), 1);
  set_lock_times({.stale_ms = 300, .longest_wait_ms = 500, .lock_file_retry_ms = 200});
  int hooked = 0;
  on_lock_wait([&](long) { ++hooked; });
  Counter c;
  c.open();
  const double start = static_cast<double>(time(nullptr));
  int number = 0;
  std::vector<std::string> advice;
  try {
    c.add_one();
  } catch (const PkError& e) {
    number = e.number();
    advice = e.advice();
  }
  on_lock_wait(nullptr);
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_EQ(number, kErrPermission);
  ASSERT_FALSE(advice.empty());
  EXPECT_NE(advice[0].find("count.RF"), std::string::npos);
  EXPECT_GE(hooked, 5);
  EXPECT_LT(static_cast<double>(time(nullptr)) - start, 10);
}

}  // namespace
}  // namespace pk
