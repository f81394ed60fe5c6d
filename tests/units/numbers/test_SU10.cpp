// SU10 and SU7, the counting units: every row played to a pass, the orders of the numbers, the
// picture-count entry and its limits, the marks of an answer, and the ends of a run.
#include <map>

#include "tests/units/numbers/pupils.h"
#include "tests/units/unit_test.h"

namespace pk {

namespace {

class Counting : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    prepare("SU10");
  }
  void use_su7() { prepare("SU7"); }

  static int row_of(int selection) { return (selection - 1) / 4 + 1; }
  // Pictures in the row at (30 + 48i, 150).
  static int pictures() { return pictures_from(30, 48, 150); }

  // The number the question asks for, as the pupil reads it.
  static int asked(int row) {
    if (row <= 2) return number_at(2, 8, 6);  // "　５を おして"
    if (row <= 4) return pictures();
    if (row <= 7) return number_at(2, 14, 3);  // "＋ を 3 かいおして", "＋ で 7 にして"
    return number_at(2, 9, 3);                 // " 8 にして"
  }
  // Keys that give `answer` in the row: typed digits, or "+" and "-" from the pictures shown.
  std::string answer_keys(int row, int answer) const {
    if (row <= 4) return su7 ? std::to_string(answer) : keys_for(answer);
    const int have = pictures();
    const std::string key = answer >= have ? "+" : "-";
    std::string keys;
    for (int i = 0; i < std::abs(answer - have); ++i) keys += key;
    return keys + "<Enter>";
  }
  // The pupil who answers every question right, remembering each number asked.
  Pupil right_pupil(int row) {
    return [this, row](int, int) {
      const int a = asked(row);
      asked_numbers.push_back(a);
      return answer_keys(row, a);
    };
  }

  bool su7 = false;
  std::vector<int> asked_numbers;
};

TEST_F(Counting, PrepareDescribesBothUnits) {
  EXPECT_TEXT(shared.UnitTitle, "     10までのすう");
  EXPECT_TEXT(shared.HelpKey, "10までのすう");
  EXPECT_TEXT(shared.MenuLines[1], "[1] ○を おして(1) -----");
  EXPECT_TEXT(shared.MenuLines[8], "[8] ○ に し て (3) ----");
  EXPECT_EQ(shared.ChallengeMark, "");
  use_su7();
  EXPECT_TEXT(shared.UnitTitle, "     い  く  つ");
  EXPECT_TEXT(shared.HelpKey, "いくつ？");
  EXPECT_TEXT(shared.MenuLines[5], "[5] ○かい おして  -----");
}

TEST_F(Counting, EveryRowPlaysToAPass) {
  for (int sel = 3; sel <= 32; sel += 4) {  // level 3 of every row
    SCOPED_TRACE(sel);
    asked_numbers.clear();
    run_set(sel, right_pupil(row_of(sel)));
    EXPECT_TEXT(shared.RunResult, "合");
    EXPECT_EQ(shared.EndStatus, "");
    const int n =
        table_cell(" 5 7 7 7 6 7 8 9 5 7 7 7 6 7 8 9 4 5 6 7 6 7 8 9 5 7 7 7 6 7 8 9", sel);
    EXPECT_EQ(static_cast<int>(questions.size()), n);
    EXPECT_TEXT(seen(0, 1, 11),
                "[" + std::to_string(sel) + "]" + std::to_string(n) + "/" + std::to_string(n));
  }
}

TEST_F(Counting, Su7PlaysEveryRowToAPass) {
  use_su7();
  su7 = true;
  for (int sel = 2; sel <= 32; sel += 4) {  // level 2 of every row
    SCOPED_TRACE(sel);
    run_set(sel, right_pupil(row_of(sel)));
    EXPECT_TEXT(shared.RunResult, "合");
    EXPECT_EQ(shared.EndStatus, "");
  }
}

TEST_F(Counting, OrdersOfTheNumbers) {
  run_set(1, right_pupil(1));
  EXPECT_EQ(asked_numbers, (std::vector<int>{1, 2, 3, 4, 5}));
  asked_numbers.clear();
  run_set(2, right_pupil(1));
  EXPECT_EQ(asked_numbers, (std::vector<int>{8, 7, 6, 5, 4, 3, 2}));
  // Level 3 takes Shuffle1 1 to 7 of RND0 (10).
  asked_numbers.clear();
  run_set(3, right_pupil(1));
  EXPECT_EQ(asked_numbers,
            std::vector<int>(shared.Shuffle1.begin() + 1, shared.Shuffle1.begin() + 8));
  // SU7 shuffles 1 to 7, and its level 2 starts at 8.
  use_su7();
  su7 = true;
  asked_numbers.clear();
  run_set(12, right_pupil(3));
  for (int v : asked_numbers) EXPECT_TRUE(v >= 1 && v <= 7) << v;
  asked_numbers.clear();
  run_set(2, right_pupil(1));
  ASSERT_FALSE(asked_numbers.empty());
  EXPECT_EQ(asked_numbers.front(), 8);
}

