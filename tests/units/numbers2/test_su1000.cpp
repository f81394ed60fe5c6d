// SU1000: every row played to a pass, the edge cases of its list, and its screens.
#include <map>
#include <set>
#include <sstream>

#include "tests/units/numbers2/unit_fixture.h"
#include "units/numbers/kanji_numerals.h"

namespace pk {
namespace {

// A block's top-left corner in a ruled picture: the two lines meet there over the fill.
bool corner(int x, int y, int line) {
  const int inside = window().canvas.get(x + 1, y + 1);
  return window().canvas.get(x, y) == line && window().canvas.get(x + 1, y) == line &&
         window().canvas.get(x, y + 1) == line && inside != line && inside != 0;
}

int table_n(int selection) {
  return table_cell(" 7 7 6 7 5 5 5 5 5 5 5 5 5 6 7 8 5 6 7 8 5 6 7 8 5 6 5 6 7 8 7 8", selection);
}

class Su1000 : public NumberUnitTest {
 protected:
  void SetUp() override {
    NumberUnitTest::SetUp();
    choose("SU1000");
  }

  // The number the grid-style block picture shows.
  static int grid_value() {
    const int h = count_blocks([](int k) {
      const int i = (k - 1) % 5, j = (k - 1) / 5;
      return corner(20 + 14 * i + 88 * j, 220 - 10 * i - 14 * j, 15);
    });
    const int t = count_blocks([](int k) {
      const int i = (k - 1) % 5, j = (k - 1) / 5;
      return corner(400 + 14 * i + 92 * j, 220 - 10 * i - 14 * j, 15);
    });
    const int u = count_blocks([](int k) {
      const int i = (k - 1) % 5, j = (k - 1) / 5;
      return px(610, 388 - 26 * i - 140 * j) == 3;
    });
    return 100 * h + 10 * t + u;
  }

  // The number the zoomed number line marks: the first label and the zoom marker's place.
  static int zoomed_value(int level) {
    const double tip = middle_of(3, 233, 150, 460);
    const int m = static_cast<int>((tip - 47) / 16 + 0.5);
    return static_cast<int>(number_at(5, 1, 8)) + m * (level % 2 == 1 ? 10 : 1);
  }

  // The right answer of the open field at (column, row), read off the screen as a pupil would.
  double answer(int column, int row) {
    const SetPlace p = set_place(shared.Selection);
    const int q = header_question();
    switch (p.row) {
      case 1:
        return grid_value();
      case 2:
      case 3: {
        if (!value_of.count(q)) value_of[q] = p.row == 2 ? grid_value() : number_at(1, 1, 5);
        const int v = value_of[q];
        return column == 29 ? v / 100 : column == 32 ? v / 10 % 10 : v % 10;
      }
      case 4: {
        const std::string kanji = seen(2, 7, 10);
        for (int v = 100; v <= 999; ++v)
          if (kanji_numeral(std::to_string(v)) == kanji) return v;
        ADD_FAILURE() << "no number reads " << cp932_to_utf8(kanji);
        return -1;
      }
      case 5: {
        const int steps[5] = {0, 100, 10, 1, -5};
        for (int gap = 1; gap <= 5; ++gap)
          if (half(4, 6 * gap + 4, 2) == " ?") return number_at(5, 6 * gap - 2, 3) + steps[p.level];
        ADD_FAILURE() << "no gap";
        return -1;
      }
      case 6: {
        std::istringstream in(half(2, 10, 25));
        std::set<int> values;
        for (int v; in >> v;) values.insert(v);
        return row == 5 ? *values.rbegin() : *values.begin();
      }
      default: {
        const bool marked = p.row == 8 && p.level >= 3;
        if (p.row == 7 && p.level <= 2) return zoomed_value(p.level);
        const int v = marked ? zoomed_value(p.level) : static_cast<int>(number_at(2, 4, 4));
        const int d = p.level % 2 == 1 ? 100 : 10;
        return half(2, 4, 30).find(to_half_width("大きい")) != std::string::npos ? v + d : v - d;
      }
    }
  }

  // Every field answered right.
  Pupil right() {
    return [this](int c, int r) { return keys_for(answer(c, r)); };
  }

