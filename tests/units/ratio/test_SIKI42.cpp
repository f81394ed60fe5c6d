// SIKI42: the first (and second) calculation of an expression typed as an expression, the
// fill-in lines of inverse operations and of the laws of calculation, every expression template
// over every order, misses over the steps, time and Esc.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/units/ratio/ratio_test.h"
#include "units/ratio/expression_templates.h"

namespace pk {
namespace {

using ratio::ExpressionQuestion;
using ratio::QuestionOrders;

// The calculation a pupil does first in a half-width expression: inside the first brackets, else
// the first multiplication or division, else the leftmost pair. "×" and "÷" are double-byte.
std::string first_of(const std::string& e) {
  std::string s = e;
  const size_t open = s.find('(');
  if (open != std::string::npos) return s.substr(open + 1, s.find(')', open) - open - 1);
  // Split into numbers and operators.
  std::vector<std::string> items;
  for (size_t i = 0; i < s.size();) {
    if (isdigit(static_cast<unsigned char>(s[i]))) {
      size_t j = i;
      while (j < s.size() && isdigit(static_cast<unsigned char>(s[j]))) ++j;
      items.push_back(s.substr(i, j - i));
      i = j;
    } else {
      const size_t len = static_cast<unsigned char>(s[i]) >= 0x80 ? 2 : 1;
      items.push_back(s.substr(i, len));
      i += len;
    }
  }
  size_t op = 1;
  for (size_t i = 1; i < items.size(); i += 2) {
    if (items[i] == "×" || items[i] == "÷") {
      op = i;
      break;
    }
  }
  return items[op - 1] + items[op] + items[op + 1];
}

// The keys for a calculation: "*" for "×", "/" for "÷".
std::string keys_of(const std::string& calculation) {
  std::string k;
  for (size_t i = 0; i < calculation.size();) {
    const std::string c =
        calculation.substr(i, static_cast<unsigned char>(calculation[i]) >= 0x80 ? 2 : 1);
    k += c == "×" ? "*" : c == "÷" ? "/" : c;
    i += c.size();
  }
  return k + "<Enter>";
}

// The whole numbers of a text, in order.
std::vector<int> numbers_in_text(const std::string& t) {
  std::vector<int> out;
  for (size_t i = 0; i < t.size(); ++i) {
    if (!isdigit(static_cast<unsigned char>(t[i]))) continue;
    out.push_back(std::atoi(t.c_str() + i));
    while (i + 1 < t.size() && isdigit(static_cast<unsigned char>(t[i + 1]))) ++i;
  }
  return out;
}

class Siki42 : public RatioTest {
 protected:
  void SetUp() override {
    RatioTest::SetUp();
    prepare("SIKI42");
  }
  // The expression a step shows, in half-width: row 5 (rows 1 to 4), row 4 and after "＝" on
  // row 6 (rows 5 and 6).
  static std::string shown(int row, int column) { return half_seen(row, column, 40 - column); }
  // Every first and second calculation typed right, from what the screen shows.
  static std::string right_step() {
    if (half_seen(2, 4, 17) == "つぎの計算の式は?") return keys_of(first_of(shown(6, 5)));
    const std::string four = shown(4, 6);
    return keys_of(first_of(four.empty() ? shown(5, 0) : four));
  }
};

TEST_F(Siki42, PrepareDescribesTheUnit) {
  expect_prepared("   式と計算(4年生)",
                  {"[1] ２００－８０＋７０--", "[2] ５×（６０＋１０）--", "[3] ４５÷（９－４）----",
                   "[4] １２０＋２４÷４----", "[5] １２+１５÷(５-２)--", "[6] (16+24)×(45-38)---",
                   "[7] 計算のかんけい -----", "[8] 計算のき ま り -----"},
                  "式と計算(4年生)");
}

TEST_F(Siki42, EveryTemplateOverEveryOrderIsWholeNotNegativeAndFits) {
  // Every shown and asked number whole and not negative, every answer at most nine characters.
  for (int row = 1; row <= 6; ++row) {
    for (int s1 = 1; s1 <= 9; ++s1)
      for (int s2 = 1; s2 <= 9; ++s2)
        for (int s3 = 1; s3 <= 9; ++s3)
          for (int oa = 1; oa <= 9; ++oa)
            for (int ob = 1; ob <= 9; ++ob) {
              const QuestionOrders o{s1, s2, s3, oa, ob};
              const ExpressionQuestion q =
                  row <= 4 ? ratio::first_calculation(row, o) : ratio::two_calculations(o);
              for (double v : q.values) {
                ASSERT_GE(v, 0) << row << " " << q.expression;
                ASSERT_EQ(v, floor(v)) << row << " " << q.expression;
              }
              for (const auto& step : q.steps) {
                ASSERT_LE(char_count(step.expected), 9) << step.expected;
              }
              if (row >= 5) {
                // The steps are the calculations a pupil does first and next.
                ASSERT_EQ(q.steps[0].expected, first_of(q.expression)) << q.expression;
                ASSERT_EQ(q.steps[1].expected, first_of(q.rests[0])) << q.rests[0];
              } else {
                ASSERT_EQ(q.steps[0].expected, first_of(q.expression)) << q.expression;
              }
            }
    if (row >= 5) break;  // rows 5 and 6 are the same questions
  }
}

TEST_F(Siki42, FirstCalculationsPassAndTheRestIsShown) {
  const SetCase cases[] = {{4, 8}, {5, 3}, {12, 8}, {16, 8}, {20, 8}, {24, 12}};
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.selection);
    std::vector<std::string> closing;
    run_set(c.selection, [&](int col, int r) {
      EXPECT_EQ(col, 22);
      EXPECT_EQ(r, 2);
      if (c.selection == 4 && header_question() == 1) shot("siki42_first");
      return right_step();
    });
    EXPECT_TEXT(shared.RunResult, "合");
    EXPECT_EQ(shared.MissCount, 0);
  }
  // The last question stays shown: row 1 closes with the rest after "＝", row 5 with two lines,
  // each the expression before it with the first calculation worked out.
  const auto worked_out = [](const std::string& e) {
    const std::string f = first_of(e);
    const std::vector<int> n = numbers_in_text(f);
    const bool times = f.find("×") != std::string::npos, by = f.find("÷") != std::string::npos;
    const bool minus = f.find('-') != std::string::npos;
    const int v = times ? n[0] * n[1] : by ? n[0] / n[1] : minus ? n[0] - n[1] : n[0] + n[1];
    std::string rest = e;
    const std::string bracketed = "(" + f + ")";
    const size_t at = rest.find(bracketed);
    if (at != std::string::npos) return rest.replace(at, bracketed.size(), std::to_string(v));
    return rest.replace(rest.find(f), f.size(), std::to_string(v));
  };
  run_set(1, [](int, int) { return right_step(); });
  const std::string line = shown(5, 0);
  const size_t equals = line.find('=');  // "＝" read in half-width
  ASSERT_NE(equals, std::string::npos) << line;
  EXPECT_EQ(line.substr(equals + 1), worked_out(line.substr(0, equals)));
  run_set(17, [](int, int) { return right_step(); });
  EXPECT_TEXT(seen(2, 4, 17), "つぎの計算の式は?");
  EXPECT_EQ(shown(6, 4).substr(0, 1), "=");
  EXPECT_EQ(shown(6, 6), worked_out(shown(4, 6)));
  EXPECT_EQ(shown(8, 6), worked_out(shown(6, 6)));
}

