// JYO42: every row at every level played through its steps, the numbers each row draws, a miss
// counted over the steps of a question, and the fixed questions and long pauses of learner 77.
#include <algorithm>
#include <functional>

#include "tests/units/division/pupils.h"
#include "units/division/division_units.h"

namespace pk {
namespace {

int step_answer(int c, int r) { return division_pupils::jyo42(c, r); }

// The division of row 2: dividend and divisor.
std::vector<int> division_shown() { return numbers_in(2, 4, 14); }

class Jyo42 : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    prepare("JYO42");
  }
  static Pupil right() {
    return [](int c, int r) { return keys_for(step_answer(c, r)); };
  }
};

TEST_F(Jyo42, Prepared) {
  expect_prepared("   わり算の考え方",
                  {"[1] 何十÷１けた -------", "[2] 何十÷１けた(2) ----", "[3] 何百÷１けた -------",
                   "[4] 何百÷１けた(2) ----", "[5] ２けた÷１けた -----", "[6] ２けた÷１けた(2) --",
                   "[7] 何十÷何十 ---------", "[8] まとめ -------------"},
                  "わり算の考え方");
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(text_length(shared.MenuLines[k]), 24) << k;
}

// What each row's divisions are: the dividend a and the divisor d.
const std::function<bool(int a, int d)> kRowShapes[8] = {
    [](int a, int d) { return d <= 9 && a % 10 == 0 && a < 100; },
    [](int a, int d) { return d <= 9 && a % 10 == 0 && a >= 100 && a / d <= 90; },
    [](int a, int d) { return d <= 9 && a % 100 == 0 && a < 1000; },
    [](int a, int d) { return d <= 9 && a % 100 == 0 && a >= 1000 && a / d <= 900; },
    [](int a, int d) { return a < 100 && (a / 10) % d == 0 && (a % 10) % d == 0 && a % 10 > 0; },
    [](int a, int d) { return a < 100 && a / d >= 10 && (a / 10) % d != 0; },
    [](int a, int d) { return d % 10 == 0 && a % 10 == 0 && d >= 20 && d <= 90; },
    [](int, int d) { return d >= 2; },
};

TEST_F(Jyo42, EveryRowPassesThroughItsSteps) {
  // Levels 1 and 2 take two steps before the division (row 7 one); levels 3 and 4 and row 8 ask
  // the division alone.
  const SetCase cases[] = {{1, 12},  {2, 15},  {3, 6},   {4, 6},  {6, 15},  {9, 12},
                           {14, 15}, {16, 6},  {17, 12}, {19, 6}, {22, 15}, {23, 6},
                           {25, 8},  {26, 10}, {28, 6},  {29, 7}, {32, 7}};
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.selection);
    const SetPlace p = set_place(c.selection);
    static const int kRowMax[4] = {4, 9, 5, 9};
    const int dmax = p.row == 8 ? 1 + 2 * p.level : kRowMax[p.level - 1];
    std::vector<std::vector<int>> asked;
    expect_pass(c, [&](int col, int r) {
      const std::vector<int> v = division_shown();
      const int kind = p.row == 8 ? (header_question() - 1) % 7 + 1 : p.row;
      EXPECT_EQ(v.size(), 2u);
      if (v.size() == 2 && asked.size() < static_cast<size_t>(header_question())) {
        const int a = v[0], d = v[1];
        EXPECT_EQ(a % d, 0) << a << " ÷ " << d;
        // Two tens (hundreds) or more: no 10 ÷ 1 in another guise; but rows 1 and 3 at levels 3
        // and 4 go further, to one ten (hundred) a share and to the divisions of rows 2 and 4.
        static const int kLeast[7] = {20, 20, 200, 200, 10, 10, 2};
        const bool further = (kind == 1 || kind == 3) && p.row != 8 && p.level >= 3;
        const int unit = kind == 1 ? 10 : 100;
        EXPECT_GE(a / d, further ? unit : kLeast[kind - 1]) << a << " ÷ " << d;
        EXPECT_TRUE(kRowShapes[kind - 1](a, d) ||
                    (further && (a / d == unit || kRowShapes[kind](a, d))))
            << a << " ÷ " << d;
        if (further && a / d == unit) {
          EXPECT_TEXT(half_seen(5, 4, 20), std::to_string(unit) + " が " + std::to_string(d) +
                                               " こ ÷ " + std::to_string(d));
        }
        EXPECT_LE(kind == 7 ? d / 10 : d, dmax) << a << " ÷ " << d;
        EXPECT_EQ(std::count(asked.begin(), asked.end(), v), 0) << a << " ÷ " << d << " twice";
        asked.push_back(v);
      }
      // In steps, the bundles' quotient is said in tens (hundreds) before the division.
      if (r == 2 && kind <= 4 && p.row != 8 && p.level <= 2 && v.size() == 2) {
        const int unit = kind <= 2 ? 10 : 100, q = v[0] / v[1];
        EXPECT_TEXT(half_seen(8, 4, 24), std::to_string(unit) + " が " + std::to_string(q / unit) +
                                             " こで " + std::to_string(q));
      }
      if (c.selection == 22 && header_question() == 1 && r == 9) shot("jyo42_set22");
      if (c.selection == 1 && header_question() == 1 && r == 2) shot("jyo42_link");
      return keys_for(step_answer(col, r));
    });
  }
}

