// KAGEN1 "たしざんとひきざん": every row played to a pass by a pupil who reads the question, the
// types A to J over every value of the orders and the mixes, the blocks and the answer bars, the
// race and the challenge with its "esc" end.
#include <map>
#include <set>
#include <string>

#include "tests/units/addsub/race/reading.h"
#include "tests/units/unit_test.h"
#include "units/addsub/race/kagen1_questions.h"

namespace pk {

namespace {

using addsub::Kagen1Question;
using addsub::Mix;

const std::string kCounts = " 7 8 7 8 7 8 7 8 7 8 7 8 6 7 8 8 6 7 8 8 6 7 8 8 7 8 81011121314";

class Kagen1 : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    prepare("KAGEN1");
    shared.BestScore = 0;
  }

  // "a ＋ b  ＝" or "m － d  ＝" at (6, 2), and its answer.
  static int right_answer() {
    const std::vector<int> v = numbers_in(2, 6, 12);
    const bool plus = seen(2, 6, 12).find("＋") != std::string::npos;
    return plus ? v.at(0) + v.at(1) : v.at(0) - v.at(1);
  }
  static std::string right_keys(int, int) { return keys_for(right_answer()); }
  // A challenge entry "x y=" left of its field, its sign drawn: a plus has an upright stroke.
  static int challenge_answer(int column, int row) {
    const std::vector<int> v = list_question(column, row, 6);
    const bool plus = pixel(16 * (column - 6) + 42, 33 * row + 13) == 15;
    return plus ? v.at(0) + v.at(1) : v.at(0) - v.at(1);
  }
};

TEST_F(Kagen1, PrepareDescribesTheUnit) {
  EXPECT_TEXT(shared.UnitTitle, " たしざんとひきざん");
  EXPECT_TEXT(shared.MenuLines[2], "[2] 4+30 ,18+20  -------");
  EXPECT_TEXT(shared.MenuLines[4], "[4] 5+42,たしざん ------");
  EXPECT_TEXT(shared.MenuLines[5], "[5] 50-40, 25-20  ------");
  EXPECT_EQ(shared.ChallengeMark, "33");
  EXPECT_TEXT(shared.HelpKey, "たしざんとひきざん");
}

TEST_F(Kagen1, EveryRowPlaysToAPass) {
  for (int sel : {1, 4, 5, 8, 10, 11, 14, 15, 18, 19, 22, 24, 26, 29}) {
    SCOPED_TRACE(sel);
    expect_pass({sel, table_cell(kCounts, sel)}, right_keys);
    if (sel <= 24) {
      const bool subtracts = seen(2, 6, 12).find("－") != std::string::npos;
      EXPECT_EQ(subtracts, sel >= 17);
    }
  }
}

// Every type over every value 1 to 9 of the three orders (and many random numbers): the
// operands in the ranges of their rule, and no division by zero.
TEST(Kagen1Types, EveryTypeOverEveryOrderValue) {
  reset_random();
  std::map<char, std::set<int>> answers;
  for (char type = 'A'; type <= 'J'; ++type) {
    for (int s1 = 1; s1 <= 9; ++s1)
      for (int s2 = 1; s2 <= 9; ++s2)
        for (int s3 = 1; s3 <= 9; ++s3) {
          SCOPED_TRACE(std::string(1, type) + " " + std::to_string(100 * s1 + 10 * s2 + s3));
          const Kagen1Question q = addsub::kagen1_type(type, {s1, s2, s3});
          answers[type].insert(q.right());
          EXPECT_EQ(q.minus, type >= 'H');
          EXPECT_GE(q.second, 1);
          EXPECT_LE(q.first, 99);
          EXPECT_LE(q.second, 99);
          EXPECT_GE(q.right(), 1);
          EXPECT_LE(q.right(), 99);
          switch (type) {
            case 'A':
            case 'H':
              EXPECT_EQ(q.first % 10, 0);
              EXPECT_EQ(q.second % 10, 0);
              if (type == 'A' && s1 % 7 == 0) {  // s = 2
                EXPECT_EQ(q.first, 10);
                EXPECT_EQ(q.second, 10);
              }
              break;
            case 'B':
              EXPECT_EQ(q.first % 10, 0);
              EXPECT_EQ(q.second, s3);
              break;
            case 'C':
              EXPECT_EQ(q.first, s2);
              EXPECT_EQ(q.second % 9, 0);
              EXPECT_GE(q.second, 18);
              EXPECT_LE(q.second, 81);
              break;
            case 'D':
              EXPECT_EQ(q.second % 10, 0);
              if (q.right() < 30) {
                EXPECT_EQ(q.second, 10);
              }
              break;
            case 'E':
              EXPECT_EQ(q.first % 10, 0);
              break;
            case 'F':
              if (s1 % 8 == 0) {
                EXPECT_EQ(q.second, 1);  // c = 2
              }
              EXPECT_LE(q.second, 9);
              break;
            case 'G':
              EXPECT_LE(q.first, 9);
              break;
            case 'I':
              EXPECT_EQ(q.second % 10, 0);
              EXPECT_GE(q.right(), 10);
              break;
            case 'J':
              EXPECT_LE(q.second, 8);
              EXPECT_GE(q.first % 10, q.second);  // never borrows
              break;
          }
        }
  }
  EXPECT_TRUE(answers['C'].count(20));  // 2 + 18
  EXPECT_TRUE(answers['F'].count(22));  // 19 + 3
}

