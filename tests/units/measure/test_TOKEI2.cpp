// TOKEI2: every row played to a pass by a pupil who reads the hands and the times on the screen
// and sets the hands with the arrow keys; the RetryPrompt switch at a hand setting, the answer
// shown after three wrong hours, the earliest and latest times to set, 0時 at level 1, Esc.
#include <set>
#include <string>
#include <vector>

#include "tests/units/measure/clock_test.h"

namespace pk {
namespace {

// The time rows 3 and 5 ask, off row 2: "ごご 3時 25分に", " 4時はんに", " 15時 5分に".
int setting_time() {
  const std::vector<int> n = numbers_in(2, 0, 20);
  if (n.empty()) return -1;
  int t = 60 * n[0] + (n.size() > 1 ? n[1] : 0);
  if (row_has(2, 0, 6, "ごご")) t += 720;
  if (row_has(2, 0, 20, "はん")) t += 30;
  return t;
}

// The time rows 6 to 8 ask, `start` and " 50分ごに" or " 3時間まえに" on row 4.
int later_time(int start) {
  const std::vector<int> n = numbers_in(4, 1, 16);
  if (n.empty()) return -1;
  const int d = n[0] * (row_has(4, 1, 16, "時間") ? 60 : 1);
  return row_has(4, 1, 16, "まえ") ? start - d : start + d;
}

class Tokei2 : public ClockTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    prepare("TOKEI2");
  }

  // The right answer of a try, as the pupil finds it on the screen. The times set are noted.
  std::string right_answer(const Try& t) {
    const int row = (shared.Selection - 1) / 4 + 1;
    if (t.hands) {
      const int from = row >= 6 ? start_time_on_row_two() : 0;
      target = row >= 6 ? later_time(from) : setting_time();
      targets.insert(target);
      return hand_keys(from, target, 1, 15);
    }
    if (t.column == 6) return keys_for(day_hour_at(0, 2));  // row 4
    if (t.row == 3) {
      const int h = clock_time() / 60;
      hours.push_back(h);
      return keys_for(h);
    }
    if (t.row == 7) return keys_for(clock_time() % 60);
    return keys_for(t.row == 6 ? target / 60 : target % 60);  // rows 7 and 8, after the setting
  }

  int target = -1;
  std::set<int> targets;
  std::vector<int> hours;
};

TEST_F(Tokei2, Prepared) {
  expect_prepared(
      "   と け い (２年)",
      {"[1] な  ん  時  --------", "[2] な  ん  時  (分) ---", "[3] 時こく合わせ (1) ---",
       "[4] ご ぜ ん,  ご ご ---", "[5] 時こく合わせ (2) ---", "[6] 時 間  合 わ せ  ---",
       "[7] ○  分 す る と  ---", "[8] ○ 時 間 すると  ---"},
      "   と け い (２年)");
}

