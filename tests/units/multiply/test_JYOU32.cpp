// JYOU32 played through the dispatch: every set by a pupil who reads the problem and answers each
// step, the operands of each row, the tile picture, the carries and partial products, and the ways
// a set ends.
#include "tests/units/multiply/written_test.h"

namespace pk {

namespace {

const std::string kCounts = " 3 3 4 5 3 3 4 5 2 3 4 4 3 3 4 5 2 3 4 4 2 3 3 4 2 3 4 5 3 4 4 5";

// The digits of the product from the ones up, in one-key fields ending at `ones_column` and going
// left by `step` columns.
void product_digits(Steps& s, long ab, Entry entry, int ones_column, int step, int row) {
  for (long place = 1, k = 0; place <= ab; place *= 10, ++k) {
    s.push_back({ones_column - step * static_cast<int>(k), row, entry, ab / place % 10});
  }
}

// The answers each row asks, from the problem on the screen.
Steps jyou32_steps(int row, int level) {
  const std::vector<int> n = row == 1 ? numbers_in(2, 4, 10) : numbers_in(2, 2, 8);
  if (n.size() < 2) return {};
  const long a = n[0], b = n[1], ab = a * b;
  const long h = a / 100, t = a / 10 % 10, u = a % 10;
  Steps s;
  switch (row) {
    case 1:
      return {{16, 2, Entry::Number, ab}};
    case 2:
      if (level <= 2) {
        s.push_back({5, 8, Entry::Key, a - (a / 2 + 1)});
      } else {
        s.push_back({5, 6, Entry::Key, u});
      }
      product_digits(s, ab, Entry::Key, 15, 1, 10);
      return s;
    case 3:
    case 5:
      s.push_back({15, 5, Entry::PushedDigits, u * b});
      s.push_back({15, 7, Entry::PushedDigits, 10 * t * b});
      if (row == 5) s.push_back({15, 9, Entry::PushedDigits, 100 * h * b});
      product_digits(s, ab, Entry::Key, 15, 1, h == 0 ? 10 : 11);
      return s;
    default:
      product_digits(s, ab, Entry::FullWidthKey, 9, 2, 8);
      return s;
  }
}

class Jyou32 : public WrittenTest {
 protected:
  void SetUp() override {
    WrittenTest::SetUp();
    prepare("JYOU32");
    shared.RetryPrompt = 0;
  }
  static StepTable table(int selection) {
    const SetPlace p = set_place(selection);
    return [p] { return jyou32_steps(p.row, p.level); };
  }
  // Plays the set; question 2 draws its digits from `h`, `t` and `u`, which the pupil puts into
  // the orders while question 1 waits (index 2 in rows 1 and 5, else 3), and `look` sees
  // question 2 at each of its fields.
  void play_second(int selection, int h, int t, int u, const std::function<void()>& look) {
    const int row = set_place(selection).row;
    const int at = row == 1 || row == 5 ? 2 : 3;
    const Pupil answers = pupil(table(selection));
    run_set(selection, [&, answers](int c, int r) {
      if (header_question() == 1) {
        shared.Shuffle1[at] = static_cast<int16_t>(h);
        shared.Shuffle2[at] = static_cast<int16_t>(t);
        shared.Shuffle3[at] = static_cast<int16_t>(u);
      } else if (look && header_question() == 2) {
        look();
      }
      return answers(c, r);
    });
  }
};

TEST_F(Jyou32, PrepareDescribesTheUnit) {
  expect_prepared("   かけ算のひっ算",
                  {"[1] ４０ × ３ ---------", "[2] １２ × ４ ---------", "[3] 23 ×3(考え方)------",
                   "[4] 23 ×3(ひっ算)------", "[5] 213×3(考え方)------", "[6] 213×3(ひっ算)------",
                   "[7] ０のある計算 -------", "[8] 練　　　　習 -------"},
                  "かけ算のひっ算");
}

TEST_F(Jyou32, EverySetPassesWithTheStepsOfItsRow) { expect_every_set_passes(kCounts, table); }

TEST_F(Jyou32, MissesOverThreeStepsFailTheQuestion) {
  for (const int prompt : {0, 1}) {
    shared.RetryPrompt = prompt;
    // Set 17 (row 5): one miss at the ones, the tens and the hundreds product; the message of
    // the given-up question shows while the unit pauses.
    std::string message;
    const Pupil answers = pupil(table(17), [](int q, int k) { return q == 1 && k <= 2; });
    run_set(17,
            [&](int c, int r) {
              if (c < 0 && message.empty()) message = seen(0, 24);
              return c < 0 ? std::string() : answers(c, r);
            },
            {.every_wait = true});
    EXPECT_EQ(static_cast<int>(asked.size()), 1);
    EXPECT_EQ(met.size(), 5u);  // each miss answered right at once, but the third
    EXPECT_TEXT(shared.RunResult, "不");
    EXPECT_EQ(shared.EndStatus, "");
    const long hundreds = asked[0][2].value;
    EXPECT_TEXT(message,
                prompt == 0 ? "      答は " + std::to_string(hundreds) : "       まちがい");
  }
}

TEST_F(Jyou32, OperandsOfEachRow) {
  struct Case {
    int selection;
    int h, t, u;  // the orders' values question 2 draws
    int a, b;     // the problem it shows
  };
  const Case cases[] = {
      {1, 5, 4, 8, 40, 3},    // row 1: 10 Shuffle2(q), b from it and Shuffle1(q)
      {5, 6, 3, 7, 17, 9},    // row 2: 10 + Shuffle3(q + 1), b from Shuffle1(q + 1)
      {9, 5, 2, 3, 23, 7},    // row 3: no hundreds
      {17, 2, 1, 3, 213, 8},  // row 5: the orders at q
      {25, 4, 5, 6, 450, 3},  // row 7 level 1: the ones become 0
      {27, 4, 5, 6, 406, 4},  // row 7 level 3: the tens become 0
      {29, 1, 1, 2, 112, 6},  // row 8, digit sum 4, MOD 4 = 0: all three kept
      {29, 1, 2, 2, 120, 5},  // 5 MOD 4 = 1: the ones become 0
      {29, 3, 2, 1, 301, 6},  // 6 MOD 4 = 2: the tens become 0
      {29, 4, 1, 2, 400, 6},  // 7 MOD 4 = 3: both, a whole hundred
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("set " + std::to_string(c.selection));
    std::vector<int> shown;
    const int column = c.selection <= 4 ? 4 : 2;
    play_second(c.selection, c.h, c.t, c.u, [&] { shown = numbers_in(2, column, 8); });
    EXPECT_EQ(shown, (std::vector<int>{c.a, c.b}));
    EXPECT_TEXT(shared.RunResult, "合");
  }
}

TEST_F(Jyou32, ColumnMethodShowsTheCarriesAtLevelsOneAndTwo) {
  // 377 x 3 = 1131 in set 21 (row 6, level 1).
  std::vector<std::string> carries;
  play_second(21, 3, 7, 7, [&] {
    carries.push_back(half_seen(9, 2, 6));
    if (carries.size() == 4) shot("jyou32_column_377x3");
  });
  EXPECT_EQ(asked.at(1), (Steps{{9, 8, Entry::FullWidthKey, 1},
                                {7, 8, Entry::FullWidthKey, 3},
                                {5, 8, Entry::FullWidthKey, 1},
                                {3, 8, Entry::FullWidthKey, 1}}));
  // Before the ones none; then 2 under the tens, 2 under the hundreds, 1 under the thousands.
  EXPECT_EQ(carries, (std::vector<std::string>{"", "     2", "   2 2", " 1 2 2"}));
  EXPECT_EQ(colour_at(3, 9), 1);
  EXPECT_TEXT(half_seen(5, 3, 8), "  377");
  EXPECT_TEXT(half_seen(6, 3, 8), "×    3");
}

TEST_F(Jyou32, ColumnEndsAtTheProductsLastDigit) {
  // 12 x 5 = 60 in row 4: the ones and the tens; 450 x 3 in row 7 at level 1: the carry of the
  // ones is printed though it is 0.
  play_second(13, 0, 1, 2, nullptr);
  EXPECT_EQ(asked.at(1).size(), 2u);
  std::string first_carry;
  play_second(25, 4, 5, 6, [&] {
    if (first_carry.empty() && seen(11, 3, 8) == "十の位は") first_carry = half_seen(9, 6, 3);
  });
  EXPECT_EQ(first_carry, " 0");
  EXPECT_EQ(asked.at(1).size(), 4u);  // 450 x 3 = 1350
}

TEST_F(Jyou32, ReasoningWritesThePartialProductsUnderThePicture) {
  // 213 x 8 in set 17: the partial products stand on row 12 once the sum is asked.
  std::string under;
  play_second(17, 2, 1, 3, [&] {
    if (seen(11, 1, 8) == "一の位は") under = half_seen(12, 17, 22);
  });
  EXPECT_EQ(under, " 1600 +   80  +   24");
  EXPECT_EQ(colour_at(18, 12), 5);
  EXPECT_EQ(colour_at(27, 12), 4);
  EXPECT_EQ(colour_at(35, 12), 6);
}

TEST_F(Jyou32, TilePictures) {
  // Set 1: "十" tiles from x 400 (the frames from 390), on the rules of WAKU0(16).
  bool looked = false;
  run_set(1, [&, answers = pupil(table(1))](int c, int r) mutable {
    if (!looked) {
      looked = true;
      EXPECT_TEXT(seen(0, 1, 11), "[1]1/3");
      EXPECT_TEXT(seen(1), "    ================");
      EXPECT_TEXT(seen(3), "    ================");
      EXPECT_EQ(numbers_in(2, 4, 10).size(), 2u);
      EXPECT_EQ(pixel(390, 37), 14);                    // the first frame's corner
      EXPECT_TRUE(has_colour(400, 40, 60, 34, 9));      // "十" tiles
      EXPECT_FALSE(has_colour(290, 33, 350, 440, 11));  // no "百" tile
      shot("jyou32_set1");
    }
    return answers(c, r);
  });
  EXPECT_TRUE(looked);
  // 999 x 5 in set 21: the picture runs past the window's edge and is cut off there.
  play_second(21, 9, 9, 9, [] {
    EXPECT_EQ(pixel(639, 37), 14);
    EXPECT_EQ(pixel(639, 70), 13);
  });
  // 406 x 4 in set 27: no "十" tiles and no gap for them.
  play_second(27, 4, 5, 6, [] {
    EXPECT_FALSE(has_colour(290, 30, 350, 400, 9));
    EXPECT_EQ(pixel(400, 72), 13);  // the "一" tiles right after the "百" tiles
  });
  // 400 x 6 in set 29: "百" tiles only.
  play_second(29, 4, 1, 2, [] {
    EXPECT_TRUE(has_colour(290, 30, 350, 400, 11));
    EXPECT_FALSE(has_colour(290, 30, 350, 400, 9));
    EXPECT_FALSE(has_colour(290, 30, 350, 400, 13));
  });
}

TEST_F(Jyou32, SplitScreens) {
  // 18 x b at level 1 (set 5): 10 and 8, the 8 typed on row 8.
  std::string lines;
  play_second(5, 1, 0, 8, [&] {
    if (lines.empty()) lines = half_seen(6, 4, 12) + "|" + half_seen(8, 6, 10);
  });
  EXPECT_TEXT(lines, "10 × 4 = 40| × 4 = 32");  // b = (1 + 1) MOD 8 + 2; the field at column 5
  EXPECT_EQ(asked.at(1).front(), (Ask{5, 8, Entry::Key, 8}));
  // Level 4 (set 8): the picture is gone before the first answer.
  bool blank = false;
  run_set(8, [&, answers = pupil(table(8))](int c, int r) mutable {
    if (met.empty()) blank = all_colour(290, 0, 350, 480, 0);
    return answers(c, r);
  });
  EXPECT_TRUE(blank);
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Jyou32, TimeAndEsc) {
  expect_time_up(1, table(1));
  expect_esc_ends(9, table(9), 1);  // at the second step
}

}  // namespace

}  // namespace pk
