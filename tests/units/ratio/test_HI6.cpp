// HI6: ratios of picture groups, ratio values as divisions and reduced fractions, equal and
// simpler ratios, proportions and a divided length; its two-field editor and the refusals that
// cost no miss, the key loop's events, misses over the steps, time and Esc.
#include <vector>

#include "platform/events.h"
#include "tests/units/ratio/ratio_test.h"

namespace pk {
namespace {

// A pair typed into the editor from wherever it stands: the first field, then the second.
std::string pair_keys(int first, int second) {
  return "<Left>" + std::to_string(first) + "<Right>" + std::to_string(second) + "<Enter>";
}
// A fraction: the numerator, then the denominator.
std::string fraction_keys(int numerator, int denominator) {
  return "<Up>" + std::to_string(numerator) + "<Down>" + std::to_string(denominator) + "<Enter>";
}

class Hi6 : public RatioTest {
 protected:
  void SetUp() override {
    RatioTest::SetUp();
    prepare("HI6");
  }
  // The pictures of a group: five places a row from x0 (40 apart), four more 70 pixels lower.
  static int pictures(int x0, int top) {
    int n = 0;
    for (int k = 1; k <= 9; ++k) {
      const int x = k <= 5 ? x0 + 40 * k : x0 + 40 * (k - 5);
      if (!all_colour(x, k <= 5 ? top : top + 70, 34, 34, 0)) ++n;
    }
    return n;
  }
  static int left_group(int top) { return pictures(20, top); }
  static int right_group(int top) { return pictures(300, top); }
  // Whether the editor waits: its cursor mark, a dotted cyan line under a field.
  static bool editing() { return has_colour(0, 0, 640, 200, 11); }
};

TEST_F(Hi6, PrepareDescribesTheUnit) {
  expect_prepared("         比",
                  {"[1] 比 ---------------", "[2] 比  の  値 (1) ----", "[3] 比  の  値 (2) ----",
                   "[4] 等  し  い  比 ----", "[5] 比を かんたんに ---", "[6] ３：２＝Ｘ：８ ----",
                   "[7] Ｘ：20＝５：４ ----", "[8] 比 で 分 け る ----"},
                  "比");
}

TEST_F(Hi6, PictureRatiosAnyPairOfTheSameRatio) {
  // Row 1: a : b, doubled; row 2: a ÷ b as it is. Both pass.
  for (int sel : {1, 6}) {
    SCOPED_TRACE(sel);
    run_set(sel, settled([&](int, int) {
              const int a = left_group(160), b = right_group(160);
              return sel == 1 ? pair_keys(2 * a, 2 * b) : pair_keys(a, b);
            }),
            kEveryWait);
    EXPECT_TEXT(shared.RunResult, "合");
    EXPECT_EQ(shared.EndStatus, "");
    if (sel == 1) {
      EXPECT_TEXT(seen(2, 6, 9), "比で表すと");
      EXPECT_TEXT(seen(11, 0, 1), "[");
      shot("hi6_row1");
    }
  }
  // Row 2: b ÷ a is a miss unless a = b.
  run_set(5, settled([&](int, int) {
            const int a = left_group(160), b = right_group(160);
            if (shared.MissCount > 0 || header_question() > 1 || a == b)
              return std::string("<Esc>");
            return pair_keys(b, a);
          }),
          kEveryWait);
  EXPECT_EQ(shared.MissCount, 1);
}

TEST_F(Hi6, TheEditorsKeys) {
  // A pair with a 0 is refused with "入力不足" and costs no miss; so is Enter at once.
  std::vector<std::string> seen_then;
  const std::vector<std::string> tries = {
      "<Enter>",               // nothing typed: both values 0
      "123<Enter>",            // the third key blanks the field: its value stays 0
      "3<BS><Right>4<Enter>",  // the 3 is shown but not stored: still 0 in the first field
      "<Up><Down>5<Left>5<Right>6<Enter>",  // Up and Down keep the second field
  };
  size_t i = 0;
  run_set(1, settled([&](int, int) {
            if (i > 0) seen_then.push_back(seen(0, 30));
            if (i < tries.size()) return tries[i++];
            return std::string("<Esc>");
          }),
          kEveryWait);
  EXPECT_EQ(seen_then[0], "入力不足");
  EXPECT_EQ(seen_then[1], "入力不足");
  EXPECT_EQ(seen_then[2], "入力不足");
  EXPECT_EQ(shared.EndStatus, kEscText);
  // A wrong pair, then Enter at once: the same pair again and another miss; -2 : -3 is 2 : 3.
  fix_orders([] { return shared.Shuffle1[2] == 2 && shared.Shuffle3[2] == 3; });
  const std::vector<std::string> again = {pair_keys(1, 1), "<Enter>", "<Left>-2<Right>-3<Enter>"};
  i = 0;
  int misses = 0;
  run_set(1, settled([&](int, int) {
            misses = std::max(misses, static_cast<int>(shared.MissCount));
            return i < again.size() ? again[i++] : std::string("<Esc>");
          }),
          kEveryWait);
  EXPECT_EQ(misses, 2);
  EXPECT_EQ(questions, (std::vector<int>{1, 2}));
}

TEST_F(Hi6, TheRatioValueAsAReducedFractionThenAWholeNumber) {
  // a = 6, b = 3: 6/3 plays the chime, then " 約分を "; 2/1 leads to the whole number 2.
  fix_orders([] { return shared.Shuffle1[2] == 6 && shared.Shuffle3[2] == 3; });
  std::vector<std::string> steps;
  run_set(9, settled([&](int c, int) {
            if (header_question() > 1) return std::string("<Esc>");
            if (c >= 0) {
              steps.push_back("whole");
              return std::string("2<Enter>");
            }
            if (steps.empty()) {
              steps.push_back("6/3");
              EXPECT_EQ(left_group(230), 6);
              EXPECT_EQ(right_group(230), 3);
              return fraction_keys(6, 3);
            }
            steps.push_back(seen(0, 30));
            return fraction_keys(2, 1);
          }),
          kEveryWait);
  EXPECT_EQ(steps, (std::vector<std::string>{"6/3", " 約分を", "whole"}));
  EXPECT_EQ(shared.MissCount, 0);
  EXPECT_EQ(questions, (std::vector<int>{1, 2}));
  // a = 2, b = 3: 22/33 is taken as reduced (only 2 to 9 are tried).
  fix_orders([] { return shared.Shuffle1[2] == 2 && shared.Shuffle3[2] == 3; });
  run_set(9, settled([&](int, int) {
            if (header_question() > 1) return std::string("<Esc>");
            return fraction_keys(22, 33);
          }),
          kEveryWait);
  EXPECT_EQ(questions, (std::vector<int>{1, 2}));
  // Misses over both steps: one at the fraction, two at the whole number, fail the set.
  fix_orders([] { return shared.Shuffle1[2] == 6 && shared.Shuffle3[2] == 3; });
  run_set(9, settled([&](int c, int) {
            if (c >= 0) return std::string("7<Enter>");
            return shared.MissCount == 0 ? fraction_keys(5, 1) : fraction_keys(2, 1);
          }),
          kEveryWait);
  EXPECT_EQ(questions, (std::vector<int>{1}));
  EXPECT_TEXT(shared.RunResult, "不");
}

// The whole number is asked in the answer colour the frame sets for the step: " = " and the typed
// digit cyan, or yellow after a miss at the fraction, never white.
TEST_F(Hi6, TheWholeNumberInTheAnswerColour) {
  struct Case {
    int misses;  // at the fraction first
    int ink;     // the graphics colour of " = " and the digit
  };
  const Case cases[] = {{0, 11}, {1, 13}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.misses);
    fix_orders([] { return shared.Shuffle1[2] == 6 && shared.Shuffle3[2] == 3; });  // 6 : 3
    bool typed = false;
    std::vector<bool> inked;  // " = " and the digit in the ink, with no white
    const auto look = [&](int column) {
      const int x = 16 * column;
      inked.push_back(has_colour(x, 99, 16, 33, k.ink) && !has_colour(x, 99, 16, 33, 15));
    };
    run_set(9, settled([&](int c, int) {
              if (header_question() > 1) return std::string("<Esc>");
              if (typed) {  // the digit stands in the field, not yet taken
                look(31);
                typed = false;
                return std::string("<Enter>");
              }
              if (c >= 0) {
                look(28);
                typed = true;
                return std::string("2");
              }
              return shared.MissCount < k.misses ? fraction_keys(5, 1) : fraction_keys(2, 1);
            }),
            kEveryWait);
    EXPECT_EQ(inked, (std::vector<bool>{true, true}));
    EXPECT_EQ(questions, (std::vector<int>{1, 2}));
  }
}

TEST_F(Hi6, EqualAndSimplerRatiosShareTheDiagonal) {
  // Row 4 with 4 : 6: 6 : 4 is a miss, 4 : 6 is refused with "別の答を", 6 : 9 is right.
  fix_orders([] { return shared.Shuffle1[2] == 4 && shared.Shuffle3[2] == 6; });
  std::vector<std::string> hints;
  const std::vector<std::string> tries = {pair_keys(6, 4), pair_keys(4, 6), pair_keys(6, 9)};
  size_t i = 0;
  run_set(13, settled([&](int, int) {
            if (i > 0) hints.push_back(seen(0, 30));
            return i < tries.size() ? tries[i++] : std::string("<Esc>");
          }),
          kEveryWait);
  EXPECT_EQ(hints, (std::vector<std::string>{"もういちど", "別の答を", ""}));
  EXPECT_EQ(questions, (std::vector<int>{1, 2}));
  // Row 5 with 12 : 18 (k = 3): 24 : 36 is a miss (not smaller), 12 : 18 "別の答を", 4 : 6 right;
  // its rectangles are white on every try.
  fix_orders([] {
    return shared.Shuffle1[2] == 4 && shared.Shuffle3[2] == 6 && shared.Shuffle2[2] % 7 + 2 == 3;
  });
  const std::vector<std::string> simpler = {pair_keys(24, 36), pair_keys(12, 18), pair_keys(4, 6)};
  i = 0;
  hints.clear();
  bool looked = false;
  run_set(17, settled([&](int, int) {
            if (i == 1 && !looked) {
              looked = true;
              EXPECT_TRUE(has_colour(80 + 6 * 36, 330 - 6 * 24, 1, 6 * 24, 15));
            }
            if (i > 0) hints.push_back(seen(0, 30));
            return i < simpler.size() ? simpler[i++] : std::string("<Esc>");
          }),
          kEveryWait);
  EXPECT_EQ(hints, (std::vector<std::string>{"もういちど", "別の答を", ""}));
  EXPECT_EQ(questions, (std::vector<int>{1, 2}));
}

TEST_F(Hi6, TheMissingTermOfAProportion) {
  // Row 6, levels 1 and 2, with a = 3, b = 2, k = 5 (the orders never give 3, 2 and k = 4):
  // 3 : 2 ＝ x : 10, and 15 is right.
  fix_orders([] {
    return shared.Shuffle1[2] == 3 && shared.Shuffle3[2] == 2 && shared.Shuffle2[2] % 5 + 2 == 5;
  });
  run_set(21, [&](int c, int r) {
    if (header_question() > 1) return std::string("<Esc>");
    EXPECT_EQ(numbers_in(2, 4, 20), (std::vector<int>{3, 2, 10}));
    EXPECT_EQ(c, 33);
    EXPECT_EQ(r, 2);
    return keys_for(15);
  });
  EXPECT_EQ(questions, (std::vector<int>{1, 2}));
  // Row 7, levels 3 and 4: a : x ＝ A : B asks b.
  run_set(27, [&](int, int) {
    const std::vector<int> n = numbers_in(2, 5, 20);  // a, A, B
    return keys_for(n[0] * n[2] / n[1]);
  });
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Hi6, DividingALength) {
  // a = 3, b = 4, k = 5: 35 cm in 3 : 4 asks 15 and 20; 20 and 15 and 30 and 40 are misses;
  // the right answer's triangle points at the white cut.
  fix_orders([] {
    return shared.Shuffle1[2] == 3 && shared.Shuffle3[2] == 4 && shared.Shuffle2[2] % 5 + 2 == 5;
  });
  const std::vector<std::string> tries = {pair_keys(20, 15), pair_keys(30, 40), pair_keys(15, 20)};
  size_t i = 0;
  run_set(29, settled([&](int, int) {
            if (i == 0) {
              EXPECT_TEXT(half_seen(2, 3, 26), " 35cmを 3 : 4 に分けると");
            }
            return i < tries.size() ? tries[i++] : std::string("<Esc>");
          }),
          kEveryWait);
  EXPECT_EQ(questions, (std::vector<int>{1, 2}));
  // Two terms that add up to 0 have no place on the tape: no triangle, a miss.
  fix_orders([] { return true; });
  run_set(29, settled([&](int, int) {
            if (shared.MissCount == 0) return std::string("<Left>2<Right>-2<Enter>");
            EXPECT_FALSE(has_colour(0, 272, 640, 37, 11)) << "no triangle";
            return std::string("<Esc>");
          }),
          kEveryWait);
  EXPECT_EQ(shared.MissCount, 1);
}

TEST_F(Hi6, TheKeyLoopKeepsTheEventsRunning) {
  // F1 in the editor opens the help; the window's close box ends the program at the next poll.
  int helped = 0;
  on_key_trap(1, [&] { ++helped; });
  key_trap_switch(1, 1);
  run_set(1, settled([&](int, int) { return std::string(helped ? "<Esc>" : "<F1>"); }), kEveryWait);
  EXPECT_EQ(helped, 1);
  EXPECT_EQ(shared.EndStatus, kEscText);
  preset_run(1, 900);
  session.backend.on_idle = [this] {
    if (editing()) session.backend.queue(InputEvent{EventKind::Close, "", 0, 0});
  };
  EXPECT_THROW(RunUnit(), WindowClosed);
}

TEST_F(Hi6, Time) {
  expect_slow_answers_time_out(
      1, [](int, int) { return pair_keys(left_group(160), right_group(160)); }, true);
}

}  // namespace
}  // namespace pk