TEST_F(Siki42, TheSwappedFormIsRightOnlyForPlusAndTimes) {
  // The first question of each set typed swapped: B+A and B×A are right, B-A and B÷A misses.
  int right_swaps = 0, wrong_swaps = 0;
  for (int sel : {1, 2, 3, 4, 8, 12, 13, 14}) {
    SCOPED_TRACE(sel);
    bool commutes = false;
    run_set(sel, [&](int, int) {
      if (header_question() == 1 && shared.MissCount == 0) {
        const std::string first = first_of(shown(5, 0));
        for (const char* op : {"+", "-", "×", "÷"}) {
          const size_t at = first.find(op);
          if (at == std::string::npos) continue;
          commutes = std::string(op) == "+" || std::string(op) == "×";
          return keys_of(first.substr(at + std::string(op).size()) + op + first.substr(0, at));
        }
      }
      const bool judged_right = header_question() == 2;
      EXPECT_EQ(judged_right, commutes);
      (judged_right ? right_swaps : wrong_swaps)++;
      return std::string("<Esc>");
    });
  }
  EXPECT_GT(right_swaps, 0);
  EXPECT_GT(wrong_swaps, 0);
  // "(A+B)" typed with its brackets is a miss: the field takes no "(" or ")".
  run_set(5, [&](int, int) {
    if (shared.MissCount > 0) return std::string("<Esc>");
    const std::string keys = keys_of(first_of(shown(5, 0)));
    return "(" + keys.substr(0, keys.size() - 7) + ")<Enter>";
  });
  EXPECT_EQ(shared.MissCount, 1);
}

