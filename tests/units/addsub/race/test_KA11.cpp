// KA11 "たしざん(1)": every row played to a pass by a pupil who counts the umbrellas or reads the
// sum, the operands by row, level and question, the marks and the number strip, the pictures of
// the written sums, the race and the challenge with their ends.
#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "tests/units/addsub/race/reading.h"
#include "tests/units/unit_test.h"

namespace pk {

namespace {

using Orders = std::array<std::array<int16_t, 11>, 2>;

class Ka11 : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    prepare("KA11");
    shared.BestScore = 0;
  }

  static int row_of(int sel) { return (sel - 1) / 4 + 1; }
  // The two addends the question shows: umbrellas (discs in the race rows) before the joiner and
  // after it, or the written "a ＋ b ＝".
  static std::pair<int, int> addends(int row) {
    if (row >= 5 && shared.MissCount == 0) {
      const std::vector<int> v = numbers_in(3, 9, 15);
      return {v.at(0), v.at(1)};
    }
    const int a = pieces_in_row(40, 48, 200, 442, 3);
    return {a, pieces_in_row(72 + 48 * a, 48, 200, 442, 43)};
  }
  static int sum_shown(int row) {
    const auto [a, b] = addends(row);
    return a + b;
  }
  // The challenge question beside the field: "a  b=".
  static int challenge_sum(int column, int row) {
    const std::vector<int> v = list_question(column, row, 8);
    return v.at(0) + v.at(1);
  }
  static int marks_on_row_8() { return count_in_row(8, "▲"); }
  static bool strip_shown() { return seen(9, 5, 30) == "１ ２ ３ ４ ５ ６ ７ ８ ９ 10"; }
};

TEST_F(Ka11, PrepareDescribesTheUnit) {
  EXPECT_TEXT(shared.UnitTitle, "    たしざん (1)");
  EXPECT_TEXT(shared.MenuLines[1], "[1] み ん な で   ------");
  EXPECT_TEXT(shared.MenuLines[3], "[3] た  し   て   ------");
  EXPECT_TEXT(shared.MenuLines[5], "[5] ５ ＋ ２ ＝   ------");
  EXPECT_TEXT(shared.MenuLines[8], "[8] れんしゅう(2) ------");
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(shared.MenuLines[k].size(), 24u) << k;
  EXPECT_EQ(shared.ChallengeMark, "33");
  EXPECT_TEXT(shared.HelpKey, "たしざん (1)");
}

TEST_F(Ka11, EveryRowPlaysToAPass) {
  const SetCase cases[] = {{1, 4}, {6, 6}, {11, 7}, {16, 9}, {17, 4}, {22, 7}, {27, 14}, {32, 20}};
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.selection);
    expect_pass(c, [&](int, int) { return keys_for(sum_shown(row_of(c.selection))); });
    EXPECT_EQ(static_cast<int>(questions.size()), c.fields);
  }
}

// Question q takes index q up to 9, then q MOD 10 + 1 of the orders, new ones from question 11 on;
// the sum is 4 values from the row's base, the first addend 1 to sum - 1.
TEST_F(Ka11, OperandsByRowLevelAndQuestion) {
  const int bases[] = {0, 2, 3, 5, 7};
  for (int sel : {1, 2, 3, 4, 8, 13, 17, 20, 21, 32}) {
    SCOPED_TRACE(sel);
    const int row = row_of(sel), level = (sel - 1) % 4 + 1;
    const int base = row <= 4 ? bases[level] : row == 5 ? 5 : 7;
    std::vector<Orders> orders;
    expect_pass(
        {sel, table_cell(" 4 5 6 7 5 6 7 8 5 6 7 8 6 7 8 9 4 5 6 7 6 7 8 91012141617181920", sel)},
        [&](int, int) {
          const int q = header_question();
          orders.push_back({shared.Shuffle2, shared.Shuffle3});
          const int i = q <= 9 ? q : q % 10 + 1;
          const int s = orders.back()[0][i] % 4 + base;
          const auto [a, b] = addends(row);
          EXPECT_EQ(a + b, s) << q;
          EXPECT_EQ(a, orders.back()[1][i] % (s - 1) + 1) << q;
          EXPECT_GE(s, base);
          EXPECT_LE(s, base + 3);
          return keys_for(a + b);
        });
    if (sel == 32) {
      EXPECT_EQ(orders.at(9), orders.at(0));   // question 10 still on the first orders (index 1)
      EXPECT_NE(orders.at(10), orders.at(9));  // new ones from question 11 (index 2)
      EXPECT_EQ(orders.at(19), orders.at(10));
    }
  }
}

TEST_F(Ka11, ThreeMissesShowTheSumAndFailTheSet) {
  // The pupil watches the message area while the unit pauses after the question.
  int sum = 0;
  std::string shown;
  run_set(1,
          [&](int column, int) -> std::string {
            if (column < 0) {
              if (shown.empty()) shown = seen(0, 30);
              return "";
            }
            if (shared.MissCount == 0) sum = sum_shown(1);  // before the pictures join
            return keys_for(sum + 1);
          },
          {.every_wait = true});
  EXPECT_EQ(questions.front(), 1);
  EXPECT_EQ(questions.back(), 1);
  EXPECT_TEXT(shown, "答は " + std::to_string(sum));
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.EndStatus, "");
}

