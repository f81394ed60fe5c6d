// SU100, numbers to 100: every row played to a pass by a pupil who reads the pictures, the tens
// list and its tables, the block picture's columns and clicks, the steps whose misses count
// together, the hundred chart, and the gap in six numbers within the field.
#include <algorithm>
#include <cctype>

#include "tests/units/numbers/pupils.h"
#include "tests/units/unit_test.h"

namespace pk {

namespace {

class Hundred : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    prepare("SU100");
  }

  static int row_of(int sel) { return (sel - 1) / 4 + 1; }
  static int level_of(int sel) { return (sel - 1) % 4 + 1; }

  // The rightmost x of colour c on pixel row y, -1 if none.
  static int rightmost(int y, int c) {
    for (int x = 639; x >= 0; --x)
      if (window().canvas.get(x, y) == c) return x;
    return -1;
  }
  static int leftmost(int y, int c) {
    for (int x = 0; x < 640; ++x)
      if (window().canvas.get(x, y) == c) return x;
    return -1;
  }
  // The number of the block picture, read off its tape (10 + 6v is the tape's right edge).
  static int tape_number() { return (rightmost(384, 13) - 10) / 6; }
  // The number marked in red on the line (the marker's base starts at 6v - 2).
  static int red_marker_number() { return (leftmost(410, 5) + 2) / 6; }

  // The right answer of step `step` (0 on) of the question on the screen.
  static int answer(int sel, int step) {
    const int level = level_of(sel);
    switch (row_of(sel)) {
      case 1:
      case 2:
        return tape_number();
      case 3: {
        const int v = tape_number();
        return step == 0 ? v / 10 : step == 1 ? v % 10 : v;
      }
      case 4: {
        const int v = number_at(2, level <= 2 ? 3 : 0, 4);
        return step == 0 ? v / 10 : v % 10;
      }
      case 5: {
        const int d = number_at(4, 2, 3);
        return level <= 2 ? 10 * step + d : 10 * d + step;
      }
      case 6: {
        static const int kSteps[] = {0, 1, -1, 2, -2};
        const int first = number_at(5, 4, 2);
        for (int i = 1; i <= 5; ++i)
          if (seen(5, 6 * i + 3, 3).find('?') != std::string::npos)
            return first + kSteps[level] * i;
        return -1;
      }
      case 7: {
        const std::vector<int> three = numbers_in(2, 10, 30);
        return step == 0 ? *std::max_element(three.begin(), three.end())
                         : *std::min_element(three.begin(), three.end());
      }
      default: {
        const int v = level == 1 || level == 4 ? red_marker_number() : number_at(2, 4, 2);
        if (level == 1) return v;
        return to_half_width(seen(2, 4, 30)).find(to_half_width("おおきい")) != std::string::npos
                   ? v + 1
                   : v - 1;
      }
    }
  }

  // The pupil who answers every step right; steps are counted within a question.
  Pupil right_pupil(int sel) {
    return [this, sel](int, int) {
      const int q = header_question();
      step = q == last_question ? step + 1 : 0;
      last_question = q;
      if (row_of(sel) == 5) step = answered++;
      const int a = answer(sel, step);
      answers.push_back(a);
      return keys_for(a);
    };
  }
  void forget_steps() {
    last_question = -1;
    answered = 0;
    answers.clear();
  }

  int last_question = -1;
  int step = 0;
  int answered = 0;
  std::vector<int> answers;
};

TEST_F(Hundred, PrepareDescribesTheUnit) {
  EXPECT_TEXT(shared.UnitTitle, "    100までのすう");
  EXPECT_TEXT(shared.HelpKey, "100までのすう");
  EXPECT_TEXT(shared.MenuLines[4], "[4] □は 十が一が  -----");
  EXPECT_TEXT(shared.MenuLines[8], "[8] すうちょくせん -----");
  EXPECT_EQ(shared.ChallengeMark, "");
}

TEST_F(Hundred, EveryRowPlaysToAPass) {
  struct Case {
    int sel, questions, answers;
  };
  const Case cases[] = {{2, 9, 9},   {6, 9, 9},  {10, 5, 15}, {14, 5, 10},
                        {18, 1, 10}, {22, 7, 7}, {26, 5, 10}, {30, 7, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sel);
    forget_steps();
    run_set(c.sel, right_pupil(c.sel));
    EXPECT_TEXT(shared.RunResult, "合");
    EXPECT_EQ(shared.EndStatus, "");
    EXPECT_EQ(static_cast<int>(answers.size()), c.answers);
    if (c.sel != 18) {
      EXPECT_EQ(static_cast<int>(questions.size()), c.questions);
    }
  }
}

