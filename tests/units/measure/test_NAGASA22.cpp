// NAGASA22: every row played to a pass by a pupil who reads the texts, the metre stick and tape
// measure against their pixels, the dotted and solid outlines, the column sums part by part, the
// cases of its lists with the draws fixed (the 99-cm draw of row 7 included), and the ways a run
// ends.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/text.h"
#include "tests/units/measure/measuring_test.h"

namespace pk {
namespace {

int menu_row() { return (shared.Selection - 1) / 4 + 1; }
int level() { return (shared.Selection - 1) % 4 + 1; }

// The right answer of the open field, as a pupil finds it on the screen.
double answer(int column, int row) {
  const bool digits = level() >= 3;  // rows 7 and 8: digit by digit
  switch (menu_row()) {
    case 1: {
      const std::vector<int> n = numbers_in(2, 4, 14);
      return n.size() == 1 ? 10 * n[0] : 10 * n[0] + n[1];
    }
    case 2: {
      const int mm = static_cast<int>(number_at(2, 4, 5));
      return column == 26 ? mm / 10 : mm % 10;
    }
    case 3: {
      const std::vector<int> n = numbers_in(2, 4, 10);
      return n.size() == 1 ? 100 * n[0] : 100 * n[0] + n[1];
    }
    case 4: {
      const int cm = static_cast<int>(number_at(2, 3, 5));
      return column == 28 ? cm / 100 : cm % 100;
    }
    case 5:
    case 6: {
      const std::vector<int> l = two_lengths(100);
      return l[0] > l[1] ? 1 : 2;
    }
    case 7: {
      // " 1m 50cm + 25cm =": M, c and the second length.
      const std::vector<int> n = numbers_in(2, 4, 20);
      const int M = n.at(0), c = n.at(1), a = n.at(2);
      EXPECT_EQ(row, 4);
      if (column == 23) return digits ? (c + a) % 10 : c;
      if (column == 22) return (c + a) / 10;
      return digits ? M : M + a;
    }
    default: {
      const std::vector<int> n = numbers_in(2, 3, 20);
      const int L = 100 * n.at(0) + n.at(1), a = n.at(2);
      if (column == 23) return digits ? (L - a) % 10 : L % 100;
      if (column == 22) return (L - a) / 10 % 10;
      return digits ? (L - a) / 100 : n.at(0) - a;
    }
  }
}

Pupil right() {
  return [](int c, int r) { return keys_for(answer(c, r)); };
}

class Nagasa22 : public MeasuringTest {
 protected:
  void SetUp() override {
    MeasuringTest::SetUp();
    prepare("NAGASA22");
  }
};

TEST_F(Nagasa22, PrepareDescribesTheUnit) {
  expect_prepared(
      "    長    さ   (2)",
      {"[1] ｃｍ → ｍｍ  ------", "[2] ｍｍ → ｃｍ  ------", "[3]  ｍ  → ｃｍ  ------",
       "[4] ｃｍ →  ｍ   ------", "[5] ながいのは(1) ------", "[6] ながいのは(2) ------",
       "[7] あ わ せ る と -----", "[8] ち が い は  -------"},
      "長    さ   (2)");
}

TEST_F(Nagasa22, EveryRowPassesWhenEveryAnswerIsRight) {
  // Rows 2 and 4 answer two fields a question above level 1; rows 7 and 8 two at levels 1-2
  // (the tens are jumped over) and three at levels 3-4; the last part of those shows only.
  const SetCase cases[] = {{1, 5},   {3, 7},   {5, 4},  {8, 14},  {9, 5},  {12, 8}, {13, 5},
                           {16, 16}, {17, 4},  {20, 7}, {21, 6},  {24, 9}, {25, 6}, {26, 8},
                           {27, 15}, {28, 18}, {29, 6}, {31, 15}, {32, 18}};
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.selection);
    expect_pass(c, right());
  }
}