TEST_F(Tokei2, EveryRowPasses) {
  struct Case {
    int selection;
    int questions;
    int fields;  // -1: not fixed
  };
  const Case cases[] = {
      {1, 6, 6},   {4, 9, 18},  {5, 6, -1},  {8, 9, -1},  {9, 3, 0},  {11, 6, 0},
      {13, 6, 6},  {16, 9, 9},  {17, 3, 0},  {20, 7, 0},  {21, 3, 0}, {24, 7, 0},
      {25, 2, -1}, {28, 4, -1}, {29, 2, -1}, {32, 4, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    expect_passed(c.selection, c.questions, [&](const Try& t) { return right_answer(t); });
    if (c.fields >= 0) {
      EXPECT_EQ(fields, c.fields);
    }
  }
  for (int h : hours) {
    EXPECT_GE(h, 2);
    EXPECT_LE(h, 10);
  }
}

TEST_F(Tokei2, AfterAHandSettingTheHintsSayOnceMore) {
  std::vector<std::string> hints;  // the hint after each miss
  int misses = 0;
  play(25, [&](const Try& t) -> std::string {
    if (t.misses == 0 && t.hands) {
      EXPECT_EQ(shared.RetryPrompt, 0) << "at question " << t.q;
    }
    if (t.q > 1) return right_answer(t);
    if (t.misses > misses) {
      hints.push_back(seen(0, 30, 10));
      misses = t.misses;
    }
    if (t.hands && t.misses == 0) return "<Enter>";     // the start time: a miss
    if (!t.hands && t.misses == 1) return "99<Enter>";  // a wrong hour
    return right_answer(t);
  });
  EXPECT_TEXT(shared.RunResult, kPassed);
  ASSERT_EQ(hints.size(), 2u);
  EXPECT_TEXT(hints[0], "もういちど");
  EXPECT_TEXT(hints[1], "もういちど");  // typed after the setting, in the same question
}

TEST_F(Tokei2, ThreeWrongHoursShowTheRightHour) {
  MessageWatch watch;
  int hour = -1;
  play_watched(1, watch, [&](int, int) {
    if (hour < 0) hour = clock_time() / 60;
    return std::string("0<Enter>");
  });
  EXPECT_TRUE(watch.showed("小さい"));
  EXPECT_TRUE(watch.showed("答は" + to_text(hour))) << hour;  // "答は 7"
  EXPECT_TEXT(shared.RunResult, kFailed);
  EXPECT_EQ(shared.EndStatus, "");
}

TEST_F(Tokei2, TheEarliestAndLatestTimesToSetAreReached) {
  struct Case {
    int selection;
    int low_span, high_span;  // generator draws floor(x * span) = 0 and = span - 1
    int early, early_s3;      // earlier (Shuffle2 even) from the lowest start
    int late, late_s3;        // later (Shuffle2 odd) from the highest start
  };
  const Case cases[] = {
      {24, 1219, 1219, 10, 9, 1400, 9},  // 100 - 90 minutes, 1310 + 90
      {32, 120, 1201, 40, 5, 1360, 5},   // 400 - 6 hours, 1000 + 6 hours
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    targets.clear();
    play(c.selection, [&](const Try& t) {
      // Questions 2 and 3 from the ends of the start's range and the largest differences.
      if (t.hands && t.q == 1) {
        shared.Shuffle2[2] = 2;
        shared.Shuffle3[2] = static_cast<int16_t>(c.early_s3);
        next_draw_gives(0, c.low_span, 0);
      }
      if (t.hands && t.q == 2) {
        shared.Shuffle2[3] = 1;
        shared.Shuffle3[3] = static_cast<int16_t>(c.late_s3);
        next_draw_gives(c.high_span - 1, c.high_span, 0);
      }
      if (t.hands) {
        EXPECT_EQ(number_at(13, 2, 6), start_time_on_row_two());  // the start shown at (2,13)
      }
      return right_answer(t);
    });
    EXPECT_TEXT(shared.RunResult, kPassed);
    EXPECT_EQ(targets.count(c.early), 1u);
    EXPECT_EQ(targets.count(c.late), 1u);
  }
}

TEST_F(Tokei2, OverManyStartsEveryTimeToSetIsReached) {
  for (uint32_t seed : {3u, 17u, 101u, 999u}) {
    for (int selection : {21, 22, 25, 27, 29, 30}) {
      SCOPED_TRACE(std::to_string(seed) + " " + std::to_string(selection));
      reset_random(seed);
      targets.clear();
      play(selection, [&](const Try& t) { return right_answer(t); });
      EXPECT_TEXT(shared.RunResult, kPassed);
      for (int target : targets) {
        EXPECT_GE(target, 10);
        EXPECT_LE(target, 1400);
      }
    }
  }
}

TEST_F(Tokei2, RowThreeAtLevelOneMayAskNoonAndEnterAtOnceIsRight) {
  play(9, [&](const Try& t) {
    if (t.q == 1) {
      shared.Shuffle1[2] = 9;  // 9 + 9 + 5 = 23: a = 1, h = 0
      shared.Shuffle2[2] = 9;
      shared.Shuffle3[2] = 5;
    }
    if (t.q == 2) {
      EXPECT_TEXT(seen(2, 0, 10), " 0時に");
      EXPECT_EQ(clock_time(), 0);
    }
    return right_answer(t);
  });
  EXPECT_TEXT(shared.RunResult, kPassed);
  EXPECT_EQ(targets.count(0), 1u);
}

TEST_F(Tokei2, EscInTheHandsEndsTheRunBeforeAnyMarker) {
  play(9, [](const Try&) { return std::string("<Right><Esc>"); });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, kPassed);
  EXPECT_FALSE(has_colour(0, 338, 640, 22, 11));
}

}  // namespace
}  // namespace pk