  std::map<int, int> value_of;  // rows 2 and 3: the number of each question
};

TEST_F(Su1000, EveryRowPassesWhenEveryAnswerIsRight) {
  struct Case {
    int selection;
    int fields;  // answers typed: questions x answers per question
  };
  const Case cases[] = {{3, 6},   {5, 15}, {12, 15}, {14, 6}, {20, 8},
                        {21, 10}, {26, 6}, {31, 7},  {32, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    value_of.clear();
    run_set(c.selection, right());
    EXPECT_TEXT(shared.RunResult, "合");
    EXPECT_EQ(shared.EndStatus, "");
    EXPECT_EQ(fields, c.fields);
    if (c.selection == 5) shot("su1000_row2");
  }
}

TEST_F(Su1000, RowOneNeverAsksTheSameNumberTwiceInARow) {
  for (int level = 1; level <= 3; ++level) {
    std::vector<int> asked;
    run_set(level, [&](int, int) {
      asked.push_back(grid_value());
      return keys_for(asked.back());
    });
    const int top = level == 1 ? 9 : level == 2 ? 99 : 999;
    for (size_t i = 0; i < asked.size(); ++i) {
      EXPECT_GE(asked[i], 1);
      EXPECT_LE(asked[i], top);
      if (i > 0) {
        EXPECT_NE(asked[i], asked[i - 1]);
      }
    }
  }
}

TEST_F(Su1000, ThirdMissEndsTheSetInRowsOneToSixButNotOnTheNumberLine) {
  // Set 9 (row 3): the first question given up; question 2 is not asked.
  std::set<int> questions;
  run_set(9, [&](int, int) {
    questions.insert(header_question());
    return std::string("0<Enter>");
  });
  EXPECT_EQ(questions, (std::set<int>{1}));
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.MissCount, 3);
  // Set 25 (row 7): question 1 given up, the other four still asked and answered.
  questions.clear();
  run_set(25, [&](int c, int r) {
    questions.insert(header_question());
    return header_question() == 1 ? std::string("1<Enter>") : keys_for(answer(c, r));
  });
  EXPECT_EQ(questions, (std::set<int>{1, 2, 3, 4, 5}));
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.EndStatus, "");
}

TEST_F(Su1000, MissesCountOverTheStepsOfAQuestion) {
  // Row 6: one miss at the largest leaves two tries for the smallest.
  run_set(21, [&](int c, int r) {
    if (r == 5 && shared.MissCount == 0) return std::string("1<Enter>");
    if (r == 7) return std::string("1<Enter>");
    return keys_for(answer(c, r));
  });
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(fields, 4);  // a miss and the right largest, then two misses at the smallest
}

TEST_F(Su1000, TypedAnswersAreDrawnInTheColourOfTheAttempt) {
  bool looked = false;
  run_set(1, [&](int c, int r) {
    if (header_question() == 1 && shared.MissCount == 0) return std::string("0<Enter>");
    if (!looked) {
      looked = true;
      // The first try's outline in 2 x cyan - 1 over the value bar.
      EXPECT_EQ(px(64, 138), 9);
      EXPECT_TEXT(seen(0, 30), "小さい");
    }
    return keys_for(answer(c, r));
  });
  EXPECT_TRUE(looked);
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Su1000, EscAndTimeLimit) {
  run_set(13, [](int, int) { return std::string("<Esc>"); });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, "合");
  // Time runs out in question 1 of row 4: the next head ends the set.
  std::set<int> questions;
  run_set(
      13,
      [&](int c, int r) {
        questions.insert(header_question());
        type_at_second(20, keys_for(answer(c, r)));
        return std::string();
      },
      10);
  EXPECT_EQ(questions, (std::set<int>{1}));
  EXPECT_EQ(shared.EndStatus, "END9");
  EXPECT_TEXT(shared.RunResult, "不");
}

TEST_F(Su1000, ScreensStandWhereTheyBelong) {
  struct Text {
    int row, column, cells;
    const char* text;
  };
  const std::map<int, Text> kTexts = {
      {1, {2, 10, 12, "いくつかな →"}}, {13, {2, 17, 11, "を数字では→"}},
      {17, {2, 10, 10, "□は いくつ"}},  {21, {5, 7, 19, "一ばん 大きいのは →"}},
      {25, {10, 35, 4, "1000"}},        {31, {2, 4, 2, "□"}},
  };
  std::map<int, bool> looked;
  for (int sel : {1, 13, 17, 21, 25, 31}) {
    run_set(sel, [&](int c, int r) {
      if (!looked[sel]) {
        looked[sel] = true;
        EXPECT_TEXT(seen(0, 1, 8),
                    "[" + std::to_string(sel) + "]1/" + std::to_string(table_n(sel)));
        shot("su1000_set" + std::to_string(sel));
        const Text& t = kTexts.at(sel);
        EXPECT_TEXT(seen(t.row, t.column, t.cells), t.text);
      }
      return keys_for(answer(c, r));
    });
  }
}

}  // namespace
}  // namespace pk
