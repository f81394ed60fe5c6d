// NAGASA21: every row played to a pass by a pupil who measures the tapes and reads the texts, the
// rulers and outlines held against their pixels, the cases of its lists with the draws fixed, and
// the ways a run ends.
#include <string>
#include <vector>

#include "platform/text.h"
#include "tests/units/measure/measuring_test.h"

namespace pk {
namespace {

int menu_row() { return (shared.Selection - 1) / 4 + 1; }

// The blue tape's end, x, in the band y0 .. y0 + 38 (0 when there is none).
int tape_end(int y0) {
  const Extent e = extent_of(3, 0, y0 + 1, 640, 38);
  return e.found ? e.x1 : 0;
}

// The right answer of the open field, as a pupil finds it on the screen.
double answer(int column, int row) {
  switch (menu_row()) {
    case 1:
      return (tape_end(240) - 10) / 40;
    case 2:
      return column == 20 ? (tape_end(280) - 10) / 40 : (tape_end(280) - 10) / 4 % 10;
    case 3:
      return (tape_end(280) - 10) / 4;
    case 4: {
      const std::vector<int> n = numbers_in(2, 6, 18);
      return n.size() == 1 ? 10 * n[0] : 10 * n[0] + n[1];
    }
    case 5: {
      const int mm = static_cast<int>(number_at(2, 4, 3));
      return column == 26 ? mm / 10 : mm % 10;
    }
    case 6: {
      const std::vector<int> l = two_lengths(10);
      return l[0] > l[1] ? 1 : 2;
    }
    default: {
      // "12cm 3mm + 5cm =" or "17cm 3mm - 5cm =": the millimetres, then the centimetres.
      const std::vector<int> first = numbers_in(2, 3, 10);
      const int a = numbers_in(2, 13, 8).at(0);
      EXPECT_EQ(row, 4);
      if (column == 23) return first.at(1);
      return menu_row() == 7 ? first.at(0) + a : first.at(0) - a;
    }
  }
}

Pupil right() {
  return [](int c, int r) { return keys_for(answer(c, r)); };
}

class Nagasa21 : public MeasuringTest {
 protected:
  void SetUp() override {
    MeasuringTest::SetUp();
    prepare("NAGASA21");
  }
};

TEST_F(Nagasa21, PrepareDescribesTheUnit) {
  expect_prepared("    長    さ   (1)",
                  {"[1] な   ん   cm  ------", "[2] ○ cm, ○ mm  ------", "[3] な   ん   mm  ------",
                   "[4] Ocm Omm → Omm -----", "[5] Omm → Ocm Omm -----", "[6] 大         小  -----",
                   "[7] た  し  ざ  ん -----", "[8] ひ  き  ざ  ん -----"},
                  "長    さ   (1)");
}

TEST_F(Nagasa21, EveryRowPassesWhenEveryAnswerIsRight) {
  // Rows 5 (levels 2-4), 7 and 8 answer two fields a question; row 2 one or two.
  const SetCase cases[] = {{1, 5},   {4, 8},  {9, 5},  {12, 8}, {13, 5},  {16, 8}, {17, 4},
                           {20, 14}, {21, 6}, {24, 9}, {25, 6}, {28, 12}, {29, 6}, {32, 12}};
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.selection);
    expect_pass(c, right());
  }
  for (int selection : {5, 8}) {
    SCOPED_TRACE(selection);
    run_set(selection, right());
    EXPECT_TEXT(shared.RunResult, "合");
    EXPECT_EQ(shared.EndStatus, "");
    EXPECT_GE(fields, table_cell(" 4 5 6 7", selection - 4));
  }
}

