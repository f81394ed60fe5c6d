// The written division's trial quotients beside the board (the estimate, the rules that stand a
// digit the estimate cannot give, the corrections), and the sets of its four units as a whole:
// every set's pool wide enough for it, and a set a pupil can finish in the time.
#include <algorithm>
#include <map>

#include "tests/units/division/division_test.h"

namespace pk {

namespace {

TEST(WrittenDivision, TrialsRunFromTheEstimateToTheDigit) {
  struct Case {
    int partial, divisor;
    Estimate estimate;
    std::vector<int> trials;
  };
  const Case cases[] = {
      {84, 21, Estimate::CoverOnes, {4}},
      {156, 26, Estimate::CoverOnes, {7, 6}},
      {95, 19, Estimate::CoverOnes, {9, 8, 7, 6, 5}},
      {125, 13, Estimate::CoverOnes, {9}},  // 12 / 1 is 12: 9 is stood
      {100, 19, Estimate::CoverOnes, {9, 8, 7, 6, 5}},
      {90, 23, Estimate::RoundDivisor, {4, 3}},
      {57, 55, Estimate::RoundDivisor, {1}},  // 57 / 60 is 0, but 57 holds 55
      {45, 15, Estimate::RoundDivisor, {2, 3}},
      {135, 14, Estimate::RoundDivisor, {9}},  // 135 / 10 is 13
      {12, 32, Estimate::CoverOnes, {}},       // a digit 0 is not estimated
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.partial) + " / " + std::to_string(c.divisor));
    EXPECT_EQ(division::trials_of(c.partial, c.divisor, c.estimate), c.trials);
  }
}

// The board and its trial lines drawn step by step as a run draws them, the pupil's digit typed
// at each field; the lines beside the board when each digit of the quotient is stood, and
// whether each digit the board asks follows from what it shows.
class TrialLines : public UnitTest {
 protected:
  std::vector<std::vector<std::string>> lines_at_digits(const Division& d, Estimate e) {
    clear_screen();
    set_colour(7);
    print_at(2, 2, std::to_string(d.dividend) + " ÷ " + std::to_string(d.divisor) + " を ひっ算で");
    draw_division_board(d);
    std::vector<std::vector<std::string>> lines;
    for (const ColumnStep& s : division::column_steps(d, e)) {
      s.before();
      for (int row = 4; row <= 12; ++row) EXPECT_EQ(seen(row, 40, 10), "") << "row " << row;
      if (s.work == Work::Quotient) {
        lines.push_back(panel());
        if (lines.size() == 1)
          shot("trials_" + std::to_string(d.dividend) + "_" + std::to_string(d.divisor));
      }
      EXPECT_EQ(board_digit(s.column, s.row), s.digit)
          << "the field at (" << s.column << "," << s.row << ")";
      set_colour(7);
      print_at(s.column, s.row, to_full_width(std::to_string(s.digit)));
    }
    return lines;
  }
  std::vector<std::string> lines_at_first_digit(const Division& d, Estimate e) {
    return lines_at_digits(d, e).front();
  }
};