TEST(Kagen1Types, SetsAndMixes) {
  const std::string by_set = "AABBCCDDEEFFGG++HHIIJJ--";
  for (int sel = 1; sel <= 24; ++sel) EXPECT_EQ(addsub::kagen1_set_type(sel), by_set[sel - 1]);
  for (int sel = 25; sel <= 33; ++sel) EXPECT_EQ(addsub::kagen1_set_type(sel), '*');
  reset_random();
  std::map<Mix, std::map<char, int>> drawn;
  for (int i = 0; i < 2600; ++i)
    for (Mix mix : {Mix::kFull, Mix::kAddition, Mix::kSubtraction}) ++drawn[mix][kagen1_mix(mix)];
  EXPECT_EQ(drawn[Mix::kAddition].size(), 7u);
  EXPECT_LE(drawn[Mix::kAddition].rbegin()->first, 'G');
  EXPECT_EQ(drawn[Mix::kSubtraction].size(), 3u);
  EXPECT_GE(drawn[Mix::kSubtraction].begin()->first, 'H');
  // The full mix: each addition type 2 of 26, each subtraction type 4 of 26.
  EXPECT_EQ(drawn[Mix::kFull].size(), 10u);
  EXPECT_NEAR(drawn[Mix::kFull]['A'], 200, 60);
  EXPECT_NEAR(drawn[Mix::kFull]['J'], 400, 80);
}

// The typed number as a bar on the number line, each try 10 pixels lower; in the subtractions
// from the subtrahend's end; a bar past the window's edge is cut there.
TEST_F(Kagen1, AnswerBarsOnTheNumberLine) {
  run_set(1, [&](int, int) -> std::string {
    if (shared.MissCount == 0) return "5<Enter>";
    if (shared.MissCount == 1) {
      EXPECT_TRUE(all_colour(11, 392, 29, 6, 11));  // cyan, 6 x 5 long
      EXPECT_EQ(pixel(41, 394), 0);
      return "99<Enter>";
    }
    EXPECT_TRUE(all_colour(11, 402, 590, 6, 13));  // yellow, to x 604
    EXPECT_TRUE(all_colour(11, 392, 29, 6, 11));   // the first bar stays
    shot("kagen1_bars");
    return "<Esc>";
  });
  run_set(17, [&](int, int) -> std::string {
    const int d = numbers_in(2, 6, 12).at(1);
    if (shared.MissCount == 0) return "1<Enter>";
    EXPECT_EQ(pixel(10 + 6 * d + 3, 394), 11);
    EXPECT_NE(pixel(10 + 6 * d - 3, 394), 11);
    return "<Esc>";
  });
}

// Row 6: a two-digit number less ones; the loose squares taken away one by one (dotted
// outlines), each with a click.
TEST_F(Kagen1, SubtractionTakesThePiecesAway) {
  run_set(21, [&](int, int) -> std::string {
    const std::vector<int> v = numbers_in(2, 6, 12);
    const int m = v.at(0), d = v.at(1);
    EXPECT_GE(m % 10, d);
    // The last loose square of m is gone, the first stays.
    const int tens = m / 10;
    const double last = tens > 0 ? 52 * tens - 36 : -40;
    const auto square = [&](int j) {
      return j <= 5 ? std::make_pair(last + 60, 352 - 32 * j)
                    : std::make_pair(last + 78, 352 - 32 * (j - 5));
    };
    const auto [gx, gy] = square(m % 10);
    EXPECT_NE(pixel(static_cast<int>(gx) + 5, static_cast<int>(gy) - 10), 13);
    if (m % 10 > d) {
      const auto [kx, ky] = square(1);
      EXPECT_EQ(pixel(static_cast<int>(kx) + 5, static_cast<int>(ky) - 10), 13);
    }
    shot("kagen1_row6");
    return "<Esc>";
  });
}