TEST_F(Nagasa21, RowOneShowsTheCentimetreRulerAndTheTape) {
  std::vector<std::string> asked;
  run_set(1, [&](int c, int r) {
    if (header_question() == 1 && shared.MissCount == 0) {
      EXPECT_TEXT(seen(0, 0, 12), " [1]1/5");
      asked.push_back(seen(2, 4, 12));
      EXPECT_EQ(c, 20);
      EXPECT_EQ(r, 2);
      // The strip from (10, 300), 24-pixel ticks every 40 pixels, the base line, red circles at
      // 5 and 10 cm and the arc under the one at 5 cm.
      EXPECT_EQ(pixel(10, 300), 13);
      EXPECT_EQ(pixel(620, 380), 13);
      EXPECT_TRUE(all_colour(50, 300, 1, 25, 0));
      EXPECT_EQ(pixel(50, 325), 13);
      EXPECT_EQ(pixel(30, 326), 0);
      EXPECT_EQ(pixel(214, 331), 5);
      EXPECT_EQ(pixel(414, 331), 5);
      EXPECT_EQ(pixel(210, 345), 5);  // the arc runs below its circle
      EXPECT_NE(pixel(210, 317), 5);
      shot("nagasa21_row1");
      return keys_for(answer(c, r) + 1);
    }
    if (header_question() == 1) {
      // The outline of the typed length in the first try's hue, cyan.
      const int x = 10 + 40 * static_cast<int>(answer(c, r) + 1);
      EXPECT_EQ(pixel(x, 260), 11);
      EXPECT_EQ(pixel(x - 5, 240), 11);
      EXPECT_EQ(pixel(x - 5, 280), 11);
      shot("nagasa21_row1_outline");
    }
    return right()(c, r);
  });
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_TEXT(asked.at(0), "なん目もり?");

  // Levels 2 to 4 ask centimetres: with Shuffle1(2) = 9 set 4's tape is 12 cm, 480 pixels.
  int end_of_twelve = 0;
  run_set(4, [&](int c, int r) {
    if (header_question() == 1) {
      EXPECT_TEXT(seen(2, 4, 12), "なんセンチ?");
      set_order(2, 9);
    }
    if (header_question() == 2) end_of_twelve = tape_end(240);
    return right()(c, r);
  });
  EXPECT_EQ(end_of_twelve, 490);
}

// One wrong answer in the first field of a set's first question, then right answers: the outline
// of the wrong one, from x 10, in cyan (the dim teal in row 3).
struct OutlineCase {
  int selection;
  int column;  // the field
  int length_y;
  int typed;
  int right_edge;  // x of the outline's right side
  int colour;
};

TEST_F(Nagasa21, TypedLengthsAreOutlinedAtTheRulersScale) {
  const OutlineCase cases[] = {
      {2, 20, 240, 3, 130, 11},   // 40 px a cm
      {5, 20, 280, 3, 130, 11},   // the millimetre ruler: 40 px a cm
      {9, 20, 280, 20, 90, 10},   // 4 px a mm, dim
      {13, 25, 280, 30, 70, 11},  // the 30-cm ruler: 2 px a mm
      {17, 26, 280, 3, 70, 11},   // 20 px a cm
  };
  for (const OutlineCase& k : cases) {
    SCOPED_TRACE(k.selection);
    int edge_colour = -1, field_column = -1;
    run_set(k.selection, [&](int c, int r) {
      if (header_question() == 1 && shared.MissCount == 0) {
        field_column = c;
        return keys_for(k.typed == answer(c, r) ? k.typed + 1 : k.typed);
      }
      if (header_question() == 1 && shared.MissCount == 1 && edge_colour < 0) {
        edge_colour = pixel(k.right_edge, k.length_y + 20);
        return std::string("<Esc>");
      }
      return right()(c, r);
    });
    EXPECT_EQ(field_column, k.column);
    EXPECT_EQ(edge_colour, k.colour);
  }
}

TEST_F(Nagasa21, MillimetresFollowTheCentimetresAndTheirOutlineGoesOn) {
  // 57 mm on the millimetre ruler: 5 cm, then 7 mm; a wrong 3 mm is outlined from 200 + 12.
  fix_first_draws(9, [] { return random_below(140) + 10 == 57; });
  std::vector<int> fields_at;
  int after_wrong = -1;
  bool magnified = false;
  run_set(6, [&](int c, int) {
    if (header_question() != 1) return std::string("<Esc>");
    if (shared.MissCount == 0) fields_at.push_back(c);
    if (c == 20) {
      EXPECT_EQ(tape_end(280), 10 + 4 * 57);
      // The magnifier: the tape's end 7 mm after the centimetre mark at x 436.
      magnified = pixel(506, 165) == 3 && pixel(507, 165) != 3 && pixel(436, 240) == 0;
      shot("nagasa21_row2");
      return keys_for(5);
    }
    if (shared.MissCount == 0) return keys_for(3);
    after_wrong = pixel(10 + 200 + 12, 300);
    return keys_for(7);
  });
  EXPECT_EQ(fields_at, (std::vector<int>{20, 27}));
  EXPECT_TRUE(magnified);
  EXPECT_EQ(after_wrong, 11);

  // 120 mm asks only the centimetres; the question ends after them.
  fix_first_draws(9, [] { return random_below(140) + 10 == 120; });
  fields_at.clear();
  run_set(6, [&](int c, int r) {
    if (header_question() != 1) return std::string("<Esc>");
    fields_at.push_back(c);
    return right()(c, r);
  });
  EXPECT_EQ(fields_at, (std::vector<int>{20}));
  EXPECT_EQ(questions, (std::vector<int>{1, 2}));
}