TEST_F(Ka11, EscEndsTheRunAtOnce) {
  run_set(5, [](int, int) { return std::string("<Esc>"); });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(fields, 1);
}

// "▲" for the typed number on row 8 (12 at most, one for a negative number, none for 0), and the
// number strip on the second try in rows 1 to 5 and 7 at levels 1 to 3.
TEST_F(Ka11, MarksAndTheNumberStrip) {
  struct Case {
    int sel;
    const char* second_try;
    int marks;
    int last_column;
    bool strip;
  };
  const Case cases[] = {
      {1, "1", 1, 5, true},   {4, "1", 1, 5, false},  {9, "0", 0, -1, true},
      {17, "1", 1, 5, true},  {21, "1", 1, 5, false}, {25, "1", 1, 5, true},
      {29, "1", 1, 5, false}, {3, "-3", 1, 5, true},  {2, "15", 12, 38, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sel);
    bool checked = false;
    run_set(c.sel, [&](int, int) -> std::string {
      if (shared.MissCount == 0) return "0<Enter>";
      if (shared.MissCount == 1) {
        EXPECT_EQ(marks_on_row_8(), 0);  // none for the first try's 0
        return std::string(c.second_try) + "<Enter>";
      }
      checked = true;
      EXPECT_EQ(marks_on_row_8(), c.marks);
      if (c.marks > 0) {
        EXPECT_TEXT(seen(8, c.last_column, 2), "▲");
        EXPECT_TEXT(seen(8, c.last_column + 2, 40), "");
      }
      EXPECT_EQ(strip_shown(), c.strip);
      return "<Esc>";
    });
    EXPECT_TRUE(checked);
  }
}

// Rows 5 to 8 draw the addends only after the first answer; then the last picture of the second
// group stands over the joiner.
TEST_F(Ka11, WrittenSumsShowTheirPicturesAfterTheFirstAnswer) {
  for (int sel : {18, 26}) {
    SCOPED_TRACE(sel);
    std::pair<int, int> ab;
    run_set(sel, [&](int, int) -> std::string {
      if (shared.MissCount == 0) {
        EXPECT_TRUE(all_colour(20, 190, 580, 60, 0));
        ab = addends(5);
        return "0<Enter>";
      }
      const auto [a, b] = ab;
      if (sel == 18) {
        EXPECT_EQ(pieces_in_row(40, 48, 200, 442, 3), a);
        EXPECT_TRUE(shows_piece(80 + 48 * a, 200, 442, 43));  // over the joiner
        EXPECT_EQ(pieces_in_row(72 + 48 * a, 48, 200, 442, 43), b - 1);
      } else {
        EXPECT_EQ(discs_in_row(50, 216, 3), a);
        EXPECT_EQ(pixel(98 + 48 * a, 216), 5);  // over the joiner
        EXPECT_EQ(discs_in_row(98 + 48 * a, 216, 5), b - 1);
      }
      EXPECT_TRUE(all_colour(72 + 48 * (a + b), 200, 48, 40, 0));
      return "<Esc>";
    });
    if (sel == 18) shot("ka11_row5_after_first_answer");
  }
}

// The car moves 480 / count a right answer from x 20; a failed question leaves it, and the race
// goes on past the count until count questions are right.
TEST_F(Ka11, RaceMovesTheCarToTheFlag) {
  std::vector<double> xs;
  int right = 0;
  run_set(25, [&](int, int) {
    const int q = header_question();
    if (shared.MissCount == 0) xs.push_back(car_x(338, 68, 2));
    if (q == 1) {
      EXPECT_EQ(shared.SessionMode, kSessionCar);
      EXPECT_EQ(pixel(561, 375), 10);  // the post
      EXPECT_EQ(pixel(568, 358), 5);   // the flag
    }
    if (q == 2) return keys_for(sum_shown(7) + 1);  // failed at the third miss
    ++right;
    return keys_for(sum_shown(7));
  });
  shot("ka11_race_end");
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(shared.EndStatus, "");
  EXPECT_EQ(right, 10);
  EXPECT_EQ(questions.back(), 11);
  EXPECT_TEXT(seen(0, 1, 11), "[25]11/10");
  const std::vector<double> expected = {20, 68, 68, 116, 164, 212, 260, 308, 356, 404, 452};
  EXPECT_EQ(xs, expected);
  EXPECT_EQ(car_x(338, 68, 2), 500);
}