TEST_F(Nagasa22, TheMetreStickAndTheTapeMeasure) {
  // Set 1: the metre stick at (10, 330), a line at 1 m, 12-px ticks every 5 cm, 21-px every 10.
  bool stick = false;
  run_set(1, [&](int c, int r) {
    if (header_question() == 1) {
      stick = pixel(10, 330) == 13 && all_colour(490, 330, 1, 22, 0) && pixel(490, 390) == 0 &&
              pixel(489, 390) == 13 && all_colour(34, 330, 1, 13, 0) && pixel(34, 343) == 13 &&
              all_colour(58, 330, 1, 22, 0) && pixel(254, 357) == 5 && pixel(490, 371) == 5;
      shot("nagasa22_row1");
    }
    return right()(c, r);
  });
  EXPECT_TRUE(stick);

  // Set 9: "m は なんセンチ?" and the tape measure at (10, 330), a line every metre.
  bool tape_measure = false;
  std::string asked;
  run_set(9, [&](int c, int r) {
    if (header_question() == 1) {
      asked = seen(2, 9, 16);
      // Circles every 50 cm stand on the metre lines too.
      tape_measure = pixel(10, 330) == 13 && all_colour(130, 330, 1, 20, 0) &&
                     pixel(130, 385) == 0 && pixel(131, 385) == 13 && pixel(610, 385) == 0 &&
                     all_colour(22, 330, 1, 19, 0) && pixel(22, 350) == 13 && pixel(74, 354) == 5;
      shot("nagasa22_row3");
    }
    return right()(c, r);
  });
  EXPECT_TRUE(tape_measure);
  EXPECT_TEXT(asked, "m は なんセンチ?");
}

// One wrong answer at the first field of question 1: the outline of the typed value.
struct OutlineCase {
  int selection;
  int typed;
  double right_edge;  // x of the outline's right side
  bool dotted;
};

TEST_F(Nagasa22, TypedValuesAreOutlinedAtTheScaleOfTheirRuler) {
  const OutlineCase cases[] = {
      {1, 100, 58, true},   // 0.48 px a mm: 100 mm end at 10 + 48
      {5, 20, 106, true},   // 4.8 px a cm
      {9, 450, 550, true},  // 1.2 px a cm
      {13, 6, 730, true},   // 120 px a metre
  };
  for (const OutlineCase& k : cases) {
    SCOPED_TRACE(k.selection);
    std::vector<int> top;  // the outline's top edge, pixel by pixel
    int side = -1;
    run_set(k.selection, [&](int c, int r) {
      if (header_question() == 1 && shared.MissCount == 0) {
        return keys_for(k.typed == answer(c, r) ? k.typed + 1 : k.typed);
      }
      if (header_question() == 1 && side < 0) {
        side = has_colour(static_cast<int>(k.right_edge), 280, 1, 41, 11);
        for (int x = 12; x < 40; ++x) top.push_back(pixel(x, 280));
        return std::string("<Esc>");
      }
      return std::string("<Esc>");
    });
    EXPECT_EQ(side, 1);
    const int cyan = static_cast<int>(std::count(top.begin(), top.end(), 11));
    if (k.dotted) {
      EXPECT_GT(cyan, 5);
      EXPECT_LT(cyan, 25);
    }
  }
}

TEST_F(Nagasa22, TheSecondPartsOutlineIsSolidAndStartsAtTheFirst) {
  // 57 mm as 5 cm 7 mm: a wrong 3 mm is outlined solid from 10 to 10 + 24 + 1.44.
  fix_first_draws(9, [] { return random_below(120) + 10 == 57; });
  std::vector<int> top;
  run_set(6, [&](int c, int r) {
    if (header_question() != 1) return std::string("<Esc>");
    if (c == 26) return right()(c, r);
    if (shared.MissCount == 0) return keys_for(3);
    for (int x = 12; x < 30; ++x) top.push_back(pixel(x, 280));
    EXPECT_EQ(pixel(35, 300), 11);  // 10 + 24 + 1.44, rounded
    return std::string("<Esc>");
  });
  EXPECT_EQ(std::count(top.begin(), top.end(), 11), 18);
}