TEST_F(Nagasa21, TheLongestMillimetreTapeStaysOnTheStrip) {
  fix_first_draws(9, [] { return random_below(140) + 10 == 149; });
  int end = 0;
  bool bar = false;
  run_set(9, [&](int c, int r) {
    if (header_question() != 1) return std::string("<Esc>");
    end = tape_end(280);
    bar = pixel(526, 165) == 3 && pixel(527, 165) != 3;
    return keys_for(answer(c, r));
  });
  EXPECT_EQ(end, 606);
  EXPECT_TRUE(bar);
}

TEST_F(Nagasa21, ConversionsShowTheirLengths) {
  struct Case {
    int selection;
    int draw_of;  // what the first question draws from its range
    int range;
    std::string text;  // row 2 from column 4
    std::vector<int> rights;
  };
  const Case cases[] = {
      {13, 130, 240, "   13 cmは なんミリ?", {130}},       // level 1: 13 cm
      {15, 130, 240, "   13 cm 3 mmは なんミリ?", {133}},  // the level for 0 mm
      {17, 100, 220, "100 mm は なんセンチ?", {10}},       // level 1: one part
      {19, 100, 220, "103 mm は なんセンチ?", {10, 3}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.selection);
    fix_first_draws(9, [&] { return random_below(k.range) + 10 == k.draw_of; });
    std::vector<int> asked;
    run_set(k.selection, [&](int c, int r) {
      if (header_question() != 1) return std::string("<Esc>");
      if (asked.empty()) {
        EXPECT_TEXT(seen(2, 4, text_length(k.text)), k.text);
      }
      asked.push_back(static_cast<int>(answer(c, r)));
      return right()(c, r);
    });
    EXPECT_EQ(asked, k.rights);
  }
}

TEST_F(Nagasa21, TheLongerLengthAnsweredOnceMoreThenGivenUp) {
  // A = 57, D = 8: (1) is 57 mm shown in centimetres, (2) 65 mm in millimetres; 2 is right.
  fix_first_draws(9, [] { return random_below(220) + 10 == 57 && random_below(20) + 2 == 8; });
  std::vector<std::string> hints;
  run_set(21, [&](int c, int r) {
    if (shared.MissCount == 0) {
      EXPECT_TEXT(seen(4, 4, 30), "(1) 5 cm 7 mm,  (2) 65 mm");
      EXPECT_TEXT(seen(2, 6, 20), "ながいのは なんばん?");
      EXPECT_EQ(c, 28);
      EXPECT_EQ(answer(c, r), 2);
      // The pointer marks over the 30-cm ruler at 2A + 10 and 2(A + D) + 10.
      EXPECT_EQ(pixel(124, 279), 9);
      EXPECT_EQ(pixel(140, 279), 9);
      EXPECT_EQ(pixel(124, 280), 13);
      shot("nagasa21_row6");
    }
    if (shared.MissCount == 1) hints.push_back(seen(0, 30));
    return keys_for(1);
  });
  // The second miss gives the question up (the retry limit is 1) and fails the set.
  EXPECT_EQ(hints, (std::vector<std::string>{"もういちど"}));
  EXPECT_EQ(shared.MissCount, 2);
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(questions, (std::vector<int>{1}));
  EXPECT_EQ(shared.RetryPrompt, 1);  // kept after the run
}