// The race of set 25 (count 7): the car 480 / 7 on from x 40 after each right answer; a question
// given up leaves it; the race runs past the count until seven are right.
TEST_F(Kagen1, RaceMovesTheCarAfterEachRightAnswer) {
  std::vector<double> xs;
  int right = 0;
  run_set(25, [&](int, int) {
    if (shared.MissCount == 0) xs.push_back(car_x(340, 64, 2));
    if (header_question() == 1) {
      EXPECT_EQ(pixel(561, 380), 10);  // the post
      EXPECT_EQ(pixel(568, 358), 5);   // the flag
    }
    if (header_question() == 3) return keys_for(right_answer() + 1);
    ++right;
    return keys_for(right_answer());
  });
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(shared.EndStatus, "");
  EXPECT_TEXT(seen(0, 1, 11), "[25]8/7");
  ASSERT_EQ(xs.size(), 8u);
  EXPECT_EQ(xs.at(0), 20);  // the start car, 68 x 68
  const int done[] = {0, 1, 2, 2, 3, 4, 5, 6};
  for (int i = 1; i < 8; ++i) EXPECT_NEAR(xs.at(i), 40 + 480.0 * done[i] / 7, 0.5) << i;
  EXPECT_NEAR(car_x(340, 64, 2), 520, 0.5);
}

class Kagen1Challenge : public Kagen1 {
 protected:
  Pupil thinking(int seconds) {
    return [this, seconds](int column, int row) {
      places.emplace_back(column, row);
      if (places.size() == 41) cleared_at_41 = seen(3) + seen(11);
      return after(seconds, keys_for(challenge_answer(column, row)));
    };
  }
  std::vector<std::pair<int, int>> places;
  std::string cleared_at_41;  // the list's rows 3 and 11 when question 41 is asked
};

TEST_F(Kagen1Challenge, AMinuteOfRightAnswersIsANewBest) {
  run_set(33, thinking(1));
  shot("kagen1_challenge_end");
  const int score = static_cast<int>(places.size());
  EXPECT_GT(score, 40);
  EXPECT_EQ(places.at(0), std::make_pair(6, 2));
  EXPECT_EQ(places.at(10), std::make_pair(16, 2));
  EXPECT_EQ(places.at(40), std::make_pair(6, 2));
  EXPECT_TEXT(cleared_at_41, "");  // the list cleared at question 41
  EXPECT_TEXT(seen(0, 26, 12), "［時間です］");
  EXPECT_EQ(shared.BestScore, score);
  EXPECT_EQ(shared.EndStatus, kEndChallengeOver);
  // A score equal to the best is no new best: the run ends "esc", a run broken off. Five right
  // at once, then a minute over the sixth, given up.
  shared.BestScore = 5;
  shared.EndStatus = "";
  run_set(33, [&](int column, int row) -> std::string {
    if (header_question() <= 5) return keys_for(challenge_answer(column, row));
    if (shared.MissCount == 0 && fields == 6) {
      return after(61, "0<Enter>");
    }
    return "0<Enter>";
  });
  EXPECT_EQ(shared.BestScore, 5);
  EXPECT_EQ(shared.EndStatus, "esc");
  EXPECT_EQ(colour_at(29, 1), 7);
  // Learner 77: only "［時間です］".
  shared.UserNumber = 77;
  shared.EndStatus = "";
  run_set(33, thinking(1));
  EXPECT_TEXT(seen(0, 26, 12), "［時間です］");
  EXPECT_EQ(shared.BestScore, 5);
  EXPECT_EQ(shared.EndStatus, "");
}

TEST_F(Kagen1Challenge, AMinuteOverTheFirstQuestionScoresNothing) {
  // 61 seconds of thinking, then 0 three times (0 is never right): the answer shown, then the
  // time's up at the next head, a score of 0 that is no new best.
  shared.BestScore = 0;
  int first_right = -1;
  run_set(33, [&](int column, int row) -> std::string {
    if (header_question() == 1 && shared.MissCount == 0 && first_right < 0) {
      first_right = challenge_answer(column, row);
      EXPECT_TEXT(seen(0, 1, 8), "[33]1/99");
      EXPECT_TEXT(seen(1, 4, 18), "［あなたのきろくは");
      return after(61, "0<Enter>");
    }
    return "0<Enter>";
  });
  EXPECT_EQ(fields, 3);
  EXPECT_TEXT(seen(0, 26, 12), "［時間です］");
  EXPECT_EQ(shared.BestScore, 0);
  EXPECT_EQ(shared.EndStatus, "esc");
  EXPECT_TEXT(shared.RunResult, "不");
}

}  // namespace

}  // namespace pk
