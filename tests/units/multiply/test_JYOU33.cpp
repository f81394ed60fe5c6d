// JYOU33 played through the dispatch: every set by a pupil who reads the factors and answers each
// step, the graph paper and the rectangles typed values draw on it, the column's arrows, carries
// and written digits, the factors' rules, and the ways a set ends.
#include "tests/units/multiply/written_test.h"

namespace pk {

namespace {

const std::string kCounts = " 4 5 6 7 4 5 6 7 1 2 3 4 1 2 2 3 1 2 2 3 2 3 4 5 1 2 3 4 2 3 3 4";

// The factors as the question shows them: "## x ##" at (1,2) in rows 1 and 2, "２３×４５" at
// (0,3) in rows 3 to 5, the column at (4,2) and (4,4) in rows 6 to 8.
std::vector<int> factors_seen(int row) {
  if (row <= 2) return numbers_in(2, 1, 8);
  if (row <= 5) return numbers_in(3, 0, 10);
  std::vector<int> f = numbers_in(2, 4, 6);
  for (int b : numbers_in(4, 6, 6)) f.push_back(b);
  return f;
}

// The answers each row asks.
Steps jyou33_steps(int row) {
  const std::vector<int> f = factors_seen(row);
  if (f.size() < 2) return {};
  const long a = f[0], b = f[1], a1 = a / 10, a0 = a % 10, b1 = b / 10, b0 = b % 10;
  const long ab0 = a * b0, ab1 = a * b1;
  Steps s;
  if (row <= 2) return {{3, 4, Entry::Number, a * b}};
  if (row <= 5) {
    s.push_back({14, 5, Entry::PushedDigits, a0 * b0});
    s.push_back({14, 6, Entry::PushedDigits, 10 * a1 * b0});
    if (row >= 4) s.push_back({14, 7, Entry::OnesFirstDigits, ab0});
    s.push_back({14, 10, Entry::PushedDigits, 10 * a0 * b1});
    s.push_back({14, 11, Entry::PushedDigits, 100 * a1 * b1});
    if (row >= 4) s.push_back({14, 12, Entry::OnesFirstDigits, 10 * ab1});
    if (row == 5) s.push_back({14, 3, Entry::OnesFirstDigits, a * b});
    return s;
  }
  if (row == 6) {
    return {{8, 10, Entry::Number, a0 * b0},
            {a0 * b0 > 9 ? 11 : 8, 10, Entry::Number, a1 * b0 + a0 * b0 / 10},
            {8, 10, Entry::Number, a0 * b1},
            {11, 10, Entry::Number, a1 * b1 + a0 * b1 / 10}};
  }
  s.push_back({8, 6, Entry::FullWidthKey, a0 * b0 % 10});
  if (b0 != 0) {
    s.push_back({6, 6, Entry::FullWidthKey, ab0 / 10 % 10});
    if (ab0 >= 100) s.push_back({4, 6, Entry::FullWidthKey, ab0 / 100});
  }
  s.push_back({6, 7, Entry::FullWidthKey, a0 * b1 % 10});
  s.push_back({4, 7, Entry::FullWidthKey, ab1 / 10 % 10});
  if (ab1 >= 100) s.push_back({2, 7, Entry::FullWidthKey, ab1 / 100});
  if (row == 8) s.push_back({8, 9, Entry::FullWidthOnesFirst, a * b});
  return s;
}

// An outline of colour c runs along the edges of the box (x, y) w x h of the area model: its
// corners and the middles of its sides.
void expect_outline(double x, double y, double w, double h, int c) {
  const int x0 = static_cast<int>(std::lround(std::min(x, x + w)));
  const int x1 = static_cast<int>(std::lround(std::max(x, x + w)));
  const int y0 = static_cast<int>(std::lround(y)), y1 = static_cast<int>(std::lround(y + h));
  const int xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
  const std::vector<std::pair<int, int>> on = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1},
                                               {xm, y0}, {xm, y1}, {x0, ym}, {x1, ym}};
  for (const auto& [px, py] : on) {
    EXPECT_EQ(pixel(px, py), c) << "(" << px << "," << py << ") of the box (" << x << "," << y
                                << ") " << w << " x " << h;
  }
}

