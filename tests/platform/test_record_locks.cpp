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
#include "platform/text.h"
#include "tests/platform/temp_drive.h"
#include "tests/workstations.h"

namespace pk {
namespace {

// Shortened, yet long enough that a live holder is not taken for a stalled one on a loaded
// machine: a holder taken over between its write and its look at the token leaves a save that
// cannot tell whether the taker read before its write or after.
constexpr LockTimes kQuick{
    .stale_ms = 1000, .longest_wait_ms = 10000, .lock_file_retry_ms = 200, .first_marker_ms = 100};
// The program's own proportions, shortened: a lock left the same as long as the longest wait is
// stale.
constexpr LockTimes kLikeTheProgram{
    .stale_ms = 2000, .longest_wait_ms = 2000, .lock_file_retry_ms = 200, .first_marker_ms = 100};
// A share's round trip for each file call.
constexpr int kShareDelayUs = 1000;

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

// A workstation that makes `saves` saves, on a share that takes byte-range locks or refuses them.
pid_t saving_station(int saves, LockService share) {
  return start_station([saves, share] {
    if (share == LockService::kNoLocks && !refuse_byte_range_locks()) return false;
    Counter c;
    c.open();
    for (int i = 0; i < saves; ++i) c.add_one();
    c.close();
    return true;
  });
}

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
  int count(const std::string& share = "") {
    const std::string bytes = bytes_of(share + "/pk/count.RF");
    return bytes.empty() || bytes[0] == '\0' ? 0 : std::stoi(bytes);
  }
  // A share of its own below the test's folder, holding a record file and, when `lock` is given,
  // a lock file that a computer switched off in the middle of a save left there.
  std::string share_with_lock(const std::string& name, const std::string& lock) {
    const std::string share = "/" + name;
    mkdir((root_ + share).c_str(), 0777);
    mkdir((root_ + share + "/pk").c_str(), 0777);
    EXPECT_TRUE(write_host_file(root_ + share + "/pk/count.RF", std::string(8, '\0')));
    if (!lock.empty()) {
      EXPECT_TRUE(write_host_file(root_ + share + "/pk/count.RF.pk-lock", lock));
    }
    return share;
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
      sleep_ms(3 * kQuick.stale_ms);  // the first try only: long past the stale limit
    });
    c.close();
    if (tries != 2) std::fprintf(stderr, "the stalled holder took %d tries\n", tries);
    return tries == 2;
  });
  char x;
  ASSERT_EQ(read(holding[0], &x, 1), 1);
  const pid_t quick = saving_station(3, LockService::kNoLocks);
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

// A lock that stays the same for the stale limit is taken over, whenever each waiter began to wait
// and however late its first look came: on a slow share, a pupil alone meets a switched-off
// computer's lock file (twelve such pupils, each on a share of its own); seven pupils wait while
// the eighth holds the lock and is killed; sixteen meet one stale lock at once. Every one saves.
TEST_F(RecordLocksTest, AStaleLockIsAlwaysTakenOverAndEveryWaiterSaves) {
  set_lock_times(kLikeTheProgram);
  const auto save_once = [](const std::string& share) {
    return start_station([share] {
      if (!refuse_byte_range_locks() || !delay_file_calls(kShareDelayUs)) return false;
      if (!share.empty()) set_drive('c', share);
      Counter c;
      c.open();
      c.add_one();
      c.close();
      return true;
    });
  };
  {
    SCOPED_TRACE("alone, twelve shares");
    std::vector<std::string> shares;
    std::vector<pid_t> stations;
    for (int s = 0; s < 12; ++s) {
      shares.push_back(share_with_lock("alone" + std::to_string(s), "switched-off 1 0\n"));
      stations.push_back(save_once(root_ + shares.back()));
    }
    EXPECT_TRUE(stations_ended_well(stations));
    for (const std::string& share : shares) EXPECT_EQ(count(share), 1) << share;
  }
  {
    SCOPED_TRACE("seven waiting for a holder that is killed");
    const std::string share = root_ + share_with_lock("killed", "");
    int holding[2];
    ASSERT_EQ(pipe(holding), 0);
    const pid_t holder = start_station([&] {
      if (!refuse_byte_range_locks()) return false;
      set_drive('c', share);
      Counter c;
      c.open();
      with_record_locked(1, 1, [&] {
        (void)!write(holding[1], "x", 1);
        pause();  // until killed
      });
      return true;
    });
    char x;
    ASSERT_EQ(read(holding[0], &x, 1), 1);
    std::vector<pid_t> waiters;
    for (int s = 0; s < 7; ++s) waiters.push_back(save_once(share));
    sleep_ms(kLikeTheProgram.stale_ms / 2);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_TRUE(stations_ended_well(waiters));
    EXPECT_EQ(count("/killed"), 7);
  }
  {
    SCOPED_TRACE("sixteen meeting one stale lock");
    const std::string share = root_ + share_with_lock("sixteen", "gone-host 1 0\n");
    std::vector<pid_t> stations;
    for (int s = 0; s < 16; ++s) stations.push_back(save_once(share));
    EXPECT_TRUE(stations_ended_well(stations));
    EXPECT_EQ(count("/sixteen"), 16);
  }
}