TEST_F(TrialLines, TheBoardSaysTheRuleThatStandsTheDigit) {
  struct Case {
    Division d;
    Estimate estimate;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // 12 / 1 is 12, no digit: the rule gives 9, and 13 x 9 fits.
      {{125, 13},
       Estimate::CoverOnes,
       {"見当 12÷1 → 12", "かりの商が", "10 いじょうなら", "9 を たてる → 9", "13×9=117 ○"}},
      // 27 / 2 is 13, but 27 ÷ 2 is not 13: the estimate is written with an arrow.
      {{271, 29},
       Estimate::CoverOnes,
       {"見当 27÷2 → 13", "かりの商が", "10 いじょうなら", "9 を たてる → 9", "29×9=261 ○"}},
      // 202 / 20 is 10: 9 first, too large, then 8.
      {{202, 24},
       Estimate::RoundDivisor,
       {"見当 202÷20 → 10", "かりの商が", "10 いじょうなら", "9 を たてる → 9", "24×9=216 大きすぎ",
        "1へらして → 8", "24×8=192 ○"}},
      // 57 / 60 is 0, but 57 holds 55 once: 1 is stood, nothing asked beside the board.
      {{573, 55},
       Estimate::RoundDivisor,
       {"55 を 60 と みると", "商が たたない", "57 は 55 より 大きい", "→ 1 を たてる",
        "55×1=55 ○"}},
      // 84 / 30 gives 2, which leaves 28, as much as the divisor: one more.
      {{84, 28},
       Estimate::RoundDivisor,
       {"見当 84÷30 → 2", "28×2=56", "あまり28 = わる数28", "1ふやして → 3", "28×3=84 ○"}},
      // 88 / 30 gives 2, which leaves 36, more than the divisor: one more.
      {{88, 26},
       Estimate::RoundDivisor,
       {"見当 88÷30 → 2", "26×2=52", "あまり36 > わる数26", "1ふやして → 3", "26×3=78 ○"}},
      // The widest remainder's line of every division the panel may show (555 / 70 gives 7).
      {{555, 65},
       Estimate::RoundDivisor,
       {"見当 555÷70 → 7", "65×7=455", "あまり100 > わる数65", "1ふやして → 8", "65×8=520 ○"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.d.dividend) + " / " + std::to_string(c.d.divisor));
    EXPECT_EQ(lines_at_first_digit(c.d, c.estimate), c.lines);
  }
}

// A digit 0 gets its own line under the trials of the digit before, in both estimates.
TEST_F(TrialLines, AZeroDigitSaysWhyItIsStood) {
  const std::vector<std::vector<std::string>> by_rounding =
      lines_at_digits({590, 55}, Estimate::RoundDivisor);
  ASSERT_EQ(by_rounding.size(), 2u);
  EXPECT_EQ(by_rounding[1],
            (std::vector<std::string>{"55 を 60 と みると", "商が たたない", "59 は 55 より 大きい",
                                      "→ 1 を たてる", "55×1=55 ○", "40 は 55 より 小さい",
                                      "→ 0 を たてる"}));
  const std::vector<std::vector<std::string>> by_covering =
      lines_at_digits({650, 32}, Estimate::CoverOnes);
  ASSERT_EQ(by_covering.size(), 2u);
  EXPECT_EQ(by_covering[1], (std::vector<std::string>{"見当 6÷3 → 2", "32×2=64 ○",
                                                      "10 は 32 より 小さい", "→ 0 を たてる"}));
}

// Every division the units may ask: each digit the board asks follows from what it shows.
TEST_F(TrialLines, EveryDigitFollowsFromTheBoard) {
  for (const division::WrittenDivisionUnit* unit :
       {&division::kJyo44, &division::kJyo4, &division::kJyo43}) {
    for (int sel = 1; sel <= 32; sel += 5) {
      const SetPlace p = set_place(sel);
      const std::vector<Division> pool = division::pool_of(*unit, p.row, p.level);
      for (size_t i = 0; i < pool.size(); i += pool.size() / 7 + 1) {
        SCOPED_TRACE(std::to_string(pool[i].dividend) + " / " + std::to_string(pool[i].divisor));
        lines_at_first_digit(pool[i], unit->estimate);
      }
    }
  }
}

// A wrong digit is told too large or too small on every unit's board, whatever the unit before
// left in RetryPrompt.
class WrongDigit : public DivisionTest {};
TEST_F(WrongDigit, IsToldTooLargeOrTooSmall) {
  for (const char* code : {"JYO32", "JYO43", "JYO44", "JYO4"}) {
    SCOPED_TRACE(code);
    prepare(code);
    shared.RetryPrompt = 1;
    std::string hint;
    const Pupil answers = pupil([](int q, int k) { return q == 1 && k == 0; });
    run_set(5, [&](int c, int r) {
      if (hint.empty() && shared.MissCount == 1) hint = seen(0, 30, 10);
      return answers(c, r);
    });
    EXPECT_TEXT(shared.RunResult, kPassed);
    EXPECT_TRUE(hint == "大きい" || hint == "小さい") << cp932_to_utf8(hint);
  }
}