class Jyou33 : public WrittenTest {
 protected:
  void SetUp() override {
    WrittenTest::SetUp();
    prepare("JYOU33");
    shared.RetryPrompt = 0;
  }
  static StepTable table(int selection) {
    const int row = set_place(selection).row;
    return [row] { return jyou33_steps(row); };
  }
  // Plays the set with its first factors drawn as a x b (rows 3 to 8). `look` sees question 1 at
  // each field before the pupil answers it (k: the fields met before it) and at each pause
  // (k = -1).
  void play(int selection, int a, int b, const std::function<void(int k)>& look = nullptr) {
    draws_after_rnd0({{88, 11, a}, {68, 11, b}});
    play_looking(selection, table(selection), look);
  }
};

TEST_F(Jyou33, PrepareDescribesTheUnit) {
  // The help key swaps two kana against the title, as the help page is keyed; the menu lines 6
  // to 8 are spelt alike.
  expect_prepared(
      " ２けたのかけ算(1)",
      {"[1] ４ 　× ２０  ------", "[2] ３０ × ２０  ------", "[3] 考 え 方 (1)  ------",
       "[4] 考 え 方 (2)  ------", "[5] 考 え 方 (3)  ------", "[6] ひっ算のし方(1) ----",
       "[7] ひっ算のし方(1) ----", "[8] ひっ算のし方(1) ----"},
      "２たけのかけ算(1)");
}

TEST_F(Jyou33, EverySetPassesWithTheStepsOfItsRow) { expect_every_set_passes(kCounts, table); }

TEST_F(Jyou33, MissesOverThreeStepsFailTheQuestion) {
  // Set 17 (row 5): a miss at the first small product, the first partial sum and the total.
  draws_after_rnd0({{88, 11, 23}, {68, 11, 45}});
  run_set(17,
          pupil(table(17), [](int q, int k) { return q == 1 && (k == 0 || k == 2 || k == 6); }));
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(met.size(), 9u);
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.EndStatus, "");
}

TEST_F(Jyou33, TheGraphPaperAndTheTensPieces) {
  // Set 1: a x b as a rows and b columns of 3-pixel squares at (300, 80), a white line after ten.
  bool looked = false;
  run_set(1, [&, answers = pupil(table(1))](int c, int r) mutable {
    if (!looked) {
      looked = true;
      EXPECT_EQ(c, 3);
      EXPECT_EQ(r, 4);
      const std::vector<int> f = factors_seen(1);
      const int a = f.at(0), b = f.at(1);
      EXPECT_EQ(pixel(301, 81), 13);  // a square
      EXPECT_EQ(pixel(303, 81), 0);   // a black line
      EXPECT_EQ(pixel(300, 81), 15);  // the white lines at 0 and 30
      EXPECT_EQ(pixel(330, 81), 15);
      EXPECT_EQ(pixel(301 + 3 * b, 81), 0);  // the piece ends there
      EXPECT_EQ(pixel(301, 80 + 3 * a), 0);
      shot("jyou33_set1");
    }
    return answers(c, r);
  });
  EXPECT_TRUE(looked);
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(window().text_colour, 7);
}

TEST_F(Jyou33, TypedTensDrawDottedOutlines) {
  // Row 1: the right value's lime outline frames the piece; a value one column too large draws
  // it 3 pixels wider. Row 2 frames its piece one pixel outside.
  for (const int selection : {1, 5}) {
    for (const bool wrong_first : {false, true}) {
      SCOPED_TRACE(std::to_string(selection) + (wrong_first ? " wrong first" : " right"));
      int a = 0, b = 0, calls = 0;
      Extent outline;
      run_set(selection,
              [&](int c, int) {
                const bool second = calls++ == 1;
                if (a == 0) {
                  const std::vector<int> f = factors_seen(selection == 1 ? 1 : 2);
                  a = f.at(0);
                  b = f.at(1);
                  return keys_for(wrong_first ? a * b + a : a * b);
                }
                if (second) outline = extent_of(9, 290, 70, 350, 400);
                return std::string(c < 0 ? "" : "<Esc>");
              },
              {.every_wait = true});
      const int wider = wrong_first ? 3 : 0;
      if (selection == 1) {
        EXPECT_EQ(outline, (Extent{300, 80, 300 + 3 * b + wider, 80 + 3 * a, true}));
      } else {
        EXPECT_EQ(outline, (Extent{299, 79, 301 + 3 * b + wider, 81 + 3 * a, true}));
      }
    }
  }
}

