// TOKEI3: every row played to a pass by a pupil who reads the question off the screen and sets
// the hands; the conversions' numbers over every order, the hand two positions past a at b = 50,
// 30 minutes after 9:40, the times to set always within the day (drawn again where the start and
// the difference would leave it), the wedge and the bar, the hints and the failure worded by the
// RetryPrompt another unit left, Esc and the time limit.
#include <set>
#include <string>
#include <vector>

#include "platform/numbers.h"
#include "tests/units/measure/clock_test.h"
#include "units/measure/tokei3_times.h"

namespace pk {
namespace {

int row_of_selection() { return (shared.Selection - 1) / 4 + 1; }

// The difference rows 6 to 8 write on row 4 (" 1時間 20分後に", " 50分前に", " 2 時後は"),
// applied to `start`.
int shifted(int start) {
  const std::vector<int> n = numbers_in(4, 0, 20);
  if (n.empty()) return -1;
  int d = n[0];
  if (row_has(4, 0, 20, "時間")) {
    d = 60 * n[0] + (n.size() > 1 ? n[1] : 0);
  } else if (row_has(4, 0, 20, "時")) {
    d = 60 * n[0];
  }
  return row_has(4, 0, 20, "前") ? start - d : start + d;
}

class Tokei3 : public ClockTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    prepare("TOKEI3");
  }

  // The right answer of a try, as the pupil finds it on the screen.
  std::string right_answer(const Try& t) {
    const int row = row_of_selection();
    if (t.hands) {
      const int from = start_time_on_row_two();
      targets.insert(shifted(from));
      return hand_keys(from, shifted(from), 1, 15);
    }
    const std::vector<int> n = numbers_in(2, 1, 20);
    switch (row) {
      case 1:
        return keys_for(day_hour_at(0, 2));
      case 2:
      case 4:
        return keys_for(60 * n.at(0) + (n.size() > 1 ? n[1] : 0));
      case 3:
      case 5:
        return keys_for(t.row == 5 ? n.at(0) / 60 : n.at(0) % 60);
      default: {
        const int target = shifted(start_time_on_row_two());
        return keys_for(t.row == 6 ? target / 60 : target % 60);
      }
    }
  }

  std::set<int> targets;
};

TEST_F(Tokei3, Prepared) {
  expect_prepared("   時 間 と 時 刻",
                  {"[1] 時こく表では -------", "[2] ○分はなん秒 -------", "[3] ○秒はなん分 -------",
                   "[4] ○時間はなん分------", "[5] ○分はなん時間------", "[6] ○時間(分)後は------",
                   "[7] ○時間(分)前は------", "[8] ○から○までは------"},
                  "時 間 と 時 刻");
}

