// MOJI5: equations in x rewritten step by step beside tapes and bars, the exact texts of the
// expression steps, RetryPrompt by row and step, the two-letter graphs built question by
// question, misses over the steps, time and Esc.
#include <vector>

#include "tests/units/ratio/ratio_test.h"

namespace pk {
namespace {

class Moji5 : public RatioTest {
 protected:
  void SetUp() override {
    RatioTest::SetUp();
    prepare("MOJI5");
    shared.RetryPrompt = 1;  // the unit sets its own
  }

  // Rows 1 to 4 from the equation on row 1: x + a = b, x - a = b, x × a = b, x × a + c = b.
  static std::string equation_step(int row, int c, int r) {
    const std::vector<int> n = numbers_in(1, 4, 20);
    switch (row) {
      case 1:
        return c == 16 ? "-" + std::to_string(n[0]) + "<Enter>" : keys_for(n[1] - n[0]);
      case 2:
        return c == 16 ? "+" + std::to_string(n[0]) + "<Enter>" : keys_for(n[1] + n[0]);
      case 3:
        return c == 16 ? "/" + std::to_string(n[0]) + "<Enter>" : keys_for(n[1] / n[0]);
      default:  // x x a + c = b: "-c" on row 2, then "÷a" on row 3, then x
        if (r == 2) return "-" + std::to_string(n[1]) + "<Enter>";
        if (r == 3) return "/" + std::to_string(n[0]) + "<Enter>";
        return keys_for((n[2] - n[1]) / n[0]);
    }
  }
  // Rows 5 to 8: y for the x of question q, from the setting on row 1.
  static int graph_y(int row, int q) {
    const std::vector<int> n = numbers_in(1, 0, 40);
    switch (row) {
      case 5:
        return n.back() - static_cast<int>(number_at(11, 5 + 3 * q, 3));  // the total less x
      case 6:
        return static_cast<int>(number_at(2, 6 + 3 * q, 3)) - n.back();  // x less the difference
      case 7:
        return n[0] * q;  // pieces of p cm
      default:
        return n[0] * q;  // sides of n
    }
  }
  Pupil right(int selection) {
    const int row = (selection - 1) / 4 + 1;
    return [row](int c, int r) {
      return row <= 4 ? equation_step(row, c, r) : keys_for(graph_y(row, header_question()));
    };
  }
};

TEST_F(Moji5, PrepareDescribesTheUnit) {
  expect_prepared("    文 字 と 式",
                  {"[1] Ｘ ＋ ○ ＝ □ ----", "[2] Ｘ － ○ ＝ □ ----", "[3] Ｘ x ○ ＝ □ -----",
                   "[4] Ｘ x ○＋△＝□ ---", "[5] Ｘ ＋ Ｙ ＝ □ ----", "[6] Ｘ － Ｙ ＝ □ ----",
                   "[7] Ｘ ＝ ○ × Ｙ ----", "[8] Ｘ ＝ Ｙ × ○ ----"},
                  "文字と式");
}

TEST_F(Moji5, EveryRowPasses) {
  const SetCase cases[] = {{1, 6},  {6, 6},  {12, 12}, {13, 3}, {16, 9},
                           {17, 6}, {22, 7}, {27, 8},  {32, 9}};
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.selection);
    expect_pass(c, right(c.selection));
    if (c.selection == 1) shot("moji5_tape");
    if (c.selection == 32) shot("moji5_graph");
  }
}

TEST_F(Moji5, TheExpressionIsExactlyTheSignAndTheDigit) {
  // Row 1: "-04", "- 4" (the blank takes the minus away) and the bare digit are misses; the
  // hint compares with -a: -4 is not above it, 4 is.
  std::vector<std::string> hints;
  int tries = 0;
  run_set(1, [&](int, int) {
    const std::string a = std::to_string(numbers_in(1, 4, 20)[0]);
    if (tries > 0) hints.push_back(seen(0, 30));
    const std::string wrong[] = {"-0" + a, "- " + a, a};
    return wrong[tries++] + "<Enter>";
  });
  EXPECT_EQ(tries, 3);
  EXPECT_EQ(hints, (std::vector<std::string>{"小さい", "大きい"}));
  EXPECT_EQ(questions, (std::vector<int>{1}));
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.RetryPrompt, 0);
  // The chestnut sheet: a chestnut under the tape; with x = 9 and a = 7 the seventh starts at
  // x = 640, past the window, and the run goes on.
  fix_orders([] { return shared.Shuffle3[1] == 9 && shared.Shuffle1[1] % 7 + 1 == 7; });
  run_set(1, [&](int c, int) {
    if (header_question() != 1) return std::string("<Esc>");
    EXPECT_EQ(pixel(16 + 32 * 9 + 48 + 18, 200 + 10), 4) << "the first chestnut";
    return equation_step(1, c, 2);
  });
  EXPECT_EQ(questions, (std::vector<int>{1, 2}));
}