// The hint of a wrong digit goes when the right digit is taken: no "大きい" or "小さい" stands
// beside a right digit, nor beside the finished board and its answer for the two seconds they
// stand, when the last digit of each question was first typed wrong.
TEST_F(WrongDigit, TheHintGoesWhenTheRightDigitIsTaken) {
  const std::pair<const char*, Estimate> units[] = {
      {"JYO32", Estimate::None}, {"JYO43", Estimate::None}, {"JYO44", Estimate::CoverOnes}};
  for (const auto& [code, estimate] : units) {
    SCOPED_TRACE(code);
    prepare(code);
    const Pupil answers = pupil([e = estimate](int, int k) {
      return k + 1 == static_cast<int>(division::column_steps(shown_division(), e).size());
    });
    int finished = 0, hinted = 0;
    run_set(1,
            [&](int c, int r) {
              if (c >= 0) {
                if (shared.MissCount == 1 && seen(0, 30, 10) != "") ++hinted;
                return answers(c, r);
              }
              if (half_seen(13, 2, 4) == "答え") {
                ++finished;
                EXPECT_EQ(seen(0, 30, 10), "") << cp932_to_utf8(seen(0, 30, 10));
              }
              return std::string();
            },
            {.every_wait = true});
    EXPECT_TEXT(shared.RunResult, kPassed);
    EXPECT_GT(hinted, 0);
    EXPECT_GT(finished, 0);
  }
}

// The four units on the board, by code.
const std::pair<const char*, const division::WrittenDivisionUnit*> kUnits[] = {
    {"JYO32", &division::kJyo32},
    {"JYO43", &division::kJyo43},
    {"JYO44", &division::kJyo44},
    {"JYO4", &division::kJyo4}};

// Every set of the four units draws from a pool of distinct divisions at least as large as its
// count, and a pupil who takes four seconds a digit has begun the set's last question within the
// shortest time limit (120 seconds: the time is looked at only at a question's head), the
// questions before it of the pool's mean length.
TEST(WrittenDivisionSets, EveryPoolIsWideEnoughAndEverySetFitsTheTime) {
  for (const auto& [code, unit] : kUnits) {
    for (int sel = 1; sel <= 32; ++sel) {
      SCOPED_TRACE(std::string(code) + " set " + std::to_string(sel));
      const SetPlace p = set_place(sel);
      const int n = table_cell(unit->counts, sel);
      std::vector<Division> pool = division::pool_of(*unit, p.row, p.level);
      std::sort(pool.begin(), pool.end(), [](const Division& a, const Division& b) {
        return std::pair(a.dividend, a.divisor) < std::pair(b.dividend, b.divisor);
      });
      EXPECT_EQ(std::adjacent_find(pool.begin(), pool.end()), pool.end());
      EXPECT_GE(static_cast<int>(pool.size()), n);
      // The digits of a question, over a spread of the pool; then the answer shown two seconds.
      double digits = 0;
      int sampled = 0, longest = 0;
      for (size_t i = 0; i < pool.size(); i += pool.size() / 300 + 1, ++sampled) {
        const int k = static_cast<int>(division::column_steps(pool[i], unit->estimate).size());
        digits += k;
        longest = std::max(longest, k);
      }
      const double seconds = (n - 1) * (4 * digits / sampled + 2);
      EXPECT_LE(seconds, 120) << n << " questions of " << digits / sampled << " digits";
    }
  }
}

