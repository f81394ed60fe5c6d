// The grid times (.RF3), their graph, the grid record erase and the set roulette.
#include <dirent.h>

#include <map>
#include <utility>

#include "platform/clock.h"
#include "platform/events.h"
#include "platform/random.h"
#include "tests/records/record_screens_fixture.h"

namespace pk {
namespace {

class GridRecords : public RecordScreensTest {
 protected:
  void SetUp() override {
    RecordScreensTest::SetUp();
    main_state.CurrentCode = "M_KA1";
    main_state.GridMode = true;
    mkdir((root_ + "/pk/RFn").c_str(), 0777);
  }
  std::string grid_file() { return bytes_of("/pk/RFn/M_KA1.RF3"); }
  std::string grid_unit_file() { return bytes_of("/pk/RFn/M_KA1.RF"); }
  // The erases' copies in RFnBack: folder name -> the grid times and unit records kept there.
  std::map<std::string, std::pair<std::string, std::string>> grid_backups() {
    std::map<std::string, std::pair<std::string, std::string>> found;
    if (DIR* dir = opendir((root_ + "/pk/RFnBack").c_str())) {
      while (const dirent* e = readdir(dir)) {
        const std::string folder = e->d_name;
        if (folder == "." || folder == ".." || folder.find('.') != std::string::npos) continue;
        const std::string at = "/pk/RFnBack/" + folder + "/M_KA1";
        found[folder] = {bytes_of(at + ".RF3"), bytes_of(at + ".RF")};
      }
      closedir(dir);
    }
    return found;
  }
  void enter(int learner) {
    shared.UserNumber = static_cast<int16_t>(learner);
    read_unit_record();
    read_grid_times();
  }
};

TEST(GridTime, HundredCellTimesInUnitsOfTwoAndAHalfSeconds) {
  struct Case {
    float seconds;
    int right;
    float value;
  };
  const Case cases[] = {
      {150, 40, 150},  {100, 30, 133.333f}, {61, 16, 152.5f}, {240, 10, 240},
      {6.01f, 1, 240}, {5, 0, 240},         {-30, 40, 60},    {0, 12, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(grid_time(c.seconds, c.right), c.value, 0.001) << c.seconds;
}

TEST_F(GridRecords, ALearnerWithoutARecordGrowsTheFileAndHasNoTimes) {
  main_state.GridTimes.fill(7);
  enter(3);
  EXPECT_EQ(grid_file(), std::string(50 * 32, '\0'));
  for (int k = 1; k <= 32; ++k) EXPECT_EQ(main_state.GridTimes[k], 0) << k;
  // A damaged byte above 240 is loaded as it stands.
  std::string file = grid_file();
  file[2 * 32 + 4] = static_cast<char>(250);
  put("/pk/RFn/M_KA1.RF3", file);
  enter(3);
  EXPECT_EQ(main_state.GridTimes[5], 250);
}

TEST_F(GridRecords, APassedRunStoresItsTimeRoundedHalvesAway) {
  struct Case {
    int set;
    int seconds;
    int right;
    int stored;
  };
  const Case cases[] = {
      {1, 150, 40, 150}, {2, 100, 30, 133}, {3, 61, 16, 153}, {4, 240, 10, 240},
      {5, 30, 0, 240},   {3, 10, 40, 10},  // a set run again gets the new time, even a longer one
  };
  enter(12);
  for (const Case& c : cases) {
    shared.Selection = static_cast<int16_t>(c.set);
    main_state.RunSelection = shared.Selection;
    shared.GridCorrectCount = static_cast<int16_t>(c.right);
    shared.RunStart = static_cast<float>(timer_seconds() - c.seconds);
    save_grid_time();
    EXPECT_EQ(static_cast<unsigned char>(record(grid_file(), 12, 32)[c.set - 1]), c.stored)
        << c.set;
  }
  // Every loaded value is rounded as it is written: 239.5 up, 239.49 down.
  main_state.GridTimes[6] = 239.5f;
  main_state.GridTimes[7] = 239.49f;
  write_grid_time_record();
  const std::string rec = record(grid_file(), 12, 32);
  EXPECT_EQ(static_cast<unsigned char>(rec[5]), 240);
  EXPECT_EQ(static_cast<unsigned char>(rec[6]), 239);
  EXPECT_EQ(static_cast<unsigned char>(rec[2]), 10);
  EXPECT_EQ(rec.substr(7), std::string(25, '\0'));
}

// The same learner at two workstations: a save changes its set's byte only.
TEST_F(GridRecords, ASaveKeepsTheTimesAnotherWorkstationSavedMeanwhile) {
  enter(12);
  std::string times = grid_file();
  times[11 * 32 + 0] = 100;  // the other workstation passed set 1 meanwhile
  put("/pk/RFn/M_KA1.RF3", times);
  shared.Selection = 2;
  main_state.RunSelection = 2;
  shared.GridCorrectCount = 40;
  shared.RunStart = static_cast<float>(timer_seconds() - 150);
  save_grid_time();
  const std::string rec = record(grid_file(), 12, 32);
  EXPECT_EQ(static_cast<unsigned char>(rec[0]), 100);
  EXPECT_EQ(static_cast<unsigned char>(rec[1]), 150);
  EXPECT_EQ(main_state.GridTimes[1], 100);  // the graph shows it too
}

TEST_F(GridRecords, EveryoneKeepsNoGridRecord) {
  shared.UserNumber = 77;
  shared.Selection = 1;
  shared.GridCorrectCount = 20;
  save_grid_time();
  read_grid_times();
  EXPECT_EQ(grid_file(), "(missing)");
}

TEST_F(GridRecords, TheGraphStandsOnTheGridsBottomLine) {
  main_state.GridTimes.fill(0);
  main_state.GridTimes[1] = 240;
  main_state.GridTimes[2] = 60;
  draw_grid_time_graph();
  save_png("grid-graph");
  EXPECT_EQ(pixel(30, 80), 11);  // 240: up to the grid's top line
  EXPECT_EQ(pixel(35, 80), 11);
  EXPECT_EQ(pixel(37, 200), 1);   // a grid line between two bars
  EXPECT_EQ(pixel(42, 260), 11);  // set 2: 60 pixels
  EXPECT_NE(pixel(42, 259), 11);
  EXPECT_EQ(pixel(54, 320), 11);  // no time: a one-pixel line on the bottom line
  EXPECT_NE(pixel(54, 319), 11);
  EXPECT_EQ(pixel(122, 100), 1);  // grid: cells of 96 x 60
  EXPECT_EQ(pixel(200, 140), 1);
  EXPECT_EQ(pixel(27, 70), 0);  // the black panel above the grid
}

// The four keys are judged together once all are in: whichever is wrong, the same prompt
// stands, the same three seconds pass and one wrong try is counted; "0" gives up at once.
TEST_F(GridRecords, EraseJudgesItsFourKeysTogether) {
  enum Outcome { kWrong, kCancelled, kKept, kErased };
  struct Case {
    const char* keys;
    const char* last;  // TypedText on return
    Outcome outcome;
  };
  const Case cases[] = {
      {"x/97", "7", kWrong},   {"*x97", "7", kWrong},   {"*/x7", "7", kWrong},
      {"*/9x", "x", kWrong},   {"/*79", "9", kWrong},   {"*/9<Enter>", "\r", kWrong},
      {"0", "0", kCancelled},  {"x0", "0", kCancelled}, {"*/x0", "0", kCancelled},
      {"*/970", "0", kKept},   {"*/974", "4", kKept},  // any other key: the run follows
      {"*/975", "5", kErased},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    std::string unit(600, '\0');
    unit.replace(11 * 10, 10, passed_record(3, 3, 4, 500, 10087));  // learner 12, level 10
    put("/pk/RFn/M_KA1.RF", unit);
    std::string times(50 * 32, '\0');
    times[11 * 32] = 100;
    put("/pk/RFn/M_KA1.RF3", times);
    enter(12);
    record_state.GridEraseFailures = 0;
    clear_screen();
    type(c.keys);
    const int64_t before = session.clock.local_ms();
    erase_grid_records();
    EXPECT_EQ(shared.TypedText, c.last);
    EXPECT_EQ(read_key(), "");  // no key read beyond the last one judged
    const int64_t waited = session.clock.local_ms() - before;  // a few ms for drawing
    EXPECT_NEAR(static_cast<double>(waited), c.outcome == kWrong ? 3000 : 0, 20);
    EXPECT_EQ(record_state.GridEraseFailures, c.outcome == kWrong ? 1 : 0);
    EXPECT_EQ(pixel(5, 470), 1);  // the grey screen stays for the caller to draw over
    if (c.outcome == kWrong) {
      save_png("grid-erase-refused");
      EXPECT_EQ(row_text(1), utf8("         「 記録消去 」"));
      EXPECT_EQ(row_text(3), utf8("       パスワードは？"));
      EXPECT_EQ(row_text(7), utf8("         (中止：０)"));
    }
    const std::string rec = record(grid_unit_file(), 12);
    if (c.outcome == kErased) {
      save_png("grid-erase");
      EXPECT_EQ(record(grid_file(), 12, 32), std::string(32, '\0'));
      EXPECT_EQ(rec, unit_record(10000, 3004, 500, 0, 0));
      EXPECT_EQ(record_state.PassMarks, std::string(32, '0'));
      EXPECT_EQ(shared.BestScore, 0);
      EXPECT_EQ(main_state.GridTimes[1], 0);
      EXPECT_EQ(row_text(3), utf8("       記録を消します"));
      // The files as they were, in a folder of the erase's own.
      const auto copies = grid_backups();
      ASSERT_EQ(copies.size(), 1u);
      EXPECT_EQ(copies.begin()->first.size(), 15u);
      EXPECT_EQ(copies.begin()->first.substr(0, 13), "20260410-0900");  // the moment of the erase
      EXPECT_EQ(copies.begin()->second, std::make_pair(times, unit));
    } else {
      EXPECT_EQ(rec, passed_record(3, 3, 4, 500, 10087));
      EXPECT_EQ(static_cast<unsigned char>(record(grid_file(), 12, 32)[0]), 100);
      EXPECT_EQ(shared.BestScore, 87);
      EXPECT_EQ(bytes_of("/pk/RFnBack"), "(missing)");
    }
  }
}

// Three wrong tries close the erase until the program starts again: the right keys are then
// refused as a wrong try is. A "0" costs no try.
TEST_F(GridRecords, ThreeWrongTriesCloseTheEraseForTheRun) {
  enter(12);
  const std::string times = grid_file();
  for (const char* keys : {"*/11", "x0", "**97", "9/*/"}) {
    type(keys);
    erase_grid_records();
  }
  EXPECT_EQ(record_state.GridEraseFailures, 3);
  type("*/975");
  const int64_t before = session.clock.local_ms();
  erase_grid_records();
  EXPECT_NEAR(static_cast<double>(session.clock.local_ms() - before), 3000, 20);
  EXPECT_EQ(row_text(3), utf8("       パスワードは？"));
  EXPECT_EQ(read_key(), "5");  // never asked for
  EXPECT_EQ(record_state.GridEraseFailures, 3);
  EXPECT_EQ(grid_file(), times);
}

// Each erase keeps both files as they were just before it, however many follow in one second,
// and leaves the newest backups of the teacher's erasures alone. A learner's two records put back
// from a copy bring the times and marks back.
TEST_F(GridRecords, EveryEraseKeepsItsOwnCopyToBringBack) {
  std::string unit(600, '\0');
  unit.replace(11 * 10, 10, passed_record(3, 3, 4, 500, 10087));  // learner 12
  unit.replace(12 * 10, 10, passed_record(1, 1, 0, 90, 5040));    // learner 13
  put("/pk/RFn/M_KA1.RF", unit);
  std::string times(50 * 32, '\0');
  times[11 * 32] = 100;
  times[12 * 32 + 1] = 77;
  put("/pk/RFn/M_KA1.RF3", times);
  mkdir((root_ + "/pk/RFnBack").c_str(), 0777);
  put("/pk/RFnBack/M_KA1.RF", "a unit erasure's backup");
  enter(12);
  type("*/975");
  erase_grid_records();
  const std::string unit_after_12 = grid_unit_file();
  const std::string times_after_12 = grid_file();
  enter(13);
  type("*/975");
  erase_grid_records();
  const auto copies = grid_backups();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies.at("20260410-090000"), std::make_pair(times, unit));
  EXPECT_EQ(copies.at("20260410-090000-2"), std::make_pair(times_after_12, unit_after_12));
  EXPECT_EQ(bytes_of("/pk/RFnBack/M_KA1.RF"), "a unit erasure's backup");

  // Learner 12's record of each file put back from the first copy, as a teacher does by hand.
  std::string unit_now = grid_unit_file();
  std::string times_now = grid_file();
  unit_now.replace(11 * 10, 10, record(unit, 12));
  times_now.replace(11 * 32, 32, record(times, 12, 32));
  put("/pk/RFn/M_KA1.RF", unit_now);
  put("/pk/RFn/M_KA1.RF3", times_now);
  enter(12);
  EXPECT_EQ(main_state.GridTimes[1], 100);
  EXPECT_EQ(record_state.PassMarks, "111" + std::string(29, '0'));
  EXPECT_EQ(shared.BestScore, 87);
}

// No copy, no zeros: an erase that cannot keep its copy ends with the error and leaves the
// records as they were.
TEST_F(GridRecords, AnEraseThatCannotKeepItsCopyWritesNoZeros) {
  enter(12);
  std::string times = grid_file();
  times[11 * 32] = 100;
  put("/pk/RFn/M_KA1.RF3", times);
  put("/pk/RFnBack", "a file where the backup folder should be");
  type("*/975");
  EXPECT_NE(error_of(erase_grid_records), 0);
  EXPECT_EQ(grid_file(), times);
}

TEST_F(GridRecords, EraseForEveryoneResetsOnlyWhatIsInMemory) {
  shared.UserNumber = 77;
  main_state.GridTimes[1] = 50;
  type("*/975");
  erase_grid_records();
  EXPECT_EQ(main_state.GridTimes[1], 0);
  EXPECT_EQ(grid_file(), "(missing)");
  EXPECT_EQ(grid_unit_file(), "(missing)");
}

TEST_F(GridRecords, TheTeacherFileSetsTheEraseKeys) {
  put("/pk/teacher.ini", "grid_erase_keys=ab\r\ngrid_erase_code=cd\r\n");
  enter(12);
  type("*/97");
  erase_grid_records();
  EXPECT_EQ(shared.TypedText, "7");
  EXPECT_EQ(record_state.GridEraseFailures, 1);
  type("abcd5");
  erase_grid_records();
  EXPECT_EQ(shared.TypedText, "5");
  EXPECT_EQ(record(grid_unit_file(), 12), std::string(10, '\0'));
}

class Roulette : public RecordScreensTest {
 protected:
  // A random state whose next draw makes the roulette take `steps` steps.
  static uint32_t state_for(int steps) {
    for (uint32_t s = 1;; ++s) {
      reset_random(s);
      if (random_below(32) + 1 == steps) return s;
    }
  }
  void spin(const std::string& marks, int passed_on_screen, int steps) {
    record_state.PassMarks = marks;
    main_state.PassedSetCount = passed_on_screen;
    reset_random(state_for(steps));
    choose_random_set();
  }
  static std::string cell(int set) {
    return utf8(window_text_cell(27 + 3 * ((set - 1) % 4), 2 + (set - 1) / 4).text);
  }
};

TEST_F(Roulette, StepsThroughTheOpenSetsOnly) {
  struct Case {
    std::string marks;
    int passed;  // as the start screen counted them
    int steps;
    int chosen;
  };
  std::string all_but_7(32, '1');
  all_but_7[6] = '0';
  const Case cases[] = {
      {all_but_7, 31, 20, 7},                  // 31 passed: one step, whatever the draw
      {"1" + std::string(31, '0'), 1, 32, 2},  // set 1 passed, 32 steps: round to set 2
      {std::string(32, '0'), 0, 5, 5},         // nothing passed: the fifth set, no wrapping
      {"0101" + std::string(28, '1'), 30, 3, 1},
  };
  shared.UserNumber = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    clear_screen();
    spin(c.marks, c.passed, c.steps);
    EXPECT_EQ(shared.Selection, c.chosen);
    EXPECT_EQ(cell(c.chosen), utf8("★"));
    EXPECT_EQ(window_text_cell(27 + 3 * ((c.chosen - 1) % 4), 2 + (c.chosen - 1) / 4).colour, 6);
    EXPECT_EQ(utf8(window_text_row(11)).substr(31),
              c.chosen < 10 ? " " + std::to_string(c.chosen) : std::to_string(c.chosen));
  }
  // A set the star passed over shows its number again, in magenta.
  EXPECT_EQ(window_text_cell(34, 2).text, "3");
  EXPECT_EQ(window_text_cell(34, 2).colour, 3);
}

TEST_F(Roulette, EveryoneMayLandOnAnySet) {
  shared.UserNumber = 77;
  spin(std::string(32, '1'), 0, 9);
  EXPECT_EQ(shared.Selection, 9);
  save_png("roulette");
}

}  // namespace
}  // namespace pk
