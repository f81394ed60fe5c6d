// KA12 "たしざん(2)": every row played to a pass by a pupil who reads each step off the screen,
// the numbers of rows 1 and 2 by level, row 5's steps that ask nothing, misses over a question's
// steps, the marks of a typed number (none off the grid), the race with its step car and the
// challenge of the 121 sums.
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "tests/units/addsub/race/reading.h"
#include "tests/units/unit_test.h"

namespace pk {

namespace {

const std::string kCounts = " 5 6 7 8 5 6 7 8 5 6 7 8 6 7 8 9 4 5 6 7 6 7 8 9 3 4 5 6 7 8 910";

class Ka12 : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    prepare("KA12");
    shared.BestScore = 0;
    shared.RetryPrompt = 0;
  }

  // The addends "a  +  b" at (10, 2).
  static std::pair<int, int> addends() {
    const std::vector<int> v = numbers_in(2, 10, 10);
    return {v.at(0), v.size() > 1 ? v.at(1) : 0};
  }
  // The right answer of the field at (column, row), from what the screen shows.
  static int right_answer(int column, int row) {
    if (column == 25 && row == 2 && seen(2, 28, 4).empty()) {
      return 10 - static_cast<int>(number_at(2, 16, 3));  // row 1: "１０は g と"
    }
    const auto [a, b] = addends();
    if (column == 26 && row == 2) return a + b;  // row 2
    if (column == 30 && row == 4) return row_four_first_step() ? 10 - b : b - 5;
    const std::map<std::pair<int, int>, int> steps = {
        {{6, 4}, 10 - a},      {{29, 4}, a + b - 10},  // row 3
        {{15, 4}, a + b - 10},                         // row 4
        {{11, 4}, a - 5},                              // row 5
        {{25, 2}, a + b},                              // the sum
    };
    return steps.at({column, row});
  }
  // Row 4's first step ends "てﾞ10" right of its field; row 5's second step has the same field.
  static bool row_four_first_step() { return !seen(4, 32, 6).empty(); }
  // The step (1 to 3) of a make-ten question whose field is at (column, row).
  static int step_of(int column, int row) {
    if (row == 2) return 3;
    if (column == 6 || column == 11) return 1;
    if (column == 30) return row_four_first_step() ? 1 : 2;
    return 2;
  }
  static std::string right_keys(int column, int row) { return keys_for(right_answer(column, row)); }
  // A challenge entry "a  b=" left of its field.
  static int challenge_sum(int column, int row) {
    const std::vector<int> v = list_question(column, row, 7);
    return v.at(0) + v.at(1);
  }
};

TEST_F(Ka12, PrepareDescribesTheUnit) {
  EXPECT_TEXT(shared.UnitTitle, "    たしざん (2)");
  EXPECT_TEXT(shared.MenuLines[1], "[1] 10になるかず -------");
  EXPECT_TEXT(shared.MenuLines[2], "[2] ３  ＋  ２  ＝ -----");
  EXPECT_TEXT(shared.MenuLines[6], "[6] い ろ い ろ --------");
  EXPECT_TEXT(shared.MenuLines[8], "[8] れんしゅう(2) ------");
  EXPECT_EQ(shared.ChallengeMark, "33");
  EXPECT_TEXT(shared.HelpKey, "たしざん (2)");
}

TEST_F(Ka12, EveryRowPlaysToAPass) {
  for (int sel : {1, 6, 11, 16, 17, 22, 27, 32}) {
    SCOPED_TRACE(sel);
    run_set(sel, right_keys);
    EXPECT_TEXT(shared.RunResult, "合");
    EXPECT_EQ(shared.EndStatus, "");
    const int n = table_cell(kCounts, sel);
    EXPECT_TEXT(seen(0, 1, 11),
                "[" + std::to_string(sel) + "]" + std::to_string(n) + "/" + std::to_string(n));
    if (sel <= 8) {
      EXPECT_EQ(fields, n);
    }
  }
}

// Row 1: the given part g from its base and range (5 to 8 at level 1, 2 to 8 at level 4). Row 2:
// the first addend likewise, the second 1 to 10 - a, the same for the same a at the same question.
TEST_F(Ka12, RowsOneAndTwoByLevel) {
  const int bases[] = {0, 4, 3, 2, 1}, ranges[] = {0, 5, 6, 7, 8};
  for (int level = 1; level <= 4; ++level) {
    SCOPED_TRACE(level);
    run_set(level, [&](int column, int row) {
      const int g = 10 - right_answer(column, row);
      EXPECT_EQ(g, shared.Shuffle1[header_question()] % (ranges[level] - 1) + 1 + bases[level]);
      EXPECT_GE(g, 1 + bases[level]);
      EXPECT_LE(g, 8);
      return right_keys(column, row);
    });
  }
  std::map<std::pair<int, int>, int> second;  // (q, a) -> b
  for (int run = 0; run < 3; ++run) {
    run_set(8, [&](int column, int row) {
      const auto [a, b] = addends();
      const int q = header_question();
      EXPECT_EQ(a, shared.Shuffle1[q] % 8 + 1);
      EXPECT_GE(b, 1);
      EXPECT_LE(b, 10 - a);
      const auto [it, fresh] = second.insert({{q, a}, b});
      if (!fresh) {
        EXPECT_EQ(it->second, b) << q << " " << a;
      }
      return right_keys(column, row);
    });
  }
}