// A holder stopped in the middle of its record write, after it found its token still there, while
// another workstation takes its lock over and saves three runs: when it goes on it finds the record
// changed under it and saves again from what the taker left, so all four runs stay.
TEST_F(RecordLocksTest, AHolderStoppedInsideItsWriteKeepsTheTakersRuns) {
  int stopped[2];
  ASSERT_EQ(pipe(stopped), 0);
  const pid_t slow = start_station([&] {
    if (!refuse_byte_range_locks()) return false;
    int record_calls = 0;
    // The record's first call in the save is the read; the next is the write (after the token's
    // check).
    if (!watch_file_calls([&](const FileCall& call) {
          if (!call.on_descriptor() || call.path.find("/count.RF") == std::string::npos ||
              call.path.find(".pk-lock") != std::string::npos)
            return;
          if (++record_calls != 2) return;
          (void)!write(stopped[1], "x", 1);
          sleep_ms(4 * kQuick.stale_ms);
        }))
      return false;
    Counter c;
    c.open();
    c.add_one();
    c.close();
    return true;
  });
  char x;
  ASSERT_EQ(read(stopped[0], &x, 1), 1);
  const pid_t taker = saving_station(3, LockService::kNoLocks);
  EXPECT_TRUE(stations_ended_well({slow, taker}));
  EXPECT_EQ(count(), 4);
}