TEST_F(Tokei3, EveryRowPasses) {
  struct Case {
    int selection, questions;
  };
  const Case cases[] = {{1, 6},  {4, 9},  {5, 6},  {8, 9},  {9, 3},  {11, 6}, {12, 7},
                        {13, 6}, {16, 9}, {17, 3}, {20, 7}, {21, 3}, {24, 7}, {25, 2},
                        {28, 4}, {29, 4}, {30, 4}, {31, 5}, {32, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    expect_passed(c.selection, c.questions, [&](const Try& t) { return right_answer(t); });
  }
}

TEST_F(Tokei3, TheConversionsOverEveryOrder) {
  for (int level = 1; level <= 4; ++level) {
    for (int s1 = 1; s1 <= 9; ++s1) {
      for (int s3 = 1; s3 <= 9; ++s3) {
        const measure::Conversion c =
            measure::conversion(level, s1, s3, measure::TimeUnits::MinutesAndSeconds);
        EXPECT_EQ(c.a, s1 % 5 + 1);
        const int b[] = {0, 0, 30, 10 * (s1 % 6), s1 * s3 % 60};
        EXPECT_EQ(c.b, b[level]);
        // The second part of rows 3 and 5 is asked at level 2 always, at level 3 unless
        // Shuffle1 is 6, at level 4 always (no product of two orders is a multiple of 60).
        EXPECT_EQ(c.b == 0, level == 1 || (level == 3 && s1 == 6)) << level << " " << s1;
        EXPECT_EQ(measure::elapsed_position(c, measure::TimeUnits::MinutesAndSeconds),
                  c.a + c.b / 24);
        EXPECT_EQ(measure::elapsed_position(c, measure::TimeUnits::HoursAndMinutes),
                  5 * c.a + c.b / 12);
      }
    }
  }
  const measure::Conversion fifty =
      measure::conversion(3, 5, 1, measure::TimeUnits::MinutesAndSeconds);  // a 1, b 50
  EXPECT_EQ(fifty.b, 50);
  EXPECT_EQ(measure::elapsed_position(fifty, measure::TimeUnits::MinutesAndSeconds), fifty.a + 2);
  EXPECT_TEXT(measure::conversion(2, 1, 1, measure::TimeUnits::HoursAndMinutes).unit, "時間");
  EXPECT_TEXT(measure::conversion(2, 1, 1, measure::TimeUnits::MinutesAndSeconds).part, "秒");
}

TEST_F(Tokei3, TheQuestionTextsOfTheConversions) {
  // Row 2 at level 1: " a 分" without "は", the answer 60 a; row 4 at level 2: " a 時間 30 分は".
  play(5, [&](const Try& t) {
    EXPECT_TRUE(row_has(2, 1, 10, "分"));
    EXPECT_FALSE(row_has(2, 1, 10, "は"));
    EXPECT_EQ(numbers_in(2, 1, 20).size(), 1u);
    return right_answer(t);
  });
  play(14, [&](const Try& t) {
    const std::vector<int> n = numbers_in(2, 1, 20);
    EXPECT_TEXT(seen(2, 1, 20), " " + std::to_string(n.at(0)) + " 時間 30 分は");
    return right_answer(t);
  });
  EXPECT_TEXT(shared.RunResult, kPassed);
}

TEST_F(Tokei3, WedgeHandsAndBarOfATimeGoneBy) {
  // Set 11 (row 3, level 3), question 2 made 1 分 50 秒 = 110 秒: the lime hand at 1 + 50 \ 24.
  bool looked = false;
  play(11, [&](const Try& t) {
    if (t.q == 1) shared.Shuffle1[2] = 5;
    if (t.q == 2 && t.row == 5) {
      looked = true;
      EXPECT_TEXT(seen(2, 1, 10), " 110 秒は");
      // The lime hand at 3 (the dotted line up is lime too), the white one at the seconds.
      for (int p : {2, 3, 4}) EXPECT_EQ(shows_near(p, 100, 9), p == 3) << p;
      EXPECT_EQ(hand_at(15, 60, 110), 50);
      EXPECT_TRUE(shows_near(1.5, 100, 2));  // the navy wedge from twelve o'clock to 3
      EXPECT_FALSE(shows_near(5, 100, 2));
      EXPECT_FALSE(shows_near(58, 100, 2));
      const int bar_end = static_cast<int>(11 + 51 * (1 + 50 / 60.0));  // V = 1 and 50/60
      EXPECT_EQ(pixel(bar_end - 2, 380), 2);
      EXPECT_EQ(pixel(bar_end + 2, 380), 0);
      EXPECT_EQ(pixel(61, 361), 3);  // the ticks drawn over it
    }
    return right_answer(t);
  });
  EXPECT_TRUE(looked);
  EXPECT_TEXT(shared.RunResult, kPassed);
}

TEST_F(Tokei3, ThirtyMinutesAfterNineFortyAsksTenAndTen) {
  const measure::Shift s = measure::hours_or_minutes_later(2, 2, 580);
  EXPECT_EQ(s.target, 610);
  std::vector<std::string> answers;
  play(30, [&](const Try& t) {
    if (t.q == 1) {
      shared.Shuffle2[2] = 2;       // 30 minutes
      next_draw_gives(32, 200, 0);  // start 580
    }
    const std::string keys = right_answer(t);
    if (t.q == 2) {
      EXPECT_TEXT(seen(2, 1, 12), " 9 時 40分の");
      EXPECT_TEXT(seen(4, 1, 12), " 30 分後は");
      answers.push_back(keys);
    }
    return keys;
  });
  EXPECT_TEXT(shared.RunResult, kPassed);
  EXPECT_EQ(answers, (std::vector<std::string>{"10<Enter>", "10<Enter>"}));
}

TEST_F(Tokei3, TheTimeToSetLiesWithinTheDay) {
  int drawn_again = 0;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    reset_random(seed);
    const int first = static_cast<int>(int_div(100 + random_times(1219), 10)) * 10;
    for (int level = 1; level <= 4; ++level) {
      for (int s2 = 1; s2 <= 9; ++s2) {
        for (int s3 = 1; s3 <= 9; ++s3) {
          for (bool later : {true, false}) {
            reset_random(seed);
            const measure::Shift s = measure::shift_within_day(
                level, s2, s3, later ? measure::Shifted::Later : measure::Shifted::Earlier);
            const int d[] = {0, (s2 % 4 + 1) * 60, (s2 + s3) * 10, (s2 + s3) * 10,
                             s2 * s3 % 240 + 30};
            ASSERT_EQ(s.minutes, d[level]);
            ASSERT_GE(s.start, 100);
            ASSERT_LE(s.start, 1310);
            ASSERT_EQ(s.start % 10, 0);
            ASSERT_EQ(s.target, later ? s.start + s.minutes : s.start - s.minutes);
            ASSERT_GE(s.target, 0);
            ASSERT_LE(s.target, 1440);
            if (s.start != first) ++drawn_again;
          }
        }
      }
    }
  }
  EXPECT_GT(drawn_again, 0);  // the start and the difference alone would leave the day
}