TEST_F(Counting, RowEightAsksANearbyNumber) {
  // Pictures shown, the number asked (row eight's own cases among them).
  const std::map<int, int> nearby = {{10, 8}, {6, 5}, {1, 3}, {5, 8}};
  int checked = 0;
  run_set(32, [&](int, int) {
    const int shown = pictures();
    const int target = asked(8);
    if (nearby.count(shown)) {
      EXPECT_EQ(target, nearby.at(shown)) << shown;
      ++checked;
    }
    EXPECT_NE(target, shown);
    EXPECT_LE(std::abs(target - shown), 3);
    return answer_keys(8, target);
  });
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_GE(checked, 3);
}

TEST_F(Counting, PictureCountStaysWithinNoneAndTen) {
  // Row 5, level 1 asks 1 first: "-" at no pictures keeps 0, eleven "+" leave ten pictures.
  int wait = 0;
  run_set(17, [&](int, int) -> std::string {
    ++wait;
    if (wait == 1) return "-+++++++++++<Enter>";
    if (wait == 2) {
      EXPECT_EQ(pictures(), 10);
      EXPECT_TEXT(seen(2, 31, 6), "0 かい");  // " 10 かい" from column 29, the mark over its 1
      EXPECT_TEXT(seen(0, 30), "大きい");
      return "---------<Enter>";  // the count goes on from ten: back to one
    }
    EXPECT_EQ(header_question(), 2);
    EXPECT_EQ(pictures(), 0);
    return "<Esc>";
  });
  EXPECT_EQ(wait, 3);
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, "合");
}

// Whether every pixel of `text`'s glyphs drawn alone from (column, row) is lit on the screen in
// text colour `colour`: the text reads whole, whatever else shares its cells.
::testing::AssertionResult ink_whole(int column, int row, const std::string& text, int colour) {
  Canvas alone(kCanvasWidth, kCanvasHeight, 0);
  const int ink = text_graphics_colour(colour, window().palette_mode);
  int c = column;
  for (size_t i = 0; i < text.size();) {
    const Cp932Char ch = next_cp932_char(text, i);
    draw_glyph(alone, ch, 16 * c, 33 * row, 32, 1, 1, static_cast<uint8_t>(ink));
    c += ch.cells;
    i += static_cast<size_t>(ch.bytes);
  }
  for (int y = 33 * row; y < 33 * row + 33; ++y)
    for (int x = 16 * column; x < 16 * c; ++x)
      if (alone.get(x, y) != 0 && pixel(x, y) != alone.get(x, y))
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is unlit";
  return ::testing::AssertionSuccess();
}

TEST_F(Counting, TheCountOfPressesReadsWholeAboveTheCursorMark) {
  // Row 5, level 1 asks 1: ten presses, then three; each count stands whole at column 29, the
  // next try's cursor mark under its first digit.
  int wait = 0;
  run_set(17, [&](int, int) -> std::string {
    ++wait;
    if (wait == 1) return "++++++++++<Enter>";
    if (wait == 2) {
      EXPECT_TEXT(seen(2, 30, 1), "_");
      EXPECT_TRUE(ink_whole(30, 2, "_", colour_at(30, 2)));
      EXPECT_TRUE(ink_whole(30, 2, "10 かい", colour_at(31, 2)));
      EXPECT_TRUE(reads_only(31, 2, "0 かい "));
      return "-------<Enter>";
    }
    EXPECT_TRUE(ink_whole(30, 2, "_", colour_at(30, 2)));
    EXPECT_TRUE(ink_whole(30, 2, "3 かい", colour_at(32, 2)));
    EXPECT_TRUE(reads_only(31, 2, " かい "));  // the 0 of the ten gone
    return "<Esc>";
  });
  EXPECT_EQ(wait, 3);
}

TEST_F(Counting, OtherKeysShowTheKeyHintInRowFiveOnly) {
  int wait = 0;
  run_set(17, [&](int, int) -> std::string {
    if (++wait == 1) return "a";
    EXPECT_TEXT(seen(9, 7), "( ＋ － ↑ ↓ をおして )");
    EXPECT_EQ(colour_at(9, 9), 3);
    for (int x : {141, 189, 237, 285}) EXPECT_EQ(window().canvas.get(x, 310), 5) << x;
    shot("su10_row5_key_hint");
    return "<Esc>";
  });
  wait = 0;
  run_set(21, [&](int, int) -> std::string {
    if (++wait == 1) return "a";
    EXPECT_TEXT(seen(9), "");
    EXPECT_TEXT(seen(2, 28, 1), "_");
    return "<Esc>";
  });
}

