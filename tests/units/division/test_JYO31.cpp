// JYO31: the division lines of every level read off the screen and answered, the quotient and
// the remainder checked apart, misses counted across both fields, and the one-minute challenge.
#include <algorithm>
#include <map>
#include <set>

#include "tests/units/division/pupils.h"

namespace pk {
namespace {

using division_pupils::kQuotientColumn;
using division_pupils::kRemainderColumn;
using division_pupils::Line;
Line line_at(int row) { return division_pupils::jyo31_line(row); }

class Jyo31 : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    prepare("JYO31");
  }
  static int answer(int c, int r) { return division_pupils::jyo31(c, r); }
  static Pupil right() {
    return [](int c, int r) { return keys_for(answer(c, r)); };
  }
};

TEST_F(Jyo31, PreparedWithItsChallenge) {
  EXPECT_TEXT(shared.UnitTitle, "   わ り 算 (３年)");
  EXPECT_TEXT(shared.MenuLines[1], "[1] ２ で わ る --------");
  EXPECT_TEXT(shared.MenuLines[8], "[8] ９ で わ る --------");
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(text_length(shared.MenuLines[k]), 24) << k;
  EXPECT_EQ(shared.ChallengeMark, "33");
  EXPECT_TEXT(shared.HelpKey, "   わ り 算 (３年)");
}

TEST_F(Jyo31, EveryRowAndLevelPassesAndDividesByItsRow) {
  // Every set: nine different divisions by its row's divisor (the quotients 1 to 9, or 0 to 8 at
  // level 4); a level-3 or 4 question takes two fields.
  for (int sel = 1; sel <= 32; ++sel) {
    const SetCase c{sel, set_place(sel).level <= 2 ? 9 : 18};
    SCOPED_TRACE(c.selection);
    const SetPlace p = set_place(c.selection);
    const int t = p.row + 1;
    std::vector<int> quotients;
    std::vector<int> remainders;
    expect_pass(c, [&](int col, int r) {
      const Line l = line_at(r);
      EXPECT_EQ(l.divisor, t);
      EXPECT_EQ(r, header_question() + 1);  // question q on row q + 1
      if (col == kQuotientColumn) {
        quotients.push_back(l.dividend / t);
        remainders.push_back(l.dividend % t);
        EXPECT_FALSE(l.dividend == 0) << "0 ÷ " << t;
      }
      return keys_for(answer(col, r));
    });
    ASSERT_EQ(quotients.size(), 9u);
    std::vector<int> sorted = quotients;
    std::sort(sorted.begin(), sorted.end());
    const std::vector<int> nine{1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<int> from_zero{0, 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(p.level == 1 ? quotients : sorted, p.level <= 3 ? nine : from_zero);
    for (int rem : remainders) {
      EXPECT_TRUE(p.level <= 2 ? rem == 0 : p.level == 3 ? rem >= 1 : true) << rem;
    }
    if (c.selection == 32) shot("jyo31_set32");
  }
}

TEST_F(Jyo31, QuotientAndRemainderAreJudgedApart) {
  // Set 15 (÷ 5, level 3) with its first question 17 ÷ 5 = 3 あまり 2; the keys of that
  // question, field after field, and the rest answered right.
  struct Case {
    std::vector<std::string> typed;
    const char* result;
  };
  const Case cases[] = {
      {{"3", "2"}, "合"},           {{"03", "2"}, "合"},  // the value counts
      {{"2", "3", "2"}, "合"},                            // a miss in the quotient
      {{"3", "17", "2"}, "合"},                           // the dividend is no remainder
      {{"4", "3", "7", "2"}, "合"},                       // one miss in each field
      {{"4", "3", "7", "7"}, "不"},  // the third miss of the two fields gives up
      {{"3", "5", "5", "5"}, "不"},  // a remainder as large as the divisor is wrong
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed.size() * 10 + k.typed.back().size());
    fix_orders([] { return shared.Shuffle1[1] == 3 && shared.Shuffle2[1] % 4 + 1 == 2; });
    size_t i = 0;
    run_set(15, [&](int c, int r) {
      if (header_question() > 1) return keys_for(answer(c, r));
      EXPECT_TEXT(seen(r, 6, 15), "(1)  17 ÷ 5 ＝");
      if (i == 1) {
        const bool quotient_right = k.typed[0] == "3" || k.typed[0] == "03";
        EXPECT_EQ(c, quotient_right ? kRemainderColumn : kQuotientColumn);
      }
      return i < k.typed.size() ? typed_keys(k.typed[i++]) : std::string("<Esc>");
    });
    EXPECT_EQ(i, k.typed.size());
    EXPECT_EQ(shared.EndStatus, "");
    EXPECT_TEXT(shared.RunResult, k.result);
    EXPECT_EQ(questions.size(), std::string(k.result) == "不" ? 1u : 9u);
  }
}

// Level 4 mixes exact and inexact divisions: the remainder's field of 14 ÷ 2 takes an empty Enter
// (and 0) as right and the line then reads as an exact division; that of 15 ÷ 2 counts an empty
// Enter as a miss ("小さい": no remainder is less than 1).
TEST_F(Jyo31, AnExactDivisionNeedsNoRemainder) {
  struct Case {
    int dividend;
    std::string remainder_keys;
    int misses;  // at the remainder's second try
  };
  const Case cases[] = {{14, "<Enter>", -1}, {14, "0<Enter>", -1}, {15, "<Enter>", 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.dividend) + " " + k.remainder_keys);
    // Set 4 (÷ 2, level 4), question 1 is 2 x 7 + (Shuffle2 % 2).
    fix_orders(
        [&] { return shared.Shuffle1[1] == 7 && shared.Shuffle2[1] % 2 == k.dividend - 14; });
    int remainder_tries = 0, misses = -1;
    std::string hint, line;
    run_set(4, [&](int c, int r) {
      if (header_question() == 2 && line.empty()) line = trim_text(seen(2, 6, 34));
      if (header_question() > 1 || c != kRemainderColumn) return keys_for(answer(c, r));
      if (++remainder_tries == 1) return k.remainder_keys;
      misses = shared.MissCount;
      hint = seen(0, 30, 10);
      return keys_for(answer(c, r));
    });
    EXPECT_TEXT(shared.RunResult, kPassed);
    EXPECT_EQ(misses, k.misses);
    if (k.misses > 0) {
      EXPECT_TEXT(hint, "小さい");
      EXPECT_TEXT(line, "(1)  15 ÷ 2 ＝ 7  あまり 1");
    } else {
      EXPECT_EQ(remainder_tries, 1);
      EXPECT_TEXT(line, "(1)  14 ÷ 2 ＝ 7");
    }
  }
}