// A holder stopped at the very write of its record while its lock file is taken over sees, once the
// write is made, that the token went, says so in the session's log and looks again under a new
// lease: a taker that wrote after it (having read before) gets this run added again to what it
// left; one that wrote nothing leaves the record as written, the run counted once.
TEST_F(RecordLocksTest, AWriteThatOutlivesItsLeaseIsCheckedAgain) {
  set_lock_times(kQuick);
  const struct {
    const char* what;
    std::string taker_writes;  // what the taker leaves in the record ("" nothing)
    int count;
  } cases[] = {{"the taker wrote after it", "7", 8}, {"the taker wrote nothing", "", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    put("/pk/count.RF", std::string(8, '\0'));
    unlink((root_ + "/pk/" + kLockFilesMarker).c_str());
    int stopped[2];
    int go[2];
    ASSERT_EQ(pipe(stopped), 0);
    ASSERT_EQ(pipe(go), 0);
    const std::string log = root_ + "/log.txt";
    const pid_t slow = start_station([&] {
      const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (fd < 0 || dup2(fd, 2) < 0 || !refuse_byte_range_locks()) return false;
      int record_calls = 0;
      // The read, the look that it still holds what was read, then the write.
      if (!watch_file_calls([&](const FileCall& call) {
            if (!call.on_descriptor() || call.path.find("/count.RF") == std::string::npos ||
                call.path.find(".pk-lock") != std::string::npos || ++record_calls != 3)
              return;
            char byte;
            (void)!write(stopped[1], "x", 1);
            (void)!read(go[0], &byte, 1);
          }))
        return false;
      Counter c;
      c.open();
      c.add_one();
      c.close();
      return true;
    });
    char x;
    ASSERT_EQ(read(stopped[0], &x, 1), 1);
    // The taker: the stopped holder's lock file goes, the taker's own stands meanwhile.
    const std::string lock = root_ + "/pk/count.RF.pk-lock";
    ASSERT_EQ(unlink(lock.c_str()), 0);
    put("/pk/count.RF.pk-lock", "taker 1 1\n");
    ASSERT_EQ(write(go[1], "g", 1), 1);
    // The holder writes, then waits for the taker's lock; the taker writes only after it.
    for (int waited = 0; count() != 1 && waited < 20000; waited += 10) sleep_ms(10);
    ASSERT_EQ(count(), 1);
    if (!c.taker_writes.empty()) put("/pk/count.RF", c.taker_writes);
    ASSERT_EQ(unlink(lock.c_str()), 0);
    EXPECT_TRUE(stations_ended_well({slow}));
    EXPECT_EQ(count(), c.count);
    EXPECT_NE(read_host_file(log).find(cp932_to_utf8("ロックが 引き継がれました")),
              std::string::npos)
        << read_host_file(log);
  }
}

// A save under a byte-range lock alone that lasts longer than the first lock-file workstation's
// wait: the marker stands by the time it writes, so it saves again under both locks, and the
// lock-file workstation's three saves stay.
TEST_F(RecordLocksTest, ASlowByteRangeSaveMeetingTheMarkerSavesAgainUnderBothLocks) {
  int holding[2];
  ASSERT_EQ(pipe(holding), 0);
  const pid_t slow = start_station([&] {
    Counter c;
    c.open();
    bool stalled = false;
    c.add_one([&] {
      if (stalled) return;
      stalled = true;
      (void)!write(holding[1], "x", 1);
      sleep_ms(kQuick.first_marker_ms * 8);
    });
    c.close();
    return true;
  });
  char x;
  ASSERT_EQ(read(holding[0], &x, 1), 1);
  const pid_t lock_files = saving_station(3, LockService::kNoLocks);
  EXPECT_TRUE(stations_ended_well({slow, lock_files}));
  EXPECT_EQ(count(), 4);
}

// The marker removed by hand (a teacher tidying the share) after a lock-file workstation saw it:
// that workstation makes it again before its next lease, so a byte-range workstation that never saw
// the old one takes the lock file too, and none of their saves is lost.
TEST_F(RecordLocksTest, AMarkerRemovedByHandIsMadeAgain) {
  set_lock_times(kQuick);
  constexpr int kSaves = 300;
  int seen[2];
  int go[2];
  ASSERT_EQ(pipe(seen), 0);
  ASSERT_EQ(pipe(go), 0);
  const pid_t lock_files = start_station([&] {
    if (!refuse_byte_range_locks()) return false;
    Counter c;
    c.open();
    c.add_one();
    char byte;
    if (write(seen[1], "s", 1) != 1 || read(go[0], &byte, 1) != 1) return false;
    for (int i = 0; i < kSaves; ++i) c.add_one();
    c.close();
    return true;
  });
  char x;
  ASSERT_EQ(read(seen[0], &x, 1), 1);
  ASSERT_EQ(unlink((root_ + "/pk/" + kLockFilesMarker).c_str()), 0);
  const pid_t byte_range = start_station([&] {
    Counter c;
    c.open();
    (void)!write(go[1], "g", 1);
    for (int i = 0; i < kSaves; ++i) c.add_one();
    c.close();
    return true;
  });
  EXPECT_TRUE(stations_ended_well({lock_files, byte_range}));
  EXPECT_EQ(count(), 1 + 2 * kSaves);
  EXPECT_TRUE(file_exists(std::string("c:\\pk\\") + kLockFilesMarker));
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