// Row 5 splits both addends at five: with a 5 the step of that addend asks nothing.
TEST_F(Ka12, RowFiveSkipsTheStepOfAFive) {
  std::set<std::pair<int, int>> seen_pairs;
  for (int sel = 17; sel <= 20; ++sel) {
    std::vector<std::pair<int, int>> fields_of_question;
    int question = 0;
    run_set(sel, [&](int column, int row) {
      if (header_question() != question) {
        question = header_question();
        fields_of_question.clear();
      }
      fields_of_question.emplace_back(column, row);
      const auto [a, b] = addends();
      seen_pairs.insert({a, b});
      if (fields_of_question.size() == 1) {
        // The first field: a's step, or b's when a is 5.
        EXPECT_EQ(fields_of_question[0], a == 5 ? std::make_pair(30, 4) : std::make_pair(11, 4));
      }
      if (fields_of_question.size() == 2 && b == 5) {
        EXPECT_EQ(fields_of_question[1], std::make_pair(25, 2));  // b's step asked nothing
      }
      return right_keys(column, row);
    });
    EXPECT_TEXT(shared.RunResult, "合");
  }
  for (const auto& [a, b] : seen_pairs) {
    EXPECT_TRUE(a >= 5 && a <= 7 && b >= 5 && b <= 7 && a + b >= 11 && a + b <= 13) << a << b;
  }
}

TEST_F(Ka12, MissesAddUpOverTheStepsOfAQuestion) {
  // One miss in step 1 and two in step 2: the question is given up, the set failed.
  run_set(9, [&](int column, int row) {
    if (column == 6 && shared.MissCount == 0) return keys_for(right_answer(column, row) + 1);
    if (column == 6) return right_keys(column, row);
    return keys_for(right_answer(column, row) + 1);
  });
  EXPECT_EQ(fields, 4);
  EXPECT_EQ(header_question(), 1);
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.EndStatus, "");
}

// KA12 words its hints as the unit before it left RetryPrompt.
TEST_F(Ka12, HintsFollowTheRetryPromptLeftBefore) {
  for (int prompt : {0, 1}) {
    SCOPED_TRACE(prompt);
    shared.RetryPrompt = static_cast<float>(prompt);
    run_set(1, [&](int column, int row) -> std::string {
      if (shared.MissCount == 0) return keys_for(right_answer(column, row) + 1);
      EXPECT_TEXT(seen(0, 30), prompt == 1 ? "もういちど" : "大きい");
      return "<Esc>";
    });
    EXPECT_EQ(shared.RetryPrompt, prompt);
  }
}

// A typed 0 draws no marks (row 5's five diamonds apart) and is wrong; 99 draws its marks up to
// column 39 and stops there.
TEST_F(Ka12, MarksOfTheTypedNumber) {
  // Row 1 at level 1, second try: the dots after the squares numbered under them.
  run_set(1, [&](int column, int row) -> std::string {
    if (shared.MissCount == 0) return "0<Enter>";
    if (shared.MissCount == 1) {
      EXPECT_EQ(count_in_row(7, "●"), 0);
      return "2<Enter>";
    }
    const int g = 10 - right_answer(column, row);
    EXPECT_TEXT(seen(7, 2 * (g + 1) + 6, 4), "●●");
    EXPECT_EQ(numbers_in(8, 0, 40), (std::vector<int>{1, 2}));
    return "<Esc>";
  });
  // Row 3's last step: 99 dots from (8, 8) stop at column 38.
  run_set(9, [&](int column, int row) -> std::string {
    if (column != 25) return right_keys(column, row);
    if (shared.MissCount == 0) return "99<Enter>";
    EXPECT_EQ(count_in_row(8, "●"), 16);
    EXPECT_TEXT(seen(8, 38, 2), "●");
    return "<Esc>";
  });
  // Row 5: the diamonds also for a typed 0.
  run_set(17, [&](int column, int /*row*/) -> std::string {
    if (shared.MissCount == 0) return "0<Enter>";
    if (column == 11) {
      EXPECT_TEXT(seen(9, 8, 10), "◇◇◇◇◇");
    }
    return "<Esc>";
  });
  // Row 2 at level 1: the count of the dots under the last one.
  run_set(5, [&](int column, int row) -> std::string {
    const int right = right_answer(column, row);
    if (shared.MissCount == 0) return keys_for(right + 1);
    EXPECT_EQ(count_in_row(8, "●"), right + 1);
    EXPECT_EQ(number_at(9, 2 * (right + 1) + 6, 2), right + 1);
    return "<Esc>";
  });
}

