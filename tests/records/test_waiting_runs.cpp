// Saves that cannot be made end nothing: a lock another workstation never frees, a share that goes
// away, a full disk, a record file closed to this account. The run waits on this computer
// (c:\pk\waiting-runs.txt) and reaches its record file, by the same change a save makes and
// once only, at the next save that reaches its record folder.
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "platform/errors.h"
#include "platform/files.h"
#include "records/record_screens.h"
#include "records/waiting_runs.h"
#include "tests/records/record_screens_fixture.h"
#include "tests/workstations.h"

namespace pk {
namespace {

constexpr char kWaitingFile[] = "/pk/waiting-runs.txt";

// Another workstation holding record k of a file until release().
class HeldLock {
 public:
  HeldLock(const std::string& dos_name, long k) {
    if (pipe(held_) != 0 || pipe(go_) != 0) return;
    pid_ = start_station([&] {
      open_file(dos_name, kModeRandom, 5);
      with_record_locked(5, k, [&] {
        (void)!write(held_[1], "x", 1);
        char x;
        (void)!read(go_[0], &x, 1);
      });
      close_file(5);
      return true;
    });
    // The station's ends closed here, so that a station that ended early reads as nothing.
    close(held_[1]);
    close(go_[0]);
    char x;
    (void)!read(held_[0], &x, 1);
  }
  bool release() {
    (void)!write(go_[1], "x", 1);
    return stations_ended_well({pid_});
  }

 private:
  int held_[2] = {-1, -1};
  int go_[2] = {-1, -1};
  pid_t pid_ = -1;
};

class WaitingRuns : public RecordScreensTest {
 protected:
  void SetUp() override {
    RecordScreensTest::SetUp();
    mkdir((root_ + "/pk/RFn").c_str(), 0777);
    main_state.DisplayName = "みなさん";
  }
  void TearDown() override {
    set_lock_times(LockTimes{});
    on_lock_wait(nullptr);
    RecordScreensTest::TearDown();
  }
  // The record folder on drive D, a share of its own ("away" renames it, as a share that is no
  // longer mounted leaves its folder missing).
  void records_on_share() {
    share_ = root_ + "/share";
    mkdir(share_.c_str(), 0777);
    mkdir((share_ + "/pk").c_str(), 0777);
    mkdir((share_ + "/pk/RFn").c_str(), 0777);
    set_drive('d', share_);
    shared.RecordFolder = "d:\\pk";
  }
  void share_away() { ASSERT_EQ(rename(share_.c_str(), (share_ + "-away").c_str()), 0); }
  void share_back() { ASSERT_EQ(rename((share_ + "-away").c_str(), share_.c_str()), 0); }
  std::string share_file(const std::string& name) { return read_host_file(share_ + "/pk/" + name); }

