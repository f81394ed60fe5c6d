// KA21 run through the dispatch: a pupil reads the board and types the digits of the sum; the
// carry acted out; the check in the other order; the challenge's list, score and minute. And its
// operand rules over every value of the orders.
#include "tests/units/addsub/column/column_pupil.h"
#include "units/addsub/column/column_units.h"

namespace pk {
namespace {

using addsub::Cell;
using addsub::kKa21Board;

const Cell kListBoard{30, 3};

class Ka21 : public ColumnUnitTest {
 protected:
  void SetUp() override {
    ColumnUnitTest::SetUp();
    start("KA21", kKa21Board.board.form, kListBoard);
  }
};

TEST_F(Ka21, PrepareDescribesTheUnit) {
  EXPECT_TEXT(shared.UnitTitle, " たしざんのひっさん");
  EXPECT_TEXT(shared.MenuLines[1], "[1] ２３＋  ４＝  ------");
  EXPECT_TEXT(shared.MenuLines[3], "[3] ３　＋７１＝  ------");
  EXPECT_TEXT(shared.MenuLines[7], "[7] た し か め   ------");
  EXPECT_TEXT(shared.MenuLines[8], "[8] た し か め  -------");
  EXPECT_EQ(shared.ChallengeMark, "33");
  EXPECT_TEXT(shared.HelpKey, "たしざんのひっさん");
}

// Every row played right: two digits a question, four with the check of rows 7 and 8.
TEST_F(Ka21, EveryRowPasses) {
  const SetCase sets[] = {{1, 10}, {6, 10},  {11, 14}, {16, 16},
                          {17, 8}, {24, 18}, {25, 8},  {32, 16}};
  for (const SetCase& c : sets) {
    SCOPED_TRACE(c.selection);
    expect_pass(c, [this](int column, int row) { return right_key(column, row); });
  }
}

TEST_F(Ka21, FirstQuestionStandsOnItsCells) {
  bool looked = false;
  run_set(1, [&](int column, int row) {
    if (!looked) {
      looked = true;
      EXPECT_TEXT(seen(0, 1, 11), "[1]1/5");
      EXPECT_TEXT(seen(1, 2, 10), "==========");
      EXPECT_TEXT(seen(3, 2, 10), "==========");
      EXPECT_TEXT(seen(1, 18), "一のくらいのけいさん");
      const SeenBoard b = board();
      EXPECT_GE(b.first, 10);  // row 1: two digits and one
      EXPECT_LE(b.second, 9);
      EXPECT_TEXT(seen(6, 3, 2), "＋");
      EXPECT_TEXT(half_seen(2, 17, 10),
                  " " + std::to_string(b.first % 10) + " + " + std::to_string(b.second));
      EXPECT_EQ(colour_at(18, 2), 4);
      EXPECT_EQ(pixel(100, 230), 14);  // the rule (40, 230) to (192, 230)
      EXPECT_EQ(pixel(30, 377), 9);    // disc 1, lime, centred at (32, 377)
      EXPECT_EQ(column, 9);
      EXPECT_EQ(row, 7);
      shot("ka21_set1");
    }
    return right_key(column, row);
  });
  EXPECT_TRUE(looked);
  EXPECT_TEXT(shared.RunResult, "合");
}

// The tens of each row: a sum line with its carry, or the one tens digit to copy in rows 1 and 3
// (20 + 34 shows no lime disc and the ones 0 + 4; 45 + 7 the tens 4 + 1).
TEST_F(Ka21, TensLineFollowsTheRow) {
  for (int sel : {1, 5, 9, 13, 17, 21}) {
    SCOPED_TRACE(sel);
    run_set(sel, [&](int column, int row) {
      const SeenBoard b = board();
      const int a1 = b.first % 10, b1 = b.second % 10, a10 = b.first / 10, b10 = b.second / 10;
      const bool carry = a1 + b1 >= 10;
      if (column == 9) {
        EXPECT_EQ(has_colour(16, 360, 34 * a1, 36, 9), a1 > 0);
        EXPECT_EQ(numbers_in(2, 17, 10), (std::vector<int>{a1, b1}));
      } else if (a10 == 0 || b10 == 0 ? !carry : false) {
        EXPECT_TEXT(seen(7, 18), "十のくらいの こたえは");
        EXPECT_TEXT(seen(6, 18), "");
      } else {
        std::string line = a10 > 0 ? " " + std::to_string(a10) : "";
        if (a10 > 0 && b10 > 0) line += " + " + std::to_string(b10);
        if (a10 == 0) line += " " + std::to_string(b10);
        if (carry) line += " + 1";
        EXPECT_EQ(half_seen(6, 18, 20), line + "  =");
      }
      return right_key(column, row);
    });
    EXPECT_TEXT(shared.RunResult, "合");
  }
}

// Set 5 (row 2, a carry): ten clicks, then the yellow frame with one ten, the leftover discs
// right of it and the carry's "1" over the tens column.
TEST_F(Ka21, CarryIsActedOut) {
  Watch watch(session);
  int ones = 0;
  bool looked = false;
  watch.after_beep = [&] {
    if (looked) return;
    looked = true;
    shot("ka21_carry");
    EXPECT_EQ(pixel(14, 355), 13);  // the frame (14, 355) to (354, 398)
    EXPECT_EQ(pixel(354, 398), 13);
    EXPECT_EQ(pixel(190, 390), 13);                  // the ten from (174, 360)
    EXPECT_FALSE(has_colour(16, 361, 150, 30, 9));   // the first ten's discs are gone
    EXPECT_FALSE(has_colour(226, 222, 33, 91, 13));  // and so is the pile
    EXPECT_EQ(has_colour(356, 360, 280, 36, 11) || has_colour(356, 360, 280, 36, 9),
              ones > 10);            // what is left over
    EXPECT_EQ(pixel(126, 150), 13);  // the carry's "1"
    EXPECT_TEXT(seen(3, 18), "十に一くりあがって");
  };
  std::vector<std::string> log;
  run_set(5, [&](int column, int row) {
    if (header_question() == 1 && column == 9) {
      const SeenBoard b = board();
      ones = b.first % 10 + b.second % 10;
      reset_sound_log();
    }
    if (header_question() == 1 && column == 7) log = sounds();
    return right_key(column, row);
  });
  EXPECT_TRUE(looked);
  EXPECT_GE(ones, 10);
  EXPECT_TEXT(shared.RunResult, "合");
  const auto open = std::find(log.begin(), log.end(), "open c:\\pomorika\\box\\pi.wav alias wave0");
  ASSERT_NE(open, log.end());
  ASSERT_GE(log.end() - open, 13);
  for (int j = 1; j <= 10; ++j) EXPECT_EQ(open[j], "play wave0 from 7 to 8 notify wait");
  EXPECT_EQ(open[11], "close wave0");
  EXPECT_EQ(open[12], "beep");
}

// Without the click under either folder the carry runs silently, and is drawn all the same.
TEST_F(Ka21, CarryWithoutItsClick) {
  shared.ProgramFolder = "c:\\nowhere";
  shared.RecordFolder = "c:\\records";
  Watch watch(session);
  bool looked = false;
  watch.after_beep = [&] {
    looked = true;
    EXPECT_EQ(pixel(14, 355), 13);
    EXPECT_EQ(pixel(126, 150), 13);
  };
  std::vector<std::string> log;
  run_set(5, [&](int column, int row) {
    if (header_question() == 1 && column == 9) reset_sound_log();
    if (header_question() == 1 && column == 7) log = sounds();
    return right_key(column, row);
  });
  EXPECT_TRUE(looked);
  const auto open = std::find(log.begin(), log.end(), "open c:\\nowhere\\box\\pi.wav alias wave0");
  ASSERT_NE(open, log.end());
  EXPECT_EQ(open[1], "open c:\\records\\box\\pi.wav alias wave0");
  EXPECT_EQ(std::count(log.begin(), log.end(), "play wave0 from 7 to 8 notify wait"), 10);
  EXPECT_EQ(std::count(log.begin(), log.end(), "close wave0"), 2);  // the chime's and the carry's
}

// The misses of a question's steps count together; the third ends it with the digit asked, as
// RetryPrompt words it.
TEST_F(Ka21, MissesCountOverAllStepsOfAQuestion) {
  struct Case {
    float retry_prompt;
    const char* hint;
    const char* given_up;
  };
  for (const Case& c : {Case{0, "小さい", "答は"}, Case{1, "もういちど", " まちがい"}}) {
    SCOPED_TRACE(c.retry_prompt);
    shared.RetryPrompt = c.retry_prompt;
    std::string hint;
    std::string given_up;
    int tens = 0;
    Watch watch(session);
    watch.at_pause = [&] {
      if (shared.MissCount == 3 && !seen(0, 30).empty()) given_up = seen(0, 30);
    };
    run_set(17, [&](int column, int row) {  // row 5: two digits each, no carry
      const int digit = right(column, row);
      if (column == 9) return shared.MissCount == 0 ? key_of(0) : key_of(digit);
      hint = seen(0, 30);
      tens = digit;
      return key_of(digit == 9 ? 8 : digit + 1);
    });
    EXPECT_EQ(questions, (std::vector<int>{1}));
    EXPECT_EQ(shared.MissCount, 3);
    EXPECT_TEXT(hint, c.retry_prompt == 0 ? "大きい" : c.hint);
    const std::string shown = c.retry_prompt == 0 ? "答は " + std::to_string(tens) : c.given_up;
    EXPECT_TEXT(given_up, shown);
    EXPECT_TEXT(shared.RunResult, "不");
    EXPECT_EQ(shared.EndStatus, "");
  }
}

// Frames of the tries stay, each in its try's colour; a typed 0 draws one of width 0.
TEST_F(Ka21, TypedCountFramesStay) {
  bool looked = false;
  run_set(1, [&](int column, int row) {
    const int digit = right(column, row);
    if (header_question() != 1 || column != 9) return key_of(digit);
    if (shared.MissCount == 0) return key_of(digit == 1 ? 2 : 1);  // one disc framed, cyan
    if (shared.MissCount == 1) return key_of(0);                   // yellow, width 0
    if (!looked) {
      looked = true;
      EXPECT_TRUE(has_colour(12, 356, 35, 1, 11));  // the first try's top edge (12 to 46)
      EXPECT_TRUE(has_colour(12, 358, 1, 40, 13));  // the second's, a line at x 12
    }
    return key_of(digit);
  });
  EXPECT_TRUE(looked);
  EXPECT_TEXT(shared.RunResult, "合");
}

// Rows 7 and 8: the sum, then the same worked in the other order; row 8 carries in both.
TEST_F(Ka21, CheckAddsInTheOtherOrder) {
  std::vector<std::pair<int, int>> boards;
  int carries = 0;
  run_set(29, [&](int column, int row) {
    const SeenBoard b = board();
    if (column == 9) boards.push_back({b.first, b.second});
    if (header_question() == 1 && column == 7 && boards.size() == 2) shot("ka21_check");
    if (header_question() == 1 && column == 7 && boards.size() == 2) {
      EXPECT_TEXT(seen(7, 18), "たしざんで たしかめ");  // still there from the first pass
      EXPECT_TEXT(half_seen(1, 1, 16), "  " + std::to_string(boards[0].first) + " + " +
                                           std::to_string(boards[0].second) + " = " +
                                           std::to_string(boards[0].first + boards[0].second));
    }
    return key_of(right(column, row));
  });
  carries = static_cast<int>(
      std::count(sounds().begin(), sounds().end(), "play wave0 from 7 to 8 notify wait"));
  ASSERT_EQ(boards.size(), 6u);  // three questions, two passes each
  for (size_t i = 0; i < boards.size(); i += 2) {
    EXPECT_EQ(boards[i].first, boards[i + 1].second);
    EXPECT_EQ(boards[i].second, boards[i + 1].first);
  }
  EXPECT_EQ(carries, 60);  // ten clicks, twice a question
  EXPECT_TEXT(seen(7, 18), "さかさでたしてもおなじ");
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Ka21, TimeLimitEndsTheRunAtTheNextHead) {
  run_set(1,
          [this](int column, int row) {
            return header_question() == 1 && column == 7 ? after(11, right_key(column, row))
                                                         : right_key(column, row);
          },
          {.time_limit = 10});
  EXPECT_EQ(questions, (std::vector<int>{1}));
  expect_time_up();
}

TEST_F(Ka21, EscBreaksTheRunOff) {
  run_set(6,
          [this](int column, int) { return column == 7 ? std::string("<Esc>") : right_key(9, 7); });
  EXPECT_EQ(shared.EndStatus, "\x1b");
  EXPECT_TEXT(shared.RunResult, "合");
}

class Ka21Challenge : public Ka21 {};

// The list: question 11 at the top of the second column, 31 back at the top of the first over a
// blank list; a question given up keeps its entry without a sum.
TEST_F(Ka21Challenge, ListPlacesItsEntries) {
  bool looked = false;
  run_set(33, [&](int column, int row) {
    const int q = header_question();
    if (q == 2 && column == 36) return key_of(9) + key_of(9) + key_of(9);  // given up at once
    if (q == 11 && column == 36) {
      EXPECT_EQ(half_seen(2, 10, 9).size(), 6u);  // entry 11, "##+##=" without its sum yet
      EXPECT_EQ(half_seen(3, 0, 9).size(), 6u);   // entry 2, given up: no sum
      EXPECT_EQ(half_seen(4, 0, 9).size(), 8u);   // entry 3 with its sum
    }
    if (q == 31 && column == 36 && !looked) {
      looked = true;
      EXPECT_EQ(half_seen(2, 0, 9).size(), 6u);  // entry 31, without its sum yet
      EXPECT_TEXT(seen(3, 0, 9), "");            // entry 32 not yet: the list was blanked
      EXPECT_EQ(seen(2, 10, 9).size(), 0u);
      EXPECT_TRUE(has_colour(633, 150, 1, 100, 1));  // the frame's right edge stays
      shot("ka21_challenge_31");
      return after(61, key_of(right(column, row)));
    }
    return key_of(right(column, row));
  });
  EXPECT_TRUE(looked);
}

// With BestScore 5 the score turns magenta from 12 on (12 \ 2 = 6 > 5).
TEST_F(Ka21Challenge, ScoreTurnsMagentaAtTwiceTheBest) {
  shared.BestScore = 5;
  std::vector<int> colours;
  run_set(33, [&](int column, int row) {
    const int q = header_question();
    if (column == 36 && static_cast<int>(colours.size()) < q) colours.push_back(colour_at(28, 1));
    if (q == 14 && column == 36) return after(61, key_of(right(column, row)));
    return key_of(right(column, row));
  });
  ASSERT_GE(colours.size(), 14u);
  for (int score = 0; score < 14; ++score) EXPECT_EQ(colours[score], score >= 12 ? 3 : 7) << score;
}

// At the minute only the score is shown again, rated against the raised BestScore (so white): the
// record line keeps the best it showed ("5 → 12"), and BestScore is raised to the score.
TEST_F(Ka21Challenge, TheMinuteShowsTheScoreAgainNotTheBest) {
  struct Case {
    int best;
    int score;  // questions right before the ones of the next are typed after the minute
    int raised;
  };
  const Case cases[] = {{5, 12, 12}, {20, 12, 20}, {0, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.best);
    shared.BestScore = static_cast<int16_t>(c.best);
    run_set(33, [&](int column, int row) {
      if (header_question() == c.score + 1 && column == 36)
        return after(61, key_of(right(column, row)));
      return key_of(right(column, row));
    });
    EXPECT_TEXT(seen(0, 26), "［時間です］");
    EXPECT_EQ(number_at(1, 22, 3), c.best);
    EXPECT_EQ(number_at(1, 28, 3), c.score);
    EXPECT_TRUE(has_colour(16 * 28, 33, 48, 33, 15) && !has_colour(16 * 28, 33, 48, 33, 7));
    EXPECT_EQ(shared.BestScore, c.raised);
    EXPECT_EQ(shared.EndStatus, kEndChallengeOver);
    if (c.best == 5) shot("ka21_minute_over");
  }
}

// The first challenge question takes its digits from entry 2 of the orders, by the formulas of
// row 5 or row 6; the ninth makes new orders and takes entry 1.
TEST_F(Ka21Challenge, QuestionsTakeTheirOrdersEntry) {
  int checked = 0;
  run_set(33, [&](int column, int row) {
    const int q = header_question();
    if ((q == 1 || q == 9) && column == 36) {
      const int k = q % 9 + 1;
      const SeenBoard b = list_board();
      bool found = false;
      for (int formulas : {5, 6}) {
        const addsub::Addends d = addsub::ka21_addends(formulas, shared.Shuffle1[k],
                                                       shared.Shuffle2[k], shared.Shuffle3[k]);
        found = found || (d.first() == b.first && d.second() == b.second);
      }
      EXPECT_TRUE(found) << q;
      ++checked;
    }
    if (q == 10) return after(61, right_key(column, row));
    return right_key(column, row);
  });
  EXPECT_EQ(checked, 2);
}

// The minute runs out while a digit is awaited: the next step is still drawn and the run ends;
// when that step records the question, the next question's head and first step come first.
TEST_F(Ka21Challenge, MinuteOverBeforeEachStep) {
  struct Case {
    int learner;
    int late_column;  // the digit typed after the minute
    int best;
    const char* end;
  };
  const Case cases[] = {
      {3, 36, 2, "RF0S"}, {3, 34, 3, "RF0S"}, {77, 36, 0, ""}, {77, 34, 0, "END9"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.learner) + " " + std::to_string(c.late_column));
    shared.UserNumber = static_cast<int16_t>(c.learner);
    shared.BestScore = 0;
    run_set(33, [&](int column, int row) {
      if (header_question() == 3 && column == c.late_column)
        return after(61, key_of(right(column, row)));
      return key_of(right(column, row));
    });
    EXPECT_TEXT(seen(0, 26), "［時間です］");
    EXPECT_EQ(shared.BestScore, c.best);
    EXPECT_EQ(shared.EndStatus, c.end);
    if (c.late_column == 36) {
      EXPECT_EQ(header_question(), 3);
      EXPECT_TEXT(seen(9, 30), "10のｸﾗｲの");  // the tens prompt drawn
    } else {
      EXPECT_EQ(header_question(), 4);           // question 3 recorded, question 4 drawn
      EXPECT_EQ(half_seen(4, 0, 9).size(), 8u);  // entry 3 with its sum
      EXPECT_TEXT(seen(9, 30), "１のｸﾗｲの");
    }
  }
}

// KA21's operands over every value of the orders: the carry of each row, the sums below 100, no
// tens above 9.
TEST(Ka21Operands, EveryRowKeepsItsRule) {
  for (int row = 1; row <= 8; ++row) {
    SCOPED_TRACE(row);
    for (int s1 = 1; s1 <= 9; ++s1)
      for (int s2 = 1; s2 <= 9; ++s2)
        for (int s3 = 1; s3 <= 9; ++s3) {
          const addsub::Addends d = addsub::ka21_addends(row, s1, s2, s3);
          EXPECT_EQ(d.c1(), row % 2 == 0);
          EXPECT_LE(d.a10 + d.b10 + d.c1(), 9);
          EXPECT_LT(d.first() + d.second(), 100);
          for (int digit : {d.a1, d.b1, d.a10, d.b10}) EXPECT_TRUE(digit >= 0 && digit <= 9);
          EXPECT_EQ(d.first() >= 10, row != 3 && row != 4);
          EXPECT_EQ(d.second() >= 10, row >= 3);
          if (row != 5 && row != 7) {
            EXPECT_GE(d.a1, 1);
          }
        }
  }
}

}  // namespace
}  // namespace pk