// Every set draws from a pool of distinct divisions at least as large as its count; row 8 takes
// one of each row's summary pool.
TEST(Jyo42Sets, EveryPoolIsWideEnough) {
  const std::string counts = " 4 5 6 6 4 5 6 6 4 5 6 6 4 5 6 6 4 5 6 6 4 5 6 6 4 5 6 6 7 7 7 7";
  for (int sel = 1; sel <= 32; ++sel) {
    const SetPlace p = set_place(sel);
    for (int row = 1; row <= 7; ++row) {
      if (p.row != 8 && row != p.row) continue;
      SCOPED_TRACE("set " + std::to_string(sel) + " row " + std::to_string(row));
      std::vector<division::Division> pool = p.row == 8 ? division::jyo42_summary_pool(row, p.level)
                                                        : division::jyo42_pool(row, p.level);
      std::vector<std::pair<int, int>> seen_pairs;
      for (const auto& d : pool) seen_pairs.emplace_back(d.dividend, d.divisor);
      std::sort(seen_pairs.begin(), seen_pairs.end());
      EXPECT_EQ(std::adjacent_find(seen_pairs.begin(), seen_pairs.end()), seen_pairs.end());
      EXPECT_GE(static_cast<int>(pool.size()), p.row == 8 ? 1 : table_cell(counts, sel));
    }
  }
  // Rows 1 and 3: the six divisions of fewer than ten tens (hundreds) at levels 1 and 2, each
  // level after them wider than the one before.
  for (int row : {1, 3}) {
    SCOPED_TRACE("row " + std::to_string(row));
    EXPECT_EQ(division::jyo42_pool(row, 2).size(), 6u);
    EXPECT_GT(division::jyo42_pool(row, 3).size(), 6u);
    EXPECT_GT(division::jyo42_pool(row, 4).size(), division::jyo42_pool(row, 3).size());
  }
}