TEST_F(Hundred, OtherLevelsPassToo) {
  for (int sel : {1, 4, 11, 16, 20, 23, 24, 25, 28, 29, 31, 32}) {
    SCOPED_TRACE(sel);
    forget_steps();
    run_set(sel, right_pupil(sel));
    EXPECT_TEXT(shared.RunResult, "合");
  }
}

TEST_F(Hundred, SetOneAsksOnesOnly) {
  run_set(1, right_pupil(1));
  ASSERT_EQ(answers.size(), 9u);
  for (int v : answers) EXPECT_TRUE(v >= 1 && v <= 9) << v;
  // A 10 of Shuffle1 became the level, written back.
  for (int k = 1; k <= 9; ++k) EXPECT_LE(shared.Shuffle1[k], 9);
  EXPECT_TRUE(has_colour(40, 176, 1, 176, 14));  // the one ones column at x 40
  EXPECT_FALSE(has_colour(96, 176, 1, 176, 14));
}

TEST_F(Hundred, SetSixTakesItsTensFromTheShortTable) {
  run_set(6, right_pupil(6));
  ASSERT_EQ(answers.size(), 9u);
  std::set<int> tens;
  for (int v : answers) {
    tens.insert(v / 10);
    EXPECT_NE(v % 10, 0) << v;  // never a multiple of ten
  }
  EXPECT_EQ(tens, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(answers[7] / 10, answers[0] / 10);  // questions 8 and 9 repeat the order
  EXPECT_EQ(answers[8] / 10, answers[1] / 10);
}

TEST_F(Hundred, BlockPictureColumnsAndClicks) {
  bool looked = false;
  size_t clicks_before = 0;
  run_set(8, [&](int, int) -> std::string {
    const int v = tape_number();
    const auto plays = [] {
      return std::count_if(sounds().begin(), sounds().end(), [](const std::string& s) {
        return s.find("play wave0 from 0 to 10 ") != std::string::npos;
      });
    };
    if (!looked && v / 10 >= 6) {
      looked = true;
      const int tens = v / 10;
      // The sixth column and after stand 12 pixels further right.
      EXPECT_TRUE(has_colour(40 + 56 * 4, 176, 4, 1, 14));
      EXPECT_TRUE(has_colour(40 + 56 * 5 + 12, 176, 4, 1, 14));
      EXPECT_FALSE(has_colour(40 + 56 * 5, 176, 4, 1, 14));
      const int ones_x = 40 + 56 * tens + 12;
      EXPECT_TRUE(has_colour(ones_x, 176, 4, 1, 14));
      // The ones column holds its squares: five up the left half, then up the right.
      int squares = 0;
      for (int m = 1; m <= 10; ++m) {
        const int i = (m - 1) % 5, j = (m - 1) / 5;
        if (window().canvas.get(ones_x + 6 + 18 * j + 6, 340 - 32 * i - 11) == 13) ++squares;
      }
      EXPECT_EQ(squares, v % 10);
      EXPECT_EQ(static_cast<size_t>(plays()) - clicks_before, static_cast<size_t>(tens));
      shot("su100_blocks");
    }
    clicks_before = plays();
    return keys_for(v);
  });
  EXPECT_TRUE(looked);
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Hundred, MissesOfAllStepsCountTogether) {
  // Row 3: the tens wrong twice, then the ones wrong: given up at the ones.
  int wait = 0;
  run_set(9, [&](int, int) -> std::string {
    const int v = tape_number();
    ++wait;
    if (wait <= 2) return keys_for(v / 10 + 1);
    if (wait == 3) return keys_for(v / 10);
    return keys_for((v % 10 + 1) % 10);
  });
  EXPECT_EQ(wait, 4);
  EXPECT_EQ(questions, (std::vector<int>{1}));
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.MissCount, 3);
  // X0LMT's answer was blanked when the question closed, and the text grid forgot it.
  EXPECT_EQ(window_text_row(0).find("答は"), std::string::npos);
  EXPECT_TEXT(seen(0, 30), "");
}

TEST_F(Hundred, RowSevenGivesUpAtTheSecondMiss) {
  struct Case {
    int wrong_step;  // the step of the second miss
  };
  for (const Case& c : {Case{0}, Case{1}}) {
    SCOPED_TRACE(c.wrong_step);
    int wait = 0;
    forget_steps();
    run_set(25, [&](int, int) -> std::string {
      ++wait;
      const int right = answer(25, wait == 1 ? 0 : c.wrong_step == 0 ? 0 : 1);
      if (wait == 1) return keys_for(right + 1);  // the first miss: "大きい"
      if (wait == 2) {
        EXPECT_TEXT(seen(0, 30), "大きい");
        if (c.wrong_step == 1) return keys_for(answer(25, 0));
      }
      return keys_for(right + 1);
    });
    EXPECT_EQ(questions, (std::vector<int>{1}));
    EXPECT_TEXT(shared.RunResult, "不");
  }
}

