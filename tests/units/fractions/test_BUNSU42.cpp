// BUNSU42: every row played to a pass, the judging to the thousandth, the mixed numbers read off
// cups and tapes (the whole part asked only when there is one), proper, improper and mixed
// fractions and their conversion, either form of a sum, and the key loops' differences from
// BUNSU41 (which keys confirm, which beep).
#include <algorithm>
#include <set>
#include <tuple>

#include "tests/units/fractions/fraction_test.h"

namespace pk {
namespace {

std::string times(int n, const std::string& key) {
  std::string out;
  for (int i = 0; i < n; ++i) out += key;
  return out;
}
int number(int row, int column, int cells) {
  return static_cast<int>(number_at(row, column, cells));
}

// The mixed number of rows 3 and 4 as the question draws it from the orders.
struct Mixed {
  int w, d, n;
};
Mixed amount_of(int q) {
  const int d = shared.Shuffle1[q + 1] % 6 + 2;
  return {shared.Shuffle2[q] % 7, d, shared.Shuffle3[q + 1] % (d - 1) + 1};
}

// Digits typed into MixedNumberEntry: the whole part when there is one, the denominator, the
// numerator, Enter.
std::string mixed_keys(int whole, int d, int n) {
  return (whole != 0 ? digits(whole) : "") + digits(d) + digits(n) + "<Enter>";
}

// The right keys for the question on the screen, at a field (column, row) or a key loop (-1).
std::string right_keys(int column, int row) {
  const int menu_row = (shared.Selection - 1) / 4 + 1;
  switch (menu_row) {
    case 1:
      return times(number(2, 16, 3), "<Up>") + "<Enter>";
    case 2:
      return times(number(4, 16, 3) - number(2, 16, 3), "<Left>") + "<Enter>";
    case 3:
    case 4: {
      const Mixed m = amount_of(header_question());
      return mixed_keys(m.w, m.d, m.n);
    }
    case 5: {
      const int v = number(3, 5, 3), n = number(2, 9, 3), d = number(4, 9, 3);
      if (column == 25) return v >= 1 ? "3<Enter>" : n < d ? "1<Enter>" : "2<Enter>";
      if (v >= 1) return mixed_keys(0, d, v * d + n);  // to an improper fraction
      return mixed_keys(n / d, d, n % d);
    }
    case 6: {
      const int n = number(2, 16, 3), d = number(4, 16, 3);
      if (column == 25 && row == 3) return keys_for(static_cast<double>(n) / d);
      return times(10 * n / d, "<Right>") + "<Enter>";
    }
    default: {
      const int a = number(2, 9, 3), w1 = number(3, 6, 1), d = number(4, 9, 3);
      const int b = number(2, 18, 3), w2 = number(3, 16, 1);
      const int t = menu_row == 7 ? (w1 * d + a) + (w2 * d + b) : (w1 * d + a) - (w2 * d + b);
      return mixed_keys(t / d, d, t % d);
    }
  }
}

// Every question answered right once.
struct RightPupil : OncePupil {
  RightPupil() { keys = right_keys; }
};

class Bunsu42 : public FractionTest {
 protected:
  void SetUp() override {
    FractionTest::SetUp();
    prepare("BUNSU42");
  }
  void play(int selection, const Pupil& pupil) {
    FractionTest::play(selection, pupil, {.every_wait = true});
  }
  // Plays question 1 with `first` and ends the set at question 2 (or at the second wait at a
  // field of question 1 that was already answered: a miss). True when question 1 was passed.
  bool first_question(int selection, const std::function<std::string(int, int)>& first) {
    return asked_question(1, selection, nullptr, first);
  }
  // The same for question 2, whose orders `orders` sets while question 1 is answered right (RND0's
  // orders put some values never in the first places: Shuffle2(1) is never 7).
  bool second_question(int selection, const std::function<void()>& orders,
                       const std::function<std::string(int, int)>& keys) {
    return asked_question(2, selection, orders, keys);
  }

