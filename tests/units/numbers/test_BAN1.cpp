// BAN1, ordinal position: every row played to a pass by a pupil who finds the named picture on
// the screen, the pointer's moves and limits, the stale count at Enter, and the hints an answer
// leaves.
#include "tests/units/numbers/pupils.h"
#include "tests/units/unit_test.h"

namespace pk {

namespace {

class Ordinal : public UnitTest {
 protected:
  // The pointer of rows 1 to 4 is a key loop of the unit's own, with no cursor mark: the pupil
  // is asked at every wait for a key.
  const Play kAtEveryWait{.every_wait = true};

  void SetUp() override {
    UnitTest::SetUp();
    prepare("BAN1");
  }

  // The column's pictures stand 33 pixels apart, each over the last row of the one above, and the
  // message area's blanking takes the first row of the top one.
  static bool same_picture(int x1, int y1, int x2, int y2) {
    for (int dy = 1; dy < 33; ++dy)
      for (int dx = 0; dx < 34; ++dx)
        if (window().canvas.get(x1 + dx, y1 + dy) != window().canvas.get(x2 + dx, y2 + dy))
          return false;
    return true;
  }
  // The position (1 to 10, from the left or the top) of the picture shown at (x, y), 0 if none.
  static int position_of(int row, int x, int y) {
    for (int p = 1; p <= 10; ++p) {
      const bool across = row <= 2 || row == 5;
      const int px = across ? 30 + 48 * p : 480;
      const int py = across ? (row == 5 ? 170 : 150) : 33 * p;
      if (same_picture(x, y, px, py)) return p;
    }
    return 0;
  }
  // The answer of the question on the screen: the count in the question's direction.
  static int answer(int sel) {
    const int row = (sel - 1) / 4 + 1;
    const int level = (sel - 1) % 4 + 1;
    const bool from_start = row <= 4 ? row % 2 == 1 : level <= 2;
    int p = 0;
    switch (row) {
      case 1:
      case 2:
        if (level >= 3) return number_at(2, row == 1 ? 18 : 16, 2);  // "##ばんめをさして"
        p = position_of(row, 240, 66);
        break;
      case 3:
      case 4:
        if (level >= 3) return number_at(3, 4, 4);
        p = position_of(row, 180, 66);
        break;
      case 5:
        p = position_of(row, 80, 64);
        break;
      case 6:
        p = position_of(row, 60, 66);
        break;
      default: {
        // Five of six numbers counting up (row 7) or down (row 8): the blank follows from one.
        int blank = 0, known = 0, value = 0;
        for (int i = 1; i <= 6; ++i) {
          const std::string cell = seen(4, 5 * i + 1, 3);
          if (cell.find_first_of("0123456789") == std::string::npos) {  // blank but for the "_"
            blank = i;
          } else {
            known = i;
            value = std::atoi(cell.c_str());
          }
        }
        return row == 7 ? value + (blank - known) : value - (blank - known);
      }
    }
    return from_start ? p : 11 - p;
  }
  // Keys that give `a`: the pointer moved from its start, or the number typed.
  static std::string answer_keys(int sel, int a) {
    const int row = (sel - 1) / 4 + 1;
    if (row >= 5) return keys_for(a);
    const char* key[] = {"", "<Right>", "<Left>", "<Down>", "<Up>"};
    std::string keys;
    for (int i = 0; i < a; ++i) keys += key[row];
    return keys + "<Enter>";
  }
  Pupil right_pupil(int sel) {
    return [this, sel](int, int) {
      const int a = answer(sel);
      answers.push_back(a);
      return answer_keys(sel, a);
    };
  }
  // Where the pointer stands: the position whose triangle is filled in blue.
  static int pointer_across() {
    for (int p = 0; p <= 11; ++p)
      if (window().canvas.get(50 + 48 * p, 228) == 3) return p;
    return -1;
  }
  static int pointer_down() {
    for (int p = 0; p <= 11; ++p)
      if (window().canvas.get(436, 33 * p + 16) == 3) return p;
    return -1;
  }