TEST_F(Nagasa22, CasesOfTheConversions) {
  struct Case {
    int selection;
    int draw_of;  // the first question's draw of its range
    int range;
    int first;
    std::string text;  // row 2 from column 4
    std::vector<int> rights;
    int tape_end;  // of the tape at y 280 .. 320
  };
  const Case cases[] = {
      {1, 429, 420, 10, " 42 cmは なんミリ?", {420}, 212},  // 201.6 px
      {2, 130, 420, 10, " 13 cm 2 mmは なんミリ?", {132}, 73},
      {5, 50, 120, 10, " 50 mmは なんセンチ?", {5}, 34},  // level 1: one part
      {11, 300, 420, 110, " 3 m 3 cmは なんセンチ?", {303}, 374},
      {11, 529, 420, 110, " 5 m 29 cmは なんセンチ?", {529}, 645},  // past the strip
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.selection);
    fix_first_draws(9, [&] { return random_below(k.range) + k.first == k.draw_of; });
    std::vector<int> asked;
    int end = 0;
    run_set(k.selection, [&](int c, int r) {
      if (header_question() != 1) return std::string("<Esc>");
      if (asked.empty()) {
        EXPECT_TEXT(seen(2, 4, text_length(k.text)), k.text);
        end = extent_of(3, 0, 300, 800, 1).x1;
      }
      asked.push_back(static_cast<int>(answer(c, r)));
      return right()(c, r);
    });
    EXPECT_EQ(asked, k.rights);
    EXPECT_EQ(end, k.tape_end);
  }
}

TEST_F(Nagasa22, LevelOneAnswersAreClearedBeforeTheNextQuestion) {
  // Row 2 level 1 (centimetres only) and row 4 level 1 (whole metres only): one field a
  // question; the last question's answer is gone when the run returns.
  struct Case {
    int selection, column, count;
  };
  for (const auto& [selection, column, count] : {Case{5, 26, 4}, Case{13, 28, 5}}) {
    SCOPED_TRACE(selection);
    std::vector<int> metres;
    expect_pass({selection, count}, [&](int c, int r) {
      EXPECT_EQ(c, column);
      if (selection == 13) metres.push_back(static_cast<int>(number_at(2, 3, 5)) % 100);
      return right()(c, r);
    });
    EXPECT_EQ(seen(2, column, 6), "");
    for (int cm : metres) EXPECT_EQ(cm, 0);
  }
}

TEST_F(Nagasa22, TheLongerLengthGivenUpAtTheSecondMiss) {
  for (int selection : {17, 24}) {
    SCOPED_TRACE(selection);
    std::vector<std::string> hints;
    run_set(selection, [&](int c, int r) {
      if (shared.MissCount == 0) {
        EXPECT_TEXT(seen(2, 4, 22), "ながいのは なんばん？");
        EXPECT_EQ(c, 28);
        shot("nagasa22_row5");
      } else {
        hints.push_back(seen(0, 30));
      }
      return keys_for(3 - answer(c, r));
    });
    EXPECT_EQ(hints, (std::vector<std::string>{"もういちど"}));
    EXPECT_EQ(shared.MissCount, 2);
    EXPECT_TEXT(shared.RunResult, "不");
    EXPECT_EQ(shared.RetryPrompt, 1);
  }
}