// The race of set 25 (count 3): before each step the car stands a ninth of the run further on for
// every step done, from x 40; a question given up takes back the steps done in it, and the race
// runs past the count until three questions are right.
TEST_F(Ka12, RaceMovesTheCarStepByStep) {
  int right = 0, question = 0, misses = 0;
  bool give_up = false;
  std::vector<double> off;  // how far each car stood from its place
  run_set(25, [&](int column, int row) {
    const int q = header_question(), step = step_of(column, row);
    if (q != question) {
      question = q;
      // Question 2 is given up at its second step, question 3 at its first.
      give_up = q == 3 || q == 2;
      misses = 0;
    }
    if (shared.MissCount == misses) {
      off.push_back(car_x(370, 34, 1) - (40 + 500.0 * (3 * right + step - 1) / 9));
    }
    if (give_up && (q == 3 || step == 2)) {
      misses = static_cast<int>(shared.MissCount) + 1;
      return keys_for(right_answer(column, row) + 1);
    }
    misses = static_cast<int>(shared.MissCount);
    if (step == 3) ++right;
    return right_keys(column, row);
  });
  shot("ka12_race_end");
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(shared.EndStatus, "");
  EXPECT_TEXT(seen(0, 1, 11), "[25]5/3");
  EXPECT_EQ(right, 3);
  EXPECT_GE(off.size(), 9u);
  for (double d : off) EXPECT_NEAR(d, 0, 0.5);
  EXPECT_EQ(pixel(300, 411), 8);  // the green line under the track
}

TEST_F(Ka12, RaceEndsAfter120Seconds) {
  // Two minutes over the first step; the question is finished, and its head ends the run.
  run_set(25, [&](int column, int row) {
    if (fields == 1) {
      return after(125, right_keys(column, row));
    }
    return right_keys(column, row);
  });
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.SessionMode, kSessionOver);
  EXPECT_EQ(time_bar(), 480);
  EXPECT_EQ(header_question(), 1);
}

TEST_F(Ka12, ChallengeOfTheSumsOfTenAndTen) {
  std::vector<std::pair<int, int>> places;
  std::string entry_41;
  run_set(33, [&](int column, int row) {
    places.emplace_back(column, row);
    if (places.size() == 41) entry_41 = half_seen(row, 0, 7);
    return after(1, keys_for(challenge_sum(column, row)));
  });
  shot("ka12_challenge_end");
  const int score = static_cast<int>(places.size());
  ASSERT_GT(score, 41);
  EXPECT_EQ(places.at(0), std::make_pair(7, 2));
  EXPECT_EQ(places.at(10), std::make_pair(17, 2));
  EXPECT_EQ(places.at(40), std::make_pair(7, 2));
  // The 41st question stands over the first, readable: two numbers and "=".
  EXPECT_EQ(numbers_in(2, 0, 7).size(), 2u);
  EXPECT_EQ(entry_41.back(), '=');
  EXPECT_TEXT(seen(0, 26, 12), "［時間です］");
  EXPECT_EQ(shared.BestScore, score);
  EXPECT_EQ(shared.EndStatus, kEndChallengeOver);
  // Learner 77: only the time's up shown.
  shared.UserNumber = 77;
  shared.BestScore = 3;
  shared.EndStatus = "";
  run_set(33, [&](int column, int row) { return after(1, keys_for(challenge_sum(column, row))); });
  EXPECT_TEXT(seen(0, 26, 12), "［時間です］");
  EXPECT_EQ(shared.BestScore, 3);
  EXPECT_EQ(shared.EndStatus, "");
}

TEST_F(Ka12, ChallengeOfNinetyNineQuestionsInAMinute) {
  // A quick pupil: question 81 starts again at the top of column 0, and the list's end keeps the
  // score.
  std::vector<std::pair<int, int>> places;
  std::set<std::pair<int, int>> asked;
  run_set(33, [&](int column, int row) {
    places.emplace_back(column, row);
    const std::vector<int> v = list_question(column, row, 7);
    asked.insert({v.at(0), v.at(1)});
    return keys_for(v.at(0) + v.at(1));
  });
  ASSERT_EQ(places.size(), 99u);
  EXPECT_EQ(asked.size(), 99u);
  EXPECT_EQ(places.at(80), std::make_pair(7, 2));
  EXPECT_EQ(places.at(98), std::make_pair(17, 10));
  EXPECT_EQ(shared.BestScore, 99);
  EXPECT_EQ(shared.EndStatus, kEndChallengeOver);
}

}  // namespace

}  // namespace pk