  std::vector<int> answers;
};

TEST_F(Ordinal, PrepareDescribesTheUnit) {
  EXPECT_TEXT(shared.UnitTitle, "    なんばんめ");
  EXPECT_TEXT(shared.HelpKey, "なんばんめ");
  EXPECT_TEXT(shared.MenuLines[1], "[1] ひ だ り か ら -----");
  EXPECT_TEXT(shared.MenuLines[7], "[7] □は なに?(1) ------");
  EXPECT_EQ(shared.ChallengeMark, "");
}

TEST_F(Ordinal, EveryRowPlaysToAPass) {
  for (int sel = 2; sel <= 32; sel += 4) {  // level 2 of every row
    SCOPED_TRACE(sel);
    answers.clear();
    run_set(sel, right_pupil(sel), kAtEveryWait);
    EXPECT_TEXT(shared.RunResult, "合");
    EXPECT_EQ(shared.EndStatus, "");
    EXPECT_EQ(questions, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TEXT(seen(0, 1, 11), "[" + std::to_string(sel) + "]7/7");
    // Rows 1 to 6 never ask one position twice.
    if (sel < 25) {
      EXPECT_EQ(std::set<int>(answers.begin(), answers.end()).size(), answers.size());
    }
  }
  // The picture named is the one at the position asked because of RND0's orders.
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(shared.Shuffle3[k], shared.Shuffle2[shared.Shuffle2[k]]);
}

TEST_F(Ordinal, LevelsThreeAndFourPassToo) {
  for (int sel : {3, 8, 11, 16, 19, 24}) {
    SCOPED_TRACE(sel);
    run_set(sel, right_pupil(sel), kAtEveryWait);
    EXPECT_TEXT(shared.RunResult, "合");
  }
}

TEST_F(Ordinal, QuestionCountsAreOneDigitPerSet) {
  struct Case {
    int sel, n;
  };
  for (const Case& c : {Case{1, 5}, Case{4, 7}, Case{8, 9}, Case{6, 7}, Case{29, 6}}) {
    SCOPED_TRACE(c.sel);
    int wait = 0;
    run_set(
        c.sel,
        [&](int, int) -> std::string {
          if (++wait == 1) {
            EXPECT_TEXT(seen(0, 1, 11), "[" + std::to_string(c.sel) + "]1/" + std::to_string(c.n));
          }
          return "<Esc>";
        },
        kAtEveryWait);
  }
}

TEST_F(Ordinal, PointerMovesWithinItsRowOrColumn) {
  struct Case {
    int sel;
    const char* keys;
    bool across;
    int position;
    const char* live;  // the live count line as it reads, nullptr: not looked at
  };
  const Case cases[] = {
      {1, "<Left>", true, 0, ""},  // nothing at the start
      {1, "<Right>", true, 1, "[ ひだりから  1 ばんめ ]"},
      {1, "<Right><Left><Left>", true, 1, "[ ひだりから  1 ばんめ ]"},
      {1, "<Right><Right><Right><Right><Right><Right><Right><Right><Right><Right><Right>", true, 10,
       "[ ひだりから 10 ばんめ ]"},
      {1, "<Up><Down>", true, 0, ""},
      {5, "<Left>", true, 10, nullptr},  // from right of the row: counted 1 from the right
      {5, "<Right>", true, 10, nullptr},
      {13, "<Up>", false, 10, nullptr},  // from below the column
      {13, "<Down>", false, 11, ""},
      {9, "<Up>", false, 0, ""},
      {9, "<Down><Down><Right>", false, 2, "[ うえから  2 ばんめ ]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sel) + c.keys);
    int wait = 0;
    run_set(
        c.sel,
        [&](int, int) -> std::string {
          if (++wait == 1) return c.keys;
          EXPECT_EQ(c.across ? pointer_across() : pointer_down(), c.position);
          if (c.live) {
            EXPECT_TEXT(c.across ? seen(8, 8) : seen(7, 0, 24), c.live);
          }
          return "<Esc>";
        },
        kAtEveryWait);
    EXPECT_EQ(shared.EndStatus, kEscText);
    EXPECT_TEXT(shared.RunResult, "合");
  }
}

TEST_F(Ordinal, EnterBeforeAMoveGivesTheLastCount) {
  int wait = 0;
  int first = 0;
  run_set(
      2,
      [&](int, int) -> std::string {
        ++wait;
        if (wait == 1) {
          first = answer(2);
          return "<Enter>";  // the count of no move yet: 0
        }
        if (wait == 2) {
          EXPECT_TEXT(seen(0, 30), "小さい");
          EXPECT_EQ(shared.MissCount, 1);
          return answer_keys(2, first);
        }
        if (wait == 3) {
          EXPECT_EQ(header_question(), 2);
          return "<Enter>";  // the first question's count again: a miss
        }
        EXPECT_EQ(shared.MissCount, 1);
        EXPECT_TEXT(seen(0, 30), first > answer(2) ? "大きい" : "小さい");
        return "<Esc>";
      },
      kAtEveryWait);
  EXPECT_EQ(wait, 4);
}

TEST_F(Ordinal, PositionsAreNumberedAtTheSecondAnswer) {
  for (int sel : {3, 16}) {  // row 1 at level 3, row 4 at level 4
    SCOPED_TRACE(sel);
    int wait = 0;
    run_set(
        sel,
        [&](int, int) -> std::string {
          ++wait;
          if (wait == 2) {
            EXPECT_TEXT(sel == 3 ? seen(8) : seen(1, 33, 3), "");  // not after the miss
          }
          if (wait == 3) {
            if (sel == 3) {
              EXPECT_TEXT(seen(8), "     1  2  3  4  5  6  7  8  9  10");
              EXPECT_EQ(colour_at(5, 8), 6);
            } else {
              EXPECT_TEXT(seen(1, 33, 3), " 10");  // counted from the bottom
              EXPECT_TEXT(seen(10, 33, 3), " 1");
            }
            return "<Esc>";
          }
          return "<Enter>";  // 0 each time: a miss
        },
        kAtEveryWait);
  }
}

TEST_F(Ordinal, TypedPositionsAreMarked) {
  struct Case {
    int sel;
    int question;            // the question the misses are typed at (those before answered right)
    std::vector<int> typed;  // misses, in order
    int row, column;         // where the last one's mark stands
    int colour;
  };
  const Case cases[] = {
      {18, 1, {4}, 7, 14, 5},     // row 5, level 2: cyan ▲ under position 4
      {18, 1, {4, 6}, 7, 20, 4},  // the second try's in green
      {19, 2, {1}, 7, 32, 5},     // levels 3 and 4 count from the right: 1 is the rightmost
      {19, 1, {10}, 7, 5, 5},    {22, 1, {3}, 3, 26, 5},  // row 6: → at row 3
      {23, 1, {3}, 8, 26, 5},                             // counted from the bottom
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sel);
    size_t wait = 0;
    run_set(
        c.sel,
        [&](int, int) -> std::string {
          const int a = answer(c.sel);
          if (header_question() < c.question) return keys_for(a);
          if (wait < c.typed.size()) {
            const int t = c.typed[wait++];
            EXPECT_NE(t, a);  // a miss, so that its mark stays
            return keys_for(t);
          }
          const std::string mark = c.sel < 21 ? "▲" : "→";
          EXPECT_TEXT(seen(c.row, c.column, 2), mark);
          EXPECT_EQ(colour_at(c.column, c.row), c.colour);
          if (c.typed.size() == 2) {
            EXPECT_TEXT(seen(4, 5),
                        "１ ２ ３ ４ ５ ６ ７ ８ ９ 10");  // the strip comes at the second
            EXPECT_EQ(colour_at(5, 4), 4);
          }
          return "<Esc>";
        },
        kAtEveryWait);
    EXPECT_EQ(wait, c.typed.size());
  }
}

TEST_F(Ordinal, AnswersBeyondTenMarkNothing) {
  for (int sel : {17, 21}) {
    int wait = 0;
    run_set(
        sel,
        [&](int, int) -> std::string {
          if (++wait == 1) return keys_for(12);
          EXPECT_TEXT(seen(0, 30), "大きい");
          if (sel == 17) {
            EXPECT_TEXT(seen(7, 0), "");
          } else {
            for (int r = 1; r <= 12; ++r) EXPECT_TEXT(seen(r, 26, 2), "");
          }
          return "<Esc>";
        },
        kAtEveryWait);
  }
}

TEST_F(Ordinal, MissingNumberBarsCountAtMostEleven) {
  int wait = 0;
  int blank = 0;
  run_set(
      25,
      [&](int, int) -> std::string {
        if (++wait == 1) {
          for (int i = 1; i <= 6; ++i)
            if (seen(4, 5 * i + 1, 3).find_first_of("0123456789") == std::string::npos) blank = i;
          return keys_for(15);
        }
        // Eleven bars in lime at the blank's place, none above them.
        int bars = 0;
        while (bars < 12 && window().canvas.get(78 * blank + 40, 400 - 20 * (bars + 1) + 1) == 9)
          ++bars;
        EXPECT_EQ(bars, 11);
        EXPECT_TEXT(seen(0, 30), "大きい");
        return "<Esc>";
      },
      kAtEveryWait);
  EXPECT_GT(blank, 0);
}

TEST_F(Ordinal, ThirdMissFailsTheSet) {
  run_set(
      17, [&](int, int) { return keys_for(answer(17) % 10 + 1); }, kAtEveryWait);
  EXPECT_EQ(questions, (std::vector<int>{1}));
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.EndStatus, "");
}

TEST_F(Ordinal, ScreensOfEveryRow) {
  for (int row = 1; row <= 8; ++row) {
    const int sel = 4 * (row - 1) + (row <= 4 ? 1 : 2);
    int wait = 0;
    run_set(
        sel,
        [&](int, int) -> std::string {
          if (++wait == 1) {
            const int a = answer(sel);
            return row <= 4 ? answer_keys(sel, a).substr(0, answer_keys(sel, a).size() - 7)
                            : keys_for(a + 1);
          }
          shot("ban1_row" + std::to_string(row));
          return "<Esc>";
        },
        kAtEveryWait);
    EXPECT_EQ(shared.EndStatus, kEscText) << "no second wait to look at, row " << row;
  }
}

}  // namespace
}  // namespace pk
