// JUNRETU6: every arrangement with its tree, every match of a round robin drawn as a line, every
// choice of six out of seven; repeats refused without a miss, misses counted over the run, the
// second team's key loop, time and Esc.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "tests/units/ratio/ratio_test.h"

namespace pk {
namespace {

class Junretu6 : public RatioTest {
 protected:
  void SetUp() override {
    RatioTest::SetUp();
    prepare("JUNRETU6");
  }
  // The numbers shown on row 2 (the field of rows 2 and 3 stands after them, at column 32).
  static std::vector<int> shown_numbers() { return numbers_in(2, 4, 28); }
  // Every arrangement of the shown digits, in order, one a field.
  static Pupil arranging() {
    return [given = std::set<std::string>()](int, int) mutable {
      std::vector<int> d = shown_numbers();
      std::sort(d.begin(), d.end());
      do {
        std::string a;
        for (int v : d) a += static_cast<char>('0' + v);
        if (given.insert(a).second) return a + "<Enter>";
      } while (std::next_permutation(d.begin(), d.end()));
      return std::string("<Esc>");
    };
  }
  // The keys of the next match not yet entered: the first team at (29, 3), the second after it.
  static Pupil matching() {
    return [done = std::set<std::pair<int, int>>(), second = 0](int c, int) mutable {
      if (c == 34) return std::to_string(second);
      const std::vector<int> t = shown_numbers();
      for (size_t i = 0; i < t.size(); ++i)
        for (size_t j = i + 1; j < t.size(); ++j)
          if (done.insert({t[i], t[j]}).second) {
            second = t[j];
            return std::to_string(t[i]);
          }
      return std::string("<Esc>");
    };
  }
  // Whether a match line (dotted cyan) passes the middle between two team points.
  static bool line_between(Point a, Point b) {
    const int x = static_cast<int>(std::lround((a.x + b.x) / 2));
    const int y = static_cast<int>(std::lround((a.y + b.y) / 2));
    return has_colour(x - 2, y - 2, 5, 5, 11);
  }
};

TEST_F(Junretu6, PrepareDescribesTheUnit) {
  expect_prepared(" 並べ方と組み合わせ方",
                  {"[1] ならべ方(3) ------", "[2] ならべ方(3) 図 ---", "[3] ならべ方(4) 図 ---",
                   "[4] ならべ方(4) ------", "[5] 総当たり(4) ------", "[6] 総当たり(5) ------",
                   "[7] 総当たり(6) ------", "[8] 組み合わせ方 -----"},
                  "並べ方と組み合わせ方");
}

TEST_F(Junretu6, EveryArrangementOnceAndTheTrees) {
  const SetCase cases[] = {{1, 6}, {5, 6}, {9, 24}, {13, 24}};
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.selection);
    expect_pass(c, arranging());
    EXPECT_EQ(shared.RetryPrompt, 1);
  }
  // Row 3's tree: four roots of three branches of two leaves, every arrangement its own leaf.
  run_set(9, arranging());
  EXPECT_EQ(numbers_in(5, 0, 40).size(), 4u);
  EXPECT_EQ(numbers_in(7, 0, 40).size(), 12u);
  const std::string leaves = half_seen(11, 0, 40);
  EXPECT_EQ(std::count_if(leaves.begin(), leaves.end(), [](char ch) { return ch != ' '; }), 24);
  shot("junretu6_tree");
  // Row 2: three roots of two branches, the roots at columns 12, 21 and 30 in the shown order.
  run_set(5, arranging());
  const std::vector<int> shown = shown_numbers();
  for (int p = 0; p < 3; ++p) EXPECT_EQ(number_at(5, 11 + 9 * p, 2), shown[p]) << p;
  EXPECT_EQ(numbers_in(9, 0, 40).size(), 6u);
}

TEST_F(Junretu6, RepeatsAreRefusedAndMissesCountOverTheRun) {
  // With the shown digits a, b, c: abc right, abc again "あります" (no miss), aab a miss, a digit
  // not shown a miss at the next question, too few a miss: the third miss of the run ends it.
  std::vector<std::string> hints;
  int step = 0;
  run_set(1, [&](int, int) {
    const std::vector<int> d = shown_numbers();
    const std::string a = std::to_string(d[0]), b = std::to_string(d[1]), c = std::to_string(d[2]);
    int missing = 1;
    while (std::count(d.begin(), d.end(), missing)) ++missing;
    if (step > 0) hints.push_back(seen(0, 30));
    switch (step++) {
      case 0:
        return a + b + c + "<Enter>";
      case 1:
        return a + b + c + "<Enter>";  // a repeat
      case 2:
        return a + a + b + "<Enter>";  // a digit twice
      case 3:
        return a + c + b + "<Enter>";
      case 4:
        return a + b + std::to_string(missing) + "<Enter>";  // a digit not shown
      default:
        return a + b + "<Enter>";  // too few
    }
  });
  EXPECT_EQ(step, 6);
  EXPECT_EQ(hints[1], "あります");
  EXPECT_EQ(hints[2], "もういちど");
  EXPECT_EQ(questions, (std::vector<int>{1, 2, 3}));
  EXPECT_TEXT(seen(0, 30), " まちがい");
  EXPECT_TEXT(shared.RunResult, "不");
}

