// GEN22 run through the dispatch: a pupil reads the board and types the digits of the difference;
// the pictures with their frames of ten; the borrow hints; the list practice of row 8; the
// challenge's list and minute. And its kinds over every value of the orders.
#include "tests/units/addsub/column/column_pupil.h"
#include "units/addsub/column/column_units.h"

namespace pk {
namespace {

using addsub::Cell;
using addsub::Gen22Kind;
using addsub::kGen22Board;

const Cell kListBoard{29, 4};

class Gen22 : public ColumnUnitTest {
 protected:
  void SetUp() override {
    ColumnUnitTest::SetUp();
    start("GEN22", kGen22Board.form, kListBoard);
  }
};

TEST_F(Gen22, PrepareDescribesTheUnit) {
  EXPECT_TEXT(shared.UnitTitle, "  大きな数のひきざん");
  EXPECT_TEXT(shared.MenuLines[1], "[1] １５１－  ３８＝ ---");
  EXPECT_TEXT(shared.MenuLines[8], "[8] ち ょ う せ ん -----");
  EXPECT_EQ(shared.ChallengeMark, "33");
  EXPECT_TEXT(shared.HelpKey, "大きな数のひきざん");
}

// Every row played right, three digits a question; set 28's tenth question reads entry 10 of
// the orders, which no shuffle fills: with nothing there it is 410 - 121.
TEST_F(Gen22, EveryRowPasses) {
  const SetCase sets[] = {{1, 15},  {6, 15},  {11, 21}, {16, 24},
                          {17, 12}, {24, 27}, {28, 30}, {29, 33}};
  for (const SetCase& c : sets) {
    SCOPED_TRACE(c.selection);
    SeenBoard tenth;
    expect_pass(c, [&](int column, int row) {
      if (header_question() == 10 && column == 11) tenth = board();
      return right_key(column, row);
    });
    if (c.selection == 28) {
      EXPECT_EQ(tenth.first, 410);
      EXPECT_EQ(tenth.second, 121);
    }
  }
}

TEST_F(Gen22, FirstQuestionStandsOnItsCells) {
  Watch watch(session);
  int o2 = -1;
  bool boxed = false;
  watch.at_pause = [&] {
    if (o2 >= 0 && !boxed) boxed = has_colour(14 + 34 * o2, 360, 1, 37, 11);
  };
  bool looked = false;
  run_set(1, [&](int column, int row) {  // row 1: the ones borrow
    if (!looked) {
      looked = true;
      EXPECT_TEXT(seen(1, 2, 12), "============");
      EXPECT_TEXT(seen(3, 2, 12), "============");
      EXPECT_TEXT(seen(2, 18), "一のくらいのこたえ");
      const SeenBoard b = board();
      EXPECT_TRUE(b.minus);
      EXPECT_GE(b.first, 100);
      EXPECT_LT(b.second, 100);
      EXPECT_EQ(pixel(100, 227), 14);  // the rule (56, 227) to (208, 227)
      EXPECT_EQ(pixel(14, 300), 13);   // the frame of ten over the borrowed ten
      EXPECT_TRUE(has_colour(160, 300, 30, 36, 13));
      EXPECT_EQ(number_at(3, 20, 3), b.first % 10 + 10);
      EXPECT_EQ(column, 11);
      EXPECT_EQ(row, 7);
      shot("gen22_set1");
      o2 = b.second % 10;
    }
    return right_key(column, row);
  });
  EXPECT_TRUE(boxed);
}

// Where the ones lent a ten, a tens digit one too large brings "くりさがりは！", in yellow at the
// first miss, then with "- 1" in red.
TEST_F(Gen22, BorrowHints) {
  bool hinted = false;
  run_set(18, [&](int column, int row) {  // row 5, level 2: the ones borrow
    const int digit = right(column, row);
    if (header_question() != 1 || column != 9) return key_of(digit);
    if (shared.MissCount == 0) return key_of(digit + 1);
    if (shared.MissCount == 1) {
      EXPECT_TEXT(seen(6, 24), "くりさがりは！");
      EXPECT_EQ(colour_at(24, 6), 6);
      EXPECT_TEXT(seen(5, 28, 3), "");
      return key_of(digit + 1);
    }
    hinted = true;
    EXPECT_TEXT(seen(5, 28, 3), "- 1");
    EXPECT_EQ(colour_at(24, 6), 2);
    return key_of(digit);
  });
  EXPECT_TRUE(hinted);
  EXPECT_TEXT(shared.RunResult, "合");
}

// Level 1 shows " - 1" for the ones' lent ten on the first question only, "  ?" on the others;
// level 2 shows neither.
TEST_F(Gen22, LevelOneShowsTheFirstBorrow) {
  for (int sel : {17, 18}) {
    SCOPED_TRACE(sel);
    std::vector<std::string> tens_lines;
    run_set(sel, [&](int column, int row) {
      if (column == 9) tens_lines.push_back(half_seen(5, 20, 12));
      return right_key(column, row);
    });
    ASSERT_GE(tens_lines.size(), 4u);
    for (size_t i = 0; i < tens_lines.size(); ++i) {
      const std::string end = sel == 18 ? "" : i == 0 ? " - 1" : "  ?";
      const std::string& line = tens_lines[i];
      EXPECT_EQ(
          line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0,
          true)
          << line;
      if (sel == 18) {
        EXPECT_EQ(line.find('?'), std::string::npos) << line;
      }
    }
  }
}

// Row 8 goes on past its count after a failed question, until that many are right.
TEST_F(Gen22, ListPracticeRunsPastItsCount) {
  run_set(29, [&](int column, int row) {
    if (header_question() == 3) return wrong_key(right(column, row));
    return right_key(column, row);
  });
  EXPECT_TEXT(seen(0, 1, 11), "[29]12/11");
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(shared.EndStatus, "");
}

class Gen22Challenge : public Gen22 {};

// Entry 11 at the top of column 15, 21 back at column 0 over a blank list; the minute ends the
// run at the next step with the score kept, not for learner 77.
TEST_F(Gen22Challenge, ListAndTheMinute) {
  for (int learner : {3, 77}) {
    SCOPED_TRACE(learner);
    shared.UserNumber = static_cast<int16_t>(learner);
    shared.BestScore = 4;
    bool at11 = false;
    run_set(33, [&](int column, int row) {
      const int q = header_question();
      if (q == 11 && column == 37 && !at11) {
        at11 = true;
        EXPECT_EQ(half_seen(2, 15, 14).size(), 8u);   // "###-###="
        EXPECT_EQ(half_seen(11, 0, 14).size(), 11u);  // entry 10 with its difference
        EXPECT_TRUE(has_colour(464, 99, 170, 1, 1));  // the frame
      }
      if (q == 21 && column == 37) {
        EXPECT_EQ(half_seen(2, 0, 14).size(), 8u);
        EXPECT_TEXT(seen(3, 0, 30), "");
        shot("gen22_challenge_21");
        return after(61, right_key(column, row));
      }
      return right_key(column, row);
    });
    EXPECT_TRUE(at11);
    EXPECT_TEXT(seen(0, 26), "［時間です］");
    EXPECT_EQ(shared.BestScore, learner == 77 ? 4 : 20);
    EXPECT_EQ(shared.EndStatus, learner == 77 ? "" : "RF0S");
    EXPECT_EQ(shared.SessionMode, "終");
  }
}

// The four kinds over every value of the six orders, with what entry 10 may hold: 0 in the unit's
// own orders, 0 to 10 in Shuffle2 and Shuffle3 from other units.
TEST(Gen22Kinds, EachKindKeepsItsBorrows) {
  for (Gen22Kind kind : {Gen22Kind::DoubleBorrow, Gen22Kind::TensBorrow, Gen22Kind::OnesBorrow,
                         Gen22Kind::NoBorrow}) {
    SCOPED_TRACE(static_cast<int>(kind));
    int broken = 0;
    std::array<int, 6> e{};
    for (int c = 0; c < 11 * 11 * 10000; ++c) {
      int rest = c;
      for (int i = 0; i < 6; ++i) {
        const int values = i < 2 ? 11 : 10;
        e[i] = rest % values;
        rest /= values;
      }
      const addsub::LargeDifference g = addsub::gen22_digits(kind, e);
      const int d = g.minuend() - g.subtrahend();
      bool ok = d >= 0 && g.minuend() >= 100 && g.subtrahend() >= 100 && g.o1 <= 9 && g.t1 <= 9 &&
                g.h1 <= 9 && g.o2 <= 9 && g.t2 <= 9 && g.h2 <= 9;
      switch (kind) {
        case Gen22Kind::DoubleBorrow:
          ok = ok && g.ones_borrow() && g.tens_borrow() && d / 100 >= 1;
          break;
        case Gen22Kind::TensBorrow:
          ok = ok && !g.ones_borrow() && g.tens_borrow() == (g.t1 < g.t2);
          break;
        case Gen22Kind::OnesBorrow:
          ok = ok && g.ones_borrow() && g.tens_borrow() == (g.t1 == g.t2);
          break;
        case Gen22Kind::NoBorrow:
          ok = ok && !g.ones_borrow() && !g.tens_borrow() && d % 10 >= 1 && d / 10 % 10 >= 1 &&
               d / 100 >= 1;
          break;
      }
      if (!ok) ++broken;
    }
    EXPECT_EQ(broken, 0);
  }
}

}  // namespace
}  // namespace pk
