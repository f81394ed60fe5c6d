// Erasures that meet other workstations: a second teacher's erasure, a pupil's opening between two
// erasures, odd entries at a backup's name; and what the erasure tells the teacher and the log.
// (A save that cannot be written: tests/records/test_waiting_runs.cpp.)
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "platform/errors.h"
#include "platform/events.h"
#include "platform/files.h"
#include "records/record_paths.h"
#include "records/record_screens.h"
#include "tests/records/teacher/teacher_fixture.h"
#include "tests/workstations.h"

namespace pk {
namespace {

class OverlappingErasures : public TeacherTest {
 protected:
  void SetUp() override {
    TeacherTest::SetUp();
    mkdir((root_ + "/pk/RFn").c_str(), 0777);
    teacher_screen();
  }
  std::string records_of(int learner) {
    std::string file;
    set_learner(file, learner, unit_record(5007, 2001, 100, 0, static_cast<int16_t>(0x8000)));
    return file;
  }
  std::string backup(const std::string& name) { return bytes_of("/pk/RFnBack/" + name); }
  // The entries of RFnBack's dated folders: "folder/name" -> the file's bytes (a link's target).
  std::map<std::string, std::string> dated_entries() {
    std::map<std::string, std::string> found;
    const std::string back = root_ + "/pk/RFnBack";
    for (const std::string& folder : names_in_folder(back)) {
      if (folder.find('.') != std::string::npos) continue;
      for (const std::string& name : names_in_folder(back + "/" + folder)) {
        const std::string path = back + "/" + folder + "/" + name;
        char target[256] = {};
        struct stat st;
        lstat(path.c_str(), &st);
        found[folder + "/" + name] = S_ISREG(st.st_mode) ? read_host_file(path)
                                     : readlink(path.c_str(), target, sizeof target - 1) > 0
                                         ? std::string("-> ") + target
                                         : std::string("(no file)");
      }
    }
    return found;
  }
};

// The first teacher's erasure holds the file's lock while the second teacher's waits for it; the
// first moves the file into the backups, a pupil's save makes a new one with a run in it, and the
// lock passes to the second teacher's erasure. That erasure lets go of the file it had opened
// (now the backup) and erases the one the path holds: the first erasure's backup moves into a
// dated folder, the pupil's run becomes the newest backup, and nothing is lost.
TEST_F(OverlappingErasures, ASecondTeachersErasureTakesTheFileThePathHoldsNow) {
  const std::string first = records_of(1);
  const std::string pupils = records_of(2);
  put("/pk/RFn/KA11.RF", first);
  int held[2], go[2];
  ASSERT_EQ(pipe(held), 0);
  ASSERT_EQ(pipe(go), 0);
  const pid_t first_teacher = start_station([&] {
    open_file("c:(10)\\pk\\RFn\\KA11.RF", kModeRandom, 3);
    with_file_locked(3, [&] {
      (void)!write(held[1], "x", 1);
      char x;
      if (read(go[0], &x, 1) != 1) return;
      // The first erasure's move, and a pupil's opening and save after it.
      mkdir((root_ + "/pk/RFnBack").c_str(), 0777);
      rename((root_ + "/pk/RFn/KA11.RF").c_str(), (root_ + "/pk/RFnBack/KA11.RF").c_str());
      put("/pk/RFn/KA11.RF", pupils);
    });
    close_file(3);
    return true;
  });
  char x;
  ASSERT_EQ(read(held[0], &x, 1), 1);
  bool told = false;
  on_lock_wait([&](long) {
    if (!told) (void)!write(go[1], "x", 1);
    told = true;
  });
  then("5");
  int error = 0;
  try {
    EXPECT_TRUE(run(EraseCurrentUnit));
  } catch (const PkError& e) {
    error = e.number();
  }
  on_lock_wait(nullptr);
  EXPECT_TRUE(stations_ended_well({first_teacher}));
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(told);
  EXPECT_EQ(backup("KA11.RF"), pupils);
  const std::map<std::string, std::string> dated = dated_entries();
  ASSERT_EQ(dated.size(), 1u);
  EXPECT_EQ(dated.begin()->second, first);
}

// A pupil's opening made the file, and an erasure moved it away before its growth: the growth
// goes into the file the path holds now (made afresh), never fails.
TEST_F(OverlappingErasures, GrowthAfterTheFileWasMovedAwayGrowsTheNewOne) {
  put("/pk/RFn/KA11.RF", "");
  std::string field;
  open_file("c:(10)\\pk\\RFn\\KA11.RF", kModeRandom, kUnitRecordFile);
  field_record(kUnitRecordFile, {{&field, 10}});
  mkdir((root_ + "/pk/RFnBack").c_str(), 0777);
  ASSERT_EQ(rename((root_ + "/pk/RFn/KA11.RF").c_str(), (root_ + "/pk/RFnBack/KA11.RF").c_str()),
            0);
  EXPECT_NO_THROW(
      grow_record_file_to(kUnitRecordFile, "c:\\pk\\RFn\\KA11.RF", std::string(10, '\0'), 3, 50));
  close_file(kUnitRecordFile);
  EXPECT_EQ(unit_file(), std::string(500, '\0'));
  EXPECT_EQ(backup("KA11.RF"), "");
}

// Whatever stands at the backup's name that is no file (a FIFO, a link to a disk no longer there,
// a link to a device) goes into the dated folder as it is; a folder there is named in a message.
// Never a wait without end: each erasure runs in a process that an alarm ends.
TEST_F(OverlappingErasures, AnOddEntryAtTheBackupsNameIsSetAsideNotLoopedOn) {
  const std::string data = records_of(1);
  const struct {
    const char* what;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"a FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0666); }},
      {"a dangling link",
       [](const std::string& p) { (void)!symlink("/nonexistent/x.RF", p.c_str()); }},
      {"a link to a device", [](const std::string& p) { (void)!symlink("/dev/zero", p.c_str()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    put("/pk/RFn/KA11.RF", data);
    mkdir((root_ + "/pk/RFnBack").c_str(), 0777);
    c.make(root_ + "/pk/RFnBack/KA11.RF");
    const pid_t teacher = start_station([&] {
      alarm(20);
      then("5");
      return run(EraseCurrentUnit);
    });
    EXPECT_TRUE(stations_ended_well({teacher}));
    EXPECT_EQ(backup("KA11.RF"), data);
    EXPECT_EQ(dated_entries().size(), 1u);
    remove_tree(root_ + "/pk/RFnBack");
  }
  put("/pk/RFn/KA11.RF", data);
  mkdir((root_ + "/pk/RFnBack").c_str(), 0777);
  mkdir((root_ + "/pk/RFnBack/KA11.RF").c_str(), 0777);
  then("5");
  std::vector<std::string> advice;
  try {
    run(EraseCurrentUnit);
  } catch (const PkError& e) {
    advice = e.advice();
  }
  ASSERT_FALSE(advice.empty());
  EXPECT_NE(advice[0].find("KA11.RF"), std::string::npos);
  EXPECT_EQ(unit_file(), data);
}

// Where the folder's saves take lock files, the lock an erasure holds is a lease that a stall can
// lose, whatever this teacher's own share takes: an empty record file is set aside as
// "<name>.empty" in the dated folder, never deleted, so that a pupil's save made in that instant
// is never deleted with it. The backup stays the newest.
TEST_F(OverlappingErasures, AnEmptyFileWhereSavesTakeLockFilesIsSetAsideNotDeleted) {
  const std::string kept = records_of(1);
  mkdir((root_ + "/pk/RFnBack").c_str(), 0777);
  put("/pk/RFnBack/KA11.RF", kept);
  put("/pk/RFn/KA11.RF", std::string(500, '\0'));
  put(std::string("/pk/RFn/") + kLockFilesMarker, "");
  then("5");
  EXPECT_TRUE(run(EraseCurrentUnit));
  EXPECT_EQ(backup("KA11.RF"), kept);
  const std::map<std::string, std::string> dated = dated_entries();
  ASSERT_EQ(dated.size(), 1u);
  const std::string name = dated.begin()->first;
  EXPECT_EQ(name.substr(name.find('/') + 1), "KA11.RF.empty");
  EXPECT_EQ(dated.begin()->second, std::string(500, '\0'));
}

// The confirmation says that the records of every grade and class go, since the unit's file holds
// them all, and each erasure leaves a line in the class's learning log.
TEST_F(OverlappingErasures, TheConfirmationNamesEveryClassAndTheLogKeepsALine) {
  put("/pk/RFn/KA11.RF", records_of(1));
  then("5", [&] {
    save_png("erasure-every-class");
    EXPECT_EQ(row_from(18, 2), utf8("全学年・全組の この単元の 記録が バックアップに 移ります"));
  });
  EXPECT_TRUE(run(EraseCurrentUnit));
  put("/pk/name.RF", names_file({{1, "さくら"}}));
  then("5",
       [&] { EXPECT_EQ(row_from(18, 2), utf8("全学年・全組の 名前が バックアップに 移ります")); });
  EXPECT_TRUE(run(EraseNames));
  const std::string log = bytes_of("/pk/REC/1N1.txt");
  EXPECT_NE(log.find("単元 KA11 消去 (全学年・全組)"), std::string::npos) << utf8(log);
  EXPECT_NE(log.find("名前 消去 (全学年・全組)"), std::string::npos) << utf8(log);
}

}  // namespace
}  // namespace pk