// How hard a pool is at its hardest. By one digit: the largest divisor (the table to recall) and
// the most steps a division takes. By two digits: the largest digit of a quotient (the further
// the estimate may be off) and the most corrections of a division.
struct Hardest {
  int most = 0;
  int next = 0;
};
Hardest hardest_of(const std::vector<Division>& pool, Estimate estimate) {
  Hardest h;
  for (const Division& d : pool) {
    if (estimate == Estimate::None) {
      h.most = std::max(h.most, d.divisor);
      h.next = std::max(h.next, static_cast<int>(division::column_steps(d, estimate).size()));
      continue;
    }
    for (const QuotientDigit& w : working_of(d)) h.most = std::max(h.most, w.digit);
    h.next = std::max(h.next, division::corrections_of(d, estimate));
  }
  return h;
}

// Each level of a row asks divisions at least as hard as the level before at their hardest.
TEST(WrittenDivisionSets, NoLevelIsEasierThanTheOneBefore) {
  for (const auto& [code, unit] : kUnits) {
    for (int row = 1; row <= 8; ++row) {
      Hardest before;
      for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(std::string(code) + " row " + std::to_string(row) + " level " +
                     std::to_string(level));
        const Hardest h = hardest_of(division::pool_of(*unit, row, level), unit->estimate);
        EXPECT_GE(h.most, before.most);
        EXPECT_GE(h.next, before.next);
        before = h;
      }
    }
  }
}

// What a set asks, over three hundred sets of each drawn as the units draw them. No set asks a
// divisor twice where its pool holds as many divisors as the set asks divisions. And by two-digit
// divisors no level is easier on average than the one before by what the row's levels grow by:
// where they go down the divisors (two digits by two, JYO4's 0 in the quotient's ones) the
// quotient, so that the estimate is further off and its products larger; where they go up the
// divisors the divisor (the larger table to recall); JYO44's whole tens the digits asked. A last
// level that mixes the others must not ask mostly the easiest of them.
TEST(WrittenDivisionSets, DrawnSetsAskNoDivisorTwiceAndNoLevelIsEasierOnAverage) {
  enum Measure { Quotient, Divisor, Digits };
  const std::map<std::string, std::vector<Measure>> by_row = {
      {"JYO44", {Digits, Quotient, Quotient, Quotient, Divisor, Divisor, Divisor, Divisor}},
      {"JYO4", {Quotient, Quotient, Quotient, Divisor, Divisor, Divisor, Quotient, Divisor}},
  };
  for (const auto& [code, unit] : kUnits) {
    const auto measures = by_row.find(code);
    for (int row = 1; row <= 8; ++row) {
      double before = 0;
      for (int level = 1; level <= 4; ++level) {
        const int sel = 4 * (row - 1) + level;
        SCOPED_TRACE(std::string(code) + " set " + std::to_string(sel));
        const int n = table_cell(unit->counts, sel);
        const std::vector<Division> pool = division::pool_of(*unit, row, level);
        std::vector<int> divisors;
        for (const Division& d : pool)
          if (std::find(divisors.begin(), divisors.end(), d.divisor) == divisors.end())
            divisors.push_back(d.divisor);
        const bool apart = static_cast<int>(divisors.size()) >= n;
        reset_random(static_cast<uint32_t>(sel));
        double sum = 0;
        int asked = 0;
        for (int draw = 0; draw < 300; ++draw) {
          const std::vector<Division> set = division::draw_set(*unit, pool, row, n);
          for (size_t i = 0; i < set.size(); ++i) {
            const Division& d = set[i];
            for (size_t j = 0; apart && j < i; ++j)
              ASSERT_NE(d.divisor, set[j].divisor) << set[j].dividend << " / " << set[j].divisor
                                                   << " and " << d.dividend << " / " << d.divisor;
            if (measures == by_row.end()) continue;
            const Measure m = measures->second[row - 1];
            sum += m == Quotient ? d.dividend / d.divisor
                   : m == Divisor
                       ? d.divisor
                       : static_cast<int>(division::column_steps(d, unit->estimate).size());
            ++asked;
          }
        }
        if (measures == by_row.end()) continue;
        EXPECT_GE(sum / asked, before) << "level " << level;
        before = sum / asked;
      }
    }
  }
}

}  // namespace

}  // namespace pk
