// BUNJJ62: every row played to a pass; 30 minutes as 1/2 only; the whole number after a fraction
// over 1; a part of 540 that fills the field; answer boxes past the scale; the fields empty at
// every question ("できない", "入力不足"); negative entries; a question given up.
#include <algorithm>
#include <deque>
#include <numeric>

#include "platform/clock.h"
#include "platform/sound.h"
#include "tests/units/fractions/fraction_test.h"

namespace pk {
namespace {

std::string d(long v) { return digits(static_cast<double>(v)); }

struct TimesPupil {
  int last_q = 0;
  std::deque<std::string> plan;
  void make_plan() {
    plan.clear();
    const int row = (shared.Selection - 1) / 4 + 1;
    if (row == 1 || row == 3) {
      const long q = static_cast<long>(number_at(4, 7, 2)), g = std::gcd(q, 60L);
      plan.push_back(d(60 / g) + "<Up>" + d(q / g) + "<Enter>");
    } else if (row == 2 || row == 4) {
      const long a = static_cast<long>(number_at(3, 7, 3)),
                 b = static_cast<long>(number_at(5, 7, 3));
      plan.push_back(keys_for(60 * a / b));
    } else if (row <= 6) {
      const std::vector<int> v = numbers_in(4, 4, 20);  // a, b
      const long g = std::gcd(v[0], v[1]), n = v[0] / g, den = v[1] / g;
      plan.push_back(d(den) + "<Up>" + d(n) + "<Enter>");
      if (den == 1) plan.push_back(keys_for(n));
    } else {
      const long whole = static_cast<long>(number_at(4, 5, 4));
      const long a = static_cast<long>(number_at(3, 16, 3)),
                 b = static_cast<long>(number_at(5, 16, 3));
      plan.push_back(keys_for(whole * a / b));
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
    plan.pop_front();
    return keys;
  }
};

int buzzers() {
  return static_cast<int>(
      std::count_if(sound_log().begin(), sound_log().end(),
                    [](const std::string& l) { return l.find("bu.wav") != std::string::npos; }));
}

class Bunjj62 : public FractionTest {
 protected:
  void SetUp() override {
    FractionTest::SetUp();
    prepare("BUNJJ62");
  }
  void play(int selection, const Pupil& pupil) {
    FractionTest::play(selection, pupil, {.every_wait = true});
  }
  // Question 2 of a set with orders set while question 1 is answered, answered with `keys` one
  // entry a wait (`look` called at each); true when question 3 came.
  bool second_question(int selection, const std::function<void()>& orders,
                       std::deque<std::string> keys, const std::function<void()>& look = {}) {
    TimesPupil solver;
    bool ordered = false, passed = false;
    play(selection, [&](int column, int row) -> std::string {
      const int q = header_question();
      if (q == 1 && !ordered) {
        ordered = true;
        orders();
      }
      if (q == 3) {
        passed = true;
        return "<Esc>";
      }
      if (q != 2) return solver(column, row);
      if (look) look();
      if (keys.empty()) return "<Esc>";
      std::string k = keys.front();
      keys.pop_front();
      return k;
    });
    return passed;
  }
};

TEST_F(Bunjj62, PrepareTexts) {
  expect_prepared("   分数の計算(2)",
                  {"[1] 分   →  時間 -----", "[2] 時間 →    分 -----", "[3] 秒   →    分 -----",
                   "[4] 分   →    秒 -----", "[5] □は□の○倍(1) ---", "[6] □は□の○倍(2) ---",
                   "[7] □の ○倍は (1) ---", "[8] □の ○倍は (2) ---"},
                  "分数の計算(2)");
}

TEST_F(Bunjj62, EveryRowIsPassed) {
  for (int row = 1; row <= 8; ++row) {
    for (const int level : {1, 4}) {
      for (uint32_t seed : {5u, 31u}) {
        SCOPED_TRACE(testing::Message() << "row " << row << " level " << level << " seed " << seed);
        reset_random(seed);
        reset_sound_log();
        TimesPupil pupil;
        play(4 * (row - 1) + level, std::ref(pupil));
        EXPECT_TEXT(shared.RunResult, kPassed);
        EXPECT_EQ(shared.EndStatus, "");
        EXPECT_EQ(questions.back(), level == 1 ? 3 : 5);
        EXPECT_EQ(buzzers(), 0);
        if (seed == 5u && level == 1) shot("bunjj62_row" + std::to_string(row));
      }
    }
  }
}

// 30 minutes is 1/2 of an hour: 30/60 and 3/6 get " 約分を " and cost no miss.
TEST_F(Bunjj62, ThirtyMinutesAreAHalf) {
  std::vector<std::string> messages;
  reset_sound_log();
  EXPECT_TRUE(second_question(
      1,
      [] {
        shared.Shuffle1[3] = 3;
        shared.Shuffle3[3] = 8;
        shared.Shuffle2[3] = 3;  // (3 x 8 + 3) MOD 57 + 3 = 30
      },
      {"60<Up>30<Enter>", "6<Up>3<Enter>", "2<Up>1<Enter>"},
      [&] {
        EXPECT_EQ(number_at(4, 7, 2), 30);
        messages.push_back(seen(0, 30, 8));
      }));
  ASSERT_GE(messages.size(), 3u);
  EXPECT_TEXT(messages[1], " 約分を");
  EXPECT_TEXT(messages[2], " 約分を");
  EXPECT_EQ(buzzers(), 0);
}

// 6 is 2 times 3: the fraction 2/1, then the whole number 2 after " = " at (27, 4); a wrong whole
// number only buzzes and costs no miss.
TEST_F(Bunjj62, TwiceAsMuch) {
  reset_sound_log();
  int misses = -1;
  std::string equals;
  EXPECT_TRUE(second_question(
      17,
      [] {
        shared.Shuffle1[3] = 2;  // b = 3
        shared.Shuffle1[2] = 5;  // a = 6
      },
      {"1<Up>2<Enter>", "3<Enter>", "2<Enter>"},
      [&] {
        if (misses == -1) {
          EXPECT_EQ(numbers_in(4, 4, 12), (std::vector<int>{6, 3}));
        }
        misses = static_cast<int>(shared.MissCount);
        equals = seen(4, 27, 3);
      }));
  EXPECT_EQ(misses, 0);
  EXPECT_EQ(buzzers(), 1);
  EXPECT_TEXT(equals, " =");
}

// The fields of [5] and [6] hold two characters, those of [1] and [3] three: "005" for the
// denominator 5 is emptied at its third key in [5] ("入力不足"), and taken in [1].
TEST_F(Bunjj62, FieldWidthsOfTheRows) {
  std::vector<std::string> messages;
  EXPECT_TRUE(second_question(
      17,
      [] {
        shared.Shuffle1[3] = 4;  // b = 5
        shared.Shuffle1[2] = 2;  // a = 3
      },
      {"005<Up>3<Enter>", "5<Up>3<Enter>"}, [&] { messages.push_back(seen(0, 30, 8)); }));
  ASSERT_GE(messages.size(), 2u);
  EXPECT_TEXT(messages[1], "入力不足");
  EXPECT_TRUE(second_question(1,
                              [] {
                                shared.Shuffle1[3] = 3;
                                shared.Shuffle3[3] = 8;
                                shared.Shuffle2[3] = 3;  // 30 minutes
                              },
                              {"002<Up>1<Enter>"}));
}

// 5/6 of 540 is 450, three characters; a typed 999 draws its box far past the scale, clipped.
TEST_F(Bunjj62, APartOfAQuantity) {
  const auto part = [] {
    shared.Shuffle1[3] = 4;  // b = 6
    shared.Shuffle1[2] = 9;  // a = 5, N = 540
  };
  double whole = 0;
  EXPECT_TRUE(
      second_question(29, part, {"999<Enter>", "450<Enter>"}, [&] { whole = number_at(4, 5, 4); }));
  EXPECT_EQ(whole, 540);
}

// The fields start empty at every question: Enter at once is "できない" (a denominator of 0), a
// denominator alone "入力不足"; neither costs a miss. Negative entries of the right value are a
// miss.
TEST_F(Bunjj62, EmptyFieldsAndNegativeEntries) {
  std::vector<std::string> messages;
  reset_sound_log();
  EXPECT_TRUE(second_question(
      1,
      [] {
        shared.Shuffle1[3] = 3;
        shared.Shuffle3[3] = 8;
        shared.Shuffle2[3] = 3;
      },
      {"<Enter>", "2<Enter>", "-2<Up>-1<Enter>", "<Left>2<Up>1<Enter>"},
      [&] { messages.push_back(seen(0, 30, 10)); }));
  ASSERT_GE(messages.size(), 4u);
  EXPECT_TEXT(messages[1], "できない");
  EXPECT_TEXT(messages[2], "入力不足");
  EXPECT_TEXT(messages[3], "もういちど");
  EXPECT_EQ(buzzers(), 1);
}

// Three misses: " まちがい " at the next ask and once more in the run loop (two pauses), the set
// failed with EndStatus empty.
TEST_F(Bunjj62, AQuestionGivenUp) {
  int asked = 0;
  int64_t last_try = 0;
  play(5, [&](int column, int) -> std::string {
    if (column < 0) return "";
    ++asked;
    last_try = session.clock.local_ms();
    return "1<Enter>";
  });
  EXPECT_EQ(asked, 3);
  EXPECT_TEXT(shared.RunResult, kFailed);
  EXPECT_EQ(shared.EndStatus, "");
  EXPECT_TEXT(seen(0, 30), " まちがい");
  EXPECT_GE(session.clock.local_ms() - last_try, 800);
}

}  // namespace
}  // namespace pk
