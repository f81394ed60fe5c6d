// KASA3: every row played to a pass by a pupil who reads the amounts or counts the cups, when the
// water is poured (heard as clicks and seen in the cups), the amount rows and column form of the
// sums with their carry and borrow, the cases of its lists, and the ways a run ends with its
// clicks closed.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/units/measure/capacity_test.h"

namespace pk {
namespace {

Exercise exercise() {
  switch ((shared.Selection - 1) / 4 + 1) {
    case 1:
      return Exercise::Count;
    case 2:
      return capacity_level() <= 2 ? Exercise::LitresToDecilitres : Exercise::DecilitresToLitres;
    case 3:
      return Exercise::LitresAndDecilitres;
    case 4:
      return Exercise::Split;
    case 5:
      return Exercise::Millilitres;
    case 6:
      return Exercise::Larger;
    case 7:
      return Exercise::Add;
    default:
      return Exercise::Subtract;
  }
}

double answer() { return capacity_answer(exercise()); }

Pupil right() {
  return [](int, int) { return keys_for(answer()); };
}

class Kasa3 : public MeasuringTest {
 protected:
  void SetUp() override {
    MeasuringTest::SetUp();
    prepare("KASA3");
  }
};

TEST_F(Kasa3, PrepareDescribesTheUnit) {
  expect_prepared("   水  の  か  さ",
                  {"[1] な   ん   dl  ------", "[2] ○ l と  ○dl ------", "[3] ○l○dl→○dl ------",
                   "[4] ○dl→○l○dl ------", "[5] ○lと○dlと○ml ----", "[6] 大 き い の は -----",
                   "[7] あ わ せ る と -----", "[8] ち  が  い  は -----"},
                  "水  の  か  さ");
}

TEST_F(Kasa3, EveryRowPassesWhenEveryAnswerIsRight) {
  // Row 4 answers two fields a question, rows 7 and 8 two and show the third part.
  const SetCase cases[] = {{1, 5},  {4, 8},   {5, 3},   {6, 5},   {7, 5},  {8, 5},  {9, 3},
                           {12, 5}, {13, 12}, {16, 18}, {17, 5},  {18, 5}, {19, 5}, {20, 5},
                           {21, 6}, {24, 9},  {25, 6},  {28, 14}, {29, 6}, {32, 14}};
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.selection);
    expect_pass(c, right());
    int openings = 0;
    EXPECT_TRUE(clicks_closed(&openings));
  }
}

TEST_F(Kasa3, CountingCupsStandInRowsOfTen) {
  // Set 1: "1 dL ます N こぶんで なん dL", the N cups with a click each, the field at column 32.
  std::vector<int> counts;
  run_set(1, [&](int c, int r) {
    const int n = first_number(2, 8, 10);
    if (header_question() == 1) {
      EXPECT_TEXT(seen(0, 0, 8), " [1]1/5");
      EXPECT_TEXT(seen(2, 8, 4), "ます");
      EXPECT_NE(seen(2, 12, 20).find("こぶんで なん"), std::string::npos);
      EXPECT_EQ(c, 32);
      EXPECT_EQ(r, 2);
      EXPECT_EQ(clicks_heard(), n);
      for (int i = 0; i < 12; ++i) EXPECT_EQ(counting_cup_filled(i), i < n) << i;
      shot("kasa3_row1");
    }
    counts.push_back(n);
    return keys_for(answer());
  });
  EXPECT_EQ(std::set<int>(counts.begin(), counts.end()).size(), 5u);  // none asked twice
  for (int n : counts) EXPECT_TRUE(n >= 6 && n <= 12) << n;
  int openings = 0;
  EXPECT_TRUE(clicks_closed(&openings));
  EXPECT_EQ(openings, 5);

  // Set 4: 24 to 32 cups in four rows, the number not printed and the field at column 20.
  run_set(4, [&](int c, int) {
    const int n = static_cast<int>(answer());
    EXPECT_TRUE(n >= 24 && n <= 32) << n;
    EXPECT_EQ(c, 20);
    if (header_question() == 1) {
      EXPECT_TEXT(seen(2, 8, 6), " なん");
      shot("kasa3_row1_level4");
    }
    return keys_for(n);
  });
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(questions.size(), 8u);
}