TEST_F(Moji5, RetryPromptFollowsTheRowAndTheStep) {
  // Row 3: "もう いちど" from the first check on, also at the value step; "/" alone is wrong and
  // draws no pointer.
  std::vector<std::string> hints;
  run_set(9, [&](int c, int) {
    if (shared.MissCount == 0 && c == 16) return std::string("/<Enter>");
    if (shared.MissCount == 1 && c == 16) {
      hints.push_back(seen(0, 30));
      EXPECT_FALSE(has_colour(62, 214, 15, 12, 11)) << "no pointer for a bare slash";
      return equation_step(3, c, 2);
    }
    if (shared.MissCount == 1) return std::string("0<Enter>");
    hints.push_back(seen(0, 30));
    return std::string("<Esc>");
  });
  EXPECT_EQ(hints, (std::vector<std::string>{"もういちど", "もういちど"}));
  // Row 4: a size hint at the first and third step, "もう いちど" at the second; one miss at
  // each step fails the question.
  hints.clear();
  int last_misses = 0;
  run_set(13, [&](int c, int r) {
    const int misses = static_cast<int>(shared.MissCount);
    if (misses > last_misses) hints.push_back(seen(0, 30));  // the hint of the miss just made
    last_misses = misses;
    if (misses == r - 2) return std::string("1<Enter>");
    return equation_step(4, c, r);
  });
  EXPECT_EQ(hints, (std::vector<std::string>{"大きい", "もういちど"}));  // 1 against -c, then
  EXPECT_EQ(questions, (std::vector<int>{1}));
  EXPECT_TEXT(shared.RunResult, "不");
}

TEST_F(Moji5, TheGraphsBuildUpAndGiveTheAnswerAfterThreeMisses) {
  // Row 5 with t = 10: x = 10 expects 90, and the stack reaches the grid's tenth line (y 124).
  fix_orders([] { return shared.Shuffle1[1] % 5 + 6 == 10; });
  run_set(17, [&](int, int) {
    if (header_question() == 2) return std::string("<Esc>");
    EXPECT_EQ(number_at(11, 8, 3), 10);
    return keys_for(90);
  });
  EXPECT_TRUE(has_colour(148, 124, 24, 1, 5)) << "the answer's outline on top of the x bar";
  // Row 8 with n = 8: question 9 expects 72.
  fix_orders([] { return shared.Shuffle1[1] % 6 + 3 == 8; });
  std::vector<int> asked;
  run_set(32, [&](int, int) {
    asked.push_back(graph_y(8, header_question()));
    return keys_for(asked.back());
  });
  EXPECT_EQ(asked.back(), 72);
  EXPECT_TEXT(shared.RunResult, "合");
  // Row 6: three misses show "答は" and the age.
  int expected = 0;
  std::string shown_answer;
  run_set(
      21,
      [&](int c, int) {
        if (c < 0) {  // the pause after the question
          if (shown_answer.empty()) shown_answer = seen(0, 30);
          return std::string();
        }
        expected = graph_y(6, header_question());
        return keys_for(expected + 1);
      },
      kEveryWait);
  EXPECT_TEXT(shown_answer, "答は " + std::to_string(expected));
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_GE(expected, 2);
}

TEST_F(Moji5, TimeAndEsc) {
  run_set(5, [](int, int) { return std::string("<Esc>"); });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, "合");
  expect_slow_answers_time_out(17, [&](int c, int r) { return right(17)(c, r); });
}

}  // namespace
}  // namespace pk
