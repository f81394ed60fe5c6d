// KA22 run through the dispatch: a pupil reads the board and types the digits of the sum; the
// carries shown in advance at level 1 and hinted at after a miss; the list practice of rows 7
// and 8; the challenge's list and minute. And its operand rules over every value of the orders.
#include "tests/units/addsub/column/column_pupil.h"
#include "units/addsub/column/column_units.h"

namespace pk {
namespace {

using addsub::Cell;
using addsub::kKa22Board;

const Cell kListBoard{29, 4};

class Ka22 : public ColumnUnitTest {
 protected:
  void SetUp() override {
    ColumnUnitTest::SetUp();
    start("KA22", kKa22Board.board.form, kListBoard);
  }
};

TEST_F(Ka22, PrepareDescribesTheUnit) {
  EXPECT_TEXT(shared.UnitTitle, "  大きな数のたしざん");
  EXPECT_TEXT(shared.MenuLines[1], "[1]  ７１ ＋ ６８ ＝ ---");
  EXPECT_TEXT(shared.MenuLines[6], "[6] ２４８＋１８６＝ ---");
  EXPECT_TEXT(shared.MenuLines[8], "[8] ちょうせん（２）----");
  EXPECT_EQ(shared.ChallengeMark, "33");
  EXPECT_TEXT(shared.HelpKey, "大きな数のたしざん");
}

// Every row played right: two digits a question in rows 1 and 2, three from row 3 on; the list
// practice until its count is right.
TEST_F(Ka22, EveryRowPasses) {
  const SetCase sets[] = {{1, 10},  {6, 10},  {9, 15},  {14, 18},
                          {19, 18}, {24, 27}, {25, 12}, {32, 42}};
  for (const SetCase& c : sets) {
    SCOPED_TRACE(c.selection);
    expect_pass(c, [this](int column, int row) { return right_key(column, row); });
  }
}

TEST_F(Ka22, FirstQuestionStandsOnItsCells) {
  bool looked = false;
  run_set(9, [&](int column, int row) {
    if (!looked) {
      looked = true;
      EXPECT_TEXT(seen(0, 1, 11), "[9]1/5");
      EXPECT_TEXT(seen(1, 2, 12), "============");
      EXPECT_TEXT(seen(2, 18), "一のくらいのこたえ");
      const SeenBoard b = board();
      EXPECT_GE(b.first, 100);
      EXPECT_GE(b.second, 100);
      EXPECT_TEXT(seen(6, 4, 2), "＋");
      EXPECT_EQ(pixel(100, 227), 14);  // the rule (56, 227) to (208, 227)
      EXPECT_EQ(number_at(3, 20, 3), b.first % 10);
      EXPECT_EQ(column, 11);
      EXPECT_EQ(row, 7);
      shot("ka22_set9");
    }
    return right_key(column, row);
  });
  EXPECT_TRUE(looked);
}

// Level 1 shows the tens' carry before the digit is typed; level 2 waits for the digit that
// leaves it out, then hints "+ 1", "くりあがりは！" and the yellow ten.
TEST_F(Ka22, CarryShownAtLevelOneHintedAtTheOthers) {
  for (int sel : {13, 14}) {  // row 4: a carry from the ones
    SCOPED_TRACE(sel);
    bool looked = false;
    run_set(sel, [&](int column, int row) {
      const int digit = right(column, row);
      if (header_question() != 1 || column != 9) return key_of(digit);
      const SeenBoard b = board();
      const int a10 = b.first / 10 % 10, b10 = b.second / 10 % 10;
      const bool yellow = has_colour(34 * (a10 + b10 + 1) - 20, 360, 30, 36, 13);
      if (shared.MissCount == 0) {
        EXPECT_EQ(half_seen(5, 27, 3) == "+ 1", sel == 13);
        EXPECT_EQ(yellow, sel == 13);
        return key_of((a10 + b10) % 10);  // the carry left out
      }
      if (!looked) {
        looked = true;
        EXPECT_TEXT(seen(5, 27, 3), "+ 1");
        EXPECT_TEXT(seen(6, 24), "くりあがりは！");
        EXPECT_TRUE(yellow);
      }
      return key_of(digit);
    });
    EXPECT_TRUE(looked);
    EXPECT_TEXT(shared.RunResult, "合");
  }
}

// Row 2: the carried ten is drawn after the tens digit, even when it is right and at level 2.
TEST_F(Ka22, RowTwoDrawsTheCarriedTenAfterTheTens) {
  Watch watch(session);
  int place = 0;
  bool typed = false;
  bool yellow = false;
  watch.at_pause = [&] {
    if (typed && !yellow) yellow = has_colour(34 * place - 20, 360, 30, 36, 13);
  };
  run_set(6, [&](int column, int row) {
    if (header_question() == 1 && column == 9 && !typed) {
      const SeenBoard b = board();
      place = b.first / 10 % 10 + b.second / 10 % 10 + 1;
      EXPECT_FALSE(has_colour(34 * place - 20, 360, 30, 36, 13));
      typed = true;
    }
    return right_key(column, row);
  });
  EXPECT_TRUE(yellow);
  EXPECT_TEXT(shared.RunResult, "合");
}

// Row 7 level 1: a question given up does not count; the set ends after five questions with four
// right, the header running past its count.
TEST_F(Ka22, ListPracticeRunsUntilItsCountIsRight) {
  std::vector<int> headers;
  run_set(25, [&](int column, int row) {
    if (column == 37 && shared.MissCount == 0) headers.push_back(header_question());
    if (header_question() == 2) return key_of((right(column, row) + 1) % 10);
    return right_key(column, row);
  });
  EXPECT_EQ(headers, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_TEXT(seen(0, 1, 11), "[25]5/4");
  EXPECT_EQ(half_seen(3, 0, 14).size(), 8u);  // entry 2 without its sum: "###+###="
  EXPECT_EQ(half_seen(6, 0, 14).size(), 11u);
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(shared.EndStatus, "");
  EXPECT_EQ(shared.SessionMode, "AT33");
}

class Ka22Challenge : public Ka22 {};

// The list: 1 to 10 in column 0, 11 to 20 in column 15, 21 back at column 0 over a blank list.
TEST_F(Ka22Challenge, ListPlacesItsEntries) {
  bool at11 = false, at21 = false;
  run_set(33, [&](int column, int row) {
    const int q = header_question();
    if (q == 11 && column == 37 && !at11) {
      at11 = true;
      EXPECT_EQ(half_seen(2, 15, 14).size(), 8u);
      EXPECT_EQ(half_seen(11, 0, 14).size(), 11u);  // entry 10 with its sum
    }
    if (q == 21 && column == 37 && !at21) {
      at21 = true;
      EXPECT_EQ(half_seen(2, 0, 14).size(), 8u);
      EXPECT_TEXT(seen(3, 0, 30), "");
      EXPECT_TRUE(has_colour(633, 120, 1, 100, 1));  // the frame
      shot("ka22_challenge_21");
      return after(61, right_key(column, row));
    }
    return right_key(column, row);
  });
  EXPECT_TRUE(at11);
  EXPECT_TRUE(at21);
  EXPECT_TEXT(seen(0, 26), "［時間です］");
  EXPECT_EQ(shared.EndStatus, "RF0S");
  EXPECT_EQ(shared.BestScore, 20);
}

// The minute runs out while the hundreds are awaited: the right digit still counts, the sum is
// recorded and the run ends at the next head; learner 77 keeps BestScore and EndStatus.
TEST_F(Ka22Challenge, MinuteOverWhileTheHundredsAreAwaited) {
  for (int learner : {3, 77}) {
    SCOPED_TRACE(learner);
    shared.UserNumber = static_cast<int16_t>(learner);
    shared.BestScore = 1;
    run_set(33, [&](int column, int row) {
      if (header_question() == 3 && column == 33) return after(61, right_key(column, row));
      return right_key(column, row);
    });
    EXPECT_EQ(header_question(), 3);
    EXPECT_EQ(half_seen(4, 0, 14).size(), 11u);  // entry 3 with its sum
    EXPECT_TEXT(seen(0, 26), "［時間です］");
    EXPECT_EQ(shared.BestScore, learner == 77 ? 1 : 3);
    EXPECT_EQ(shared.EndStatus, learner == 77 ? "" : "RF0S");
    if (learner == 3) {  // 3 beat the 1 of before
      EXPECT_EQ(colour_at(28, 1), 3);
    }
  }
}

// KA22's operands over every value of the orders: each row's carries, sums below 100 or 1000.
TEST(Ka22Operands, EveryRowKeepsItsRule) {
  struct Rule {
    bool c1, c10;
  };
  const Rule rules[7] = {
      {},          {false, false}, {true, false}, {false, false}, {true, false}, {false, true},
      {true, true}};
  for (int row = 1; row <= 6; ++row) {
    SCOPED_TRACE(row);
    int broken = 0;
    std::array<int, 8> s{};
    const int free_orders = row <= 2 ? 3 : 6;  // rows 1 and 2 read S1 to S3, the others S2 to S7
    const int first = row <= 2 ? 1 : 2;
    int combos = 1;
    for (int i = 0; i < free_orders; ++i) combos *= 9;
    for (int c = 0; c < combos; ++c) {
      int rest = c;
      for (int i = 0; i < free_orders; ++i, rest /= 9) s[first + i] = rest % 9 + 1;
      const addsub::Addends d = addsub::ka22_addends(row, s);
      const int sum = d.first() + d.second();
      const bool ok =
          d.c1() == rules[row].c1 && d.c10() == rules[row].c10 && sum < (row <= 2 ? 100 : 1000) &&
          d.a100 + d.b100 + d.c10() <= 9 && d.a1 >= 0 && d.b1 >= 0 && d.b10 >= 0 && d.a10 >= 1 &&
          d.b1 <= 9 && d.b10 <= 9 &&
          (row <= 2 ? d.first() >= 10 && d.second() >= 10 : d.first() >= 100 && d.second() >= 100);
      if (!ok) ++broken;
    }
    EXPECT_EQ(broken, 0);
  }
}

}  // namespace
}  // namespace pk