// When a set pours, as the clicks heard at each field tell: the pupil notes the amount every
// question pours and the clicks heard by the time its field opens.
struct PourCase {
  int selection;
  bool before;     // poured before the answer (else after a right one)
  int per_amount;  // decilitres poured for each unit of the amount the pupil reads
};

TEST_F(Kasa3, WaterIsPouredBeforeOrAfterTheAnswer) {
  const PourCase cases[] = {
      {5, true, 1},   {6, false, 1},  {7, true, 1},   {8, false, 1},  {9, true, 1},
      {11, false, 1}, {17, false, 1}, {18, false, 1}, {19, false, 1}, {20, false, 1},
  };
  for (const PourCase& k : cases) {
    SCOPED_TRACE(k.selection);
    const int heard_before = clicks_heard();
    int poured = 0;                              // by the questions before
    std::vector<std::pair<int, int>> at_fields;  // clicks heard, and expected
    run_set(k.selection, [&](int, int) {
      const int a = static_cast<int>(answer());
      // What the question pours: row 2 10N, row 3 D, set 17 and 18 N, 19 and 20 10N.
      int amount = 0;
      switch (k.selection) {
        case 5:
        case 6:
        case 9:
        case 11:
          amount = a;
          break;
        case 7:
        case 8:
        case 20:
          amount = 10 * a;
          break;
        case 17:
          amount = a / 100;
          break;
        case 18:
          amount = a;
          break;
        case 19:
          amount = a / 100;
          break;
      }
      at_fields.push_back({clicks_heard() - heard_before, poured + (k.before ? amount : 0)});
      poured += amount;
      return keys_for(a);
    });
    for (const auto& [heard, expected] : at_fields) EXPECT_EQ(heard, expected);
    EXPECT_EQ(clicks_heard() - heard_before, poured);  // the last question's animation too
    EXPECT_TEXT(shared.RunResult, "合");
  }
}

TEST_F(Kasa3, PouredWaterFillsTheCells) {
  // Set 5 pours N litres out before the field: the litre cups empty, 10N cells filled.
  bool seen_poured = false;
  run_set(5, [&](int, int) {
    if (header_question() == 1) {
      const int n = first_number(1, 0, 6);
      seen_poured = pixel(70, 185) == 0 && cup_filled(cell_x(10 * n - 1), cell_y(10 * n - 1)) &&
                    !cup_filled(cell_x(10 * n), cell_y(10 * n));
      shot("kasa3_row2_poured");
    }
    return keys_for(answer());
  });
  EXPECT_TRUE(seen_poured);

  // Set 7 shows 10N filled cups, then pours them into the litre row: the cells empty, N litres
  // full.
  bool seen_in = false;
  run_set(7, [&](int, int) {
    if (header_question() == 1) {
      const int n = first_number(1, 0, 6) / 10;
      seen_in = pixel(20 + 120 * (n - 1) + 50, 72) == 3 && !cup_filled(cell_x(0), cell_y(0)) &&
                pixel(20 + 120 * n + 50, 185) == 0;
    }
    return keys_for(answer());
  });
  EXPECT_TRUE(seen_in);
}

TEST_F(Kasa3, AmountsOfRowThreeAreNeverWholeLitresNorTheOneBefore) {
  std::vector<int> amounts;
  run_set(9, [&](int, int) {
    amounts.push_back(static_cast<int>(answer()));
    if (amounts.size() == 1) shot("kasa3_row3");
    return keys_for(amounts.back());
  });
  ASSERT_EQ(amounts.size(), 3u);
  for (size_t i = 0; i < amounts.size(); ++i) {
    EXPECT_TRUE(amounts[i] >= 11 && amounts[i] <= 13) << amounts[i];
    if (i > 0) {
      EXPECT_NE(amounts[i], amounts[i - 1]);
    }
  }
}