TEST_F(Ka11, RaceEndsAfter120SecondsAndRunsOnPastTheTimeLimit) {
  // The pupil thinks two minutes over question 1: the bar is full and the run ends failed.
  run_set(25, [&](int, int) {
    if (header_question() == 1) type_at_second(125, keys_for(sum_shown(7)));
    return std::string(header_question() == 1 ? "" : "<Esc>");
  });
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.EndStatus, "");
  EXPECT_EQ(shared.SessionMode, kSessionOver);
  EXPECT_EQ(questions, std::vector<int>{1});
  EXPECT_EQ(time_bar(), 480);
  // The learner's own limit sets "END9", but the race goes on to its flag.
  run_set(25,
          [&](int, int) {
            if (header_question() == 2 && shared.MissCount == 0) {
              return after(11, keys_for(sum_shown(7)));
            }
            return keys_for(sum_shown(7));
          },
          {.time_limit = 10});
  EXPECT_EQ(questions.back(), 10);
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(shared.EndStatus, kEndTimeUp);
}

class Ka11Challenge : public Ka11 {
 protected:
  // A pupil who thinks `seconds` over every question and answers it right.
  Pupil thinking(int seconds) {
    return [this, seconds](int column, int row) {
      places.emplace_back(column, row);
      const std::vector<int> v = list_question(column, row, 8);
      asked.insert({v.at(0), v.at(1)});
      if (seconds == 0) return keys_for(challenge_sum(column, row));
      return after(seconds, keys_for(challenge_sum(column, row)));
    };
  }
  std::vector<std::pair<int, int>> places;
  std::set<std::pair<int, int>> asked;
};

TEST_F(Ka11Challenge, AMinuteOfRightAnswersRaisesTheBest) {
  run_set(33, thinking(1));
  shot("ka11_challenge_end");
  const int score = static_cast<int>(places.size());
  EXPECT_GT(score, 30);
  EXPECT_TEXT(seen(0, 26, 12), "［時間です］");
  EXPECT_TEXT(seen(1, 4, 30), "［あなたのきろくは  0 → " + std::to_string(score) + " ］");
  EXPECT_EQ(colour_at(29, 1), 3);  // a new best in magenta
  EXPECT_EQ(shared.BestScore, score);
  EXPECT_EQ(shared.EndStatus, kEndChallengeOver);
  // Ten to a column from (0, 2); the field's last cell eight cells on.
  EXPECT_EQ(places.at(0), std::make_pair(8, 2));
  EXPECT_EQ(places.at(9), std::make_pair(8, 11));
  EXPECT_EQ(places.at(10), std::make_pair(18, 2));
  EXPECT_EQ(places.at(30), std::make_pair(38, 2));
  EXPECT_EQ(places.at(score - 1).first, 8 + 10 * ((score - 1) / 10 % 4));
  EXPECT_EQ(static_cast<int>(asked.size()), score);
  for (const auto& [a, b] : asked) EXPECT_LE(a + b, 10);
}

TEST_F(Ka11Challenge, EqualToTheBestOrForEveryoneKeepsTheBest) {
  run_set(33, thinking(1));
  const int score = shared.BestScore;
  // The same run again: the same score, shown in white, and the best stays.
  places.clear();
  shared.EndStatus = "";
  run_set(33, thinking(1));
  EXPECT_EQ(static_cast<int>(places.size()), score);
  EXPECT_EQ(colour_at(29, 1), 7);
  EXPECT_EQ(shared.BestScore, score);
  EXPECT_EQ(shared.EndStatus, kEndChallengeOver);
  // Everyone together: only "［時間です］"; no score kept.
  shared.UserNumber = 77;
  shared.BestScore = 0;
  run_set(33, thinking(1));
  EXPECT_TEXT(seen(0, 26, 12), "［時間です］");
  EXPECT_EQ(shared.BestScore, 0);
  EXPECT_EQ(shared.EndStatus, "");
}

// The 66 sums to ten, shuffled so that the one in entry 0 is never asked: 65 different ones. A
// pupil quick enough to answer them all within the minute keeps the score, as at the minute.
TEST_F(Ka11Challenge, RunningOutOfQuestionsKeepsTheScore) {
  run_set(33, thinking(0));
  EXPECT_EQ(places.size(), 65u);
  EXPECT_EQ(asked.size(), 65u);
  for (const auto& [a, b] : asked) EXPECT_LE(a + b, 10);
  EXPECT_TEXT(seen(0, 26, 12), "");
  EXPECT_EQ(shared.BestScore, 65);
  EXPECT_EQ(shared.EndStatus, kEndChallengeOver);
}

TEST_F(Ka11Challenge, WrongAnswersAndEsc) {
  // Three misses show the sum and cost the point; the list goes on.
  int first_sum = 0;
  run_set(33, [&](int column, int row) -> std::string {
    if (header_question() == 1) {
      first_sum = challenge_sum(column, row);
      return keys_for(first_sum + 1);
    }
    return "<Esc>";
  });
  EXPECT_EQ(questions, (std::vector<int>{1, 2}));
  EXPECT_TEXT(seen(0, 30), "答は " + std::to_string(first_sum));
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_EQ(shared.BestScore, 0);
}

}  // namespace

}  // namespace pk