TEST_F(Nagasa21, ColumnSumsTakeTwoAnswersAndShowTheResult) {
  // 120 mm with a 0 for its millimetres: at level 3 the first length is 12 cm 3 mm, and 11 cm
  // are added: the largest result, 23 cm.
  fix_first_draws(9, [] { return random_below(120) + 10 == 120 && random_below(11) + 1 == 11; });
  std::vector<int> asked;
  int first_tape_end = 0, second_tape_end = 0;
  run_set(27, [&](int c, int r) {
    if (header_question() != 1) return std::string("<Esc>");
    if (asked.empty()) {
      EXPECT_TEXT(seen(2, 3, 20), " 12cm 3mm  + 11cm =");
      EXPECT_TEXT(seen(2, 33, 6), "cm  mm");
      EXPECT_TEXT(half_seen(3, 31, 8), "12  3");  // full-width digits
      EXPECT_TEXT(half_seen(4, 29, 10), "+11");
      first_tape_end = extent_of(11, 0, 290, 640, 20).x1;
      second_tape_end = tape_end(280);
      shot("nagasa21_row7");
    }
    asked.push_back(static_cast<int>(answer(c, r)));
    return right()(c, r);
  });
  EXPECT_EQ(asked, (std::vector<int>{3, 23}));
  EXPECT_EQ(first_tape_end, 10 + 246 - 1);  // where the blue tape starts
  EXPECT_EQ(second_tape_end, 10 + 246 + 220);

  // The last question's result stands after the run: the centimetres under the rule and the
  // result line, the prompt row blanked; no field for it.
  std::vector<int> last;  // c, m, a of the last question
  run_set(25, [&](int c, int r) {
    if (header_question() == 3 && c == 23) {
      last = numbers_in(2, 3, 10);
      last.push_back(numbers_in(2, 13, 8).at(0));
    }
    return right()(c, r);
  });
  EXPECT_EQ(fields, 6);
  ASSERT_EQ(last.size(), 3u);
  const int sum = last[0] + last[2];
  EXPECT_EQ(numbers_in(2, 22, 12), (std::vector<int>{sum, last[1]}));
  EXPECT_EQ(static_cast<int>(number_at(6, 33, 2)), sum % 10);
  EXPECT_EQ(seen(4, 0, 20), "");
  shot("nagasa21_row7_result");
}

TEST_F(Nagasa21, SubtractionDrawsTheWholeThePartTakenAndTheRest) {
  fix_first_draws(9, [] { return random_below(120) + 10 == 57 && random_below(11) + 1 == 4; });
  std::vector<int> asked;
  bool drawn = false;
  run_set(29, [&](int c, int r) {
    if (header_question() != 1) return std::string("<Esc>");
    if (asked.empty()) {
      EXPECT_TEXT(seen(2, 3, 20), " 9cm 7mm  - 4cm =");
      // 97 mm in cyan from (10, 220), 40 mm taken in blue from (10, 260), the rest outlined.
      drawn = pixel(10 + 194, 235) == 11 && pixel(10 + 195, 235) != 11 &&
              pixel(10 + 79, 275) == 3 && pixel(10 + 80, 275) == 15 &&
              pixel(10 + 80 + 114, 275) == 15;
      shot("nagasa21_row8");
    }
    asked.push_back(static_cast<int>(answer(c, r)));
    return right()(c, r);
  });
  EXPECT_TRUE(drawn);
  EXPECT_EQ(asked, (std::vector<int>{7, 5}));
}

TEST_F(Nagasa21, MissesOfAllPartsAddUp) {
  // 57 mm: two misses on the centimetres, one on the millimetres, and the question is given up.
  fix_first_draws(9, [] { return random_below(140) + 10 == 57; });
  run_set(6, [&](int c, int) {
    if (c == 20) return keys_for(shared.MissCount < 2 ? 9 : 5);
    return keys_for(9);
  });
  EXPECT_EQ(shared.MissCount, 3);
  EXPECT_EQ(fields, 4);
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(questions, (std::vector<int>{1}));
}

TEST_F(Nagasa21, NoNumberIsSmallerThanEveryAnswer) {
  std::string hint;
  run_set(13, [&](int, int) {
    if (shared.MissCount == 0 && header_question() == 1) return std::string("+<Enter>");
    if (hint.empty()) hint = seen(0, 30);
    return std::string("<Esc>");
  });
  EXPECT_TEXT(hint, "小さい");
}

TEST_F(Nagasa21, EscAndTheTimeLimitEndTheRun) {
  expect_broken_off(25);
  expect_time_up(1, right());
}

}  // namespace
}  // namespace pk