  // The lines of the waiting runs' file that still wait.
  std::vector<std::string> waiting() {
    std::vector<std::string> lines;
    const std::string file = bytes_of(kWaitingFile);
    for (size_t at = 0; at + 512 <= file.size(); at += 512)
      if (file[at] == 'W') lines.push_back(file.substr(at, 512));
    return lines;
  }
  // How often a text stands in a file.
  static int count_of(const std::string& text, const std::string& in) {
    int n = 0;
    for (size_t at = in.find(text); at != std::string::npos; at = in.find(text, at + 1)) ++n;
    return n;
  }
  // Learner `learner` enters and ends a run of `set` after `seconds`.
  void ran(int learner, int set, float seconds) {
    shared.UserNumber = static_cast<int16_t>(learner);
    shared.Selection = static_cast<int16_t>(set);
    main_state.RunSelection = static_cast<int16_t>(set);
    main_state.ElapsedSeconds = seconds;
  }
  // A save that reaches the record folder: learner 40's finished challenge of 1 s.
  void another_save() {
    const int16_t kept = shared.UserNumber;
    ran(40, 33, 1);
    save_unit_record();
    shared.UserNumber = kept;
  }
  // KA11.RF read-only; the folders open to every account (drive C's too, for the waiting runs).
  void record_file_closed_to_the_pupil() {
    put("/pk/RFn/KA11.RF", std::string(500, '\0'));
    for (const char* folder : {"", "/pk", "/pk/RFn"})
      chmod((root_ + folder).c_str(), folder[0] ? 0777 : 0755);
    chmod((root_ + "/pk/RFn/KA11.RF").c_str(), 0444);
  }
  // In a station: as root, another account, for which a file's mode holds.
  static bool as_a_pupil() { return geteuid() != 0 || (setgid(61000) == 0 && setuid(61001) == 0); }
  void save_waits_past_the_lock_limit();
  void two_programs_write_the_waiting_runs();
  std::string share_;
};

// A pass of learner 5 waits for a lock that another workstation holds past the (shortened) limit:
// the save ends nothing, the pupil sees why it waits once it has waited a second, and the run
// waits on this computer. The next save, once the lock is free, writes it into the record as a
// save would have (what the other workstation saved meanwhile kept), with its learning-log line.
void WaitingRuns::save_waits_past_the_lock_limit() {
  LockTimes times;
  times.longest_wait_ms = 1500;
  set_lock_times(times);
  std::string before(500, '\0');
  before.replace(40, 10, unit_record(10000, 2001, 100, 0, 0));  // level 10
  put("/pk/RFn/KA11.RF", before);
  // The unit's last screen, on which the pass is saved before the pass screen comes.
  set_colour(5);
  locate_cursor(1, 0);
  print_text("3 ばん   10 もん の 10");
  locate_cursor(8, 2);
  print_text("12 ＋ 5 ＝ 17");
  std::string early, late;
  int hooked = 0;
  on_lock_wait([&](long waited_ms) {
    ++hooked;
    if (waited_ms < 800) early = row_text(12);
    if (waited_ms >= 1200 && late.empty()) {
      late = row_text(12);
      save_png("waiting-for-a-lock");
    }
  });
  HeldLock other("c:(10)\\pk\\RFn\\KA11.RF", 5);
  ran(5, 3, 30);
  EXPECT_NO_THROW(record_pass());
  EXPECT_EQ(early, "");
  EXPECT_NE(late.find(utf8("ほかの パソコンを まっています")), std::string::npos) << late;
  EXPECT_EQ(row_text(12), "");  // the line goes with the wait
  EXPECT_EQ(bytes_of("/pk/RFn/KA11.RF"), before);
  ASSERT_EQ(waiting().size(), 1u);
  EXPECT_EQ(waiting()[0].substr(0, 4), "W U ");
  // The hook in force is the program's again.
  const int heard = hooked;
  lock_wait_hook()(0);
  EXPECT_EQ(hooked, heard + 1);
  on_lock_wait(nullptr);

  // The other workstation saved a failure meanwhile (level 15, 2 passes 2 failures, 110 s).
  std::string meanwhile = before;
  meanwhile.replace(40, 10, unit_record(15000, 2002, 110, 0, 0));
  put("/pk/RFn/KA11.RF", meanwhile);
  EXPECT_TRUE(other.release());
  another_save();
  // Set 3 marked, one pass more, the level a step down from the stored 15, 30 s added.
  EXPECT_EQ(record(bytes_of("/pk/RFn/KA11.RF"), 5), unit_record(10000, 3002, 140, 0, 0x2000));
  EXPECT_TRUE(waiting().empty());
  const std::string log = bytes_of("/pk/REC/1N1.txt");
  EXPECT_EQ(count_of("保存待ちから保存 KA11 1年1組 5番 合格(3) 30秒", log), 1) << utf8(log);
  // Written once: a later save finds nothing waiting.
  another_save();
  EXPECT_EQ(record(bytes_of("/pk/RFn/KA11.RF"), 5), unit_record(10000, 3002, 140, 0, 0x2000));
}

TEST_F(WaitingRuns, ASaveThatWaitsPastTheLockLimitEndsNothing) { save_waits_past_the_lock_limit(); }

// The same where the share refuses byte-range locks: the other workstation holds the lock file.
TEST_F(WaitingRuns, ASaveThatWaitsPastTheLockFileLimitEndsNothing) {
  const pid_t school = start_station([&] {
    if (!refuse_byte_range_locks()) return false;
    save_waits_past_the_lock_limit();
    return !::testing::Test::HasFailure();
  });
  EXPECT_TRUE(stations_ended_well({school}));
}

// On the teacher's screens (the grid record erase writes at a pupil's computer) no line is drawn
// over them while a save waits.
TEST_F(WaitingRuns, NoWaitLineOnTheTeachersScreens) {
  LockTimes times;
  times.longest_wait_ms = 1200;
  set_lock_times(times);
  put("/pk/RFn/KA11.RF", std::string(500, '\0'));
  record_state.KeptFontSize = 16;
  std::string late = "(not heard)";
  on_lock_wait([&](long waited_ms) {
    if (waited_ms >= 1100) late = row_text(12);
  });
  HeldLock other("c:(10)\\pk\\RFn\\KA11.RF", 6);
  ran(6, 1, 10);
  EXPECT_NO_THROW(record_failure());
  EXPECT_TRUE(other.release());
  EXPECT_EQ(late, "");
  EXPECT_EQ(waiting().size(), 1u);
}

// The share goes away during a set: the pass, its grid time and the times-table digits all wait,
// and everyone's (77) saves keep nothing. Once the share is back, the next save writes each, as
// its own save would have, into the file and class it belongs to.
TEST_F(WaitingRuns, RunsOfAShareThatWentAwayAreWrittenWhenItIsBack) {
  records_on_share();
  main_state.CurrentCode = "JYOU31";
  ran(7, 2, 41);
  load_times_table_record();  // learner 7 entered: the digits as stored (none yet)
  shared.TimesTableDiagnosis[(3 - 2) * 10 + 4 - 1] = '2';  // 3 x 4 wrong twice in this run
  share_away();
  EXPECT_NO_THROW(record_pass());
  EXPECT_NO_THROW(save_times_table_record());
  main_state.CurrentCode = "M_KA1";
  shared.RunStart = static_cast<float>(timer_seconds()) - 100;
  shared.GridCorrectCount = 40;  // 40 x 100 / 40 = 100
  EXPECT_NO_THROW(save_grid_time());
  ran(77, 3, 20);
  EXPECT_NO_THROW(record_failure());
  EXPECT_EQ(waiting().size(), 3u);
  EXPECT_EQ(bytes_of("/pk/RFn/KA11.RF"), "(missing)");  // drive C holds no records meanwhile
  share_back();

  main_state.CurrentCode = "KA11";
  another_save();
  EXPECT_EQ(record(share_file("RFn/JYOU31.RF"), 7), unit_record(0, 1000, 41, 0, 0x4000));
  std::string digits(96, '0');
  digits[(3 - 2) * 10 + 4 - 1] = '2';
  EXPECT_EQ(record(share_file("RFn/JYOU31.RF2"), 7, 100), be({0, 0, 0, 1}) + digits);
  std::string grid(32, '\0');
  grid[1] = 100;
  EXPECT_EQ(record(share_file("RFn/M_KA1.RF3"), 7, 32), grid);
  EXPECT_TRUE(waiting().empty());
  const std::string log = share_file("REC/1N1.txt");
  for (const char* line : {"JYOU31 1年1組 7番 合格(2) 41秒", "JYOU31 1年1組 7番 九九しんだん +2",
                           "M_KA1 1年1組 7番 マス計算の時間(2) 100"})
    EXPECT_EQ(count_of(line, log), 1) << utf8(line) << "\n" << utf8(log);
  // The program's unit and record in memory are those of the save that wrote them (learner 40's
  // challenge of 1 s), not the last run written.
  EXPECT_EQ(main_state.CurrentCode, "KA11");
  EXPECT_EQ(record_state.StudySeconds, 1);
  EXPECT_EQ(record_state.PassMarks, std::string(32, '0'));
}

// A record folder that is not the one in use keeps its runs waiting; a run of another class is
// written into that class's block, with the line in that class's learning log.
TEST_F(WaitingRuns, OnlyTheRunsOfTheRecordFolderInUseAreWritten) {
  records_on_share();
  main_state.ClassNumber = "2";
  share_away();
  ran(3, 1, 12);
  record_pass();
  share_back();
  shared.RecordFolder = "c:\\pk";
  main_state.ClassNumber = "1";
  another_save();
  EXPECT_EQ(waiting().size(), 1u);
  shared.RecordFolder = "d:\\pk";
  another_save();
  EXPECT_TRUE(waiting().empty());
  EXPECT_EQ(record(share_file("RFn/KA11.RF"), 303), unit_record(0, 1000, 12, 0, 0x8000));
  EXPECT_EQ(count_of("KA11 1年2組 3番 合格(1) 12秒", share_file("REC/1N2.txt")), 1);
}

// A record file another account made read-only: the save ends nothing; once the file takes
// writes again, the next save writes the run. As root the pupil is another account, so that
// the mode holds for it.
TEST_F(WaitingRuns, ARecordFileClosedToThisAccountEndsNothing) {
  record_file_closed_to_the_pupil();
  int kept[2], opened[2];
  ASSERT_EQ(pipe(kept), 0);
  ASSERT_EQ(pipe(opened), 0);
  const pid_t pupil = start_station([&] {
    if (!as_a_pupil()) return false;
    ran(5, 1, 30);
    record_pass();
    const bool waits = waiting().size() == 1;
    (void)!write(kept[1], "x", 1);
    char x;
    if (read(opened[0], &x, 1) != 1) return false;
    another_save();
    return waits && waiting().empty();
  });
  close(kept[1]);
  close(opened[0]);
  char x;
  ASSERT_EQ(read(kept[0], &x, 1), 1);
  EXPECT_EQ(bytes_of("/pk/RFn/KA11.RF"), std::string(500, '\0'));
  chmod((root_ + "/pk/RFn/KA11.RF").c_str(), 0666);
  (void)!write(opened[1], "x", 1);
  EXPECT_TRUE(stations_ended_well({pupil}));
  EXPECT_EQ(record(unit_file(), 5), unit_record(0, 1000, 30, 0, 0x8000));
  EXPECT_EQ(count_of("KA11 1年1組 5番 合格(1) 30秒", bytes_of("/pk/REC/1N1.txt")), 1);
}

// Where this computer cannot keep the run either (something else stands at the waiting runs'
// name), the save still ends nothing: the run goes into the class's learning log and the
// session's log, so that the teacher can enter it by hand, and the pupil is told.
TEST_F(WaitingRuns, ARunThisComputerCannotKeepGoesToTheLogs) {
  record_file_closed_to_the_pupil();
  mkdir((root_ + kWaitingFile).c_str(), 0777);
  const pid_t pupil = start_station([&] {
    if (!as_a_pupil()) return false;
    ran(5, 1, 30);
    record_pass();
    return true;
  });
  EXPECT_TRUE(stations_ended_well({pupil}));
  const std::string log = bytes_of("/pk/REC/1N1.txt");
  EXPECT_NE(log.find("保存できません(70) KA11 1年1組 5番 合格(1) 30秒"), std::string::npos)
      << utf8(log);
}

// The share's disk is full (a small file system of its own, in a mount namespace of the test's):
// the save ends nothing; once there is room, the next save writes the run. Skipped where the
// system lets no account make such a file system.
TEST_F(WaitingRuns, AFullDiskEndsNothing) {
  records_on_share();
  constexpr int kNoSmallDisk = 3;
  const pid_t pupil = start_station([&] {
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    // A user namespace of its own lets any account mount the small file system.
    const auto write_to = [](const char* file, const std::string& text) {
      std::ofstream out(file);
      out << text;
      out.close();
      return !out.fail();
    };
    const bool namespaced = unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 &&
                            write_to("/proc/self/setgroups", "deny") &&
                            write_to("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
                            write_to("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    if (!namespaced || mount("none", share_.c_str(), "tmpfs", 0, "size=64k") != 0) {
      std::fflush(nullptr);
      _exit(kNoSmallDisk);
    }
    for (const char* folder : {"/pk", "/pk/RFn", "/pk/REC"}) mkdir((share_ + folder).c_str(), 0777);
    ran(2, 1, 5);
    save_unit_record();  // class 1: the file's first page
    const std::string filler = share_ + "/filler";
    FILE* f = std::fopen(filler.c_str(), "w");
    const std::string block(4096, 'x');
    while (f != nullptr && std::fwrite(block.data(), 1, block.size(), f) == block.size() &&
           std::fflush(f) == 0) {
    }
    if (f != nullptr) std::fclose(f);
    // Class 3 lies past the page the file holds: its growth needs room that is not there.
    main_state.ClassNumber = "3";
    ran(9, 4, 50);
    record_failure();
    const bool waits = waiting().size() == 1;
    std::remove(filler.c_str());
    ran(2, 33, 5);
    save_unit_record();
    return waits && waiting().empty() &&
           record(share_file("RFn/KA11.RF"), 609) == unit_record(5000, 1, 50, 0, 0) &&
           count_of("KA11 1年3組 9番 不合格 50秒", share_file("REC/1N3.txt")) == 1;
  });
  int status = 0;
  ASSERT_EQ(waitpid(pupil, &status, 0), pupil);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kNoSmallDisk)
    GTEST_SKIP() << "no mount namespace with a small file system for this account";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// What the pupil reads where a run's saves ended: over the pass screen, the end screen, or the
// unit's last screen after Esc, at row 12 under everything the screens show; the program goes
// on after a pause that a key ends.
TEST_F(WaitingRuns, ThePupilReadsThatTheRecordWaits) {
  struct Case {
    const char* name;
    void (*screen)();
    RecordState::KeptRun kept;
    const char* row12;
    const char* row13;
  } cases[] = {
      {"pass", show_pass_message, RecordState::KeptRun::kWaits, "きろくは あとで のこします", ""},
      {"end", show_end_message, RecordState::KeptRun::kWaits, "きろくは あとで のこします", ""},
      {"lost", show_end_message, RecordState::KeptRun::kLost, "きろくを のこせませんでした",
       "せんせいに しらせてください"},
  };
  ran(5, 12, 37);
  record_state.PassedSets = 31;  // the whole star ring
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.screen();
    const std::string row7 = row_text(7);
    record_state.RunKept = c.kept;
    const int64_t start = session.clock.local_ms();
    EXPECT_TRUE(tell_of_kept_run());
    EXPECT_GE(session.clock.local_ms() - start, 2000);
    const auto centred = [](const std::string& text) {
      return text.empty() ? "" : utf8(std::string((40 - text.size()) / 2, ' ') + text);
    };
    EXPECT_EQ(row_text(12), centred(c.row12));
    EXPECT_EQ(row_text(13), centred(c.row13));
    EXPECT_EQ(row_text(7), row7);
    EXPECT_EQ(window_text_cell(7, 12).colour, 6);
    save_png(std::string("kept-run-") + c.name);
    EXPECT_FALSE(tell_of_kept_run());  // said once
  }
}

// Two programs of this computer write the waiting runs at the same moment (each after a save of
// its own): every run reaches its record once, neither more nor less, and its log line too.
void WaitingRuns::two_programs_write_the_waiting_runs() {
  records_on_share();
  share_away();
  for (int learner = 1; learner <= 10; ++learner) {
    ran(learner, learner, static_cast<float>(learner));
    record_pass();
    ran(learner, 1, 100);
    record_failure();
  }
  share_back();
  ASSERT_EQ(waiting().size(), 20u);
  std::vector<pid_t> programs;
  for (int p = 0; p < 2; ++p) {
    programs.push_back(start_station([&, p] {
      record_state.KeptFontSize = 16;  // the stations draw nothing
      ran(20 + p, 33, 1);
      save_unit_record();
      return true;
    }));
  }
  EXPECT_TRUE(stations_ended_well(programs));
  EXPECT_TRUE(waiting().empty());
  const std::string file = share_file("RFn/KA11.RF");
  for (int learner = 1; learner <= 10; ++learner) {
    const int mark = 1 << (16 - learner);
    EXPECT_EQ(record(file, learner), unit_record(5000, 1001, learner + 100, 0, mark))
        << "learner " << learner;
  }
  const std::string log = share_file("REC/1N1.txt");
  EXPECT_EQ(count_of("保存待ちから保存", log), 20) << utf8(log);
}

TEST_F(WaitingRuns, TwoProgramsWriteEachWaitingRunOnce) { two_programs_write_the_waiting_runs(); }

TEST_F(WaitingRuns, TwoProgramsWriteEachWaitingRunOnceWithLockFiles) {
  const pid_t school = start_station([&] {
    if (!refuse_byte_range_locks()) return false;
    two_programs_write_the_waiting_runs();
    return !::testing::Test::HasFailure();
  });
  EXPECT_TRUE(stations_ended_well({school}));
}

}  // namespace
}  // namespace pk
