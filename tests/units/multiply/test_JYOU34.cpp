// JYOU34 played through the dispatch: every set by a pupil who reads the problem and answers each
// step, the unit's own miss hint, the answer pictures on the area diagrams and the block picture,
// the column board's arrows, carries and written digits, the operands' rules, and the ways a set
// ends.
#include "tests/units/multiply/written_test.h"

namespace pk {

namespace {

const std::string kCounts = " 1 2 2 3 1 2 2 3 1 2 2 2 1 2 2 3 1 2 2 3 1 2 2 3 2 4 6 8 4 81012";

// Where question q of row 8 stands on its grid: the field's cell.
int practice_column(int q) { return (q - 1) % 4 * 10 + 6; }
int practice_row(int q) { return (q - 1) / 4 * 2 + 2; }

// The problem as the question shows it.
std::vector<int> problem_seen(int row) {
  if (row <= 3) return numbers_in(2, 0, 11);
  if (row <= 6) {
    std::vector<int> p = numbers_in(2, 2, 8);
    for (int b : numbers_in(4, 4, 6)) p.push_back(b);
    return p;
  }
  if (row == 7) return numbers_in(3, 0, 8);
  const int q = header_question();
  return numbers_in(practice_row(q), practice_column(q) - 5, 5);
}

// The answers each row asks.
Steps jyou34_steps(int row) {
  const std::vector<int> p = problem_seen(row);
  if (p.size() < 2) return {};
  const long A = p[0], B = p[1], A2 = A / 100, A1 = A / 10 % 10, A0 = A % 10, B1 = B / 10,
             B0 = B % 10, P1 = A * B0, P2 = A * B1;
  Steps s;
  if (row <= 3) {
    s = {{16, 4, Entry::PushedDigits, A0 * B0},
         {16, 5, Entry::PushedDigits, A1 * B0 * 10},
         {16, 6, Entry::PushedDigits, A2 * B0 * 100}};
    if (row >= 2) s.push_back({16, 7, Entry::OnesFirstDigits, P1});
    s.push_back({16, 9, Entry::PushedDigits, A0 * B1 * 10});
    s.push_back({16, 10, Entry::PushedDigits, A1 * B1 * 100});
    s.push_back({16, 11, Entry::PushedDigits, A2 * B1 * 1000});
    if (row >= 2) s.push_back({16, 12, Entry::OnesFirstDigits, P2 * 10});
    if (row == 3) s.push_back({16, 2, Entry::OnesFirstDigits, A * B});
    return s;
  }
  if (row == 4) {
    const long c1 = A0 * B0 / 10, t1 = A1 * B0 + c1, c3 = A0 * B1 / 10, t2 = A1 * B1 + c3;
    return {{8, 10, Entry::Number, A0 * B0},
            {11, 10, Entry::Number, t1},
            {11, 10, Entry::Number, A2 * B0 + t1 / 10},
            {9, 10, Entry::Number, A0 * B1},
            {11, 10, Entry::Number, t2},
            {11, 10, Entry::Number, A2 * B1 + t2 / 10}};
  }
  if (row <= 6) {
    s.push_back({8, 6, Entry::FullWidthKey, A0 * B0 % 10});
    if (B0 != 0) {
      s.push_back({6, 6, Entry::FullWidthKey, P1 / 10 % 10});
      s.push_back({4, 6, Entry::FullWidthKey, P1 / 100 % 10});
      if (P1 >= 1000) s.push_back({2, 6, Entry::FullWidthKey, P1 / 1000});
    }
    s.push_back({6, 7, Entry::FullWidthKey, A0 * B1 % 10});
    s.push_back({4, 7, Entry::FullWidthKey, P2 / 10 % 10});
    s.push_back({2, 7, Entry::FullWidthKey, P2 / 100 % 10});
    if (P2 >= 1000) s.push_back({0, 7, Entry::FullWidthKey, P2 / 1000});
    if (row == 6) s.push_back({8, 9, Entry::FullWidthOnesFirst, A * B});
    return s;
  }
  if (row == 7) {
    return {{11, 5, Entry::Number, A / 10 * B * 10},
            {12, 7, Entry::Number, A % 10 * B},
            {11, 3, Entry::Number, A * B}};
  }
  const int q = header_question();
  return {{practice_column(q), practice_row(q), Entry::Number, A * B}};
}

// A box of a picture: the pixels between two corners, both inside.
struct Box {
  int x0, y0, x1, y1;
};
// The box a fill colour covers in a part of the window.
Box box_of(int c, int x, int y, int w, int h) {
  const Extent e = extent_of(c, x, y, w, h);
  EXPECT_TRUE(e.found) << "no colour " << c;
  return {e.x0, e.y0, e.x1, e.y1};
}
// What an answer drew in colour c since the snapshot is an outline with pen width 2 on the box:
// its edge pixels, with the brush one pixel up and left of them.
void expect_outline_on(const Snapshot& before, const Box& b, int c) {
  EXPECT_EQ(drawn_since(before, c), (Extent{b.x0 - 1, b.y0 - 1, b.x1, b.y1, true}))
      << "box (" << b.x0 << "," << b.y0 << ")-(" << b.x1 << "," << b.y1 << ")";
}

class Jyou34 : public WrittenTest {
 protected:
  void SetUp() override {
    WrittenTest::SetUp();
    prepare("JYOU34");
    shared.RetryPrompt = 0;
  }
  static StepTable table(int selection) {
    const int row = set_place(selection).row;
    return [row] { return jyou34_steps(row); };
  }
  // The first question draws A and B as given (rows 1 to 6; row 7 draws its A alone).
  static void first_draws(int selection, int A, int B) {
    const int row = set_place(selection).row;
    if (row == 7) return draws_after_rnd0({{68, 11, A}});
    draws_after_rnd0({{row <= 3 ? 688 : 788, 111, A}, {68, 11, B}});
  }
  // Plays the set with its first question drawn as A x B. `look` sees question 1 at each field
  // before the pupil answers it (k: the fields met before it) and at each pause (k = -1).
  void play(int selection, int A, int B, const std::function<void(int k)>& look = nullptr,
            WrongAt wrong = nullptr) {
    first_draws(selection, A, B);
    play_looking(selection, table(selection), look, wrong);
  }
};

TEST_F(Jyou34, PrepareDescribesTheUnit) {
  // The help key swaps two kana against the title, as the help page is keyed.
  expect_prepared(
      " ２けたのかけ算(2)",
      {"[1] 考え方(積まで) -----", "[2] 考え方(和まで) -----", "[3] 考え方(合  計) -----",
       "[4] ひっ算のし方(1) ----", "[5] ひっ算のし方(2) ----", "[6] ひっ算のし方(3) ----",
       "[7] あん算の考え方  ----", "[8] あん算の練  習  ----"},
      "２たけのかけ算(2)");
}

TEST_F(Jyou34, EverySetPassesWithTheStepsOfItsRow) { expect_every_set_passes(kCounts, table); }

TEST_F(Jyou34, ItsOwnHintAndThreeMissesOverTheSteps) {
  // Set 13 (row 4), 456 x 37: one miss at steps 2, 5 and 7. Each miss shows "小さい" (the
  // values typed are one less), yellow at the first miss and red after; the third gives up.
  for (const int prompt : {0, 1}) {
    shared.RetryPrompt = prompt;
    std::vector<std::pair<std::string, int>> hints;
    std::string given_up;
    play(
        13, 456, 37,
        [&](int k) {
          if (k > 0 && seen(0, 30) != "" && hints.size() < met.size()) {
            hints.push_back({seen(0, 30), colour_at(30, 0)});
          }
          if (k == -1 && met.size() == 8 && given_up.empty()) given_up = seen(0, 24);
        },
        [](int q, int k) { return q == 1 && (k == 1 || k == 3 || k == 5); });
    EXPECT_EQ(met.size(), 8u);  // three answers right at once, three after a miss, the last not
    EXPECT_TEXT(shared.RunResult, "不");
    EXPECT_EQ(shared.EndStatus, "");
    ASSERT_EQ(hints.size(), 2u);
    EXPECT_TEXT(hints[0].first, "小さい");
    EXPECT_EQ(hints[0].second, 6);
    EXPECT_EQ(hints[1].second, 2);
    // 2 x 30 + 1 = 61 is the right value of step 7; X0LMT follows RetryPrompt.
    EXPECT_TEXT(given_up, prompt == 0 ? "      答は 13" : "       まちがい");
  }
}

TEST_F(Jyou34, PartialProductPicturesLieOnTheirBoxes) {
  // 456 x 37 in set 9 (row 3): each typed product's outline on its box of the diagram, then the
  // two columns and the whole diagram. What each answer drew is looked at when the next field
  // opens.
  Box ones{}, tens{}, hundreds{}, ones_left{}, tens_left{}, hundreds_left{};
  Snapshot before;
  const std::vector<std::function<void()>> checks = {
      [&] {
        ones = box_of(12, 421, 30, 40, 250);
        tens = box_of(8, 421, 30, 40, 250);
        hundreds = box_of(6, 421, 30, 40, 250);
        ones_left = box_of(12, 300, 30, 121, 250);
        tens_left = box_of(8, 300, 30, 121, 250);
        hundreds_left = box_of(6, 300, 30, 121, 250);
        EXPECT_EQ(ones.x0, 422);
        EXPECT_EQ(ones.x1, 429);
        EXPECT_EQ(ones_left.x0, 390);
        EXPECT_EQ(ones_left.x1, 420);
        shot("jyou34_partial_products");
      },
      [&] { expect_outline_on(before, ones, 15); },
      [&] { expect_outline_on(before, tens, 15); },
      [&] { expect_outline_on(before, hundreds, 15); },
      [&] {
        expect_outline_on(before, {422, 40, 429, hundreds.y1}, 9);
      },
      [&] { expect_outline_on(before, ones_left, 15); },
      [&] { expect_outline_on(before, tens_left, 15); },
      [&] { expect_outline_on(before, hundreds_left, 15); },
      [&] {
        expect_outline_on(before, {390, 40, 420, hundreds.y1}, 9);
      },
  };
  play(9, 456, 37, [&](int k) {
    if (k < 0) return;
    if (k < static_cast<int>(checks.size())) checks[k]();
    before = snapshot(300, 33, 340, 300);
  });
  // The total's outline, dotted with pen 1, one pixel past the right column.
  EXPECT_EQ(extent_of(15, 430, 30, 10, 210), (Extent{430, 40, 430, hundreds.y1, true}));
  EXPECT_NE(pixel(430, 41), 15);
  EXPECT_TEXT(seen(0, 1, 8), "[9]1/1");
  shot("jyou34_partial_end");
  EXPECT_TEXT(half_seen(2, 0, 17), "456x37=16872");
}

TEST_F(Jyou34, ColumnBoardPicturesLieOnTheirBoxes) {
  // 456 x 37 in set 13 (row 4): each digit product's outline on its box of the diagram.
  Box ones{}, tens{}, hundreds{}, ones_left{}, tens_left{}, hundreds_left{};
  Snapshot before;
  const std::vector<std::function<void()>> checks = {
      [&] {
        ones = box_of(12, 541, 30, 60, 300);
        tens = box_of(8, 541, 30, 60, 300);
        hundreds = box_of(6, 541, 30, 60, 300);
        ones_left = box_of(12, 300, 30, 241, 300);
        tens_left = box_of(8, 300, 30, 241, 300);
        hundreds_left = box_of(6, 300, 30, 241, 300);
        EXPECT_EQ(ones.x1, 542 + 21);
        EXPECT_EQ(ones_left.x0, 540 - 90);
        EXPECT_TRUE(has_colour(136, 104, 14, 28, 13));  // the arrow of step 1
        shot("jyou34_column_board");
      },
      [&] { expect_outline_on(before, ones, 15); },
      [&] { expect_outline_on(before, tens, 15); },
      [&] { expect_outline_on(before, hundreds, 15); },
      [&] { expect_outline_on(before, ones_left, 15); },
      [&] { expect_outline_on(before, tens_left, 15); },
  };
  std::vector<std::string> side_lines;
  play(13, 456, 37, [&](int k) {
    if (k < 0) return;
    if (k < static_cast<int>(checks.size())) checks[k]();
    side_lines.push_back(half_seen(10, 4, 6));
    before = snapshot(300, 33, 340, 300);
  });
  EXPECT_EQ(side_lines,
            (std::vector<std::string>{"6x7=_", "5x7+4=", "4x7+3=", "6x3= _", "5x3+1=", "4x3+1="}));
  // The set's only question stays on the screen: the last outline, the partial products one place
  // apart and the product.
  expect_outline_on(before, hundreds_left, 15);
  shot("jyou34_column_end");
  EXPECT_EQ(half_seen(6, 2, 8) + "|" + half_seen(7, 0, 8) + "|" + half_seen(9, 0, 10),
            "3192|1368|16872");
}

TEST_F(Jyou34, DigitRowsWithCarriesAndSkips) {
  // 456 x 37 in set 17 (row 5): the carries show under the digits, each replacing the one before.
  std::vector<std::string> carries;
  play(17, 456, 37, [&](int k) {
    if (k >= 0) carries.push_back(half_seen(7, 4, 4) + "|" + half_seen(8, 2, 4));
  });
  // Before the ones none; 4 into the tens; 3 into the hundreds; none at the thousands; then the
  // second partial product's carries 1 and 1 on row 8, under its digits typed on row 7.
  EXPECT_EQ(carries, (std::vector<std::string>{"|", "   4|", " 3|", "|", "  _|", "_8|   1", "68| 1",
                                               "68|"}));
  // B ending in 0 (456 x 30 in set 21, row 6): the 0 of the ones, then the second partial product;
  // the first is not written out. A carry of 0 (123 x 32: 3 x 2 = 6) is printed as 0.
  play(21, 456, 30);
  EXPECT_EQ(asked.at(0).front(), (Ask{8, 6, Entry::FullWidthKey, 0}));
  EXPECT_EQ(asked.at(0)[1], (Ask{6, 7, Entry::FullWidthKey, 8}));
  std::string zero_carry;
  play(17, 123, 32, [&](int k) {
    if (k == 1) zero_carry = half_seen(7, 6, 2);
  });
  EXPECT_EQ(zero_carry, " 0");
}

TEST_F(Jyou34, MultiplierEndingInZero) {
  // Row 5: the arrow of step 1 goes at step 5 with the two cells at (8,3).
  bool arrow_gone = false;
  play(17, 456, 30, [&](int k) {
    if (k == 1) arrow_gone = !has_colour(136, 99, 24, 33, 13);
  });
  EXPECT_TRUE(arrow_gone);
  // Row 4: the three products 0 are asked, and the written partial product shows a 0 in each of
  // its places.
  std::string first;
  play(13, 456, 30, [&](int k) {
    if (k == 3) first = half_seen(6, 2, 8);
  });
  EXPECT_EQ(asked.at(0)[0].value, 0);
  EXPECT_EQ(asked.at(0)[1].value, 0);
  EXPECT_EQ(asked.at(0)[2].value, 0);
  EXPECT_EQ(first, "  000");
  // Row 4 with A0 x B0 under 10 (123 x 32): a full-width blank before the digit at (6,6).
  std::string written;
  play(13, 123, 32, [&](int k) {
    if (k == 1) written = seen(6, 6, 4);
  });
  EXPECT_TEXT(written, "  ６");
  // Rows 1 to 3: the first four right values are 0.
  play(5, 456, 30);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(asked.at(0)[k].value, 0) << k;
}

TEST_F(Jyou34, MultiplicandDigitsOfZeroTakeTheLevel) {
  // In every row a multiplicand's ones or tens digit of 0 becomes the level, the ones first, so no
  // answer picture divides by 0; row 8 draws no picture and takes its numbers as drawn.
  const struct {
    int selection, drawn, shown;
  } cases[] = {{2, 400, 422},  {7, 510, 513},  {12, 705, 745}, {13, 120, 121}, {14, 300, 322},
               {19, 601, 631}, {24, 770, 774}, {26, 40, 42},   {29, 40, 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selection);
    std::vector<int> p;
    if (c.selection >= 29) {
      draws_after_rnd0({{88, 11, c.drawn}, {9, 1, 3}});
      play_looking(c.selection, table(c.selection), [&](int k) {
        if (k == 0) p = problem_seen(8);
      });
    } else {
      play(c.selection, c.drawn, 23, [&](int k) {
        if (k == 0) p = problem_seen(set_place(c.selection).row);
      });
    }
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p[0], c.shown);
    EXPECT_TEXT(shared.RunResult, "合");
  }
}

TEST_F(Jyou34, MentalMethodBlocksAndTheirOutlines) {
  // 34 x b in set 25 (row 7): three ten-blocks and four sticks a line; the outlines of the tens,
  // the ones and the whole picture.
  int b = 0;
  bool whole = false;
  play(25, 34, 0, [&](int k) {
    if (k == 0) {
      b = problem_seen(7).at(1);
      EXPECT_EQ(extent_of(9, 400, 60, 100, 400), (Extent{428, 73, 492, 40 * b + 53, true}));
      EXPECT_EQ(extent_of(13, 501, 60, 100, 400), (Extent{510, 73, 540, 40 * b + 53, true}));
      shot("jyou34_mental_method");
    }
    // The dotted outlines (pen 2) of the tens, 6 pixels past the blocks, and of the ones.
    if (k == 1) {
      EXPECT_EQ(extent_of(15, 400, 60, 101, 400), (Extent{421, 64, 500, 65 + 40 * b, true}));
    }
    if (k == 2) {
      EXPECT_EQ(extent_of(15, 501, 60, 100, 400).x1, 546);
    }
    // The product's solid outline around the whole picture.
    if (k == -1 && met.size() == 3 && !whole) {
      whole = true;
      EXPECT_TRUE(all_colour(423, 65, 1, 40 * b + 1, 15));
      EXPECT_TRUE(all_colour(423, 65 + 40 * b, 124, 1, 15));
    }
  });
  EXPECT_TRUE(whole);
}

TEST_F(Jyou34, MultiplicandsNeverRepeat) {
  // Rows 7 and 8: a draw equal to the question before's multiplicand is drawn again.
  for (const int selection : {25, 29}) {
    SCOPED_TRACE(selection);
    const bool practice = selection == 29;
    std::vector<int> shown;
    draws_after_rnd0(practice ? std::vector<Draw>{{88, 11, 57}, {9, 1, 4}}
                              : std::vector<Draw>{{68, 11, 57}});
    const Pupil answers = pupil(table(selection));
    run_set(selection, [&](int c, int r) {
      const int q = header_question();
      if (static_cast<int>(shown.size()) < q) shown.push_back(problem_seen(practice ? 8 : 7).at(0));
      if (q == 1) {
        next_draws(practice ? std::vector<Draw>{{88, 11, 57}, {9, 1, 4}, {88, 11, 68}, {9, 1, 1}}
                            : std::vector<Draw>{{68, 11, 57}, {68, 11, 68}});
      }
      return answers(c, r);
    });
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], 57);
    EXPECT_EQ(shown[1], 68);
  }
}

