// GEN21 run through the dispatch: a pupil reads the board and types the digits of the difference
// (or of the check's sum); the borrow offered and acted out; the answer boxes; the check by
// addition with its carry; the challenge's list and minute. And its operand rules.
#include "tests/units/addsub/column/column_pupil.h"
#include "units/addsub/column/column_units.h"

namespace pk {
namespace {

using addsub::Cell;
using addsub::kGen21Board;

const Cell kListBoard{30, 4};

class Gen21 : public ColumnUnitTest {
 protected:
  void SetUp() override {
    ColumnUnitTest::SetUp();
    start("GEN21", kGen21Board.form, kListBoard);
  }
};

TEST_F(Gen21, PrepareDescribesTheUnit) {
  EXPECT_TEXT(shared.UnitTitle, " ひきざんのひっさん");
  EXPECT_TEXT(shared.HelpKey, " ひきざんのひっさん");
  EXPECT_TEXT(shared.MenuLines[1], "[1] ３５－  ８＝  ------");
  EXPECT_TEXT(shared.MenuLines[6], "[6] れんしゅう (2) -----");
  EXPECT_TEXT(shared.MenuLines[8], "[8] た し か め  -------");
  EXPECT_EQ(shared.ChallengeMark, "33");
}

// Every row played right, with the count of its questions; rows 7 and 8 with the check.
TEST_F(Gen21, EveryRowPasses) {
  const int sets[][2] = {{1, 5}, {6, 5}, {11, 7}, {16, 8}, {17, 4}, {24, 9}, {25, 3}, {32, 4}};
  for (const auto& set : sets) {
    SCOPED_TRACE(set[0]);
    run_set(set[0], [this](int column, int row) { return right_key(column, row); });
    EXPECT_EQ(static_cast<int>(questions.size()), set[1]);
    EXPECT_TEXT(shared.RunResult, "合");
    EXPECT_EQ(shared.EndStatus, "");
  }
}

TEST_F(Gen21, FirstQuestionStandsOnItsCells) {
  Watch watch(session);
  bool typed = false;
  bool boxed = false;
  watch.at_pause = [&] {
    if (typed && !boxed) boxed = has_colour(16, 350, 300, 1, 11);  // the box's top at y 350
  };
  bool looked = false;
  run_set(1, [&](int column, int row) {
    if (!looked) {
      looked = true;
      EXPECT_TEXT(seen(0, 1, 11), "[1]1/5");
      EXPECT_TEXT(seen(1, 2, 10), "==========");
      EXPECT_TEXT(seen(3, 2, 10), "==========");
      EXPECT_TEXT(seen(1, 18), "一のくらいのけいさん");
      const SeenBoard b = board();
      EXPECT_TRUE(b.minus);
      EXPECT_GE(b.first, 11);
      EXPECT_LE(b.second, 9);
      EXPECT_EQ(number_at(5, 5, 6), b.first);  // from (5, 5), its ones at columns 9 and 10
      EXPECT_EQ(number_at(6, 5, 6), b.second);
      EXPECT_EQ(pixel(100, 229), 14);                // the rule (40, 229) to (192, 229)
      EXPECT_TRUE(has_colour(20, 300, 28, 36, 9));   // the minuend's first one at x 34, y 300
      EXPECT_TRUE(has_colour(20, 360, 28, 36, 11));  // the subtrahend's at y 360
      EXPECT_EQ(column, 9);
      EXPECT_EQ(row, 7);
      shot("gen21_set1");
      typed = true;
      return right_key(column, row);
    }
    if (column == 7 && header_question() == 1) {
      EXPECT_TEXT(seen(5, 18), "十のくらいのけいさん");
    }
    return right_key(column, row);
  });
  EXPECT_TRUE(boxed);
}

// Row 2 (set 5): the borrow offered with the drawn down key; the key plays the ten breaking into
// ones (eleven beeps) and the ones digit asked stays.
TEST_F(Gen21, DownKeyBreaksATenIntoOnes) {
  bool offered = false;
  int beeps = -1;
  run_set(5, [&](int column, int row) {
    if (header_question() != 1) return right_key(column, row);
    if (!offered) {
      offered = true;
      EXPECT_TEXT(seen(4, 20), "(くりさがり   )");
      EXPECT_TRUE(has_colour(508, 132, 33, 33, 11));  // the down key, in the try's colour
      shot("gen21_borrow_offered");
      reset_sound_log();
      return std::string("<Down>");
    }
    if (beeps < 0) {
      beeps = count_of("play wave0 from 0 to 10 notify wait");
      EXPECT_TEXT(seen(3, 18), "十から一くりさがって");
      EXPECT_TRUE(has_colour(34 * (board().first % 10 + 10) - 14, 300, 28, 36, 13));  // the tenth
      EXPECT_TEXT(seen(4, 20), "");  // the offer is gone
      shot("gen21_borrowed");
    }
    return right_key(column, row);
  });
  EXPECT_EQ(beeps, 11);
  EXPECT_TEXT(shared.RunResult, "合");
}

// A wrong digit where the borrow is offered: the offer's input mark stands alone over it.
TEST_F(Gen21, TheBorrowsInputMarkStandsAloneOverAWrongDigit) {
  bool looked = false;
  run_set(5, [&](int column, int row) {
    if (header_question() != 1) return right_key(column, row);
    if (shared.MissCount == 0) return std::string(right_key(column, row) == "9" ? "1" : "9");
    if (!looked) {
      looked = true;
      EXPECT_TRUE(reads_only(column, row, "＿"));
    }
    return right_key(column, row);
  });
  EXPECT_TRUE(looked);
}

// Down at a later digit plays the animation again; the digit asked is still that digit.
TEST_F(Gen21, DownAtTheTensReplaysTheBorrow) {
  int downs = 0;
  run_set(17, [&](int column, int row) {  // row 5: two digits each, the ones borrow
    if (header_question() == 1 && column == 7 && downs == 0) {
      ++downs;
      return std::string("<Down>");
    }
    return right_key(column, row);
  });
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(shared.MissCount, 0);
  EXPECT_TEXT(shared.RunResult, "合");
}

// The tens of a difference below 10 are not asked; with nothing to compute they are copied
// under "十のくらいの こたえは".
TEST_F(Gen21, TensStepsFollowTheDifference) {
  std::vector<int> tens_columns;
  run_set(5, [&](int column, int row) {  // row 2: 10 to 18 less a larger digit
    if (column == 7) tens_columns.push_back(column);
    return right_key(column, row);
  });
  EXPECT_TRUE(tens_columns.empty());
  EXPECT_EQ(questions.size(), 4u);
  bool looked = false;
  run_set(1, [&](int column, int row) {  // row 1: no borrow, no subtrahend tens
    if (column == 7 && !looked) {
      looked = true;
      EXPECT_TEXT(seen(7, 18), "十のくらいの こたえは");
      EXPECT_TEXT(seen(6, 18), "");
    }
    return right_key(column, row);
  });
  EXPECT_TRUE(looked);
}

// Three misses over the ones and the tens lose the question with the digit being asked.
TEST_F(Gen21, ThreeMissesOverTwoDigitsLoseTheQuestion) {
  Watch watch(session);
  std::string given_up;
  int tens = -1;
  watch.at_pause = [&] {
    if (shared.MissCount == 3 && !seen(0, 30).empty()) given_up = seen(0, 30);
  };
  run_set(13, [&](int column, int row) {  // row 4: no borrow
    const int digit = right(column, row);
    if (column == 9) return key_of(shared.MissCount == 0 ? (digit + 1) % 10 : digit);
    tens = digit;
    return wrong_key(digit);
  });
  EXPECT_EQ(questions, (std::vector<int>{1}));
  EXPECT_TEXT(given_up, "答は " + std::to_string(tens));
  EXPECT_TEXT(shared.RunResult, "不");
}

// Row 8: the check adds the difference and the subtrahend; it always carries (ten clicks), row 7
// never; both end with the addition written out and the two red lines.
TEST_F(Gen21, CheckAddsTheDifferenceToTheSubtrahend) {
  for (int sel : {25, 29}) {
    SCOPED_TRACE(sel);
    bool looked = false;
    run_set(sel, [&](int column, int row) {
      const SeenBoard b = board();
      if (header_question() == 1 && !b.minus && column == 9 && !looked) {
        looked = true;
        EXPECT_TEXT(seen(7, 18), "たしざんで たしかめ");
        EXPECT_TEXT(seen(6, 3, 2), "＋");
        EXPECT_EQ(pixel(100, 230), 14);  // one pixel lower than the subtraction's rule
        reset_sound_log();
        shot(sel == 25 ? "gen21_check_row7" : "gen21_check_row8");
      }
      if (header_question() == 1 && !b.minus && column == 7) {
        EXPECT_EQ(count_of("open c:\\pomorika\\box\\pi.wav alias wave0"), sel == 29 ? 1 : 0);
        EXPECT_EQ(count_of("play wave0 from 7 to 8 notify wait"), sel == 29 ? 10 : 0);
        EXPECT_EQ(half_seen(6, 18, 20).find("+ 1") != std::string::npos, sel == 29);
      }
      return right_key(column, row);
    });
    EXPECT_TRUE(looked);
    EXPECT_TEXT(seen(8, 16), "ひくすうとこたえをたすと");
    EXPECT_TEXT(seen(9, 18), "ひかれるすうになる");
    EXPECT_TEXT(shared.RunResult, "合");
  }
}

TEST_F(Gen21, CarryOfTheCheckRunsWithoutItsClick) {
  shared.ProgramFolder = "c:\\nowhere";
  Watch watch(session);
  bool drawn = false;
  watch.after_beep = [&] {
    if (!board().minus && pixel(190, 390) == 13) drawn = true;  // the ten from (176, 360)
  };
  run_set(29, [this](int column, int row) { return right_key(column, row); });
  EXPECT_TRUE(drawn);
  EXPECT_EQ(count_of("open c:\\nowhere\\box\\pi.wav alias wave0"), 2);  // two questions
  EXPECT_EQ(count_of("play wave0 from 7 to 8 notify wait"), 20);
}

// ":" counts as 0 (row 1's ones come to 0 where the subtrahend's digit is the minuend's).
TEST_F(Gen21, ColonCountsAsZero) {
  bool typed = false;
  for (int sel = 1; sel <= 4 && !typed; ++sel) {
    run_set(sel, [&](int column, int row) {
      const int digit = right(column, row);
      if (digit == 0 && !typed) {
        typed = true;
        return std::string(":");
      }
      return key_of(digit);
    });
    EXPECT_TEXT(shared.RunResult, "合");
  }
  EXPECT_TRUE(typed);
}

TEST_F(Gen21, EscBreaksTheRunOff) {
  run_set(5, [](int, int) { return std::string("<Esc>"); });
  EXPECT_EQ(shared.EndStatus, "\x1b");
  EXPECT_TEXT(shared.RunResult, "合");
}

class Gen21Challenge : public Gen21 {};

// Entries down column 0 from row 2, the working frame at (464, 95); after the minute the score is
// the learner's best; entry 31 starts the list again.
TEST_F(Gen21Challenge, ListAndTheMinute) {
  bool looked = false;
  run_set(33, [&](int column, int row) {
    const int q = header_question();
    if (q == 2 && column == 36 && !looked) {
      looked = true;
      EXPECT_EQ(half_seen(2, 0, 9).size(), 8u);  // entry 1 with its difference
      EXPECT_EQ(half_seen(3, 0, 9).size(), 6u);  // "##-##=" of entry 2
      EXPECT_TRUE(has_colour(464, 95, 166, 1, 1));
    }
    if (q == 31 && column == 36) {
      EXPECT_EQ(half_seen(2, 0, 9).size(), 6u);
      EXPECT_TEXT(seen(3, 0, 30), "");
      shot("gen21_challenge_31");
      return after(61, right_key(column, row));
    }
    return right_key(column, row);
  });
  EXPECT_TRUE(looked);
  EXPECT_TEXT(seen(0, 26), "［時間です］");
  EXPECT_EQ(shared.BestScore, 30);
  EXPECT_EQ(shared.EndStatus, "RF0S");
}

// The minute runs out between the ones and the tens: the tens field is drawn and the run ends;
// at the recording step the next question is drawn first. Learner 77 keeps BestScore.
TEST_F(Gen21Challenge, MinuteOverBeforeEachStep) {
  struct Case {
    int learner;
    int late_column;
    int best;
    const char* end;
    int last_header;
  };
  const Case cases[] = {{3, 36, 2, "RF0S", 3}, {3, 34, 3, "RF0S", 4}, {77, 36, 0, "", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.learner) + " " + std::to_string(c.late_column));
    shared.UserNumber = static_cast<int16_t>(c.learner);
    shared.BestScore = 0;
    run_set(33, [&](int column, int row) {
      if (header_question() == 3 && column == c.late_column)
        return after(61, right_key(column, row));
      return right_key(column, row);
    });
    EXPECT_TEXT(seen(0, 26), "［時間です］");
    EXPECT_EQ(shared.BestScore, c.best);
    EXPECT_EQ(shared.EndStatus, c.end);
    EXPECT_EQ(header_question(), c.last_header);
    EXPECT_TEXT(seen(8, 30), c.late_column == 36 ? "10のｸﾗｲの" : "１のｸﾗｲの");
  }
}

// GEN21's digits over every value of the orders.
TEST(Gen21Operands, EveryRowKeepsItsKind) {
  for (int row = 1; row <= 8; ++row) {
    SCOPED_TRACE(row);
    int broken = 0;
    for (int s1 = 1; s1 <= 9; ++s1)
      for (int s2 = 1; s2 <= 9; ++s2)
        for (int s3 = 1; s3 <= 9; ++s3) {
          const addsub::Difference g = addsub::gen21_digits(row, s1, s2, s3);
          const int diff = g.minuend() - g.subtrahend();
          bool ok = diff >= 0 && g.b >= 0 && g.b <= 9 && g.d >= 1 && g.d <= 9 && g.a >= 1;
          if (row == 1) ok = ok && !g.borrows() && g.c == 0;
          if (row == 2) ok = ok && g.borrows() && g.a == 1 && diff < 10;
          if (row == 3) ok = ok && g.c == 0 && g.d >= 2;
          if (row == 4 || row == 7) ok = ok && !g.borrows() && diff >= 21;
          if (row == 5 || row == 8) ok = ok && g.borrows() && diff >= 11;
          if (row >= 4) ok = ok && g.a >= 3 && g.c >= 1 && g.c <= g.a - 2;
          if (!ok) ++broken;
        }
    EXPECT_EQ(broken, 0);
  }
}

}  // namespace
}  // namespace pk