TEST_F(Siki42, MissesAddUpOverTheTwoStepsAndTheAnswerIsShown) {
  // One miss at the first calculation and two at the second fail the set.
  std::string expected, shown_answer;
  run_set(
      17,
      [&](int c, int) {
        if (c < 0) {  // the pause after the question: the answer in the message area
          if (shown_answer.empty()) shown_answer = seen(0, 20, 20);
          return std::string();
        }
        if (half_seen(2, 4, 17) == "つぎの計算の式は?") {
          expected = first_of(shown(6, 5));
          return std::string("1+1<Enter>");
        }
        return shared.MissCount == 0 ? std::string("1+1<Enter>") : right_step();
      },
      kEveryWait);
  EXPECT_EQ(questions, (std::vector<int>{1}));
  EXPECT_TEXT(shared.RunResult, "不");
  // "答は" and the expected expression from column 30, as far as the window's 40 columns go.
  const std::string answer = shown_answer.substr(shown_answer.find_first_not_of(' '));
  EXPECT_GE(answer.size(), 8u);
  EXPECT_EQ(("答は" + expected).substr(0, answer.size()), answer) << cp932_to_utf8(shown_answer);
  EXPECT_EQ(shared.RetryPrompt, 0) << "set to 0 for the answer";
}

TEST_F(Siki42, FillInLinesBuildAListUnderOneHeader) {
  // Row 8: the blank is the same number on the other side of the law.
  const int digit_columns[] = {6, 11, 16, 21, 26, 31};
  run_set(32, [&](int c, int r) {
    EXPECT_TEXT(seen(2, 5, 28), "当てはまる数をもとめましょう");
    int p = 0;
    while (digit_columns[p] != c) ++p;
    return keys_for(number_at(r, digit_columns[(p + 3) % 6], 1));
  });
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_TEXT(seen(0, 1, 8), "[32]1/7");  // the header of the first question stays
  for (int r = 5; r <= 11; ++r) EXPECT_EQ(numbers_in(r, 5, 28).size(), 6u) << r;
  // Row 7: the hidden number of the inverse is the first equation's third or second.
  for (int sel : {25, 26, 27, 28}) {
    run_set(sel, [&](int c, int r) {
      const std::vector<int> first = numbers_in(r, 2, 14);
      return keys_for(c == 24 ? first[2] : first[1]);
    });
    EXPECT_TEXT(shared.RunResult, "合") << sel;
  }
  // A leading zero is read away; a value too big says "大きい", a small one "小さい".
  std::vector<std::string> hints;
  int tries = 0;
  run_set(25, [&](int c, int r) {
    const std::vector<int> first = numbers_in(r, 2, 14);
    const int right = c == 24 ? first[2] : first[1];
    ++tries;
    if (tries > 1 && tries <= 3) hints.push_back(seen(0, 30));
    if (tries == 1) return keys_for(right + 1);
    if (tries == 2) return keys_for(right - 1);
    return "0" + keys_for(right);
  });
  EXPECT_EQ(hints, (std::vector<std::string>{"大きい", "小さい"}));
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Siki42, TimeAndEsc) {
  run_set(9, [](int, int) { return std::string("<Esc>"); });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, "合");
  expect_slow_answers_time_out(2, [&](int, int) { return right_step(); });
}

}  // namespace
}  // namespace pk