TEST_F(Counting, AnswersAreMarkedUnderTheStrip) {
  int wait = 0;
  run_set(13, [&](int, int) -> std::string {  // row 4, level 1: one picture, no strip
    ++wait;
    if (wait == 1) return keys_for(4);
    if (wait == 2) {
      EXPECT_TEXT(seen(8, 14, 2), "▲");  // column 2 + 3 x 4
      EXPECT_EQ(colour_at(14, 8), 4);
      EXPECT_TEXT(seen(6), "");
      return keys_for(3);
    }
    // The second try shows the strip, and its mark in the strip's colour.
    EXPECT_TEXT(seen(6, 5), "１ ２ ３ ４ ５ ６ ７ ８ ９ 10");
    EXPECT_EQ(colour_at(5, 6), 6);
    EXPECT_TEXT(seen(8), "           ▲ ▲");
    EXPECT_EQ(colour_at(11, 8), 6);
    return keys_for(12);  // above ten: no mark
  });
  EXPECT_EQ(wait, 3);
  EXPECT_TEXT(seen(8), "           ▲ ▲");
  EXPECT_EQ(shared.MissCount, 3);
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(questions, (std::vector<int>{1}));
}

// The ink of the ▲ as it stands on the screen: green at the first try, at the second the yellow of
// the strip printed again just before it, in both units.
TEST_F(Counting, TheMarksInkAtTheFirstAndSecondTry) {
  // Whether the ▲ at `column` of row 8 shows in text colour `c`.
  const auto mark_inked = [](int column, int c) {
    return has_colour(16 * column, 33 * 8, 32, 33, text_graphics_colour(c, window().palette_mode));
  };
  for (const char* code : {"SU10", "SU7"}) {
    SCOPED_TRACE(code);
    prepare(code);
    su7 = std::string(code) == "SU7";
    int wait = 0;
    run_set(13, [&](int, int) -> std::string {  // row 4, level 1: one picture to count
      ++wait;
      if (wait == 1) return answer_keys(4, 4);
      if (wait == 2) {
        EXPECT_TRUE(mark_inked(14, 4));
        EXPECT_FALSE(mark_inked(14, 6));
        return answer_keys(4, 3);
      }
      EXPECT_TRUE(mark_inked(11, 6));
      EXPECT_FALSE(mark_inked(11, 5));
      EXPECT_TRUE(mark_inked(14, 4));  // the first try's mark stays as it was
      if (!su7) shot("su10_second_try");
      return "<Esc>";
    });
    EXPECT_EQ(wait, 3);
  }
}

TEST_F(Counting, RowOneDrawsTheNumbersPicturesAfterAnyAnswer) {
  int wait = 0;
  run_set(2, [&](int, int) -> std::string {  // 8 first
    ++wait;
    if (wait == 1) {
      EXPECT_EQ(pictures(), 0);
      return keys_for(3);
    }
    EXPECT_EQ(pictures(), 8);
    return "<Esc>";
  });
}

TEST_F(Counting, Su7TakesOneDigitAtOnce) {
  use_su7();
  int wait = 0;
  run_set(1, [&](int, int) -> std::string {
    ++wait;
    if (wait == 1) return "1";  // no Enter
    if (wait == 2) {
      EXPECT_EQ(header_question(), 2);
      return "<Enter>x2";  // ignored keys, then the answer
    }
    return "<Esc>";
  });
  EXPECT_EQ(wait, 3);
  EXPECT_EQ(header_question(), 3);
}

TEST_F(Counting, TimeLimitEndsTheRunAtTheNextQuestion) {
  int wait = 0;
  run_set(1,
          [&](int, int) -> std::string {
            if (++wait == 1) {
              type_at_second(20, "1<Enter>");  // the pupil sits in the field past the limit
              return "";
            }
            return keys_for(2);
          },
          {.time_limit = 10});
  EXPECT_EQ(questions, (std::vector<int>{1}));
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.EndStatus, "END9");
  EXPECT_TEXT(seen(0, 30), "時間です");
}

TEST_F(Counting, ScreensOfEveryRow) {
  for (int row = 1; row <= 8; ++row) {
    const int sel = 4 * (row - 1) + 2;
    int wait = 0;
    run_set(sel, [&](int, int) -> std::string {
      if (++wait == 2) {
        shot("su10_row" + std::to_string(row));
        return "<Esc>";
      }
      return answer_keys(row, asked(row));
    });
    SCOPED_TRACE(row);
    EXPECT_TEXT(seen(1), "    " + std::string(32, '='));
    if (row <= 2) {
      EXPECT_TEXT(seen(6, 5), "１ ２ ３ ４ ５ ６ ７ ８ ９ 10");
      EXPECT_EQ(colour_at(5, 6), 6);
    }
    if (row == 2) {
      EXPECT_EQ(pictures(), 10);
    }
    if (row == 6 || row == 7) {
      EXPECT_TEXT(seen(2, 9, 4), row == 6 ? "＋ で" : "－ で");
    }
    if (row >= 5 && row <= 7) {
      EXPECT_TEXT(seen(11, 8), "(おおすぎたら → － )");
    }
    if (row == 8) {
      EXPECT_TEXT(seen(10, 8), "( おおくする  → ＋ )");
      EXPECT_TEXT(seen(11, 8), "(すくなくする → － )");
    }
  }
}

}  // namespace
}  // namespace pk
