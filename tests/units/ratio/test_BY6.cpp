// BY6: the multiples in the times table, common multiples on the number line, divisors on bars,
// odd and even, the chain; only whole numbers are right, no value divides by 0, the hints.
#include <vector>

#include "tests/units/ratio/ratio_test.h"

namespace pk {
namespace {

class By6 : public RatioTest {
 protected:
  void SetUp() override {
    RatioTest::SetUp();
    prepare("BY6");
    shared.RetryPrompt = 0;  // types 1 and 6 keep what the unit before left
  }
  // The numbers of the question on row 2.
  static std::vector<int> asked() { return numbers_in(2, 0, 29); }
  // A pupil who types the keys given in turn, then answers `then`.
  static Pupil typing(std::vector<std::string> keys, Pupil then) {
    return [keys, then, i = size_t{0}](int c, int r) mutable {
      return i < keys.size() ? keys[i++] + "<Enter>" : then(c, r);
    };
  }
  static std::string esc(int, int) { return "<Esc>"; }
};

TEST_F(By6, PrepareDescribesTheUnit) {
  expect_prepared("     倍数と約数",
                  {"[1] 倍      数  -------", "[2] 公  倍  数  -------", "[3] 最小公倍数  -------",
                   "[4] 約      数  -------", "[5] 公  約  数  -------", "[6] 最大公約数  -------",
                   "[7] 偶数と奇数  -------", "[8] 倍数と約数  -------"},
                  "倍数と約数");
}

TEST_F(By6, TheNineMultiplesInAnyOrderAndAMultipleGivenTwice) {
  int n = 0;
  std::vector<int> order = {9, 1, 5, 2, 5, 8, 3, 7, 4, 6};  // 5 twice: "もう こたえました"
  size_t i = 0;
  run_set(1, [&](int c, int r) {
    n = static_cast<int>(number_at(2, 0, 4));
    EXPECT_EQ(c, 3);
    EXPECT_EQ(r, 6);
    if (i == 5) {
      EXPECT_TEXT(seen(0, 18, 16), "もう こたえました");
      EXPECT_EQ(shared.MissCount, 0);
    }
    return keys_for(n * order[i++]);
  });
  EXPECT_EQ(i, order.size());
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(shared.EndStatus, "");
  EXPECT_TEXT(seen(0, 1, 7), "[1]1/10");  // the header stays at question 1
  EXPECT_TEXT(seen(4, 0, 7), " 倍数は");
  EXPECT_TEXT(seen(8, 0, 8), "(" + std::to_string(9 * n + 1) + "以下)");
  // The found multiples in red in the table's row n.
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(colour_at(9 + 3 * k, n), 2) << k;
}

TEST_F(By6, TenTimesZeroNegativesAndFractionsAreMissesAndTheThirdEndsTheRunAtOnce) {
  // .4 would be the multiple with quotient 0 by rounding: only whole numbers count now (the
  // field takes two characters).
  std::vector<std::string> hints;
  run_set(1, [&](int, int) {
    const int n = static_cast<int>(number_at(2, 0, 4));
    const std::string wrong[] = {std::to_string(10 * n), "0", "-" + std::to_string(n)};
    if (shared.MissCount > 0) hints.push_back(seen(0, 30));
    return wrong[static_cast<int>(shared.MissCount)] + "<Enter>";
  });
  EXPECT_EQ(hints, (std::vector<std::string>{"もう一度", "もう一度"}));
  EXPECT_TEXT(seen(0, 30), " まちがい");  // left on the screen
  EXPECT_TEXT(shared.RunResult, "不");
  // .4 alone, then the nine multiples: a miss, and the set passes.
  run_set(1,
          typing({".4"}, [k = 0](int, int) mutable { return keys_for(number_at(2, 0, 4) * ++k); }));
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(By6, CommonMultiplesOnTheNumberLine) {
  // A = 4, B = 6: 12, 24 and 36 are common multiples (the field takes two digits); only 12 is the
  // least.
  const auto four_and_six = [] {
    return shared.Shuffle2[1] % 8 + 2 == 4 && shared.Shuffle1[1] % 7 + 2 == 6;
  };
  fix_orders(four_and_six);
  std::vector<int> met;
  run_set(5, [&](int, int) {
    if (header_question() > 1) return std::string("<Esc>");
    met = asked();
    EXPECT_TEXT(seen(4, 0, 11), " 4 の倍数→");
    return std::string("36<Enter>");
  });
  EXPECT_EQ(met, (std::vector<int>{4, 6}));
  EXPECT_EQ(questions, (std::vector<int>{1, 2})) << "36 is right";
  // .4 rounds to 0, a multiple of both, but is no whole number.
  fix_orders(four_and_six);
  run_set(5, typing({".4"}, esc));
  EXPECT_EQ(shared.MissCount, 1);
  // The least: 96 is a miss marked near the line's end; the three tries are cyan, yellow and
  // red, and the next question is not drawn.
  fix_orders(four_and_six);
  run_set(9, typing({"96"}, esc));
  EXPECT_TRUE(has_colour(60 + 5 * 96 - 1, 392, 3, 14, 11));
  fix_orders(four_and_six);
  run_set(9, typing({"24", "36", "48"}, esc));
  EXPECT_TRUE(has_colour(60 + 5 * 24 - 1, 392, 3, 14, 11));
  EXPECT_TRUE(has_colour(60 + 5 * 36 - 1, 392, 3, 14, 13));
  EXPECT_TRUE(has_colour(60 + 5 * 48 - 1, 392, 3, 14, 5));
  EXPECT_EQ(questions, (std::vector<int>{1}));
  EXPECT_TEXT(shared.RunResult, "不");
  fix_orders(four_and_six);
  run_set(9, typing({"12"}, esc));
  EXPECT_EQ(questions, (std::vector<int>{1, 2}));
}

// The orders of a first question of type 4 about 24.
bool divisors_of_24() {
  int x = shared.Shuffle2[1] % 8 + 2, y = shared.Shuffle1[1] % 7 + 2;
  if (x == y) ++y;
  return x * y == 24;
}

TEST_F(By6, DivisorsOnABar) {
  // N = 24: 1 and 24 are misses ("もう いちど", whatever RetryPrompt held); a right 3 shows
  // "3 が 8 こ" in the pause after it.
  fix_orders(divisors_of_24);
  std::vector<std::string> hints;
  std::string shown;
  run_set(
      13,
      [&](int c, int) {
        if (c < 0) {
          if (shared.MissCount == 2 && shown.empty()) shown = half_seen(10, 6, 12);
          return std::string();
        }
        if (header_question() > 1) return std::string("<Esc>");
        if (shared.MissCount > 0) hints.push_back(seen(0, 30));
        const char* tries[] = {"1", "24", "3"};
        return std::string(tries[static_cast<int>(shared.MissCount)]) + "<Enter>";
      },
      kEveryWait);
  EXPECT_EQ(hints, (std::vector<std::string>{"もういちど", "もういちど"}));
  EXPECT_EQ(shown, " 3 が 8 こ");
  EXPECT_EQ(questions, (std::vector<int>{1, 2}));
  // 5 and 48 are misses; 48, above the number, has a single tick at x = 100; values that round
  // to 0 draw no ticks (and divide nothing).
  for (const char* v : {"5", "48", "0", ".3", "-0"}) {
    fix_orders(divisors_of_24);
    run_set(13, typing({v}, esc));
    EXPECT_EQ(shared.MissCount, 1) << v;
    if (std::string(v) == "48") {
      EXPECT_TRUE(has_colour(100, 248, 1, 64, 11));
      EXPECT_TRUE(all_colour(101, 249, 118, 62, 3)) << "no other tick across the bar";
    }
  }
}

TEST_F(By6, CommonDivisorsAndTheGreatest) {
  // A = 18, B = 9 (x 6, y 3, g 3): type 5 takes 3; type 6 only 9.
  const auto eighteen_and_nine = [] {
    const int x = shared.Shuffle2[1] % 7 + 2, g = shared.Shuffle1[1] % 8 + 2;
    int y = shared.Shuffle1[1] % 7 + 2;
    if (x == y) ++y;
    return x * g == 18 && y * g == 9;
  };
  fix_orders(eighteen_and_nine);
  run_set(17, typing({"3"}, esc));
  EXPECT_EQ(questions, (std::vector<int>{1, 2})) << "type 5: 3 is a common divisor";
  // Type 6: 3 is a miss whose ticks divide both bars evenly, without the cuts; the size hint is
  // against the greatest common divisor of the question's own numbers.
  fix_orders(eighteen_and_nine);
  shared.RetryPrompt = 0;  // as the unit before may leave it
  std::string hint;
  run_set(21, [&](int, int) {
    if (header_question() > 1) return std::string("<Esc>");
    if (shared.MissCount == 0) return std::string("3<Enter>");
    hint = seen(0, 30);
    EXPECT_TRUE(has_colour(28 + 24 * 6 - 1, 292, 3, 16, 11)) << "the tick at 18";
    EXPECT_TRUE(all_colour(28 + 24 * 3, 209, 1, 58, 9)) << "no cut in the bar of 18";
    return std::string("9<Enter>");
  });
  EXPECT_TEXT(hint, "小さい");
  EXPECT_EQ(questions, (std::vector<int>{1, 2}));
  // A value above both numbers: one tick at x = 28; 0 draws none.
  fix_orders(eighteen_and_nine);
  run_set(21, typing({"99", "0"}, esc));
  EXPECT_EQ(shared.MissCount, 2);
  EXPECT_TRUE(has_colour(27, 292, 3, 16, 11));
  EXPECT_FALSE(has_colour(29, 280, 40, 50, 11));
}

TEST_F(By6, OddOrEvenShowsTheStripOnTheFirstTry) {
  // Level 3 with shuffle value 4: n = 20, even; the strip from 11 to 26 with 20 reversed; with
  // shuffle value 2, n = 10 and the strip from 1 to 16.
  struct Case {
    int entry;
    std::vector<int> odd, even;
  };
  const Case cases[] = {{4, {11, 13, 15, 17, 19, 21, 23, 25}, {12, 14, 16, 18, 20, 22, 24, 26}},
                        {2, {1, 3, 5, 7, 9, 11, 13, 15}, {2, 4, 6, 8, 10, 12, 14, 16}}};
  for (const Case& k : cases) {
    fix_orders([&] { return shared.Shuffle2[1] == k.entry; });
    run_set(27, [&](int, int) {
      if (shared.MissCount == 0) return std::string("1<Enter>");  // odd: a miss
      EXPECT_EQ(numbers_in(5, 10, 30), k.odd);
      EXPECT_EQ(numbers_in(7, 10, 30), k.even);
      EXPECT_EQ(colour_at(26, 7), 14) << "n reversed";
      return std::string("<Esc>");
    });
    EXPECT_EQ(shared.MissCount, 1);
  }
}

TEST_F(By6, TheChainOfDivisorsAndMultiples) {
  // From 140: the divisor 7 leads to 20, the multiple 60 to 60, the divisor 12 to 5; the multiple
  // question on 5 refuses 5 and 1. 0.7 is a miss.
  const auto from_140 = [] { return shared.Shuffle2[5] == 4; };
  fix_orders(from_140);
  std::vector<int> chain;
  run_set(29, typing({"0.7", "7", "60", "12", "5", "1"}, [&](int, int) {
            chain = {static_cast<int>(number_at(7, 1, 3)), static_cast<int>(number_at(7, 5, 3)),
                     static_cast<int>(number_at(7, 9, 3))};
            return std::string("<Esc>");
          }));
  EXPECT_EQ(chain, (std::vector<int>{20, 60, 5}));
  EXPECT_EQ(shared.MissCount, 2);
  EXPECT_EQ(questions, (std::vector<int>{1, 2, 3, 4}));
  // 0.3 and -.4 round to 0: misses, and nothing divides by them.
  fix_orders(from_140);
  run_set(29, typing({"0.3", "-.4"}, esc));
  EXPECT_EQ(shared.MissCount, 2);
  EXPECT_EQ(shared.RetryPrompt, 1);
}

// Every chain number is a whole number of at least 2: from 140 a divisor below 2 (a negative one
// included) is a miss that draws nothing and leaves the chain at 140; after the divisor 7, the
// multiple question on 20 refuses negative multiples the same way.
TEST_F(By6, TheChainRefusesNumbersBelowTwo) {
  struct Case {
    std::vector<std::string> keys;  // the last one is the refused value
    std::vector<int> questions;
    std::vector<int> chain;  // the numbers row 7 shows
  };
  const Case cases[] = {
      {{"-7"}, {1}, {}},
      {{"-1"}, {1}, {}},
      {{"-70"}, {1}, {}},
      {{"0"}, {1}, {}},
      {{"1"}, {1}, {}},
      {{"140"}, {1}, {}},
      {{"7", "-20"}, {1, 2}, {20}},
      {{"7", "-60"}, {1, 2}, {20}},
      {{"7", "20"}, {1, 2}, {20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.back());
    fix_orders([] { return shared.Shuffle2[5] == 4; });  // 140
    run_set(29, typing(c.keys, esc));
    EXPECT_EQ(shared.MissCount, 1);
    EXPECT_EQ(questions, c.questions);
    EXPECT_EQ(numbers_in(7, 0, 40), c.chain);
    EXPECT_EQ(number_at(2, 4, 4), c.chain.empty() ? 140 : 20);  // the number asked about
  }
}

TEST_F(By6, TimeAndEsc) {
  run_set(29, esc);
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, "合");
  expect_slow_answers_time_out(25, [](int, int) {
    return keys_for(2 - static_cast<int>(number_at(2, 4, 3)) % 2);  // 1 odd, 2 even
  });
}

}  // namespace
}  // namespace pk
