// JYOU4 played through the dispatch: every set by a pupil who reads the factors and answers each
// step of the thinking panel or the column board, the unit's own hint, the screens of rows 1 and
// 5, the factors' rules, the edge cases of the boards, and the ways a set ends.
#include "tests/units/multiply/written_test.h"

namespace pk {

namespace {

const std::string kCounts = " 1 2 2 3 1 2 2 3 1 1 2 2 1 2 3 4 1 1 2 2 1 2 2 2 2 2 2 2 2 2 2 3";

// The factors as the question shows them.
std::vector<int> factors_seen(int row) {
  if (row <= 3) return numbers_in(4, 0, 7);
  std::vector<int> f = row == 4 ? numbers_in(2, 4, 3) : numbers_in(2, 4, 8);
  for (int b : row == 4 ? numbers_in(4, 2, 5) : numbers_in(4, 4, 8)) f.push_back(b);
  return f;
}

// The answers each row asks.
Steps jyou4_steps(int row) {
  const std::vector<int> f = factors_seen(row);
  if (f.size() < 2) return {};
  const long a = f[0], b = f[1];
  const long ah = a / 100, at = a / 10 % 10, ao = a % 10, bh = b / 100, bt = b / 10 % 10,
             bo = b % 10;
  const long P[] = {a * bo, a * bt, a * bh};
  Steps s;
  if (row <= 3) {
    const long digit[] = {ao, at, ah};
    const long multiplier[] = {bo, 10 * bt, 100 * bh};
    const long partial[] = {P[0], 10 * P[1], 100 * P[2]};
    for (int g = 0; g < 3; ++g) {
      for (int k = 0; k < 3; ++k) {
        long place = 1;
        for (int i = 0; i < k; ++i) place *= 10;
        s.push_back({25 + g, 8 + k, Entry::PushedDigits, digit[k] * place * multiplier[g]});
      }
      if (row >= 2) s.push_back({25 + g, 11, Entry::OnesFirstDigits, partial[g]});
    }
    if (row == 3) s.push_back({23, 6, Entry::OnesFirstDigits, a * b});
    return s;
  }
  if (row == 4) {
    for (const long m : {bo, bt, bh})
      for (const long d : {ao, at, ah}) s.push_back({8, 10, Entry::Number, d * m});
    return s;
  }
  const int rows[] = {6, 7, 8};
  const int ones_columns[] = {10, 8, 6};
  for (int g = 0; g < 3; ++g) {
    for (int k = 0; k < 4; ++k) {
      long place = 1;
      for (int i = 0; i < k; ++i) place *= 10;
      const long digit = k == 3 ? P[g] / 1000 : P[g] / place % 10;
      if (k == 3 && digit == 0) continue;
      s.push_back({ones_columns[g] - 2 * k, rows[g], Entry::FullWidthKey, digit});
    }
  }
  if (row >= 6) s.push_back({10, 10, Entry::FullWidthOnesFirst, a * b});
  return s;
}

class Jyou4 : public WrittenTest {
 protected:
  void SetUp() override {
    WrittenTest::SetUp();
    prepare("JYOU4");
    shared.RetryPrompt = 0;
  }
  static StepTable table(int selection) {
    const int row = set_place(selection).row;
    return [row] { return jyou4_steps(row); };
  }
  // Plays the set with its first factors drawn as a x b. `look` sees question 1 at each field
  // before the pupil answers it (k: the fields met before it) and at each pause (k = -1).
  void play(int selection, int a, int b, const std::function<void(int k)>& look = nullptr,
            WrongAt wrong = nullptr) {
    draws_after_rnd0({{688, 111, a}, {688, 111, b}});
    play_looking(selection, table(selection), look, wrong);
  }
};

TEST_F(Jyou4, PrepareDescribesTheUnit) {
  expect_prepared(
      "   整数のかけ算",
      {"[1] 考 え 方 (積まで) --", "[2] 考 え 方 (和まで) --", "[3] 考 え 方 (合  計) --",
       "[4] ひ っ 算 (1) -------", "[5] ひ っ 算 (2) -------", "[6] ひ っ 算 (3) -------",
       "[7] 練　  習 (1) -------", "[8] 練　  習 (2) -------"},
      "整数のかけ算");
}

TEST_F(Jyou4, EverySetPassesWithTheStepsOfItsRow) { expect_every_set_passes(kCounts, table); }

TEST_F(Jyou4, ItsOwnHintAndThreeMissesOverTheSteps) {
  // Set 17 (row 5), 123 x 456: misses at the first digit of each partial product; a digit typed
  // one more gets "大きい" (yellow, then red); X0LMT's message stays after the set's only
  // question.
  for (const int prompt : {0, 1}) {
    shared.RetryPrompt = prompt;
    std::vector<std::pair<std::string, int>> hints;
    play(
        17, 123, 456,
        [&](int k) {
          if (k > 0 && seen(0, 30) != "") hints.push_back({seen(0, 30), colour_at(30, 0)});
        },
        [](int q, int k) { return q == 1 && (k == 0 || k == 3 || k == 6); });
    EXPECT_TEXT(shared.RunResult, "不");
    ASSERT_EQ(hints.size(), 2u);
    EXPECT_TEXT(hints[0].first, "大きい");
    EXPECT_EQ(hints[0].second, 6);
    EXPECT_EQ(hints[1].second, 2);
    // 123 x 4 = 492: its ones digit 2 was the third miss.
    EXPECT_TEXT(seen(0, 24), prompt == 0 ? "      答は 2" : "       まちがい");
  }
}

TEST_F(Jyou4, TheThinkingPanelOfRowOne) {
  // Set 1, 123 x 456: the problem at (0,4), the multiplier lines at column 9, the digit lines of
  // the ones group, the frame, the connector, and the field ending at column 25 of row 8.
  int pi_sounds = 0;
  reset_sound_log();
  play(1, 123, 456, [&](int k) {
    if (k != 0) return;
    EXPECT_TEXT(seen(0, 1, 8), "[1]1/1");
    EXPECT_TEXT(half_seen(4, 0, 7), "123x456");
    EXPECT_TEXT(half_seen(3, 9, 8), "123x  6=");
    EXPECT_TEXT(half_seen(4, 9, 7), "123x 50");
    EXPECT_TEXT(half_seen(5, 9, 7), "123x400");
    EXPECT_EQ(colour_at(9, 3), 6);
    EXPECT_EQ(colour_at(9, 4), 1);
    EXPECT_TEXT(half_seen(8, 13, 8), "  3x  6=");
    EXPECT_TEXT(half_seen(9, 13, 7), " 20x  6");
    EXPECT_TEXT(half_seen(10, 13, 7), "100x  6");
    EXPECT_EQ(extent_of(15, 180, 230, 300, 180), (Extent{192, 235, 448, 400, true}));
    EXPECT_TRUE(has_colour(326, 116, 4, 110, 14));  // the connector down to the frame
    EXPECT_EQ(met.size(), 0u);
    shot("jyou4_set1");
  });
  EXPECT_EQ(met.front(), (Ask{25, 8, Entry::Number, 0}));
  for (const std::string& line : sounds()) pi_sounds += line.find("pi.wav") != std::string::npos;
  EXPECT_EQ(pi_sounds, 3);  // the three partial products are shown, not asked
  EXPECT_TEXT(half_seen(3, 16, 8), "=    738");
  EXPECT_TEXT(half_seen(4, 16, 8), "=   6150");
  EXPECT_TEXT(half_seen(5, 16, 8), "=  49200");
  EXPECT_TEXT(half_seen(6, 18, 6), " 56088");
  EXPECT_TEXT(half_seen(4, 27, 6), " 56088");
  EXPECT_EQ(colour_at(27, 4), 6);
}

TEST_F(Jyou4, TheFullWidthBoardWithThePanelAtOffsetSix) {
  // Set 17 (row 5), 123 x 456: the digits of a and b in columns 6, 8 and 10, the panel's lines
  // six columns right, the frame from x 288, the first arrow and "(一けたずつ)".
  play(17, 123, 456, [&](int k) {
    if (k != 0) return;
    EXPECT_TEXT(half_seen(2, 4, 8), "  123");
    EXPECT_TEXT(half_seen(4, 2, 10), "×  456");
    EXPECT_TEXT(half_seen(3, 15, 8), "123x  6=");
    EXPECT_TEXT(half_seen(8, 19, 8), "  3x  6=");
    EXPECT_EQ(extent_of(15, 270, 230, 360, 180), (Extent{288, 235, 544, 400, true}));
    EXPECT_TRUE(has_colour(170, 104, 8, 26, 13));  // the arrow from the ones of b to those of a
    EXPECT_TEXT(seen(11, 1, 12), "(一けたずつ)");
    shot("jyou4_set17");
  });
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(met.front(), (Ask{10, 6, Entry::Number, 0}));
  // The product is shown on row 10, the finale beside it.
  EXPECT_TEXT(half_seen(10, 0, 12), "  56088");
  EXPECT_TEXT(half_seen(6, 24, 6), " 56088");
}

TEST_F(Jyou4, CarryHintsShowOnlyTheLatest) {
  // 798 x 459 in set 17: P1 = 7182 has its thousands asked at (4,6) with the hint 7 at (5,7).
  std::vector<std::string> hints;
  play(17, 798, 459, [&](int k) {
    if (k >= 0 && k < 4) hints.push_back(half_seen(7, 4, 8));
  });
  EXPECT_EQ(asked.at(0)[3], (Ask{4, 6, Entry::FullWidthKey, 7}));
  // 8 x 9 = 72 carries 7 into the tens, 98 x 9 = 882 carries 8 into the hundreds.
  EXPECT_EQ(hints, (std::vector<std::string>{"", "     7", "   8", " 7"}));
  // Row 8 has no hints.
  hints.clear();
  play(29, 798, 459, [&](int k) {
    if (k >= 0 && k < 4) hints.push_back(half_seen(7, 4, 8));
  });
  EXPECT_EQ(hints, (std::vector<std::string>{"", "", "", ""}));
}

TEST_F(Jyou4, ZerosInTheFactors) {
  // At level 3 (set 15) a drawn 700 becomes 733 and 405 becomes 435; b stays as drawn. In every
  // row a drawn 700 takes the level in its ones and tens.
  for (const auto& [drawn, shown] : {std::pair{700, 733}, std::pair{405, 435}}) {
    std::vector<int> f;
    play(15, drawn, 400, [&](int k) {
      if (k == 0) f = factors_seen(4);
    });
    EXPECT_EQ(f, (std::vector<int>{shown, 400}));
  }
  for (int row = 1; row <= 8; ++row) {
    const int level = row % 4 + 1, selection = 4 * (row - 1) + level;
    SCOPED_TRACE(selection);
    std::vector<int> f;
    play(selection, 700, 450, [&](int k) {
      if (k == 0) f = factors_seen(row);
    });
    EXPECT_EQ(f, (std::vector<int>{700 + 11 * level, 450}));
    EXPECT_TEXT(shared.RunResult, "合");
  }
  // b ending in 0: the first group's products and partial product are 0 on the panel (set 9, row
  // 3); on the full-width board (set 17) its digits are 0 and its thousands not asked.
  play(9, 123, 450);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(asked.at(0)[k].value, 0) << k;
  play(17, 123, 450);
  EXPECT_EQ(asked.at(0)[2], (Ask{6, 6, Entry::FullWidthKey, 0}));
  EXPECT_EQ(asked.at(0)[3], (Ask{8, 7, Entry::FullWidthKey, 5}));
  // b = 405 on the panel (set 5, row 2): the tens group runs with its products and partial
  // product 0; on the full-width board (set 25) its digits are 0 and its thousands not asked.
  play(5, 123, 405);
  EXPECT_EQ(asked.at(0)[4].value, 0);
  EXPECT_EQ(asked.at(0)[7], (Ask{26, 11, Entry::OnesFirstDigits, 0}));
  EXPECT_TEXT(half_seen(4, 16, 8), "=      0");
  play(25, 123, 405);
  EXPECT_EQ(asked.at(0)[3], (Ask{8, 7, Entry::FullWidthKey, 0}));
  EXPECT_EQ(asked.at(0)[6], (Ask{6, 8, Entry::FullWidthKey, 2}));
}

TEST_F(Jyou4, TheLargestProductFillsEveryPlace) {
  // 798 x 798 in set 5 (row 2): the finale shows six digits.
  play(5, 798, 798);
  shot("jyou4_row2_end");
  EXPECT_TEXT(half_seen(6, 18, 6), "636804");
  EXPECT_TEXT(half_seen(5, 16, 8), "= 558600");
}

TEST_F(Jyou4, HalfWidthResultsStandRightAligned) {
  // 123 x 456 in set 13 (row 4): 3 x 6 = 18 is written in columns 5 and 6; 23 x 6 = 138 in 4 to
  // 6; the product's last digit in column 6 of row 10.
  std::vector<std::string> rows;
  play(13, 123, 456, [&](int k) {
    if (k == 1 || k == 2) rows.push_back(half_seen(6, 3, 4));
    if (k == 0) shot("jyou4_set13");
  });
  EXPECT_EQ(rows, (std::vector<std::string>{"  18", " 138"}));
  EXPECT_TEXT(half_seen(10, 0, 7), "  56088");
  EXPECT_TEXT(half_seen(8, 0, 5), "  492");
}

TEST_F(Jyou4, RowsFiveAndSixDifferOnlyAtTheTotal) {
  play(17, 123, 456);
  const Steps five = asked.at(0);
  play(21, 123, 456);
  const Steps six = asked.at(0);
  ASSERT_EQ(six.size(), five.size() + 1);
  EXPECT_EQ(Steps(six.begin(), six.end() - 1), five);
  EXPECT_EQ(six.back(), (Ask{10, 10, Entry::FullWidthOnesFirst, 56088}));
  shot("jyou4_row6_end");
  EXPECT_TEXT(seen(11, 1, 8), "(足して)");
}

TEST_F(Jyou4, TimeAndEsc) {
  expect_time_up(29, table(29), 1);  // a question of 13 steps is not cut short
  expect_esc_ends(21, table(21), 5);
}

}  // namespace

}  // namespace pk