 private:
  bool asked_question(int question, int selection, const std::function<void()>& orders,
                      const std::function<std::string(int, int)>& keys) {
    std::set<std::tuple<int, int, int>> answered;
    bool passed = false;
    bool ordered = false;
    play(selection, [&](int column, int row) -> std::string {
      const int q = header_question();
      if (q == 0) return "";
      if (q > question) {
        passed = true;
        return "<Esc>";
      }
      if (!answered.insert({q, column, row}).second) return q == question ? "<Esc>" : "";
      if (orders && !ordered) {
        ordered = true;
        orders();
      }
      return q == question ? keys(column, row) : right_keys(column, row);
    });
    return passed;
  }
};

TEST_F(Bunsu42, PrepareTexts) {
  expect_prepared("    分    数  (2)",
                  {"[1] ○分の○リットルに--", "[2] ○分の○メートルに--", "[3] ○分の○デシリットル",
                   "[4] ○分の○メートル ---", "[5] 真分数,仮分数,帯分数", "[6] 数直線(分,小数) ----",
                   "[7] 分数の たし算 ------", "[8] 分数の ひき算 ------"},
                  "分  数 (2)");
}

TEST_F(Bunsu42, EveryRowIsPassed) {
  expect_passes({{1, 4, "bunsu42_row1"},
                 {8, 9, "bunsu42_row2"},
                 {12, 9, "bunsu42_row3"},
                 {13, 4, "bunsu42_row4"},
                 {17, 8, ""},
                 {20, 8, "bunsu42_row5"},
                 {24, 6, "bunsu42_row6"},
                 {25, 4, ""},
                 {28, 7, "bunsu42_row7"},
                 {29, 4, ""},
                 {32, 7, "bunsu42_row8"}},
                [] { return RightPupil(); }, {.every_wait = true});
}

// Decimals are judged to the thousandth: .5 is 1/2, .55 is not; 999 draws its mark far off the
// window, clipped.
TEST_F(Bunsu42, DecimalsToTheThousandth) {
  for (const auto& [typed, right] : std::vector<std::pair<std::string, bool>>{
           {".5", true}, {"0.5", true}, {".55", false}, {"999", false}}) {
    SCOPED_TRACE(typed);
    ASSERT_TRUE(seed_where([] { return shared.Shuffle1[1] < 3; }));  // 1/2
    EXPECT_EQ(first_question(21,
                             [&](int column, int row) {
                               if (column == 25) return typed + "<Enter>";
                               return right_keys(column, row);
                             }),
              right);
  }
}

// Rows 3 and 4: with no whole part only the fraction is asked, "何と " only from two wholes on,
// and the sixth full cup puts the part-filled one at x 440.
TEST_F(Bunsu42, MixedAmountsAskTheWholePartWhenThereIsOne) {
  for (const int sel : {9, 13}) {
    for (const int w : {0, 1, 2, 6}) {
      SCOPED_TRACE(testing::Message() << sel << " whole " << w);
      std::vector<std::pair<int, int>> fields;
      std::string question;
      bool cup_at_440 = false;
      const auto orders = [w] { shared.Shuffle2[2] = static_cast<int16_t>(w == 0 ? 7 : w); };
      EXPECT_TRUE(second_question(sel, orders, [&](int column, int row) {
        const Mixed m = amount_of(2);
        question = seen(2, 5, 14);
        if (sel == 9 && w == 6) cup_at_440 = pixel(445, 420) == 3 && pixel(436, 420) == 0;
        fields.push_back({column, row});
        return mixed_keys(m.w, m.d, m.n);
      }));
      ASSERT_EQ(fields.size(), 1u);
      EXPECT_EQ(fields[0], w == 0 ? std::make_pair(29, 3) : std::make_pair(26, 2));
      EXPECT_EQ(question.rfind(w >= 2 ? "何と 何分の 何" : "何分の 何", 0), 0u)
          << cp932_to_utf8(question);
      if (sel == 9 && w == 6) {
        EXPECT_TRUE(cup_at_440);
      }
    }
  }
}

// Three misses on an amount: X0LMT shows the mixed number, "答は 2と 5分の 3" at (24, 0) (no
// unit has set RetryPrompt since the start).
TEST_F(Bunsu42, AnAmountGivenUpShowsTheMixedNumber) {
  ASSERT_TRUE(seed_where([] { return amount_of(1).w == 2; }));
  const Mixed m = amount_of(1);
  int tries = 0;
  play(9, [&](int column, int) -> std::string {
    if (column < 0) return "";
    return ++tries <= 3 ? mixed_keys(m.w + 1, m.d, m.n) : "<Esc>";
  });
  EXPECT_EQ(tries, 3);
  EXPECT_TEXT(shared.RunResult, kFailed);
  EXPECT_TEXT(seen(0, 24, 16), "答は 2と" + to_text(m.d) + "分の" + to_text(m.n));
}

// Proper, improper or mixed: 4/4 is improper, 9/3 shows as 10/3, 8/4 as 2 1/4 (level 1); at
// level 3, 7/5 shows as 1 2/5 and 12/5 as an improper fraction; the conversions take the
// digits in the order whole, denominator, numerator, and an equal fraction counts.
TEST_F(Bunsu42, KindsAndConversions) {
  struct Case {
    int selection, s1, s2;
    std::string shown;  // whole part, numerator / denominator
    std::string kind_keys, conversion_keys;
  };
  const std::vector<Case> cases = {
      {17, 4, 2, "0 4/4", "2<Enter>", ""},
      {17, 9, 1, "0 10/3", "2<Enter>", ""},
      {17, 8, 2, "2 1/4", "3<Enter>", ""},
      {19, 2, 3, "1 2/5", "3<Enter>", "57<Enter>"},
      {19, 7, 3, "0 12/5", "2<Enter>", "252<Enter>"},
      {19, 3, 2, "1 3/4", "3<Enter>", "47<Enter>"},
      {19, 6, 2, "0 10/4", "2<Enter>", "242<Enter>"},  // 2 2/4 for 2 1/2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    std::string shown;
    const auto orders = [&] {
      shared.Shuffle1[2] = static_cast<int16_t>(c.s1);
      shared.Shuffle2[2] = static_cast<int16_t>(c.s2);
    };
    EXPECT_TRUE(second_question(c.selection, orders, [&](int column, int) {
      if (column == 25) {
        shown = std::to_string(number(3, 5, 3)) + " " + std::to_string(number(2, 9, 3)) + "/" +
                std::to_string(number(4, 9, 3));
        return c.kind_keys;
      }
      return c.conversion_keys;
    }));
    EXPECT_EQ(shown, c.shown);
  }
  // A wrong kind is answered "もう一度".
  ASSERT_TRUE(seed_where([] { return shared.Shuffle1[1] == 4 && shared.Shuffle2[1] == 2; }));
  std::string word;
  int asked = 0;
  play(17, [&](int column, int) -> std::string {
    if (column != 25) return "";
    if (++asked == 1) return "1<Enter>";
    word = seen(0, 30, 8);
    return "<Esc>";
  });
  EXPECT_TEXT(word, "もう一度");
}

// A sum with a carry may be entered as the mixed number or with an improper fractional part.
TEST_F(Bunsu42, EitherFormOfASum) {
  // A first question whose fractional parts carry, in one digit (found afresh for each play: the
  // orders depend on the clock, which runs on).
  const auto carries = [] {
    const int d = shared.Shuffle1[1] % 6 + 4, a = shared.Shuffle3[1] % (d - 2) + 1;
    int b = shared.Shuffle2[1] % (d - 3) + 2;
    if ((a + b) % d == 0) ++b;
    return a + b > d && a + b <= 9;
  };
  for (const bool improper : {false, true}) {
    SCOPED_TRACE(improper);
    ASSERT_TRUE(seed_where(carries));
    EXPECT_TRUE(first_question(27, [&](int column, int row) {
      if (!improper) return right_keys(column, row);
      const int a = number(2, 9, 3), w1 = number(3, 6, 1), d = number(4, 9, 3);
      const int b = number(2, 18, 3), w2 = number(3, 16, 1);
      return digits(w1 + w2) + digits(d) + digits(a + b) + "<Enter>";  // the whole part even when 0
    }));
  }
}

// Confirming at once: the full tape (d parts), the empty cup (0) and the arrow at 0 are misses.
// The loops' own keys: the cup takes Right as Enter and beeps at other keys; the tape takes Up
// as Enter; the arrow takes any key as Enter.
TEST_F(Bunsu42, KeyLoopsConfirmAndBeep) {
  struct Case {
    int selection;
    std::function<std::string()> keys;
    bool right;
    int beeps;
  };
  const std::vector<Case> cases = {
      {5, [] { return std::string("<Enter>"); }, false, 0},
      {1, [] { return std::string("<Enter>"); }, false, 0},
      {21, [] { return std::string("x"); }, false, 0},
      {1, [] { return "x" + times(number(2, 16, 3), "<Up>") + "<Right>"; }, true, 1},
      {1,
       [] {
         return times(12, "<Up>") + times(12, "<Down>") + times(number(2, 16, 3), "<Up>") +
                "<Left>";
       },
       true, 0},
      {5, [] { return "x" + times(number(4, 16, 3) - number(2, 16, 3), "<Left>") + "<Up>"; }, true,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    reset_sound_log();
    EXPECT_EQ(first_question(c.selection, [&](int, int) { return c.keys(); }), c.right);
    const int beeps =
        static_cast<int>(std::count_if(sounds().begin(), sounds().end(), [](const std::string& l) {
          return l == "play wave0 from 0 to 10 notify wait";
        }));
    EXPECT_EQ(beeps, c.beeps);
  }
}

}  // namespace
}  // namespace pk