TEST_F(Nagasa22, ColumnSumsPartByPart) {
  struct Case {
    int selection;
    std::function<bool()> draws;
    std::string text;  // row 2 from column 3
    std::vector<int> rights;
    std::vector<int> fields_at;
  };
  const Case cases[] = {
      // Level 1 with M = 4: the addend's range is empty, so 1 m: 5 m in all.
      {25,
       [] { return random_below(320) + 110 == 415 && random_below(0) + 1 == 1; },
       "  4m 15cm + 1m =",
       {15, 5},
       {23, 19}},
      // Level 3: 1 m 57 cm + 25 cm, the ones, the tens, the metres.
      {27,
       [] { return random_below(320) + 110 == 157 && random_below(42) + 1 == 25; },
       "  1m 57cm + 25cm =",
       {2, 8, 1},
       {23, 22, 19}},
      // Level 3 with c = 5 and a = 47: 3 m 5 cm - 47 cm borrows a metre: 2 m 58 cm.
      {31,
       [] { return random_below(220) + 210 == 305 && random_below(99) + 1 == 47; },
       " 3 m 5 cm - 47 cm =",
       {8, 5, 2},
       {23, 22, 18}},
      // Level 2: 4 m 20 cm - 3 m.
      {30,
       [] { return random_below(220) + 210 == 420 && random_below(3) + 1 == 3; },
       " 4 m 20 cm - 3 m =",
       {20, 1},
       {23, 18}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.selection);
    fix_first_draws(9, k.draws);
    std::vector<int> asked, at;
    run_set(k.selection, [&](int c, int r) {
      if (header_question() != 1) return std::string("<Esc>");
      if (asked.empty()) {
        EXPECT_TEXT(seen(2, 3, text_length(k.text)), k.text);
        EXPECT_TEXT(seen(2, 33, 5), " m cm");
      }
      if (k.selection == 27 && asked.empty()) {
        EXPECT_TEXT(seen(5, 6, 15), "(1のくらいのみ)");
        shot("nagasa22_row7");
      }
      if (k.selection == 31 && asked.size() == 1) {
        EXPECT_TEXT(seen(5, 6, 14), "(10のくらいは)");
        EXPECT_EQ(number_at(6, 37, 1), 8);  // the ones under the rule
        shot("nagasa22_row8");
      }
      asked.push_back(static_cast<int>(answer(c, r)));
      at.push_back(c);
      return right()(c, r);
    });
    EXPECT_EQ(asked, k.rights);
    EXPECT_EQ(at, k.fields_at);
  }
}

TEST_F(Nagasa22, TheLastSumShowsItsResult) {
  // Set 29 (subtraction, level 1, three questions): the result stands after the run.
  std::vector<int> last;  // M, c, a of the last question
  run_set(29, [&](int c, int r) {
    if (header_question() == 3 && c == 23) last = numbers_in(2, 3, 20);
    return right()(c, r);
  });
  ASSERT_EQ(last.size(), 3u);
  EXPECT_EQ(numbers_in(2, 23, 14), (std::vector<int>{last[0] - last[2], last[1]}));
  EXPECT_EQ(number_at(6, 33, 2), last[0] - last[2]);
  EXPECT_EQ(number_at(6, 36, 2), last[1]);
  shot("nagasa22_row8_result");
}

TEST_F(Nagasa22, NinetyNineCentimetresAreDrawnAgainWhenTheCentimetresAreAdded) {
  // First draws of x m 99 cm, set by set: at levels 3 and 4 another length is drawn, whose sum
  // of centimetres stays below 100; at level 1 the length stands.
  int states = 0;
  for (uint32_t seed = 1; states < 12 && seed < 3000000; ++seed) {
    reset_random(seed);
    RND0(9);
    seed_random(timer_seconds());
    if ((random_below(320) + 110) % 100 != 99) continue;
    ++states;
    const int selection = states % 3 == 0 ? 25 : (states % 2 == 0 ? 27 : 28);
    SCOPED_TRACE(selection);
    reset_random(seed);
    std::vector<int> shown;
    run_set(selection, [&](int, int) {
      if (shown.empty()) shown = numbers_in(2, 4, 20);
      return std::string("<Esc>");
    });
    ASSERT_EQ(shown.size(), 3u);
    if (selection == 25) {
      EXPECT_EQ(shown[1], 99);
    } else {
      EXPECT_NE(shown[1], 99);
      EXPECT_LE(shown[1] + shown[2], 99);
    }
  }
  EXPECT_EQ(states, 12);
}

TEST_F(Nagasa22, EscAndTheTimeLimitEndTheRun) {
  expect_broken_off(31);
  expect_time_up(9, right());
}

}  // namespace
}  // namespace pk