TEST_F(Jyo42, BundlesAreSharedOutInGroups) {
  // Rows 1 to 4 in steps: one silver box a ten (or hundred) until the division of the bundles
  // is answered, then as many coloured groups of equal size as the divisor.
  for (int sel : {1, 6, 10, 13}) {
    SCOPED_TRACE(sel);
    int checked = 0;
    run_set(sel, [&](int c, int r) {
      const std::vector<int> v = division_shown();
      const int unit = set_place(sel).row <= 2 ? 10 : 100;
      const int count = v.at(0) / unit, d = v.at(1);
      std::vector<int> colours;
      for (int i = 0; i < count + 1; ++i)
        colours.push_back(pixel(24 + 20 * (i % 30) + 8, 340 + 36 * (i / 30) + 14));
      EXPECT_EQ(colours.back(), 0) << "no box past the bundles";
      colours.pop_back();
      if (r == 2) {
        ++checked;
        for (int i = 0; i < count; ++i) {
          const int group = i / (count / d);
          EXPECT_EQ(colours[i], colours[group * (count / d)]) << i;
          if (group > 0) {
            EXPECT_NE(colours[i], colours[i - count / d]) << i;
          }
        }
        if (sel == 6 && checked == 1) shot("jyo42_bundles");
      } else {
        for (int colour : colours) EXPECT_EQ(colour, 14);
      }
      return keys_for(step_answer(c, r));
    });
    EXPECT_TEXT(shared.RunResult, "合");
    EXPECT_GE(checked, 4);
  }
}

TEST_F(Jyo42, StepsOfOneQuestionShareTheirMisses) {
  // Set 1: a miss in each of the two steps, then the division missed: given up at the third.
  run_set(1, [](int c, int r) {
    const int right = step_answer(c, r);
    const bool first_try = r == 5 ? shared.MissCount == 0 : r == 7 ? shared.MissCount == 1 : true;
    return keys_for(first_try ? right + 1 : right);
  });
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(questions, (std::vector<int>{1}));
  EXPECT_EQ(fields, 5);
  // A letter or an empty Enter is no answer, and Esc ends the set.
  run_set(5, [](int c, int r) {
    if (shared.MissCount > 0) return std::string("<Esc>");
    return header_question() == 2 ? std::string("<Esc>")
                                  : "x<Enter><Enter>" + keys_for(step_answer(c, r));
  });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(questions, (std::vector<int>{1, 2}));
}

TEST_F(Jyo42, TimeLimit) {
  run_set(3,
          [this](int c, int r) {
            return after(header_question() == 2 ? 20 : 1, keys_for(step_answer(c, r)));
          },
          {.time_limit = 10});
  expect_time_up();
  EXPECT_EQ(questions, (std::vector<int>{1, 2}));
}

TEST_F(Jyo42, EveryoneGetsFixedQuestionsAndLongerPauses) {
  // The first division of each row for the class together, and the time from a step's right
  // answer to the next step's field.
  const int first[7][2] = {{60, 3}, {120, 3}, {600, 3}, {1200, 3}, {84, 4}, {72, 3}, {80, 20}};
  for (int learner : {5, 77}) {
    shared.UserNumber = static_cast<int16_t>(learner);
    for (int row = 1; row <= 7; ++row) {
      SCOPED_TRACE(learner * 10 + row);
      std::vector<std::vector<int>> asked;
      std::vector<int64_t> opened;
      run_set(4 * row - 3, [&](int c, int r) {
        if (header_question() == 1) opened.push_back(session.clock.local_ms());
        if (asked.size() < static_cast<size_t>(header_question()))
          asked.push_back(division_shown());
        return keys_for(step_answer(c, r));
      });
      EXPECT_TEXT(shared.RunResult, "合");
      ASSERT_GE(opened.size(), 2u);
      const int64_t gap = opened[1] - opened[0];
      if (learner == 77) {
        EXPECT_EQ(asked[0], (std::vector<int>{first[row - 1][0], first[row - 1][1]}));
        EXPECT_GE(gap, 1000);
      } else {
        EXPECT_LT(gap, 1000);
      }
    }
  }
  // The fixed questions are the same at every level, the summary row included.
  std::vector<int> summary;
  run_set(32, [&](int c, int r) {
    if (header_question() == 2 && summary.empty()) summary = division_shown();
    return keys_for(step_answer(c, r));
  });
  EXPECT_EQ(summary, (std::vector<int>{150, 5}));
  EXPECT_TEXT(shared.RunResult, "合");
}

}  // namespace
}  // namespace pk