TEST_F(Jyo31, BadInputIsNoAnswer) {
  // A letter, an empty Enter and Backspace past the start leave the field open without a miss.
  bool tried = false;
  run_set(3, [&](int c, int r) {
    if (!tried) {
      tried = true;
      return "x<Enter><Enter><BS><BS>" + keys_for(answer(c, r));
    }
    EXPECT_EQ(shared.MissCount, 0);
    return keys_for(answer(c, r));
  });
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(fields, 18);
}

TEST_F(Jyo31, TimeLimitAndEsc) {
  run_set(10,
          [&](int c, int r) {
            return header_question() == 3 ? after(20, keys_for(answer(c, r)))
                                          : keys_for(answer(c, r));
          },
          {.time_limit = 10});
  expect_time_up();
  EXPECT_EQ(questions, (std::vector<int>{1, 2, 3}));
  run_set(10, [](int, int) { return std::string("<Esc>"); });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Jyo31, ChallengeMinuteRaisesTheBestScoreOnce) {
  shared.BestScore = 4;
  std::set<int> divisors;
  bool looked = false;
  run_set(33, [&](int c, int r) {
    if (!looked) {
      looked = true;
      EXPECT_EQ(shared.RunTimeLimit, 60);
      EXPECT_EQ(shared.SessionMode, kSessionChallenge);
      EXPECT_TEXT(seen(0, 1, 10), "[33]1/99");
      EXPECT_TEXT(seen(1, 4), "［あなたのきろくは  4 → 0  ］");
      EXPECT_EQ(c, 7);
      EXPECT_EQ(r, 2);
      shot("jyo31_challenge");
    }
    divisors.insert(numbers_in(r, c - 6, 6).at(1));
    return after(2, keys_for(answer(c, r)));
  });
  EXPECT_EQ(shared.EndStatus, kEndChallengeOver);
  EXPECT_TEXT(seen(0, 26, 12), "［時間です］");
  EXPECT_EQ(shared.BestScore, static_cast<int>(questions.size()));  // every one right
  EXPECT_GE(shared.BestScore, 25);
  EXPECT_EQ(divisors, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9}));
  shot("jyo31_challenge_end");

  // A pupil quick enough for all of them meets the 72 divisions of the tables once each, every
  // divisor nine times.
  std::map<std::pair<int, int>, int> met;
  run_set(33, [&](int c, int r) {
    const std::vector<int> v = numbers_in(r, c - 6, 6);
    if (questions.size() <= 72) ++met[{v.at(0), v.at(1)}];
    return keys_for(answer(c, r));
  });
  EXPECT_EQ(met.size(), 72u);
  std::map<int, int> by_divisor;
  for (const auto& [division, times] : met) {
    EXPECT_EQ(times, 1) << division.first << " / " << division.second;
    by_divisor[division.second] += times;
  }
  for (const auto& [divisor, times] : by_divisor) EXPECT_EQ(times, 9) << divisor;

  // A best score above the minute's stays as it is; the record is still saved.
  shared.BestScore = 200;
  run_set(33, [&](int c, int r) { return after(2, keys_for(answer(c, r))); });
  EXPECT_EQ(shared.EndStatus, kEndChallengeOver);
  EXPECT_EQ(shared.BestScore, 200);

  // Everyone together: the minute ends the same way, and nothing is kept.
  shared.UserNumber = 77;
  shared.BestScore = 4;
  run_set(33, [&](int c, int r) { return after(2, keys_for(answer(c, r))); });
  EXPECT_TEXT(seen(0, 26, 12), "［時間です］");
  EXPECT_EQ(shared.EndStatus, "");
  EXPECT_EQ(shared.BestScore, 4);
}

}  // namespace
}  // namespace pk