TEST_F(Kasa3, SplitAsksTheLitresFirstAndItsMissesAddUp) {
  // One miss on the litres, one on the decilitres: the second miss of the question, in red.
  std::vector<int> hint_colours;
  std::vector<int> columns;
  run_set(13, [&](int c, int) {
    if (header_question() != 1) return std::string("<Esc>");
    const bool litres = seen(1, 2, 2) == "◎";
    if (!seen(0, 30, 6).empty()) hint_colours.push_back(colour_at(30, 0));
    if (litres && shared.MissCount == 0) {
      columns.push_back(c);
      shot("kasa3_row4");
      return keys_for(answer() + 1);
    }
    if (!litres && shared.MissCount == 1) {
      columns.push_back(c);
      return keys_for(answer() + 1);
    }
    return keys_for(answer());
  });
  EXPECT_EQ(hint_colours, (std::vector<int>{6, 2}));
  EXPECT_EQ(columns, (std::vector<int>{33, 33}));
}

TEST_F(Kasa3, MillilitreFieldsTakeTheirLengths) {
  // Set 19 answers up to 5000 in five characters; set 18 1 to 9; the squares stand on the cells.
  for (int selection : {18, 19}) {
    SCOPED_TRACE(selection);
    bool squares = false;
    run_set(selection, [&](int, int) {
      if (header_question() == 1) {
        // The empty 100-mL square inside the first cell's cup: silver lines on black.
        const int top = selection == 18 ? 100 : 200;
        squares = pixel(20 + 2 + 4, top + 2 + 1) == 14 && pixel(20 + 2 + 1, top + 2 + 1) == 0;
        shot(selection == 18 ? "kasa3_set18" : "kasa3_set19");
      }
      return keys_for(answer());
    });
    EXPECT_TRUE(squares);
    EXPECT_TEXT(shared.RunResult, "合");
  }
}

TEST_F(Kasa3, TheLargerAmountAndItsHints) {
  std::vector<std::string> hints;
  std::vector<std::pair<int, int>> amounts;
  for (int selection : {21, 22, 23, 24}) {
    run_set(selection, [&](int, int) {
      const std::vector<int> n = numbers_in(1, 0, 36);
      amounts.push_back({10 * n.at(1) + n.at(2), n.at(4)});
      if (header_question() == 1 && shared.MissCount == 0) {
        if (selection == 24) shot("kasa3_row6");
        return keys_for(3 - answer());  // the other one
      }
      if (header_question() == 1 && shared.MissCount == 1) {
        hints.push_back(seen(0, 30));
        return std::string("<Esc>");
      }
      return keys_for(answer());
    });
    // Typing 2 when 1 is right is "大きい", 1 when 2 is right "小さい".
    EXPECT_TEXT(hints.back(), amounts.back().first > amounts.back().second ? "大きい" : "小さい");
  }
  for (const auto& [first, second] : amounts) {
    EXPECT_NE(first % 10, 0);
    EXPECT_NE(first, second);
  }
}

struct SumCase {
  int selection;
  std::function<bool()> draws;
  std::vector<int> rights;
};

