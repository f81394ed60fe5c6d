// TOKEI1: every row played to a pass by a pupil who reads the hands off the face and sets them
// with the arrow keys; the hours of the rising, falling and shuffled rows, the strip's labels,
// the unit's own " まちがい" after the third miss of a question, Esc, the markers of several tries,
// the hints by the RetryPrompt another unit left, and the time limit.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/units/measure/clock_test.h"

namespace pk {
namespace {

// The time a setting question asks, off "で 3じはんに".
int setting_target() {
  const std::vector<int> n = numbers_in(2, 4, 16);
  return n.empty() ? -1 : 60 * n[0] + (row_has(2, 4, 16, "はん") ? 30 : 0);
}

// The hour off the hands (1 to 12).
int hour_read() {
  const int h = clock_time() / 60;
  return h == 0 ? 12 : h;
}

// Whether the strip's labels show.
bool labels_shown() { return !half_seen(11, 0, 40).empty(); }

class Tokei1 : public ClockTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    prepare("TOKEI1");
  }

  // The right answer of a try: the hour or the minutes read off the hands, or the hands set
  // from twelve o'clock to the time asked. The hours answered are noted.
  std::string right_answer(const Try& t) {
    if (t.hands) return hand_keys(0, setting_target(), 5, 5);
    if (t.row == 3) {
      hours.push_back(hour_read());
      return keys_for(hours.back());
    }
    ++minutes_fields;
    return keys_for(clock_time() % 60);
  }

  std::vector<int> hours;
  int minutes_fields = 0;
};

TEST_F(Tokei1, Prepared) {
  expect_prepared(
      "   と け い (１年)",
      {"[1] な ん じ (1) -------", "[2] な ん じ (2) -------", "[3] な ん じ (3) -------",
       "[4] なんじはん (1) -----", "[5] なんじはん (2) -----", "[6] なんじはん (3) -----",
       "[7] とけいあわせ(1) ----", "[8] とけいあわせ(2) ----"},
      "と け い (１年)");
}