TEST_F(Jyou33, ReasoningDrawsEachTypedValueOnItsBlock) {
  // 23 x 45 in set 17 (row 5): after each right answer its outline lies on the block it stands
  // for; the partial sums in blue, the total in white.
  const double a = 23, b = 45;
  std::vector<std::function<void()>> checks = {
      [] {},
      [&] { expect_outline(300 + 120, 80 + 60, 3 * 15.0 / 3, 9, 11); },
      [&] { expect_outline(300 + 120, 80, 0.3 * 100 / 2, 60, 11); },
      [&] { expect_outline(300 + 120, 80, 3 * 115 / a, 3 * a, 3); },
      [&] { expect_outline(299 + 120, 80 + 60, -3 * 120 / 3.0, 9, 11); },
      [&] { expect_outline(299 + 120, 80, -0.3 * 800 / 2, 60, 11); },
      [&] { expect_outline(299 + 120, 80, -3 * 920 / a, 3 * a, 3); },
  };
  bool total_seen = false;
  play(17, 23, 45, [&](int k) {
    if (k > 0 && k < static_cast<int>(checks.size())) checks[k]();
    // A "下位" field shows "下の位から"; the next step's field no longer does.
    if (k == 2 || k == 3) {
      EXPECT_EQ(seen(0, 18, 10) == "下の位から", k == 2) << k;
    }
    if (k == -1 && met.size() == 7 && !total_seen) {
      total_seen = true;
      expect_outline(300, 80, 3 * b, 3 * a, 15);
      EXPECT_TEXT(half_seen(1, 11, 4), " 115");
      EXPECT_TEXT(half_seen(2, 9, 6), "+  920");
      shot("jyou33_reasoning_23x45");
    }
  });
  EXPECT_EQ(asked.at(0).size(), 7u);
  EXPECT_TRUE(total_seen);
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Jyou33, ReasoningRowsShowWhatTheyDoNotAsk) {
  // Row 3 asks the four small products only and shows the sums and the total; row 4 asks the sums
  // too and shows the total in green.
  play(9, 23, 45);
  EXPECT_EQ(asked.at(0).size(), 4u);
  EXPECT_TEXT(half_seen(7, 12, 3), "115");
  EXPECT_TEXT(half_seen(12, 11, 4), " 920");
  EXPECT_TEXT(half_seen(3, 11, 4), "1035");
  EXPECT_EQ(colour_at(12, 3), 5);
  play(13, 23, 45);
  EXPECT_EQ(asked.at(0).size(), 6u);
  EXPECT_TEXT(half_seen(3, 11, 4), "1035");
  EXPECT_EQ(colour_at(12, 3), 4);
  EXPECT_FALSE(has_colour(256, 396, 32, 33, 9));  // the "←" has gone
}

TEST_F(Jyou33, ColumnGuidesThroughTheSmallProducts) {
  // 23 x 45 in set 21 (row 6): 3 x 5 = 15 carries 1, so the second field moves to column 11; the
  // yellow arrow goes from digit to digit, the one before erased.
  std::vector<std::string> prompts;
  std::string column;
  play(21, 23, 45, [&](int k) {
    if (k >= 0) prompts.push_back(half_seen(10, 4, 7));
    if (k == 0) {
      EXPECT_TRUE(has_colour(138, 100, 10, 32, 13));  // ones to ones
      shot("jyou33_column_first_arrow");
    }
    if (k == 1) {
      EXPECT_FALSE(has_colour(140, 100, 4, 20, 13));
    }
    if (k == -1 && met.size() == 4 && column.empty()) {
      column = half_seen(6, 4, 6) + "|" + half_seen(7, 2, 6) + "|" + half_seen(9, 2, 8);
    }
  });
  EXPECT_EQ(prompts, (std::vector<std::string>{"3x5=_", "2x5+1=", "3x4=_", "2x4+1="}));
  EXPECT_EQ(column, "115|  92|1035");
  // A multiplier ending in 0 writes the first partial product as two zeros.
  std::string zeros;
  play(21, 23, 40, [&](int k) {
    if (k == -1 && met.size() == 4 && zeros.empty()) zeros = half_seen(6, 6, 4);
  });
  EXPECT_EQ(zeros, "00");
}

