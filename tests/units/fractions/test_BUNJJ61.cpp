// BUNJJ61: every row played to a pass by a pupil who reads the question and writes its working
// lines; the judging of each line (equivalent fractions, the reciprocal itself, the first three
// decimals of a difference, tenths, cancelling, the mixed number's own denominator); the
// whole-number step without a miss limit; row 8's divisor never shown as 0.0; the end of a
// question given up.
#include <algorithm>
#include <deque>
#include <numeric>

#include "platform/numbers.h"
#include "platform/sound.h"
#include "tests/units/fractions/product_pupil.h"
#include "units/fractions/fraction_grid.h"

namespace pk {
namespace {

using fractions::agree_to_thousandths;

std::string d(long v) { return digits(static_cast<double>(v)); }

// Keys that bring the cursor to the first denominator from wherever a try left it, in layouts 4
// and 6 (and, with Down alone, in layouts 1 and 3).
const std::string kFirstDenominator = "<Left><Left><Down>";

// The numbers of a row, in order (full- or half-width digits).
std::vector<long> numbers_of(int row) {
  std::vector<long> out;
  for (const RowItem& item : row_items(row)) {
    if (item.sign == 0) out.push_back(item.value);
  }
  return out;
}

// The keys of a product line of three fractions (layout 6), every common factor cancelled; the
// product it gives.
std::string three_fractions(std::vector<long> nums, std::vector<long> dens, long& n, long& dd) {
  for (long& a : nums) {
    for (long& b : dens) {
      const long g = std::gcd(a, b);
      a /= g;
      b /= g;
    }
  }
  n = nums[0] * nums[1] * nums[2];
  dd = dens[0] * dens[1] * dens[2];
  return kFirstDenominator + d(dens[0]) + "<Up>" + d(nums[0]) + "<Right>" + d(nums[1]) + "<Down>" +
         d(dens[1]) + "<Right>" + d(dens[2]) + "<Up>" + d(nums[2]) + "<Enter>";
}

// Works the question out from the screen and answers its lines in turn.
struct CalculationPupil {
  int last_q = 0;
  std::deque<std::string> plan;
  // May change the keys of a line (its index in the question): true when they are a try before
  // the right ones (which then come at the next wait), false when they stand for the line.
  std::function<bool(int line, std::string& keys)> before;
  int line = 0;

  // The fraction n/dd written as the result: reduced, then the whole or the mixed number.
  void result(long n, long dd, bool via_fraction) {
    const long g = std::gcd(n, dd);
    n /= g;
    dd /= g;
    if (via_fraction) plan.push_back("<Down>" + d(dd) + "<Up>" + d(n) + "<Enter>");
    if (dd == 1) {
      plan.push_back(d(n) + "<Enter>");
    } else if (n > dd) {
      plan.push_back("<Left>" + d(n / dd) + "<Up>" + d(n % dd) + "<Down>" + d(dd) + "<Enter>");
    }
  }

  void make_plan() {
    plan.clear();
    line = 0;
    const int row = (shared.Selection - 1) / 4 + 1;
    if (row <= 2) {
      const std::vector<long> v = numbers_of(2);  // a ÷ b, c ÷ d
      const long a = v[0], b = v[1], c = v[2], dd = v[3];
      plan.push_back(kFirstDenominator + d(b) + "<Up>" + d(a) + "<Right>" + d(c) + "<Down>" +
                     d(dd) + "<Enter>");
      const long l = std::lcm(b, dd), x1 = a * (l / b), x3 = c * (l / dd);
      plan.push_back("<Down>" + d(l) + "<Up>" + d(x1) + "<Right>" + d(x3) + "<Enter>");
      result(row == 1 ? x1 + x3 : x1 - x3, l, true);
    } else if (row <= 4) {
      const std::vector<long> v = numbers_of(2);  // A ÷ B x C, or A x C ÷ B
      const long a = v[0], b = row == 3 ? v[1] : v[2], c = row == 3 ? v[2] : v[1];
      plan.push_back("<Down>" + d(b) + "<Up>1<Enter>");
      plan.push_back("<Down>1<Up>" + d(a * c / b) + "<Right>1<Enter>");
      result(a * c / b, 1, false);
    } else if (row <= 6) {
      const std::vector<long> n = numbers_of(1), dn = numbers_of(3);
      // Row 5 shows a/b x c/d ÷ e/f, row 6 a/b ÷ e/f x c/d.
      const long e = row == 5 ? n[2] : n[1], f = row == 5 ? dn[2] : dn[1];
      const long c = row == 5 ? n[1] : n[2], dd = row == 5 ? dn[1] : dn[2];
      plan.push_back("<Down>" + d(e) + "<Up>" + d(f) + "<Enter>");
      long pn = 0, pd = 0;
      plan.push_back(three_fractions({n[0], c, f}, {dn[0], dd, e}, pn, pd));
      result(pn, pd, pd != 1);
    } else {
      // "#.# ÷ #.# ×" or "#.# ÷ #.# ÷ #.#" from column 3.
      const long t1 = std::lround(10 * to_number(half_seen(2, 3, 3)));
      const long t2 = std::lround(10 * to_number(half_seen(2, 10, 3)));
      long e = 0, f = 0;
      if (row == 7) {
        e = static_cast<long>(number_at(1, 18, 3));
        f = static_cast<long>(number_at(3, 18, 3));
      } else {
        e = std::lround(10 * to_number(half_seen(2, 17, 3)));
        f = 10;
      }
      plan.push_back(kFirstDenominator + "10<Up>" + d(t1) + "<Right>" + d(t2) + "<Down>10<Right>" +
                     d(f) + "<Up>" + d(e) + "<Enter>");
      long pn = 0, pd = 0;
      if (row == 7) {
        plan.push_back(three_fractions({t1, 10, e}, {10, t2, f}, pn, pd));
      } else {
        plan.push_back(three_fractions({t1, 10, f}, {10, t2, e}, pn, pd));
      }
      result(pn, pd, pd != 1);
    }
  }

