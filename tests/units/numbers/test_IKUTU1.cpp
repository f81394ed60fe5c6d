// IKUTU1, splitting numbers: every set played to a pass by a pupil who reads the sentence, the
// wholes and parts the shuffles give, the divider's keys and limits, and the lines and numbers an
// answer draws.
#include <algorithm>
#include <cctype>
#include <numeric>
#include <set>

#include "tests/units/numbers/pupils.h"
#include "tests/units/unit_test.h"

namespace pk {

namespace {

class Splitting : public UnitTest {
 protected:
  // The divider of rows 1 to 4 is a key loop of the unit's own, with no cursor mark: the pupil
  // is asked at every wait for a key.
  const Play kAtEveryWait{.every_wait = true};

  void SetUp() override {
    UnitTest::SetUp();
    prepare("IKUTU1");
  }

  // The numbers of the sentence on row 2 ("5 は 2 と 3", "10 は    と 4"), in order.
  static std::vector<int> sentence() { return numbers_in(2, 6, 16); }
  static int whole() { return sentence().at(0); }
  static int given() { return sentence().at(1); }
  // The right answer: the given part for the picture rows, the other part for the number rows.
  static int answer(int sel) {
    const std::vector<int> s = sentence();
    return sel <= 16 ? s.at(1) : s.front() - s.back();
  }
  static std::string divider_keys(int k) {
    std::string keys;
    for (int i = 0; i < k; ++i) keys += "<Right>";
    return keys + "<Enter>";
  }
  static std::string answer_keys(int sel, int a) {
    return sel <= 16 ? divider_keys(a) : keys_for(a);
  }
  Pupil right_pupil(int sel) {
    return [sel](int, int) { return answer_keys(sel, answer(sel)); };
  }
  // The column of the triangles of the pointers ("   ▼   " from column 3k + 1), -1 if none.
  static int pointer_column(int row) {
    for (int c = 0; c < 40; ++c) {
      const std::string t = seen(row, c, 2);
      if (t == "▼" || t == "▲") return c;
    }
    return -1;
  }
  // Whether a dividing line stands at x between y and y + length.
  static bool line_at(int x, int y, int length) {
    for (int py = y; py < y + length; ++py)
      if (window().canvas.get(x, py) != 0) return true;
    return false;
  }
};

TEST_F(Splitting, PrepareDescribesTheUnit) {
  EXPECT_TEXT(shared.UnitTitle, "    いくつといくつ");
  EXPECT_TEXT(shared.HelpKey, "いくつと いくつ");
  EXPECT_TEXT(shared.MenuLines[2], "[2] 4,5,6は (図)  ------");
  EXPECT_TEXT(shared.MenuLines[8], "[8] １０ は (数)  ------");
  EXPECT_EQ(shared.ChallengeMark, "");
}

TEST_F(Splitting, EverySetPlaysToAPass) {
  for (int sel = 1; sel <= 32; ++sel) {
    SCOPED_TRACE(sel);
    run_set(sel, right_pupil(sel), kAtEveryWait);
    EXPECT_TEXT(shared.RunResult, "合");
    EXPECT_EQ(shared.EndStatus, "");
    const int by_level[] = {5, 7, 8, 9};
    std::vector<int> all(by_level[(sel - 1) % 4]);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(questions, all);
  }
}

TEST_F(Splitting, WholesAndPartsFollowTheShuffles) {
  // The whole of each Shuffle2 value: in rows 2 and 6, in rows 3 and 7 (3 and 6 for 4 and 8,
  // below what the menu lines name).
  struct Wholes {
    int shuffle2;
    int of_rows_2_and_6, of_rows_3_and_7;
  };
  const Wholes by_shuffle2[] = {
      {1, 4, 7}, {2, 5, 8}, {3, 6, 9}, {4, 3, 6}, {5, 4, 7},
      {6, 5, 8}, {7, 6, 9}, {8, 3, 6}, {9, 4, 7}, {10, 5, 8},
  };
  const auto expected_whole = [&](int row, int s2) {
    if (row % 4 == 1) return 5;
    if (row % 4 == 0) return 10;
    const Wholes& w = *std::find_if(std::begin(by_shuffle2), std::end(by_shuffle2),
                                    [s2](const Wholes& c) { return c.shuffle2 == s2; });
    return row % 4 == 2 ? w.of_rows_2_and_6 : w.of_rows_3_and_7;
  };
  for (int row = 1; row <= 8; ++row) {
    SCOPED_TRACE(row);
    // Its four sets, and more of them until every Shuffle2 value has come.
    std::set<int> shuffle2_met;
    for (int played = 0; played < 4 || (shuffle2_met.size() < 10 && played < 16); ++played) {
      const int sel = 4 * row - 3 + played % 4;
      run_set(
          sel,
          [&](int, int) {
            const int q = header_question();
            const int s2 = shared.Shuffle2[q];
            const int n = whole();
            shuffle2_met.insert(s2);
            EXPECT_EQ(n, expected_whole(row, s2)) << "set " << sel << ", Shuffle2 " << s2;
            // The given part: Shuffle3 MOD N, 1 in place of 0.
            EXPECT_EQ(given(), std::max(1, shared.Shuffle3[q] % n)) << "set " << sel;
            return answer_keys(sel, answer(sel));
          },
          kAtEveryWait);
      EXPECT_TEXT(shared.RunResult, "合");
    }
    EXPECT_EQ(shuffle2_met.size(), 10u);
  }
}

TEST_F(Splitting, DividerCountsLiveAndDrawsTheAnswer) {
  int wait = 0;
  int a = 0;
  run_set(
      1,
      [&](int, int) -> std::string {
        ++wait;
        if (wait % 2 == 1) {
          a = given();
          EXPECT_EQ(whole(), 5);
          EXPECT_EQ(sentence(), (std::vector<int>{5, a, 5 - a}));
          EXPECT_TEXT(seen(4, 6, 13), " 5 は  0 と 5");
          EXPECT_EQ(pointer_column(6), 4);  // before the first picture
          std::string keys;
          for (int i = 0; i < a; ++i) keys += "<Right>";
          return keys;
        }
        EXPECT_EQ(pointer_column(6), 3 * a + 4);
        EXPECT_EQ(pointer_column(9), 3 * a + 4);
        EXPECT_TEXT(seen(4, 6, 13), " 5 は  " + std::to_string(a) + " と " + std::to_string(5 - a));
        if (wait == 2) shot("ikutu1_divider");
        return "<Enter>";
      },
      kAtEveryWait);
  EXPECT_EQ(wait, 10);
  EXPECT_TEXT(shared.RunResult, "合");
  // The last answer's dividing line after its a-th apple stays on the screen the run ends with.
  EXPECT_TRUE(line_at(81 + 48 * a, 240, 48));
  EXPECT_FALSE(line_at(81 + 48 * (a + 1), 240, 48));
  EXPECT_EQ(5, std::count_if(sounds().begin(), sounds().end(), [](const std::string& s) {
              return s.find("play") != std::string::npos && s.find("400") != std::string::npos;
            }));  // a chime for each of the five
}

TEST_F(Splitting, DividerKeys) {
  struct Case {
    const char* keys;
    int pointer;       // column of the triangles after the keys
    const char* hint;  // "" when nothing was confirmed
  };
  const Case cases[] = {
      {"<Enter>", 4, "小さい"},  // k = 0 is never right
      {"<Up>", 4, "小さい"},     // Up and Down confirm like Enter
      {"<Down>", 4, "小さい"},
      {"<Left>", 4, ""},  // at 0 Left does nothing
      {"7xa ", 4, ""},    // digits, letters and blanks do nothing
      {"<Right><Right><Right><Right><Right><Right><Right>", 19, ""},  // stops at N = 5
      {"<Right><Right><Left>", 7, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    int wait = 0;
    run_set(
        1,
        [&](int, int) -> std::string {
          if (++wait == 1) return c.keys;
          EXPECT_EQ(pointer_column(6), c.pointer);
          EXPECT_TEXT(seen(0, 30), c.hint);
          if (*c.hint) {
            EXPECT_EQ(shared.MissCount, 1);
            EXPECT_TRUE(line_at(81, 240, 48));  // the line of k = 0
          }
          return "<Esc>";
        },
        kAtEveryWait);
  }
}

TEST_F(Splitting, TheSecondPartFollowsEveryTryAtLevelsThreeAndFour) {
  int wait = 0;
  run_set(
      3,
      [&](int, int) -> std::string {
        const int n = whole();
        if (++wait == 1) {
          const int wrong = given() == 1 ? 2 : 1;
          return divider_keys(wrong);
        }
        // After a miss the sentence and the second box show N - k of the divider's place.
        const int k = given() == 1 ? 2 : 1;
        EXPECT_EQ(number_at(2, 18, 2), n - k);
        EXPECT_EQ(number_at(4, 33, 2), n - k);
        EXPECT_TEXT(seen(4, 27, 2), " " + std::to_string(k));  // the live first part
        return "<Esc>";
      },
      kAtEveryWait);
}

TEST_F(Splitting, NumberRows) {
  // A number above ten draws no line and is a miss with "大きい".
  int wait = 0;
  run_set(
      17,
      [&](int, int) -> std::string {
        if (++wait == 1) return keys_for(12);
        EXPECT_TEXT(seen(0, 30), "大きい");
        for (int m = 0; m <= 10; ++m) EXPECT_FALSE(line_at(80 + 48 * m, 212, 94)) << m;
        return "<Esc>";
      },
      kAtEveryWait);
  // Row 8, level 4: the first part asked (Shuffle1 odd) has its field in the sentence's gap; an
  // answer w draws its line after w pictures from the left and stands in the first box.
  int form_3_wait = 0;
  int typed = 0;
  wait = 0;
  run_set(
      32,
      [&](int, int) -> std::string {
        ++wait;
        const std::vector<int> s = sentence();
        const int w = s.front() - s.back();
        if (form_3_wait == 0 && shared.Shuffle1[header_question()] % 2 == 1) {
          form_3_wait = wait;
          EXPECT_TEXT(seen(2, 6, 12), " 10 は _  と");
          EXPECT_TEXT(seen(2, 13, 1), "_");
          EXPECT_TEXT(seen(4, 28, 1), "?");
          typed = w + 1;  // a miss, so that its marks stay
          return keys_for(typed);
        }
        if (form_3_wait == 0) return keys_for(w);
        EXPECT_TRUE(line_at(80 + 48 * typed, 212, 94));
        EXPECT_EQ(number_at(4, 27, 3), typed);
        shot("ikutu1_row8_form3");
        return "<Esc>";
      },
      kAtEveryWait);
  EXPECT_GT(form_3_wait, 0);
  EXPECT_EQ(wait, form_3_wait + 1);
}

TEST_F(Splitting, ThirdMissFailsTheSet) {
  run_set(
      21, [&](int, int) { return keys_for(answer(21) + 1); }, kAtEveryWait);
  EXPECT_EQ(questions, (std::vector<int>{1}));
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.EndStatus, "");
}

TEST_F(Splitting, ScreensOfEveryRow) {
  for (int row = 1; row <= 8; ++row) {
    const int sel = 4 * (row - 1) + (row % 4 == 0 ? 4 : row % 4);  // every level once
    int wait = 0;
    run_set(
        sel,
        [&](int, int) -> std::string {
          if (++wait == 1) return row <= 4 ? "<Right><Enter>" : keys_for(answer(sel) + 1);
          shot("ikutu1_row" + std::to_string(row));
          return "<Esc>";
        },
        kAtEveryWait);
    EXPECT_EQ(shared.EndStatus, kEscText) << "no second wait to look at, row " << row;
  }
}

}  // namespace
}  // namespace pk