TEST_F(Jyou33, DigitByDigitColumns) {
  // 23 x 40 in set 29 (row 8): the first partial product is its 0 alone; 23 x 4 = 92 has no
  // thousands; the total is typed from the ones.
  play(29, 23, 40);
  EXPECT_EQ(asked.at(0), (Steps{{8, 6, Entry::FullWidthKey, 0},
                                {6, 7, Entry::FullWidthKey, 2},
                                {4, 7, Entry::FullWidthKey, 9},
                                {8, 9, Entry::FullWidthOnesFirst, 920}}));
  // 87 x 56 in set 25 (row 7): the carries show beside the digits as they are asked.
  bool carry_seen = false;
  play(25, 87, 56, [&](int k) {
    if (k == 1) carry_seen = has_colour(136, 185, 16, 30, 14);  // 7 x 6 = 42 carries 4
  });
  EXPECT_TRUE(carry_seen);
  EXPECT_TEXT(half_seen(9, 2, 8), "4872");
}

TEST_F(Jyou33, FirstFactorsEndingInZeroTakeTheLevel) {
  // In every row that draws its factors a first factor ending in 0 gets the level as its ones
  // (30 at level 2 is asked as 32, 90 at level 4 as 94), so no step divides by 0; a second factor
  // may end in 0, and the set still passes.
  const struct {
    int selection, a, b, shown_a;
  } cases[] = {{10, 30, 20, 32}, {12, 90, 50, 94}, {13, 20, 11, 21}, {19, 50, 30, 53},
               {22, 60, 40, 62}, {27, 70, 78, 73}, {32, 80, 70, 84}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selection);
    std::vector<int> seen_factors;
    play(c.selection, c.a, c.b, [&](int k) {
      if (k == 0) seen_factors = factors_seen(set_place(c.selection).row);
    });
    EXPECT_EQ(seen_factors, (std::vector<int>{c.shown_a, c.b}));
    EXPECT_TEXT(shared.RunResult, "合");
  }
  // The largest question, 98 x 78 = 7644, in row 8's five-digit field.
  play(29, 98, 78);
  EXPECT_EQ(asked.at(0).back(), (Ask{8, 9, Entry::FullWidthOnesFirst, 7644}));
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Jyou33, TypedValuesFarOffDrawClippedOrFlatOutlines) {
  // A first answer of 99999 in set 5 (row 2) reaches past the window's edge and is clipped there;
  // a first answer of 0 in set 1 (row 1) draws an outline of no width. Each question then goes on.
  for (const auto& [selection, typed] : {std::pair{5, "99999"}, std::pair{1, "0"}}) {
    SCOPED_TRACE(selection);
    int a = 0, b = 0;
    Extent outline;
    run_set(selection, [&](int, int) {
      if (a == 0) {
        const std::vector<int> f = factors_seen(selection == 1 ? 1 : 2);
        a = f.at(0);
        b = f.at(1);
        return std::string(typed) + "<Enter>";
      }
      if (!outline.found) {
        outline = extent_of(9, 290, 70, 350, 400);
        return keys_for(a * b);
      }
      return std::string("<Esc>");
    });
    if (selection == 5) {
      EXPECT_EQ(outline, (Extent{299, 79, 639, 81 + 3 * a, true}));
    } else {
      EXPECT_EQ(outline, (Extent{300, 80, 300, 80 + 3 * a, true}));
    }
  }
}

TEST_F(Jyou33, TimeAndEsc) {
  expect_time_up(1, table(1));
  // Esc in a step of the column ends the run at once, in white on black.
  expect_esc_ends(29, table(29), 2);
  EXPECT_EQ(window().text_colour, 7);
  EXPECT_EQ(window().background_colour, 0);
}

}  // namespace

}  // namespace pk