TEST_F(Kasa3, CarryAndBorrowAreMarked) {
  const SumCase cases[] = {
      // 3 L 5 dL + 2 L 7 dL: 2 dL, the carry, 6 L.
      {28,
       [] {
         return shared.Shuffle1[1] % 2 == 1 && random_below(3) + 1 == 2 &&
                random_below(9) + 1 == 5 && random_below(9) + 1 == 7;
       },
       {2, 6}},
      // 3 L 2 dL - 1 L 5 dL: 7 dL, the borrow, 1 L.
      {32,
       [] {
         return shared.Shuffle1[1] % 3 == 1 && random_below(1) + 1 == 1 &&
                random_below(9) + 1 == 2 && random_below(9) + 1 == 5;
       },
       {7, 1}},
  };
  for (const SumCase& k : cases) {
    SCOPED_TRACE(k.selection);
    fix_first_draws(k.selection == 28 ? 4 : 2, k.draws);
    std::vector<int> asked;
    bool marked = false;
    run_set(k.selection, [&](int c, int r) {
      if (header_question() != 1) return std::string("<Esc>");
      EXPECT_EQ(c, 28);
      EXPECT_EQ(r, 4);
      if (asked.size() == 1) {
        marked = pixel(292, 18) == 7;
        shot(k.selection == 28 ? "kasa3_row7_carry" : "kasa3_row8_borrow");
      }
      asked.push_back(static_cast<int>(answer()));
      return keys_for(asked.back());
    });
    EXPECT_EQ(asked, k.rights);
    EXPECT_TRUE(marked);
  }
}

TEST_F(Kasa3, TheLastSumShowsItsResult) {
  // Set 25 (three questions): the last question's result stands after the run.
  ColumnForm last{};
  run_set(25, [&](int, int) {
    if (header_question() == 3) last = column_form();
    return keys_for(answer());
  });
  const int decilitres = (last.b + last.d) % 10;
  const int litres = last.a + last.c + (last.b + last.d) / 10;
  EXPECT_TEXT(seen(4, 4, 8), "こたえは");
  EXPECT_EQ(numbers_in(4, 12, 10), (std::vector<int>{litres, decilitres}));
  EXPECT_EQ(first_number(4, 34, 2), litres);
  EXPECT_EQ(colour_at(34, 4), 6);
  shot("kasa3_row7_result");
}

TEST_F(Kasa3, AmountRowsOfTheFirstLevels) {
  // Level 1: the second amount has no whole litres; its partly filled cup stands at (20, 300).
  bool partly = false;
  run_set(25, [&](int, int) {
    if (header_question() == 1 && !partly) {
      const ColumnForm f = column_form();
      EXPECT_EQ(f.c, 0);
      partly = pixel(70, 300 + 119) == 3 && pixel(70, 300 + 120 - 12 * f.d - 2) == 0 &&
               pixel(20, 360) == 15;
      shot("kasa3_row7_level1");
    }
    return keys_for(answer());
  });
  EXPECT_TRUE(partly);

  // Level 2: the first amount has no decilitres: its row ends with an empty litre cup and the
  // column form shows no digit at (37, 1).
  bool empty_cup = false;
  run_set(30, [&](int, int) {
    if (header_question() == 1 && !empty_cup) {
      const ColumnForm f = column_form();
      EXPECT_EQ(seen(1, 37, 2), "");
      empty_cup = pixel(20 + 120 * (f.a - 1) + 50, 170 + 100) == 3 &&
                  pixel(20 + 120 * f.a + 50, 170 + 100) == 0;
      shot("kasa3_row8_level2");
    }
    return keys_for(answer());
  });
  EXPECT_TRUE(empty_cup);
}

TEST_F(Kasa3, EscEndsTheRunWithoutItsAnimation) {
  // Set 6 pours after a right answer: Esc in the first field pours nothing.
  run_set(6, [](int, int) { return std::string("<Esc>"); });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(clicks_heard(), 0);

  // Esc in the middle of a question, at its second part.
  run_set(14, [](int, int) {
    return seen(1, 2, 2) == "◎" ? keys_for(answer()) : std::string("<Esc>");
  });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TRUE(clicks_closed());
}

TEST_F(Kasa3, ThreeMissesAndTheTimeLimitFailTheSet) {
  run_set(9, [](int, int) { return keys_for(answer() + 1); });
  EXPECT_EQ(shared.MissCount, 3);
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(questions, (std::vector<int>{1}));

  expect_time_up(1, right());
}

}  // namespace
}  // namespace pk
