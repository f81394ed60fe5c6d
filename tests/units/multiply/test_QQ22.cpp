// QQ22 on the times-table run: its learn and test rows played to a pass, and where it differs
// from QQ21: the tables and their mixes, circles from question 8, a miss message that stays after
// a right expression, and the challenge that asks the multiplier.
#include <set>

#include "tests/units/multiply/times_pupil.h"
#include "units/multiply/times_frame.h"

namespace pk {

namespace {

class Qq22 : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    prepare("QQ22");
  }
  // The table of menu row (sel - 1) \ 4 + 1: 3, 4, 6, 7 by pairs of rows.
  static int table_of(int sel) {
    static const int kTables[] = {3, 3, 4, 4, 6, 6, 7, 7};
    return kTables[(sel - 1) / 4];
  }
  static Pupil right_pupil(int sel) {
    return [sel](int c, int r) { return times_answer(c, r, table_of(sel)); };
  }
};

TEST_F(Qq22, PrepareDescribesTheUnit) {
  EXPECT_TEXT(shared.UnitTitle, "    九   九   (2)");
  EXPECT_TEXT(shared.MenuLines[1], "[1] ３  の   だ  ん ----");
  EXPECT_TEXT(shared.MenuLines[6], "[6] ６のだん(テスト)----");
  EXPECT_TEXT(shared.MenuLines[8], "[8] ７のだん(テスト)----");
  EXPECT_EQ(shared.ChallengeMark, "33");
  EXPECT_TEXT(shared.HelpKey, "九   九   (2)");
}

TEST_F(Qq22, LearnAndTestRowsPass) {
  // Every learn row at level 1, and the other kinds of set once.
  for (int sel : {1, 9, 17, 25, 2, 11, 16, 20, 23, 30}) {
    SCOPED_TRACE(sel);
    run_set(sel, right_pupil(sel));
    EXPECT_TEXT(shared.RunResult, "合");
    EXPECT_EQ(shared.EndStatus, "");
    EXPECT_EQ(questions.back(),
              table_cell(" 5 9 9 920202020 5 9 9 920202020 5 9 9 920202020 5 9 9 920202020", sel));
  }
}

TEST_F(Qq22, TablesOfTheRowsAndTheirMixes) {
  struct Case {
    int sel;
    int lowest, highest;  // the tables asked
  };
  for (const Case& k : {Case{6, 3, 3}, Case{7, 2, 3}, Case{15, 2, 5}, Case{23, 2, 6},
                        Case{32, 2, 7}, Case{26, 7, 7}}) {
    SCOPED_TRACE(k.sel);
    std::set<int> tables;
    run_set(k.sel, [&](int c, int r) {
      const int t = numbers_in(1, 10, 10).at(0);
      tables.insert(t);
      const int q = header_question();
      if (q >= 8) {
        // Circles from question 8: a magenta one for 7.
        EXPECT_EQ(pixel(101, 399), multiply::table_colour(t)) << q;
        if (t == 7 && k.sel == 32) shot("qq22_magenta_circles");
      } else {
        EXPECT_GT(colours(84, 382, 34, 34).size(), 3u) << q;  // the fruit of the table
      }
      return times_answer(c, r, 0);
    });
    EXPECT_EQ(*tables.begin(), k.lowest);
    EXPECT_EQ(*tables.rbegin(), k.highest);
  }
}

TEST_F(Qq22, TheSumOfNineSevensFitsItsField) {
  int nine_at = 0;
  fix_orders([&] {
    for (nine_at = 1; nine_at <= 5; ++nine_at)
      if (shared.Shuffle1[nine_at] == 9) return true;
    return false;
  });
  std::vector<std::pair<int, int>> fields_of_nine;
  run_set(25, [&](int c, int r) {
    if (header_question() == nine_at) {
      fields_of_nine.push_back({c, r});
      if (c == 15) {
        EXPECT_EQ(things_across() * things_up(), 63);
        return std::string("7+7+7+7+7+7+7+7+7<Enter>");
      }
    }
    return times_answer(c, r, 7);
  });
  EXPECT_EQ(fields_of_nine, (std::vector<std::pair<int, int>>{{15, 1}, {35, 1}}));
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Qq22, AMissMessageStaysAfterARightExpression) {
  // QQ22 praises a right sum with PIPO0, which leaves the message of the miss before it; QQ21's
  // OK0 blanks it.
  for (const char* code : {"QQ22", "QQ21"}) {
    SCOPED_TRACE(code);
    prepare(code);
    fix_orders([] { return shared.Shuffle1[1] != 1; });  // a sum to type
    std::string message;
    run_set(std::string(code) == "QQ22" ? 1 : 17, [&](int c, int r) {
      const int table = std::string(code) == "QQ22" ? 3 : 2;
      if (c == 15 && shared.MissCount == 0) return std::string("1+1<Enter>");
      if (c != 15) {
        message = seen(0, 30, 10);
        return std::string("<Esc>");
      }
      return times_answer(c, r, table);
    });
    EXPECT_TEXT(message, std::string(code) == "QQ22" ? "もういちど" : "");
  }
}

TEST_F(Qq22, TheChallengeAsksTheMultiplier) {
  int asked = 0;
  run_set(33, [&](int c, int r) {
    const std::vector<int> q = numbers_in(2, 1, 10);  // "3x   = 21"
    if (++asked == 1) return keys_for(q.at(1));       // the product typed: too big
    EXPECT_TEXT(seen(0, 30, 10), "大きい");
    EXPECT_EQ(shared.RetryPrompt, 0);
    return keys_for(challenge_answer(c, r)) + "<Esc>";
  });
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(header_question(), 2);
}

}  // namespace
}  // namespace pk