TEST_F(Hundred, HundredChartFindsTenNumbers) {
  for (int sel : {17, 18, 19, 20}) {
    SCOPED_TRACE(sel);
    const bool by_ones = sel <= 18;
    std::vector<std::string> headers;
    int found = 0;
    int d = 0;
    run_set(sel, [&](int, int) -> std::string {
      d = number_at(4, 2, 3);
      headers.push_back(seen(0, 1, 11));
      if (headers.size() == 1) return keys_for(by_ones ? d % 9 + 1 : d);  // the wrong digit
      const int k = 9 - found++;                                          // any order will do
      return keys_for(by_ones ? 10 * k + d : 10 * d + k);
    });
    const std::string set = "[" + std::to_string(sel) + "]";
    EXPECT_TEXT(shared.RunResult, "合");
    EXPECT_EQ(found, 10);
    ASSERT_EQ(headers.size(), 11u);
    EXPECT_TEXT(headers[0], set + "1/10");
    EXPECT_TEXT(headers[1], set + "1/10");  // a miss asks for the same number again
    EXPECT_TEXT(headers[2], set + " 2/10");
    EXPECT_TEXT(headers[10], set + "10/10");
    EXPECT_EQ(shared.MissCount, 1);
    // Every number found stands in red in its cell, over the grey cover at levels 2 and 4.
    for (int k = 0; k <= 9; ++k) {
      const int v = by_ones ? 10 * k + d : 10 * d + k;
      EXPECT_EQ(colour_at(10 + 3 * (v % 10), 1 + v / 10), 2) << v;
    }
    EXPECT_EQ(window().canvas.get(160, 40) == 1, sel % 2 == 0);
  }
}

TEST_F(Hundred, ChartNumbersFoundAgainCostNothing) {
  int wait = 0;
  run_set(19, [&](int, int) -> std::string {
    const int d = number_at(4, 2, 3);
    ++wait;
    if (wait == 1) return keys_for(d);  // tens digit 0: a miss
    if (wait == 2) {
      EXPECT_TEXT(seen(0, 30), "もういちど");
      return keys_for(10 * d);
    }
    if (wait == 3) {
      EXPECT_TEXT(seen(0, 5, 5), " 2/10");
      return keys_for(10 * d);  // again
    }
    EXPECT_TEXT(seen(0, 13, 16), "もうこたえました");
    EXPECT_EQ(shared.MissCount, 1);
    return "<Esc>";
  });
  EXPECT_EQ(wait, 4);
  EXPECT_EQ(shared.EndStatus, kEscText);
}

TEST_F(Hundred, GapInSixStaysWithinTheField) {
  // Each set's numbers come from restarting the generator at -T(q); every right value can be
  // typed in the field it gets.
  for (int sel = 21; sel <= 24; ++sel) {
    SCOPED_TRACE(sel);
    forget_steps();
    run_set(sel, right_pupil(sel));
    EXPECT_TEXT(shared.RunResult, "合");
    for (int a : answers) EXPECT_TRUE(a >= 1 && a <= 999) << a;
  }
}

TEST_F(Hundred, RowEightAsksOneMoreOrOneLess) {
  for (int sel : {30, 31}) {
    SCOPED_TRACE(sel);
    int waits_seen = 0;
    run_set(sel, [&](int, int) -> std::string {
      ++waits_seen;
      const int q = header_question();
      const bool more = seen(2, 4, 30).find("おおきい") != std::string::npos;
      EXPECT_EQ(more, shared.Shuffle3[q] >= 6) << q;
      return keys_for(answer(sel, 0));
    });
    EXPECT_TEXT(shared.RunResult, "合");
    EXPECT_GT(waits_seen, 6);
  }
}

TEST_F(Hundred, ScreensOfEveryRow) {
  const int sets[] = {2, 7, 10, 15, 20, 23, 28, 29};
  for (int sel : sets) {
    int wait = 0;
    forget_steps();
    const Pupil pupil = right_pupil(sel);
    run_set(sel, [&](int column, int row) -> std::string {
      if (++wait == 3) {
        shot("su100_row" + std::to_string(row_of(sel)));
        return "<Esc>";
      }
      return pupil(column, row);
    });
    EXPECT_EQ(shared.EndStatus, kEscText) << "no third wait to look at, set " << sel;
  }
}

}  // namespace
}  // namespace pk
