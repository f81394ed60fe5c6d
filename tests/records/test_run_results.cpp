// What a run leaves in the unit record file, and the pass, end and all-passed screens.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/files.h"
#include "tests/records/records_fixture.h"
#include "tests/workstations.h"

namespace pk {
namespace {

class RunResults : public RecordsTest {
 protected:
  // Enters a learner as the learning loop does.
  void enter(int learner) {
    shared.UserNumber = static_cast<int16_t>(learner);
    read_unit_record();
  }
  // The learner's record as another workstation (or an earlier run) left it in the file.
  void store(int learner, int level_and_best, int pass_and_fail, int study, int high, int low) {
    shared.UserNumber = static_cast<int16_t>(learner);
    open_unit_record_file();
    UnitRecordFields& f = record_state.unit_fields;
    set_field(f.LevelAndBest, pack_int16(level_and_best));
    set_field(f.PassAndFail, pack_int16(pass_and_fail));
    set_field(f.StudySeconds, pack_int16(study));
    set_field(f.MarksHigh, pack_int16(static_cast<int16_t>(high)));  // bit 15 the first set
    set_field(f.MarksLow, pack_int16(static_cast<int16_t>(low)));
    put_record(kUnitRecordFile, record_number());
    close_file(kUnitRecordFile);
  }
  // A run of `set` that took `seconds`.
  void ran(int set, float seconds) {
    shared.Selection = static_cast<int16_t>(set);
    main_state.ElapsedSeconds = seconds;
  }
  // For a person to look at: the frame as PNG when PK_TEST_PNG_DIR names a folder.
  static void save_png(const std::string& name) {
    const char* dir = std::getenv("PK_TEST_PNG_DIR");
    if (!dir) return;
    EXPECT_TRUE(write_window_png(std::string(dir) + "/records-" + name + ".png"));
  }
  // Eight workstations save learner 1 of one record file again and again, each also its own
  // learner; every update must be in the file at the end.
  void eight_workstations_save() {
    constexpr int kStations = 8;
    constexpr int kRounds = 150;
    record_state.KeptFontSize = 16;  // no status texts: the stations draw nothing
    std::vector<pid_t> stations;
    for (int p = 0; p < kStations; ++p) {
      const pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid > 0) {
        stations.push_back(pid);
        continue;
      }
      // A workstation: nothing of the test framework runs on in this process.
      try {
        for (int i = 0; i < kRounds; ++i) {
          // Learner 1, shared: sets 4p+1 to 4p+4 passed, stations 0 to 4 fail once (five
          // failures never reach the top level, so each counts), the other rounds are finished
          // challenges with a best score of their own.
          enter(1);
          ran(4 * p + i + 1, 1);
          if (i < 4) {
            record_pass();
          } else if (i == 4 && p < 5) {
            record_failure();
          } else {
            shared.BestScore = static_cast<int16_t>(100 * p + i);
            save_unit_record();
          }
          // The station's own learner: a finished challenge of 2 s.
          enter(10 + p);
          ran(33, 2);
          shared.BestScore = static_cast<int16_t>(i);
          save_unit_record();
        }
      } catch (const std::exception& e) {
        std::fprintf(stderr, "workstation %d: %s\n", p, e.what());
        _exit(1);
      }
      _exit(0);
    }
    for (const pid_t pid : stations) {
      int status = 0;
      waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    enter(1);
    EXPECT_EQ(record_state.StudySeconds, kStations * kRounds);
    EXPECT_EQ(record_state.PassMarks, std::string(32, '1'));
    EXPECT_EQ(record_state.PassCount, 32);
    EXPECT_EQ(record_state.FailCount, 5);
    EXPECT_EQ(shared.BestScore, 100 * (kStations - 1) + kRounds - 1);
    for (int p = 0; p < kStations; ++p) {
      enter(10 + p);
      EXPECT_EQ(record_state.StudySeconds, 2 * kRounds) << "learner " << 10 + p;
      EXPECT_EQ(shared.BestScore, kRounds - 1) << "learner " << 10 + p;
    }
  }
  // Stars on the ring: positions whose star centre shows yellow.
  static int stars_drawn() {
    int n = 0;
    for (size_t i = 0; i < 32; ++i) {  // the 33rd position is the first again
      const auto& p = kStarRing[i];
      bool yellow = false;
      for (int dy = 10; dy < 22; ++dy)
        for (int dx = 10; dx < 22; ++dx) yellow |= window().canvas.get(p[0] + dx, p[1] + dy) == 13;
      n += yellow;
    }
    return n;
  }
};

TEST_F(RunResults, ThreeLearnersFileLayout) {
  store(1, 10000, 0, 0, 0, 0);  // level 10
  enter(1);                     // passes set 1
  ran(1, 40);
  record_pass();
  enter(2);  // fails at level 0
  ran(7, 75);
  record_failure();
  enter(3);  // passes sets 17 and 32, then a challenge with a best score of 123
  ran(17, 10);
  record_pass();
  enter(3);
  ran(32, 20);
  record_pass();
  enter(3);
  shared.BestScore = 123;
  ran(33, 60);
  save_unit_record();

  const std::string file = unit_file();
  ASSERT_EQ(file.size(), 500u);
  EXPECT_EQ(record(file, 1), be({0x13, 0x88, 0x03, 0xE8, 0x00, 0x28, 0x00, 0x00, 0x80, 0x00}));
  EXPECT_EQ(record(file, 2), be({0x13, 0x88, 0x00, 0x01, 0x00, 0x4B, 0x00, 0x00, 0x00, 0x00}));
  EXPECT_EQ(record(file, 3), unit_record(123, 2000, 90, 0x8001, 0));
  EXPECT_EQ(file.substr(30), std::string(470, '\0'));  // slot 50 included: never written

  enter(3);
  EXPECT_EQ(record_state.PassMarks, std::string(16, '0') + "1" + std::string(14, '0') + "1");
  EXPECT_EQ(record_state.PassedSets, 2);
  EXPECT_EQ(shared.BestScore, 123);
}

TEST_F(RunResults, PassAndFailureMoveLevelAndCounts) {
  struct Case {
    bool pass;
    int level, passes, fails;                    // as stored before
    int level_after, passes_after, fails_after;  // after, as stored
  } cases[] = {
      {true, 0, 0, 0, 0, 1, 0},      {true, 15, 3, 4, 10, 4, 4},       {true, 5, 32, 0, 0, 32, 0},
      {false, 20, 0, 6, 25, 0, 7},   {false, 25, 1, 6, 25, 1, 6},      {false, 30, 0, 6, 25, 0, 6},
      {false, 0, 0, 764, 5, 0, 765}, {false, 5, 32, 765, 10, 32, 765},
  };
  for (const Case& c : cases) {
    store(4, c.level * 1000, c.passes * 1000 + c.fails, 0, 0, 0);
    enter(4);
    ran(2, 0);
    c.pass ? record_pass() : record_failure();
    const RecordState& r = record_state;
    const std::string rec = record(unit_file(), 4);
    EXPECT_EQ(r.TimeLevel, c.level_after);
    EXPECT_EQ(r.PassCount, c.passes_after);
    EXPECT_EQ(r.FailCount, c.fails_after);
    EXPECT_EQ(unpack_int16(rec.substr(0, 2)), c.level_after * 1000);
    EXPECT_EQ(unpack_int16(rec.substr(2, 2)), c.passes_after * 1000 + c.fails_after)
        << c.pass << " " << c.level << " " << c.passes << " " << c.fails;
  }
}

TEST_F(RunResults, ChallengeSaveKeepsLevelCountsAndMarks) {
  store(5, 15000, 0, 0, 0, 0);
  enter(5);
  ran(3, 30);
  record_failure();  // level 20, 1 failure, 30 s
  enter(5);
  ran(12, 50);
  record_pass();  // level 15, 1 pass, 80 s, set 12 marked
  enter(5);
  shared.BestScore = 87;
  ran(33, 61);
  save_unit_record();
  EXPECT_EQ(record(unit_file(), 5), unit_record(15087, 1001, 141, 0, 0x0010));
}

TEST_F(RunResults, PassedChallengeWritesNoThirtyThirdMark) {
  store(6, 10000, 0, 0, 0, 0);
  enter(6);
  shared.BestScore = 40;
  ran(33, 60);
  record_pass();
  EXPECT_EQ(record_state.PassMarks, std::string(32, '0'));
  EXPECT_EQ(record_state.PassCount, 0);
  EXPECT_EQ(record_state.TimeLevel, 10);
  EXPECT_EQ(record(unit_file(), 6), unit_record(10040, 0, 60, 0, 0));
}

TEST_F(RunResults, StudySecondsStopAtTheSixteenBitLimit) {
  store(8, 20000, 0, 32700, 0, 0);
  enter(8);
  ran(1, 100);
  record_failure();
  EXPECT_EQ(record_state.StudySeconds, 32767);
  EXPECT_EQ(unpack_int16(record(unit_file(), 8).substr(4, 2)), 32767);
  EXPECT_EQ(record_state.TimeLevel, 25);
  shared.BestScore = 5000;  // a score beyond the record's three digits does not spill
  save_unit_record();
  EXPECT_EQ(unpack_int16(record(unit_file(), 8).substr(0, 2)), 25999);
}

// Learner 10 at two workstations: each entered the learner before the other saved.
TEST_F(RunResults, ASaveKeepsWhatAnotherWorkstationSavedMeanwhile) {
  store(10, 10000 + 50, 2000 + 1, 100, 0, 0);  // level 10, best 50, 2 passes, 1 failure, 100 s
  enter(10);
  // The other workstation passes set 1 in 30 s (level 5, best 50) while this one runs set 2.
  store(10, 5000 + 50, 3000 + 1, 130, 0, 0x8000);
  ran(2, 20);
  record_pass();
  EXPECT_EQ(record(unit_file(), 10), unit_record(50, 4001, 150, 0, 0xC000));
  EXPECT_EQ(record_state.PassMarks, "11" + std::string(30, '0'));
  // A failure is applied to the level stored now: at the top it counts no failure.
  enter(10);
  store(10, 25000 + 50, 4001, 150, 0, 0xC000);
  ran(3, 10);
  record_failure();
  EXPECT_EQ(record(unit_file(), 10), unit_record(25050, 4001, 160, 0, 0xC000));
  // The best score is the larger of the stored one and the run's.
  enter(10);
  shared.BestScore = 70;
  store(10, 25000 + 90, 4001, 160, 0, 0xC000);
  ran(33, 60);
  save_unit_record();
  EXPECT_EQ(record(unit_file(), 10), unit_record(25090, 4001, 220, 0, 0xC000));
  EXPECT_EQ(shared.BestScore, 90);
}

TEST_F(RunResults, EightWorkstationsLoseNoUpdate) { eight_workstations_save(); }

// The same on a share that refuses byte-range locks to every workstation: the saves take the
// record file's lock file instead, and still none is lost.
TEST_F(RunResults, EightWorkstationsLoseNoUpdateWhereTheShareRefusesLocks) {
  const pid_t school = start_station([&] {
    if (!refuse_byte_range_locks()) return false;
    eight_workstations_save();
    return !::testing::Test::HasFailure();
  });
  EXPECT_TRUE(stations_ended_well({school}));
}

TEST_F(RunResults, LearnerSeventySevenChangesNothing) {
  enter(1);
  record_state.TimeLevel = 10;
  ran(1, 10);
  record_pass();
  const std::string before = unit_file();
  clear_screen();
  shared.UserNumber = 77;
  shared.BestScore = 99;
  const RecordState kept = record_state;
  for (int set : {1, 33}) {
    ran(set, 30);
    record_pass();
    record_failure();
    save_unit_record();
  }
  EXPECT_EQ(unit_file(), before);
  expect_decoded({kept.TimeLevel, 99, kept.PassCount, kept.FailCount, kept.StudySeconds,
                  kept.PassMarks, kept.PassedSets});
  EXPECT_EQ(record_state.PreviousSaver, kept.PreviousSaver);
  EXPECT_EQ(row_text(11), "");  // not even the status text
}

TEST_F(RunResults, NameModeNotesThePreviousSaverInSlotFifty) {
  main_state.NameMode = "名前有";
  main_state.ClassNumber = "2";
  main_state.ClassGrade = "2";
  enter(9);
  ran(1, 10);
  record_failure();
  EXPECT_EQ(record(unit_file(), 100), unit_record(0, 0, 0, 0, 0));
  enter(11);
  ran(1, 10);
  record_failure();
  EXPECT_EQ(record(unit_file(), 100), unit_record(9, 0, 0, 0, 0));
  EXPECT_EQ(record(unit_file(), 361), unit_record(5000, 1, 10, 0, 0));
  EXPECT_EQ(record_state.PreviousSaver, 11);
}

TEST_F(RunResults, SaveLeavesTheStatusTextOnTheEndMessage) {
  enter(2);
  main_state.DisplayName = "みなさん";
  ran(4, 12);
  show_end_message();
  record_failure();
  EXPECT_EQ(row_text(11), "RF open");
  EXPECT_EQ(row_text(4), utf8("          また がんばろう"));
}

TEST_F(RunResults, PassMessage) {
  enter(1);
  main_state.DisplayName = "みなさん";
  ran(5, 37);
  record_pass();  // PassedSets stays at the decode's 0: one star
  show_pass_message();
  EXPECT_EQ(row_text(3), utf8(std::string(15, ' ') + " 5  番"));
  EXPECT_EQ(row_text(5), utf8(std::string(15, ' ') + "[みなさん]"));
  EXPECT_EQ(row_text(7), utf8(std::string(14, ' ') + " 合格 です"));
  EXPECT_EQ(row_text(9), utf8(std::string(15, ' ') + " 37  秒"));
  EXPECT_EQ(window_text_cell(15, 5).colour, 5);
  EXPECT_EQ(stars_drawn(), 1);
  EXPECT_EQ(window().canvas.get(324 + 148, 208), 9);  // the circle's rightmost point
  EXPECT_EQ(window().canvas.get(324, 208 - 148), 9);
  save_png("pass");

  main_state.KanjiWording = false;
  main_state.NumberWord = " ばん ";
  main_state.SecondsWord = " びょう ";
  record_state.PassedSets = 5;
  show_pass_message();
  EXPECT_EQ(row_text(7), utf8(std::string(14, ' ') + "ごうかくです"));
  EXPECT_EQ(row_text(9), utf8(std::string(15, ' ') + " 37  びょう"));
  EXPECT_EQ(stars_drawn(), 6);
}

TEST_F(RunResults, EndMessage) {
  main_state.DisplayName = "みなさん";
  ran(7, 8);
  show_end_message();
  EXPECT_EQ(row_text(2), utf8(std::string(14, ' ') + " 7  番"));
  EXPECT_EQ(row_text(4), utf8(std::string(10, ' ') + "また がんばろう"));
  EXPECT_EQ(row_text(6), utf8(std::string(12, ' ') + "[みなさん]"));
  EXPECT_EQ(row_text(8), utf8(std::string(13, ' ') + "  8 秒"));
  EXPECT_EQ(window_text_cell(10, 4).colour, 13);
  EXPECT_EQ(window_text_cell(12, 6).colour, 7);
  EXPECT_EQ(window().canvas.get(124, 50), 11);
  EXPECT_EQ(window().canvas.get(428, 330), 11);
  EXPECT_EQ(window().canvas.get(140, 310), 0);  // an outline only
  save_png("end");

  main_state.DisplayName = "ながいなまえのこどもさん";  // 24 bytes: cut to 16 in the brackets
  ran(33, 60);
  show_end_message();
  EXPECT_EQ(row_text(4), utf8(std::string(10, ' ') + "がんばりました"));
  EXPECT_EQ(row_text(6), utf8(std::string(4, ' ') + "[ながいなまえのこ]"));
  EXPECT_EQ(row_text(8), utf8(std::string(13, ' ') + " 60 秒"));
}

TEST_F(RunResults, LearningFinishedShowsThirtyThreeStars) {
  record_state.PassedSets = 32;
  const int64_t start = session.clock.local_ms();
  show_learning_finished();
  EXPECT_GE(session.clock.local_ms() - start, 3000);  // 3 s without a key
  EXPECT_LT(session.clock.local_ms() - start, 3500);
  EXPECT_EQ(row_text(3), utf8(std::string(16, ' ') + "あなたの"));
  EXPECT_EQ(row_text(5), utf8(std::string(14, ' ') + "がくしゅうは"));
  EXPECT_EQ(row_text(7), utf8(std::string(14, ' ') + "おわりました"));
  EXPECT_EQ(row_text(9), utf8(std::string(15, ' ') + "(ｴﾝﾀｰ ｷｰを)"));
  EXPECT_EQ(window_text_cell(16, 3).colour, 3);
  EXPECT_EQ(window_text_cell(14, 7).colour, 2);
  EXPECT_EQ(window_text_cell(15, 9).colour, 5);
  EXPECT_EQ(stars_drawn(), 32);  // the 33rd lies on the first
  save_png("finished");

  session.backend.queue_keys("\r");  // a key ends the wait
  const int64_t again = session.clock.local_ms();
  show_learning_finished();
  EXPECT_LT(session.clock.local_ms() - again, 500);
}

TEST_F(RunResults, ChosenSetIsMarkedInItsCell) {
  struct Case {
    int set, column, row;
  } cases[] = {{1, 27, 2}, {5, 27, 3}, {8, 36, 3}, {32, 36, 9}, {33, 27, 10}};
  for (const Case& c : cases) {
    clear_screen();
    locate_cursor(c.column, c.row);
    print_text(to_text(c.set));
    shared.Selection = static_cast<int16_t>(c.set);
    mark_chosen_set();
    EXPECT_EQ(utf8(window_text_cell(c.column, c.row).text), utf8("★")) << c.set;
    EXPECT_EQ(window_text_cell(c.column, c.row).colour, 6);
  }
}

}  // namespace
}  // namespace pk