TEST_F(Tokei1, RisingFallingAndShuffledHoursPass) {
  struct Case {
    int selection;
    std::vector<int> hours;  // empty: distinct hours 2 to 11
    int count;
  };
  const Case cases[] = {
      {1, {1, 2, 3, 4, 5, 6}, 6},
      {5, {11, 10, 9, 8, 7, 6}, 6},
      {8, {6, 5, 4, 3, 2, 1}, 6},
      {12, {}, 9},
      {13, {3, 4, 5, 6}, 4},
      {16, {6, 5, 4, 3, 2, 1}, 6},
      {20, {}, 6},
      {24, {}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    hours.clear();
    minutes_fields = 0;
    play(c.selection, [&](const Try& t) { return right_answer(t); });
    EXPECT_TEXT(shared.RunResult, kPassed);
    EXPECT_EQ(shared.EndStatus, "");
    EXPECT_EQ(static_cast<int>(hours.size()), c.count);
    if (!c.hours.empty()) {
      EXPECT_EQ(hours, c.hours);
    } else {
      EXPECT_EQ(std::set<int>(hours.begin(), hours.end()).size(), hours.size());
      EXPECT_GE(*std::min_element(hours.begin(), hours.end()), 2);
      EXPECT_LE(*std::max_element(hours.begin(), hours.end()), 11);
    }
    // Half past asks the minutes; row 6 only for the questions at half past.
    const int row = (c.selection - 1) / 4 + 1;
    if (row <= 3) {
      EXPECT_EQ(minutes_fields, 0);
    } else if (row <= 5) {
      EXPECT_EQ(minutes_fields, c.count);
    }
  }
}

TEST_F(Tokei1, TheHandsAreSetFromTwelveEachQuestion) {
  for (int selection : {25, 28, 29, 32}) {
    SCOPED_TRACE(selection);
    std::set<int> targets;
    play(selection, [&](const Try& t) {
      EXPECT_TRUE(t.hands);
      EXPECT_EQ(clock_time(), 0);
      EXPECT_FALSE(labels_shown());
      targets.insert(setting_target());
      return right_answer(t);
    });
    EXPECT_TEXT(shared.RunResult, kPassed);
    for (int target : targets) {
      EXPECT_GE(target, 60);
      EXPECT_LE(target, 690);
      EXPECT_EQ(target % (selection <= 28 ? 60 : 30), 0) << target;
    }
  }
}

TEST_F(Tokei1, LabelsShowForTheFirstQuestionsOfTheLowerLevels) {
  for (int selection : {1, 2, 3, 4, 9, 12, 13, 21}) {
    SCOPED_TRACE(selection);
    const int level = (selection - 1) % 4 + 1;
    const bool reading_hours = selection <= 12;
    play(selection, [&](const Try& t) {
      if (t.row == 3) {
        EXPECT_EQ(labels_shown(), reading_hours && t.q <= 4 - level) << t.q;
      }
      return right_answer(t);
    });
  }
}

TEST_F(Tokei1, EnterAtOnceSubmitsTwelveOClockAndTheHandsStayWhereTheyWereLeft) {
  play(25, [&](const Try& t) -> std::string {
    if (t.q != 1) return right_answer(t);
    if (t.misses == 0) return "<Enter>";  // 0:00, a miss; its marker at 0
    if (t.misses == 1) {
      EXPECT_EQ(clock_time(), 0);
      EXPECT_EQ(pixel(8, 360), 11);
      return "<Right><Enter>";  // 0:05, a miss
    }
    EXPECT_EQ(clock_time(), 5);  // where the pupil left them
    EXPECT_EQ(pixel(12, 360), 13);
    return hand_keys(5, setting_target(), 5, 5);
  });
  EXPECT_TEXT(shared.RunResult, kPassed);
}

TEST_F(Tokei1, MarkersOfEveryTryStandSideBySide) {
  play(1, [&](const Try& t) -> std::string {
    if (t.q > 1) return right_answer(t);
    if (t.misses < 2) return t.misses == 0 ? "3<Enter>" : "5<Enter>";
    // Filled white inside the edge of each try's colour; the right hour's outline under the strip.
    EXPECT_EQ(pixel(152, 360), 11);
    EXPECT_EQ(pixel(152, 350), 15);
    EXPECT_EQ(pixel(248, 360), 13);
    EXPECT_EQ(pixel(248, 350), 15);
    EXPECT_EQ(pixel(56, 400), 13);
    EXPECT_EQ(pixel(56, 414), 0);
    return "1<Enter>";
  });
  EXPECT_TEXT(shared.RunResult, kPassed);
}

TEST_F(Tokei1, TheThirdMissOfAQuestionFailsTheSetWithoutTheAnswer) {
  // Two misses in the hour of half past three, one in its minutes.
  MessageWatch watch;
  int tries_made = 0;
  play_watched(13, watch, [&](int, int row) {
    ++tries_made;
    if (row == 3) return std::string(tries_made < 3 ? "9<Enter>" : "3<Enter>");
    return std::string("15<Enter>");
  });
  EXPECT_EQ(tries_made, 4);
  EXPECT_TRUE(watch.showed(" まちがい"));
  EXPECT_FALSE(watch.showed("答は"));
  EXPECT_TEXT(shared.RunResult, kFailed);
  EXPECT_EQ(shared.EndStatus, "");
  EXPECT_EQ(header_question(), 1);
}

TEST_F(Tokei1, EscEndsTheRunAfterItsMarker) {
  play(1, [](const Try&) { return std::string("<Esc>"); });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, kPassed);
  EXPECT_EQ(pixel(8, 360), 11);  // at 0, in the colour of the try
  play(25, [](const Try&) { return std::string("<Right><Esc>"); });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_EQ(shared.TypedText, kEscText);
  EXPECT_EQ(pixel(12, 360), 11);  // at the five minutes set
}

TEST_F(Tokei1, HintsAreWordedByTheRetryPromptLeftStanding) {
  for (int prompt : {0, 1}) {
    shared.RetryPrompt = static_cast<float>(prompt);
    std::string hint;
    play(1, [&](const Try& t) -> std::string {
      if (t.q == 1 && t.misses == 0) return "5<Enter>";
      if (t.q == 1 && t.misses == 1) hint = seen(0, 30, 10);
      return right_answer(t);
    });
    EXPECT_TEXT(hint, prompt == 1 ? "もういちど" : "大きい");
    EXPECT_EQ(shared.RetryPrompt, prompt);
  }
}

TEST_F(Tokei1, TheTimeLimitEndsTheRunAtAQuestionHead) {
  play(1, [&](const Try& t) { return right_answer(t); }, {.time_limit = 1});
  expect_time_up();
  EXPECT_EQ(hours.size(), 1u);
}

}  // namespace
}  // namespace pk