TEST_F(Jyou34, PracticeGridAndHeaders) {
  // Set 32 (row 8, level 4): twelve questions on three lines of four, the outline of three lines.
  run_set(32, pupil(table(32)));
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_TEXT(seen(0, 1, 11), "[32]12/12");
  EXPECT_EQ(met.back(), (Ask{36, 6, Entry::Number, 0}));
  EXPECT_EQ(extent_of(14, 0, 30, 640, 300), (Extent{2, 40, 630, 258, true}));
  shot("jyou34_practice");
  // Set 31 (level 3): ten questions leave two places of the third line empty.
  run_set(31, pupil(table(31)));
  EXPECT_TEXT(half_seen(6, 21, 19), "");
}

TEST_F(Jyou34, ColonCountsAsZeroInTheDigitRows) {
  // 456 x 30 in set 17: the 0 of the ones typed as ":".
  first_draws(17, 456, 30);
  const Pupil answers = pupil(table(17));
  run_set(17, [&](int c, int r) {
    const std::string keys = answers(c, r);
    return met.size() == 1 ? std::string(":") : keys;
  });
  EXPECT_EQ(asked.at(0).front().value, 0);
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Jyou34, TimeAndEsc) {
  expect_time_up(29, table(29));
  expect_esc_ends(21, table(21), 3);
}

}  // namespace

}  // namespace pk