TEST_F(Tokei3, TheHandsReachTheTimeToSet) {
  for (int selection : {21, 24, 25, 28}) {
    SCOPED_TRACE(selection);
    targets.clear();
    play(selection, [&](const Try& t) {
      if (t.hands) {
        EXPECT_EQ(clock_time(), start_time_on_row_two() % 720);  // on the start
      }
      return right_answer(t);
    });
    EXPECT_TEXT(shared.RunResult, kPassed);
    EXPECT_FALSE(targets.empty());
  }
}

TEST_F(Tokei3, HintsAndFailureAreWordedByTheRetryPromptAnotherUnitLeft) {
  // First after the program starts: "大きい" or "小さい", and the answer.
  MessageWatch first;
  play_watched(5, first, [](int, int) { return std::string("1<Enter>"); });
  EXPECT_TRUE(first.showed("小さい"));
  EXPECT_TRUE(first.showed("答は"));
  EXPECT_TEXT(shared.RunResult, kFailed);
  // Right after TOKEI2 set its hands (RetryPrompt 1): "もういちど" and " まちがい ".
  prepare("TOKEI2");
  play(9, [](const Try&) { return std::string("<Esc>"); });
  EXPECT_EQ(shared.RetryPrompt, 1);
  prepare("TOKEI3");
  MessageWatch after;
  play_watched(5, after, [](int, int) { return std::string("1<Enter>"); });
  EXPECT_TRUE(after.showed("もういちど"));
  EXPECT_TRUE(after.showed(" まちがい"));
  EXPECT_FALSE(after.showed("答は"));
  EXPECT_TEXT(shared.RunResult, kFailed);
}

TEST_F(Tokei3, EscAndTheTimeLimit) {
  play(21, [](const Try&) { return std::string("<Down><Esc>"); });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, kPassed);
  play(1, [&](const Try& t) { return right_answer(t); }, {.time_limit = 1});
  expect_time_up();
}

}  // namespace
}  // namespace pk
