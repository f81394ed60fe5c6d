// One record file shared by a class: eight pupils' workstations save learner 5 again and again
// while the teacher corrects and erases that unit's records, on a share that takes byte-range
// locks and on one that refuses them. Not one run and not one of the teacher's marks may be lost.
#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/records/teacher/teacher_fixture.h"
#include "tests/workstations.h"

namespace pk {
namespace {

constexpr int kPupils = 8;
// Each pupil's saves at most, so that one record's seconds (at most 32767) hold them all.
constexpr int kMostSaves = 4000;
constexpr int kLearner = 5;

class SharedRecords : public TeacherTest, public ::testing::WithParamInterface<LockService> {
 protected:
  void SetUp() override {
    TeacherTest::SetUp();
    mkdir((root_ + "/pk/RFn").c_str(), 0777);
    teacher_screen();
  }

  // The whole school in a process of its own (a share that refuses locks refuses them to every
  // workstation, the teacher's too): the pupils are started, `teacher` runs, the pupils stop.
  // Gives the runs the pupils saved, -1 when a workstation failed.
  void run_school(const std::function<void()>& teacher_work) {
    const std::string stop = root_ + "/stop";
    const pid_t school = start_station([&] {
      if (GetParam() == LockService::kNoLocks && !refuse_byte_range_locks()) return false;
      std::vector<pid_t> pupils;
      for (int p = 0; p < kPupils; ++p)
        pupils.push_back(start_station([&, p] { return pupil(p, stop); }));
      teacher_work();
      write_host_file(stop, "");
      const bool well = stations_ended_well(pupils);
      return well && !::testing::Test::HasFailure();
    });
    ASSERT_TRUE(stations_ended_well({school}));
  }

  // A pupil's workstation: learner 5's finished challenges of 1 s each until the teacher is done;
  // their number goes into a file beside the drive.
  bool pupil(int p, const std::string& stop) {
    record_state.KeptFontSize = 16;  // the workstations draw no status text
    int saves = 0;
    struct stat st;
    while (saves < kMostSaves && ::stat(stop.c_str(), &st) != 0) {
      shared.UserNumber = kLearner;
      read_unit_record();
      main_state.ElapsedSeconds = 1;
      shared.BestScore = static_cast<int16_t>(p);
      save_unit_record();
      ++saves;
    }
    return write_host_file(root_ + "/saves." + std::to_string(p), std::to_string(saves));
  }
  long pupils_saves() {
    long total = 0;
    for (int p = 0; p < kPupils; ++p)
      total += std::stol(read_host_file(root_ + "/saves." + std::to_string(p)));
    return total;
  }

  // Learner 5's record of KA11 in the file at rel.
  std::string learner_record(const std::string& rel) {
    const std::string bytes = bytes_of(rel);
    return bytes.size() >= 50 ? record(bytes, kLearner) : std::string(10, '\0');
  }
  static int seconds_of(const std::string& record) {
    return static_cast<int>(unpack_int16(record.substr(4, 2)));
  }
  // Every KA11.RF the school has: the unit's file, its newest backup and the dated backups.
  std::vector<std::string> every_file() {
    std::vector<std::string> files = {"/pk/RFn/KA11.RF", "/pk/RFnBack/KA11.RF"};
    if (DIR* dir = opendir((root_ + "/pk/RFnBack").c_str())) {
      while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != ".." && name.find('.') == std::string::npos)
          files.push_back("/pk/RFnBack/" + name + "/KA11.RF");
      }
      closedir(dir);
    }
    return files;
  }
  static void pause_ms(int ms) {
    const timespec ts{0, ms * 1000000L};
    nanosleep(&ts, nullptr);
  }
};

// The teacher sets each of learner 5's 32 marks in turn, one correction each, while the pupils
// save: every mark set and every run saved are in the record afterwards.
TEST_P(SharedRecords, TheTeachersCorrectionsAndThePupilsRunsAllLand) {
  run_school([&] {
    for (int k = 1; k <= 32; ++k) {
      session.backend.queue_keys(std::string(kLearner - 1, '\x1f') + std::string(k - 1, '\x1c') +
                                 "+5");
      EXPECT_TRUE(run(CorrectRecords));
    }
  });
  const std::string learner = learner_record("/pk/RFn/KA11.RF");
  EXPECT_EQ(unpack_int16(learner.substr(6, 2)), -1);  // marks 17 to 32
  EXPECT_EQ(unpack_int16(learner.substr(8, 2)), -1);  // marks 1 to 16
  EXPECT_EQ(seconds_of(learner), pupils_saves());
  EXPECT_EQ(unpack_int16(learner.substr(0, 2)), kPupils - 1);  // the best score of them all
}

// The teacher erases the unit twenty times while the pupils save: every run is in the unit's file
// or in one of its backups, and no backup was put aside for an empty file.
TEST_P(SharedRecords, ErasuresWhilePupilsSaveLoseNoRun) {
  run_school([&] {
    for (int i = 0; i < 20; ++i) {
      pause_ms(5);
      then("5");
      EXPECT_TRUE(run(EraseCurrentUnit));
    }
  });
  long seconds = 0;
  for (const std::string& file : every_file()) seconds += seconds_of(learner_record(file));
  EXPECT_EQ(seconds, pupils_saves());
  EXPECT_GT(every_file().size(), 2u);  // older backups were kept
}

INSTANTIATE_TEST_SUITE_P(Shares, SharedRecords,
                         ::testing::Values(LockService::kLocks, LockService::kNoLocks),
                         [](const auto& info) {
                           return info.param == LockService::kLocks ? "WithLocks" : "LocksRefused";
                         });

}  // namespace
}  // namespace pk