TEST_F(Junretu6, EveryMatchIsDrawnAsALine) {
  // After all 6, 10 and 15 matches every side and diagonal of the figure is drawn.
  const struct {
    int selection, teams;
    std::vector<Point> points;
  } cases[] = {
      {17, 4, {at(216, 215), at(216, 387), at(424, 387), at(424, 215)}},
      {21, 5, {at(308, 200), at(212, 253), at(240, 380), at(400, 380), at(426, 253)}},
      {25, 6, {at(312, 200), at(202, 250), at(202, 310), at(312, 360), at(416, 310), at(416, 250)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selection);
    expect_pass({c.selection, c.teams * (c.teams - 1)}, matching());
    for (int i = 0; i < c.teams; ++i)
      for (int j = i + 1; j < c.teams; ++j)
        EXPECT_TRUE(line_between(c.points[i], c.points[j])) << i + 1 << "-" << j + 1;
    if (c.teams == 6) shot("junretu6_matches");
  }
}

TEST_F(Junretu6, TheSecondTeamTakesThePlaceOfTheCursorMark) {
  // The match line "a 対 b" is shown for the chime and the pause after a right match: no glyph
  // of it stands on another.
  expect_pass({17, 12}, matching());
  EXPECT_EQ(overprints.on_row(3), 0);
}

TEST_F(Junretu6, KeysThatNameNoTeamStartTheEntryAgain) {
  // Row 5: the first key 0 or ":" and a second key that is no digit 1 to 9 ask the match again
  // without a miss; a team against itself and a number not shown are misses; b then a after a
  // then b is a repeat.
  std::vector<std::string> keys_met;
  int step = 0;
  run_set(17, [&](int c, int) {
    const std::vector<int> t = shown_numbers();
    int missing = 1;
    while (std::count(t.begin(), t.end(), missing)) ++missing;
    keys_met.push_back(std::to_string(c));
    const std::string a = std::to_string(t[0]), b = std::to_string(t[1]);
    const std::vector<std::string> keys = {"0", ":", a, "x", a, "<Up>", a, "0",
                                           a,   b,   b, a,   a, a,      a, std::to_string(missing)};
    if (step == 12) {
      EXPECT_TEXT(seen(0, 30), "あります");
    }
    if (step < static_cast<int>(keys.size())) return keys[step++];
    return std::string("<Esc>");
  });
  EXPECT_EQ(keys_met,
            (std::vector<std::string>{"29", "29", "29", "34", "29", "34", "29", "34", "29", "34",
                                      "29", "34", "29", "34", "29", "34", "29"}));
  EXPECT_EQ(shared.MissCount, 2);  // a against itself, and the number not shown
  EXPECT_EQ(questions, (std::vector<int>{1, 2}));
  EXPECT_TRUE(line_between(at(216, 215), at(216, 387))) << "the first team's line to the second";
}

TEST_F(Junretu6, ChoicesOfSixOutOfSeven) {
  // Every kind left out once: six diamonds in each column of the table; the same six in another
  // order is a repeat; a digit twice, a digit not shown and five digits are misses.
  std::set<int> left_out;
  int extra = 0;
  run_set(29, [&](int, int) {
    std::vector<int> d = shown_numbers();
    d.resize(7);
    for (int skip = 0; skip < 7; ++skip) {
      if (left_out.count(d[skip])) continue;
      std::string keys;
      for (int k = 0; k < 7; ++k)
        if (k != skip) keys += static_cast<char>('0' + d[k]);
      if (left_out.size() == 1 && extra == 0) {  // the first choice again, reversed
        ++extra;
        std::string first;
        for (int k = 6; k >= 1; --k) first += static_cast<char>('0' + d[k]);
        return first + "<Enter>";
      }
      left_out.insert(d[skip]);
      return keys + "<Enter>";
    }
    return std::string("<Esc>");
  });
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(shared.MissCount, 0);
  for (int k = 1; k <= 7; ++k) {
    int diamonds = 0;
    for (int q = 1; q <= 7; ++q) diamonds += pixel(64 * k + 34, 28 * q + 196) != 0;
    EXPECT_EQ(diamonds, 6) << k;
  }
  shot("junretu6_choices");
  int misses = 0;
  run_set(29, [&](int, int) {
    misses = static_cast<int>(shared.MissCount);
    const std::vector<int> d = shown_numbers();
    std::string six;
    for (int k = 0; k < 6; ++k) six += static_cast<char>('0' + d[k]);
    const std::string keys[] = {six.substr(0, 5) + six[0], six.substr(0, 5)};
    return misses < 2 ? keys[misses] + "<Enter>" : std::string("<Esc>");
  });
  EXPECT_EQ(misses, 2);
}

TEST_F(Junretu6, TimeAndEsc) {
  run_set(17, [](int, int) { return std::string("<Esc>"); });
  EXPECT_EQ(shared.EndStatus, kEscText);
  run_set(17, [](int c, int) {
    return c == 34 ? std::string("<Esc>") : std::to_string(shown_numbers()[0]);
  });
  EXPECT_EQ(shared.EndStatus, kEscText) << "Esc as the second team";
  expect_slow_answers_time_out(1, arranging());
}

}  // namespace
}  // namespace pk
