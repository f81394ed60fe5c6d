// BUNSU41: every row played to a pass by a pupil who reads the cup, the tape and the question,
// the judging to the tenth (the decimal of [6]) and to the hundredth (the fractions of [7] and
// [8]), the key loops' bounds and confirming keys, the answer marks in the colours of the
// misses, the clicks of the animations and the explanations after every question.
#include <set>
#include <tuple>

#include "platform/random.h"
#include "tests/units/fractions/fraction_test.h"

namespace pk {
namespace {

// The dotted lines in colour c across x 456 to 459 between y0 and y1: rows where the colour
// alternates with another.
int dotted_rows(int c, int y0, int y1) {
  int n = 0;
  for (int y = y0; y <= y1; ++y) {
    if (has_colour(456, y, 4, 1, c) && !all_colour(456, y, 4, 1, c)) ++n;
  }
  return n;
}

// Columns of the tape of row 2 (y 250) that a dividing line has blackened.
int dividing_lines() {
  int n = 0;
  for (int x = 82; x <= 478; ++x) {
    if (pixel(x, 250) == 0 && pixel(x - 1, 250) == 3) ++n;
  }
  return n;
}

// The keys that answer the question on the screen right, or "" when nothing is to be typed here.
std::string right_keys(int column, int row) {
  const int menu_row = (shared.Selection - 1) / 4 + 1;
  switch (menu_row) {
    case 1:  // the parts emptied, and the one left
      return keys_for(dotted_rows(3, 90, 340) + 1);
    case 2:
      return keys_for(dividing_lines() + 1);
    case 3:
      return times(static_cast<int>(number_at(2, 16, 3)), "<Up>") + "<Enter>";
    case 4: {
      const int n = static_cast<int>(number_at(2, 16, 3)),
                d = static_cast<int>(number_at(4, 16, 3));
      return times(d - n, "<Left>") + "<Enter>";
    }
    case 5:
    case 6: {
      const int n = static_cast<int>(number_at(2, 16, 3)),
                d = static_cast<int>(number_at(4, 16, 3));
      if (column == 22 && row == 3) return keys_for(static_cast<double>(n) / d);
      return times(10 * n / d, "<Right>") + "<Enter>";
    }
    default: {
      const int a = static_cast<int>(number_at(1, 8, 2)), b = static_cast<int>(number_at(1, 17, 2));
      const int d = static_cast<int>(number_at(3, 8, 2));
      const int numerator = menu_row == 7 ? a + b : a - b;
      return digits(d) + digits(numerator) + "<Enter>";
    }
  }
}

// Answers every question right once: at a field (column, row), or at the first wait of a key
// loop; waits it has answered already pass.
// Every question answered right once.
struct RightPupil : OncePupil {
  RightPupil() { keys = right_keys; }
};

class Bunsu41 : public FractionTest {
 protected:
  void SetUp() override {
    FractionTest::SetUp();
    prepare("BUNSU41");
  }
  void play(int selection, const Pupil& pupil) {
    FractionTest::play(selection, pupil, {.every_wait = true});
  }
};

TEST_F(Bunsu41, PrepareTexts) {
  expect_prepared("    分    数   (1)",
                  {"[1] いくつで１ﾃﾞｼﾘｯﾄﾙ --", "[2] 1mをいくつに分ける -", "[3] ○分の○ﾃﾞｼﾘｯﾄﾙ ----",
                   "[4] ○分の○m ----------", "[5] 数直線( 分 数 ) ----", "[6] 数直線(分,小数) ----",
                   "[7] 分数の たし算  -----", "[8] 分数の ひき算  -----"},
                  "分  数 (1)");
}

TEST_F(Bunsu41, EveryRowIsPassed) {
  expect_passes({{1, 4, "bunsu41_row1_explained"},
                 {6, 7, ""},
                 {12, 10, ""},
                 {13, 4, "bunsu41_row4"},
                 {18, 9, ""},
                 {24, 6, "bunsu41_row6"},
                 {25, 6, "bunsu41_row7"},
                 {32, 9, "bunsu41_row8"}},
                [] { return RightPupil(); }, {.every_wait = true});
}

// What one try of question 1 is judged: right (the pupil is asked at question 2) or a miss (the
// pupil is asked again at question 1).
struct FirstTry {
  bool right = false;
  bool missed = false;
};

// [6] judges the decimal to the tenth: 1/2 takes 0.5, .5 and .55, not .45. [7] and [8] judge to
// the hundredth: 4/8 is right for 1/2 and 2/6 for 1/3.
TEST_F(Bunsu41, JudgingToTheTenthAndTheHundredth) {
  struct Case {
    int selection;
    std::function<bool()> first_question;
    std::string typed;
    bool right;
  };
  auto half_on_the_line = [] { return shared.Shuffle1[1] < 3; };  // d = 2, n = 1
  auto quarters_of_one_and_one = [] {                             // 1/4 + 1/4
    return shared.Shuffle1[1] % 7 == 1 && shared.Shuffle3[1] % 2 == 0 &&
           shared.Shuffle2[1] % 2 == 0;
  };
  auto thirds = [] { return shared.Shuffle1[1] % 7 == 0; };  // 2/3 - 1/3
  const std::vector<Case> cases = {
      {21, half_on_the_line, "0.5<Enter>", true},
      {21, half_on_the_line, ".5<Enter>", true},
      {21, half_on_the_line, ".55<Enter>", true},
      {21, half_on_the_line, ".45<Enter>", false},
      {25, quarters_of_one_and_one, "84<Enter>", true},
      {25, quarters_of_one_and_one, "83<Enter>", false},
      {29, thirds, "62<Enter>", true},
      {29, thirds, "31<Enter>", true},
      {29, thirds, "63<Enter>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.selection << " " << c.typed);
    ASSERT_TRUE(seed_where(c.first_question));
    int asked_again = 0;
    bool reached_question_2 = false;
    RightPupil pupil;
    pupil.first = [&](int column, int row) -> std::string {
      if (c.selection == 21 && !(column == 22 && row == 3)) return right_keys(column, row);
      return c.typed;
    };
    play(c.selection, [&](int column, int row) -> std::string {
      const int q = header_question();
      if (q == 2) {
        reached_question_2 = true;
        return "<Esc>";
      }
      if (q == 1 && column >= 0 && pupil.answered.count({1, column, row})) {
        ++asked_again;
        return "<Esc>";
      }
      return pupil(column, row);
    });
    EXPECT_EQ(reached_question_2, c.right);
    EXPECT_EQ(asked_again > 0, !c.right);
    EXPECT_EQ(shared.MissCount, c.right ? 0 : 1);
  }
}

// [7], 1/4 + 1/4: 2/5 is too small, then 9/5 too big; the new hint stands alone, in red.
TEST_F(Bunsu41, AChangedHintStandsAloneInTheMessageArea) {
  ASSERT_TRUE(seed_where([] {
    return shared.Shuffle1[1] % 7 == 1 && shared.Shuffle3[1] % 2 == 0 &&
           shared.Shuffle2[1] % 2 == 0;
  }));
  bool looked = false;
  play(25, [&](int column, int) -> std::string {
    if (column < 0) return "";
    if (shared.MissCount == 0) return "52<Enter>";
    if (shared.MissCount == 1) return "59<Enter>";
    looked = true;
    EXPECT_TRUE(reads_only(30, 0, "大きい"));
    EXPECT_EQ(colour_at(30, 0), 2);
    return "<Esc>";
  });
  EXPECT_TRUE(looked);
}

// [5]: the arrow stops at 0 and 10, and Up confirms like Enter; 7/10 is position 7.
TEST_F(Bunsu41, NumberLineMarkerBounds) {
  ASSERT_TRUE(seed_where([] { return shared.Shuffle1[1] >= 6 && shared.Shuffle3[1] % 9 == 6; }));
  std::vector<std::string> arrow_rows;
  RightPupil pupil;
  int step = 0;
  pupil.first = [&](int, int) -> std::string {
    EXPECT_EQ(number_at(2, 16, 3), 7);
    EXPECT_EQ(number_at(4, 16, 3), 10);
    return "";
  };
  play(17, [&](int column, int row) -> std::string {
    if (header_question() != 1) return pupil(column, row);
    switch (step++) {
      case 0:
        pupil(column, row);
        return "<Left>";  // stays at 0
      case 1:
        arrow_rows.push_back(seen(8, 0, 30));
        return times(12, "<Right>");  // stops at 10
      case 2:
        arrow_rows.push_back(seen(8, 0, 30));
        return "<Left><Left><Left>x<Up>";  // x beeps
      default:
        return "";
    }
  });
  EXPECT_TEXT(shared.RunResult, kPassed);
  ASSERT_EQ(arrow_rows.size(), 2u);
  EXPECT_TEXT(arrow_rows[0], "    ↑");
  EXPECT_TEXT(arrow_rows[1], std::string(24, ' ') + "↑");
}

// Confirming the tape at once judges the full tape (always too much); confirming the cup at once
// judges 0 (too little). A 0 typed in [2] draws no mark and is too little; 9 in [1] draws the
// mark of one part in nine and is too much.
TEST_F(Bunsu41, ConfirmingAtOnceAndMarksOfTypedNumbers) {
  struct Case {
    int selection;
    std::string keys;
    std::string word;
  };
  const std::vector<Case> cases = {{13, "<Enter>", "大きい"},
                                   {9, "a", "小さい"},
                                   {5, "0<Enter>", "小さい"},
                                   {1, "9<Enter>", "大きい"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    bool first = true;
    std::string word;
    bool mark = false;
    play(c.selection, [&](int, int) -> std::string {
      if (header_question() == 0) return "";
      if (first) {
        first = false;
        return c.keys;
      }
      word = seen(0, 30, 6);
      if (c.selection == 5) mark = has_colour(80, 280, 400, 31, 11);
      if (c.selection == 1) {
        const Extent e = extent_of(11, 398, 290, 25, 50);
        mark = e.found && e.height() == 27 && e.width() == 20;  // 240 / 9 pixels, 20 wide
      }
      if (c.selection == 13) mark = has_colour(70, 279, 401, 43, 9);
      if (c.selection == 9) mark = true;
      return "<Esc>";
    });
    EXPECT_TEXT(word, c.word);
    EXPECT_EQ(mark, c.selection != 5);
  }
}

// Three wrong tries in [1]: the marks stand 3 pixels apart in the colours of 0, 1 and 2 misses;
// the explanation follows the failure and the set ends at the next head.
TEST_F(Bunsu41, MarkColoursAndTheExplanationAfterAFailure) {
  ASSERT_TRUE(seed_where([] { return random_below(7) + 2 == 2; }));
  int tries = 0;
  play(1, [&](int column, int) -> std::string {
    if (column < 0 || header_question() != 1) return "";
    ++tries;
    return tries == 1 ? "3<Enter>" : tries == 2 ? "4<Enter>" : "6<Enter>";
  });
  EXPECT_TEXT(shared.RunResult, kFailed);
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_EQ(tries, 3);
  const Extent first = extent_of(11, 395, 200, 30, 140);
  const Extent second = extent_of(13, 395, 200, 30, 140);
  const Extent third = extent_of(5, 395, 200, 30, 140);
  EXPECT_EQ(first.x0, 400);
  EXPECT_EQ(second.x0, 403);
  EXPECT_EQ(third.x0, 406);
  EXPECT_EQ(first.height(), 80);  // 240 / 3
  EXPECT_EQ(third.height(), 40);  // 240 / 6
  EXPECT_TEXT(seen(10, 12, 6), "と書く");
  EXPECT_TEXT(seen(6, 4, 24), "2 分の１ﾃﾞｼﾘｯﾄﾙと言い");
  shot("bunsu41_row1_failed");
}

// The animation of [1] empties the cup part by part with a click each, on the unit's own sound
// device opened and closed around it.
TEST_F(Bunsu41, ClicksOfTheAnimations) {
  ASSERT_TRUE(seed_where([] { return random_below(7) + 2 == 5; }));
  reset_sound_log();
  bool looked = false;
  play(1, [&](int column, int) -> std::string {
    if (column < 0) return "";
    if (!looked) {
      looked = true;
      EXPECT_EQ(header_question(), 1);
      // Four parts emptied from the top, one full part left at the bottom of the cup.
      EXPECT_EQ(dotted_rows(3, 90, 340), 4);
      EXPECT_TRUE(all_colour(450, 290, 140, 40, 3));
      EXPECT_TRUE(all_colour(450, 100, 140, 20, 0));
      shot("bunsu41_row1");
      std::vector<std::string> clicks;
      for (const std::string& l : sounds()) {
        if (l.find("wave0") != l.npos && l.find("bu.wav") == l.npos) clicks.push_back(l);
      }
      EXPECT_EQ(clicks.size(), 6u);
      EXPECT_EQ(clicks.front(), "open c:\\pomorika\\box\\pi.wav alias wave0");
      EXPECT_EQ(clicks[1], "play wave0 from 7 to 8 notify wait");
      EXPECT_EQ(clicks.back(), "close wave0");
    }
    return "<Esc>";
  });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_EQ(window().text_colour, 7);
}

}  // namespace
}  // namespace pk
