// KASA2, which no slot offers: the dispatch holds no entry for it, and the tests add it
// themselves. Every row played to a pass, its wider decilitre cups, when its water is poured, and
// the cases of its lists.
#include <set>
#include <string>
#include <vector>

#include "tests/units/measure/capacity_test.h"

namespace pk {

void KASA2T();
void KASA2M();

namespace {

Exercise exercise() {
  constexpr Exercise kRows[] = {Exercise::Count,
                                Exercise::LitresToDecilitres,
                                Exercise::DecilitresToLitres,
                                Exercise::LitresAndDecilitres,
                                Exercise::Split,
                                Exercise::Larger,
                                Exercise::Add,
                                Exercise::Subtract};
  return kRows[(shared.Selection - 1) / 4];
}

double answer() { return capacity_answer(exercise()); }

Pupil right() {
  return [](int, int) { return keys_for(answer()); };
}

class Kasa2 : public MeasuringTest {
 protected:
  void SetUp() override {
    MeasuringTest::SetUp();
    AddTestUnit({"KASA2", KASA2T, KASA2M});
    prepare("KASA2");
  }
};

TEST(Kasa2Dispatch, TheProgramHasNoEntryForIt) {
  EXPECT_EQ(FindUnit("KASA2"), nullptr);
  EXPECT_NE(FindUnit("KASA3"), nullptr);
}

TEST_F(Kasa2, PrepareDescribesTheUnit) {
  expect_prepared("   水  の  か  さ",
                  {"[1] な   ん   dl  ------", "[2] ○ l →  ○dl ------", "[3] ○dl →  ○ l ------",
                   "[4] ○l○dl→○dl ------", "[5] ○dl→○l○dl ------", "[6] 大 き い の は -----",
                   "[7] あ わ せ る と -----", "[8] ち  が  い  は -----"},
                  "水  の  か  さ");
}

TEST_F(Kasa2, EveryRowPassesWhenEveryAnswerIsRight) {
  const SetCase cases[] = {{1, 5},  {4, 8},   {5, 3},   {8, 5},   {9, 3},  {12, 5},
                           {13, 6}, {16, 9},  {17, 12}, {20, 18}, {21, 6}, {24, 9},
                           {25, 6}, {28, 14}, {29, 6},  {32, 14}};
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.selection);
    expect_pass(c, right());
    EXPECT_TRUE(clicks_closed());
  }
}

TEST_F(Kasa2, DecilitreCupsAreFortyEightPixelsWide) {
  // Set 1: a filled cup's water runs to x + 47, its outline to x + 48; the numeral one moves to
  // x + 8 .. x + 10.
  bool wide = false;
  run_set(1, [&](int, int) {
    if (header_question() == 1) {
      wide = pixel(8 + 47, 140 + 36) == 3 && pixel(8 + 48, 140 + 20) == 15 &&
             pixel(8 + 10, 140 + 20) == 13 && pixel(8 + 6, 140 + 20) == 3;
      shot("kasa2_row1");
    }
    return keys_for(answer());
  });
  EXPECT_TRUE(wide);
}

TEST_F(Kasa2, AmountsAreNeverAskedTwiceInTheFirstRows) {
  for (int selection : {2, 7, 12}) {
    SCOPED_TRACE(selection);
    std::vector<int> asked;
    run_set(selection, [&](int, int) {
      asked.push_back(static_cast<int>(answer()));
      return keys_for(asked.back());
    });
    EXPECT_EQ(std::set<int>(asked.begin(), asked.end()).size(), asked.size());
  }
}

// When a set pours, as the clicks heard at each field tell.
struct PourCase {
  int selection;
  bool before;
};

TEST_F(Kasa2, WaterIsPouredBeforeTheAnswerAtTheFirstLevels) {
  const PourCase cases[] = {{5, true},  {6, true},  {7, false},  {8, false},
                            {9, true},  {10, true}, {11, false}, {12, false},
                            {13, true}, {14, true}, {15, false}, {16, false}};
  for (const PourCase& k : cases) {
    SCOPED_TRACE(k.selection);
    const int heard_before = clicks_heard();
    int poured = 0;
    std::vector<std::pair<int, int>> at_fields;
    run_set(k.selection, [&](int, int) {
      const int a = static_cast<int>(answer());
      // Row 2 pours 10N dL (the answer), row 3 10N (ten times the answer), row 4 D (the answer).
      const int amount = k.selection >= 9 && k.selection <= 12 ? 10 * a : a;
      at_fields.push_back({clicks_heard() - heard_before, poured + (k.before ? amount : 0)});
      poured += amount;
      return keys_for(a);
    });
    for (const auto& [heard, expected] : at_fields) EXPECT_EQ(heard, expected);
    EXPECT_EQ(clicks_heard() - heard_before, poured);
    EXPECT_TEXT(shared.RunResult, "合");
  }
}

TEST_F(Kasa2, FortyEightDecilitresFillFiveRowsOfCells) {
  // Set 14: 4 L 8 dL poured out before the answer: four litre cups and the fifth (8 dL at x 500)
  // emptied, the cells filled down to y 392.
  fix_first_draws(9, [] { return random_below(38) + 11 == 48; });
  bool filled = false;
  run_set(14, [&](int, int) {
    if (header_question() != 1) return std::string("<Esc>");
    EXPECT_EQ(answer(), 48);
    filled = cup_filled(cell_x(47), cell_y(47)) && cell_y(47) == 392 &&
             !cup_filled(cell_x(48), cell_y(48)) && pixel(550, 185) == 0 && pixel(70, 185) == 0;
    shot("kasa2_row4_48");
    return std::string("<Esc>");
  });
  EXPECT_TRUE(filled);

  // Set 16 pours after the answer: four full litre cups and one holding 8 dL at the field.
  fix_first_draws(9, [] { return random_below(38) + 11 == 48; });
  bool amount_row = false;
  run_set(16, [&](int, int) {
    if (header_question() != 1) return std::string("<Esc>");
    amount_row = pixel(430, 75) == 3 && pixel(550, 185) == 3 &&
                 pixel(550, 70 + 120 - 96 - 2) == 0 && !cup_filled(cell_x(0), cell_y(0));
    return std::string("<Esc>");
  });
  EXPECT_TRUE(amount_row);
}

TEST_F(Kasa2, TheSecondAmountOfLevelOneHasNoWholeLitres) {
  bool partly = false;
  run_set(29, [&](int, int) {
    if (header_question() == 1 && !partly) {
      const ColumnForm f = column_form();
      EXPECT_EQ(f.c, 0);
      partly = pixel(70, 300 + 119) == 3 && pixel(20, 360) == 15;
    }
    return keys_for(answer());
  });
  EXPECT_TRUE(partly);
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Kasa2, EscAndThreeMisses) {
  run_set(7, [](int, int) { return std::string("<Esc>"); });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_EQ(clicks_heard(), 0);

  run_set(21, [](int, int) { return keys_for(3 - answer()); });
  EXPECT_EQ(shared.MissCount, 3);
  EXPECT_TEXT(shared.RunResult, "不");
}

}  // namespace
}  // namespace pk