  std::string operator()(int, int) {
    const int q = header_question();
    if (q == 0) return "";
    if (q != last_q) {
      last_q = q;
      make_plan();
    }
    if (plan.empty()) return "";
    std::string keys = plan.front();
    if (before && before(line, keys)) return keys;
    plan.pop_front();
    ++line;
    return keys;
  }
};

int buzzers() {
  return static_cast<int>(
      std::count_if(sound_log().begin(), sound_log().end(),
                    [](const std::string& l) { return l.find("bu.wav") != std::string::npos; }));
}

class Bunjj61 : public FractionTest {
 protected:
  void SetUp() override {
    FractionTest::SetUp();
    prepare("BUNJJ61");
  }
  void play(int selection, const Pupil& pupil) {
    FractionTest::play(selection, pupil, {.every_wait = true});
  }
};

TEST_F(Bunjj61, PrepareTexts) {
  expect_prepared("   分数の計算(1)",
                  {"[1] わり算＋わり算 ----", "[2] わり算－わり算 ----", "[3] 整数÷整数×整数 --",
                   "[4] 整数×整数÷整数 --", "[5] 分数×分数÷分数 --", "[6] 分数÷分数×分数 --",
                   "[7] 小数÷小数×小数 --", "[8] 小数÷小数÷小数 --"},
                  "分数の計算(1)");
}

TEST_F(Bunjj61, EveryRowIsPassed) {
  for (int row = 1; row <= 8; ++row) {
    for (uint32_t seed : {5u, 31u, 400u}) {
      SCOPED_TRACE(testing::Message() << "row " << row << " seed " << seed);
      reset_random(seed);
      reset_sound_log();
      CalculationPupil pupil;
      play(4 * row, std::ref(pupil));
      EXPECT_TEXT(shared.RunResult, kPassed);
      EXPECT_EQ(shared.EndStatus, "");
      EXPECT_EQ(questions.back(), row <= 3 ? 3 : 2);
      EXPECT_EQ(buzzers(), 0);
      if (seed == 5u) shot("bunjj61_row" + std::to_string(row));
    }
  }
}

// The difference over one denominator agrees with the two fractions' in its first three decimals
// however it is written (the floating quotients of 1/4 - 1/5 and (5 - 4)/20 differed there).
TEST_F(Bunjj61, ThousandthsAgreeForEqualValues) {
  struct Case {
    long a, b, c, dd;
  };
  for (const Case& k : std::vector<Case>{{1, 4, 1, 5},
                                         {2, 4, 2, 5},
                                         {3, 6, 2, 5},
                                         {2, 8, 1, 5},
                                         {4, 8, 2, 5},
                                         {5, 8, 3, 5},
                                         {6, 8, 3, 5}}) {
    SCOPED_TRACE(testing::Message() << k.a << "/" << k.b << " - " << k.c << "/" << k.dd);
    const double left_n = k.a * k.dd - k.c * k.b, left_d = k.b * k.dd;
    const long l = std::lcm(k.b, k.dd);
    EXPECT_TRUE(agree_to_thousandths(left_n, left_d, k.a * (l / k.b) - k.c * (l / k.dd), l));
    EXPECT_TRUE(agree_to_thousandths(left_n, left_d, k.a * k.dd - k.c * k.b, k.b * k.dd));
  }
  EXPECT_TRUE(agree_to_thousandths(1, 3, 333, 1000));
  EXPECT_FALSE(agree_to_thousandths(1, 3, 334, 1000));
  EXPECT_TRUE(agree_to_thousandths(0.5, 2, 1, 4));
}

// Step 0: 4/10 is taken for 2 ÷ 5 (any equal fraction); of rows 3 and 4 only 1 over the divisor
// itself. Row 2 writes the larger fraction first.
TEST_F(Bunjj61, TheFirstLine) {
  for (uint32_t seed : {5u, 31u, 400u, 8u}) {
    reset_random(seed);
    reset_sound_log();
    CalculationPupil pupil;
    bool tried = false;
    pupil.before = [&](int line, std::string& keys) {
      if (line != 0 || tried) return false;
      tried = true;
      const std::vector<long> v = numbers_of(2);
      EXPECT_GT(v[0] * v[3], v[2] * v[1]) << "row 2's difference is above 0";
      keys = kFirstDenominator + d(2 * v[1]) + "<Up>" + d(2 * v[0]) + "<Right>" + d(v[2]) +
             "<Down>" + d(v[3]) + "<Enter>";
      return false;  // right: these keys stand for the line
    };
    play(8, std::ref(pupil));
    EXPECT_TEXT(shared.RunResult, kPassed);
    EXPECT_EQ(buzzers(), 0);
  }
  CalculationPupil strict;
  bool tried = false;
  strict.before = [&](int line, std::string& keys) {
    if (line != 0 || tried) return false;
    tried = true;
    const long b = numbers_of(2)[1];
    keys = d(2 * b) + "<Up>2<Enter>";  // 2 over twice the divisor: the same value, but a miss
    return true;
  };
  reset_sound_log();
  play(9, std::ref(strict));
  EXPECT_TEXT(shared.RunResult, kPassed);
  EXPECT_EQ(buzzers(), 1);
}

// The fraction line: an unreduced equal fraction gets "約分を " and costs no miss; a common factor
// above 9 (33/55) passes the cancel test; the mixed number takes only the fraction's own
// denominator (an equal fraction part is a miss).
TEST_F(Bunjj61, TheFractionAndTheMixedNumber) {
  struct Case {
    const char* name;
    int selection;
    int line;                                           // 2 the fraction, 3 the mixed number
    std::function<std::string(long, long, long)> keys;  // from (whole, numerator, denominator)
    std::string message;
    int misses;
  };
  const std::vector<Case> cases = {
      {"4/8 for 1/2", 4, 2,
       [](long, long n, long dd) { return "<Down>" + d(2 * dd) + "<Up>" + d(2 * n) + "<Enter>"; },
       "約分を", 0},
      {"33/55 for 3/5", 8, 2,
       [](long, long n, long dd) { return "<Down>" + d(11 * dd) + "<Up>" + d(11 * n) + "<Enter>"; },
       "", 0},
      {"1 2/4 for 1 1/2", 4, 3,
       [](long w, long r, long dd) {
         return "<Left>" + d(w) + "<Up>" + d(2 * r) + "<Down>" + d(2 * dd) + "<Enter>";
       },
       "もういちど", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool tried = false;
    std::string message = "-";
    for (uint32_t seed = 1; seed <= 40 && !tried; ++seed) {
      reset_random(seed);
      reset_sound_log();
      CalculationPupil pupil;
      pupil.before = [&](int line, std::string& keys) {
        if (tried) {
          if (message == "-") message = seen(0, 30, 10);
          return false;
        }
        if (line != c.line || pupil.plan.size() != (c.line == 2 ? 1u : 1u)) return false;
        const bool mixed = keys.find("<Left>") == 0;
        if ((c.line == 3) != mixed) return false;
        // Read the right keys back into numbers.
        std::vector<long> v;
        for (size_t i = 0; i < keys.size();) {
          if (isdigit(static_cast<unsigned char>(keys[i]))) {
            size_t j = i;
            while (j < keys.size() && isdigit(static_cast<unsigned char>(keys[j]))) ++j;
            v.push_back(std::stol(keys.substr(i, j - i)));
            i = j;
          } else {
            ++i;
          }
        }
        if (mixed) {
          keys = c.keys(v[0], v[1], v[2]);
        } else {
          if (11 * v[0] > 999) return false;
          keys = c.keys(0, v[1], v[0]);
        }
        tried = true;
        return true;
      };
      play(c.selection, std::ref(pupil));
      EXPECT_TEXT(shared.RunResult, kPassed);
      if (tried) {
        EXPECT_EQ(buzzers(), c.misses);
      }
    }
    ASSERT_TRUE(tried);
    EXPECT_TEXT(message, c.message);
  }
}

// A sum of exactly 1: the fraction line takes 1/1 only (11/11 gets "約分を ", with no miss), and
// 1/1 leads to the whole number 1, not to a mixed number.
TEST_F(Bunjj61, ASumOfOne) {
  ASSERT_TRUE(seed_where([] {
    const int b = shared.Shuffle3[2] % 6 + 3, a = shared.Shuffle2[2] % (b - 2) + 1;
    const int dd = shared.Shuffle1[1] % 6 + 3, c = (a + b) % (dd - 2) + 1;
    return a * dd + c * b == b * dd;
  }));
  CalculationPupil pupil;
  bool tried = false;
  std::string message;
  bool whole_at_10 = false;
  pupil.before = [&](int line, std::string& keys) {
    if (header_question() != 1) return false;
    if (line == 2 && !tried) {
      tried = true;
      keys = "<Down>11<Up>11<Enter>";
      return true;
    }
    if (line == 2 && message.empty()) message = seen(0, 30, 8);
    if (line == 3) {
      int c = 0, r = 0;
      whole_at_10 = open_field(c, r) && c == 5 && r == 10;
    }
    return false;
  };
  reset_sound_log();
  play(1, std::ref(pupil));
  EXPECT_TEXT(shared.RunResult, kPassed);
  EXPECT_TEXT(message, "約分を");
  EXPECT_TRUE(whole_at_10);
  EXPECT_EQ(buzzers(), 0);
}

// Row 3's whole number may be tried wrong again and again; the question ends when it is right and
// the set is still passed.
TEST_F(Bunjj61, TheWholeNumberHasNoMissLimit) {
  CalculationPupil pupil;
  int wrong = 0;
  pupil.before = [&](int line, std::string& keys) {
    if (line != 2 || wrong >= 4 || header_question() != 1) return false;
    ++wrong;
    keys = "99<Enter>";
    return true;
  };
  reset_sound_log();
  play(9, std::ref(pupil));
  EXPECT_TEXT(shared.RunResult, kPassed);
  EXPECT_EQ(wrong, 4);
  EXPECT_EQ(buzzers(), 4);
}

// Rows 7 and 8 show tenths: 3/7 is taken for 0.4, 1/2 is not; row 8's third value is never below
// 0.1, so no division by 0.0 is asked.
TEST_F(Bunjj61, Tenths) {
  EXPECT_EQ(format_using("#.# ÷ #.# ×", {PrintArg(0.4), PrintArg(1.3)}), "0.4 ÷ 1.3 ×");
  // A first question whose a/b shows as 0.4 (the orders depend on the clock, which runs on).
  const auto shows_four_tenths = [] {
    const int b = shared.Shuffle1[3] % 6 + 3, a = shared.Shuffle3[2] % (b - 2) + 1;
    return std::floor(0.5 + 10.0 * a / b) == 4;
  };
  for (const auto& [typed, right] :
       std::vector<std::pair<std::string, bool>>{{"7<Up>3", true}, {"2<Up>1", false}}) {
    ASSERT_TRUE(seed_where(shows_four_tenths));
    reset_sound_log();
    CalculationPupil pupil;
    bool tried = false;
    std::string shown;
    // The first line with the first fraction typed as given; then the run is left.
    play(25, [&](int column, int row) -> std::string {
      if (tried) return "<Esc>";
      tried = true;
      std::string keys = pupil(column, row);
      shown = half_seen(2, 3, 3);
      return kFirstDenominator + typed + keys.substr(keys.find("<Right>"));
    });
    EXPECT_EQ(shown, "0.4");
    EXPECT_EQ(buzzers(), right ? 0 : 1);
  }
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    reset_random(seed);
    double smallest = 1;
    CalculationPupil pupil;
    play(32, [&](int column, int row) {
      if (header_question() != pupil.last_q) {
        smallest = std::min(smallest, to_number(half_seen(2, 17, 3)));
      }
      return pupil(column, row);
    });
    EXPECT_GE(smallest, 0.1) << seed;
  }
}

// Three misses on a line: X0LMT, and the run ends at once with EndStatus the Esc character.
TEST_F(Bunjj61, AQuestionGivenUpEndsTheRun) {
  play(1, [](int column, int) {
    return column < 0 && header_question() ? "9<Up>9<Right>1<Down>1<Enter>" : "";
  });
  EXPECT_TEXT(shared.RunResult, kFailed);
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(seen(0, 30), " まちがい");
  EXPECT_EQ(window().text_colour, 7);
}

}  // namespace
}  // namespace pk
