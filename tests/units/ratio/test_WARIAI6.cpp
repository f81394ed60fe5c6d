// WARIAI6: the games record as a fraction, a decimal and a percentage; percentages and 割, 分,
// 厘; parts, discounts and prices; the pie graph; a failed question that lets the set go on.
#include <cmath>
#include <vector>

#include "platform/clock.h"
#include "tests/units/ratio/ratio_test.h"

namespace pk {
namespace {

struct Record {
  int games = 0;
  int won = 0;
};

// The generator's step, backwards: the state before the one given.
uint32_t step_back(uint32_t s) {
  const uint32_t a = 2058568021u, c = 1276750819u;
  uint32_t inverse = a;
  for (int i = 0; i < 5; ++i) inverse *= 2 - a * inverse;
  return (s - c) * inverse;
}

class Wariai6 : public RatioTest {
 protected:
  void SetUp() override {
    RatioTest::SetUp();
    prepare("WARIAI6");
    shared.RetryPrompt = 0;  // the unit keeps what the unit before left
  }

  // The record the games row at height y shows: its rimmed circles, the red ones won.
  static Record record_seen(int y) {
    Record r;
    for (int k = 1; k <= 11; ++k) {
      const int x = 6 + 44 * k;
      if (!has_colour(x - 1, y - 17, 3, 3, 15)) break;
      ++r.games;
      if (pixel(x, y) == 5) ++r.won;
    }
    return r;
  }
  // The orders for which question 1's games row shows `won` of `games`.
  void fix_record(int games, int won) {
    fix_orders([=] {
      if (5 + shared.Shuffle1[1] % 7 != games) return false;
      int w = 0;
      for (int k = 0; k < games; ++k) w += random_number(1) >= 0.5;
      return std::max(w, 1) == won;
    });
  }
  // The orders for which question 1 of the pie graph counts c1 cars, c2 two-wheelers and c3
  // people: they come from the clock after RND0, so the state is worked back from the counts.
  void fix_counts(int c1, int c2, int c3) {
    const auto count = [](uint32_t s) {
      return static_cast<int>(std::floor(static_cast<float>(s >> 9) / 8388608.0f * 99)) + 1;
    };
    const uint32_t a = 2058568021u, c = 1276750819u;
    const uint32_t from = static_cast<uint32_t>((c1 - 1) / 99.0 * 4294967296.0) & ~511u;
    for (uint64_t s = from; s < 4294967296ull; ++s) {
      const uint32_t s1 = static_cast<uint32_t>(s);
      if (count(s1) > c1) break;
      if (count(s1) != c1) continue;
      const uint32_t s2 = s1 * a + c, s3 = s2 * a + c;
      if (count(s2) != c2 || count(s3) != c3) continue;
      const int32_t t = static_cast<int32_t>(timer_seconds());
      // RND0 seeds with the clock and draws once; the pie seeds with the clock again.
      reset_random(step_back(step_back(s1) ^ static_cast<uint32_t>(t)) ^ static_cast<uint32_t>(t));
      return;
    }
    FAIL() << "no state gives the counts";
  }
  // A point of the pie at fraction f of a turn (0 at 3 o'clock, clockwise), r pixels out.
  static int pie_at(double f, double r = 100) {
    const double a = 2 * M_PI * f;
    return pixel(static_cast<int>(std::lround(144 + r * std::cos(a))),
                 static_cast<int>(std::lround(300 + r * std::sin(a))));
  }
};

TEST_F(Wariai6, PrepareDescribesTheUnit) {
  expect_prepared("    割合とグラフ",
                  {"[1] 割 合 と 小 数 ----", "[2] 百    分    率 ----", "[3] 割合 と 百分率 ----",
                   "[4] 比べられる部分 ----", "[5] 割 合 と 歩 合 ----", "[6] ○ 割 引 き は ----",
                   "[7] ○    ％    は ----", "[8] 円  グ  ラ  フ ----"},
                  "割合とグラフ");
}

TEST_F(Wariai6, AnyEqualFractionIsRightAndADecimalIsCutAtTheThousandth) {
  // 3 won of 6: 6 and 3, 4 and 2, 2 and 1 are right; Esc in the second field goes back.
  for (const char* d : {"6", "4", "2"}) {
    fix_record(6, 3);
    std::vector<std::string> fields_met;
    bool escaped = false;
    run_set(1, [&](int c, int r) {
      fields_met.push_back(std::to_string(c) + "," + std::to_string(r));
      EXPECT_TEXT(seen(2, 7, 14), "先生の 成績は");
      EXPECT_EQ(record_seen(260).games, 6);
      EXPECT_EQ(record_seen(260).won, 3);
      if (c == 6) return std::string(d) + "<Enter>";
      if (!escaped) {
        escaped = true;
        return std::string("<Esc>");
      }
      return keys_for(std::atoi(d) / 2);
    });
    EXPECT_EQ(fields_met, (std::vector<std::string>{"6,4", "13,4", "6,4", "13,4"}));
    EXPECT_TEXT(shared.RunResult, "合");  // level 1 asks the fraction alone
    EXPECT_EQ(shared.EndStatus, "");
    EXPECT_EQ(shared.MissCount, 0);
  }

  // 5 won of 7 (level 2): the fraction, then the decimal: .715 and .71 miss, .714 is right.
  fix_record(7, 5);
  std::vector<std::string> decimals = {".715", ".71", ".714"};
  size_t d = 0;
  int misses = 0;
  run_set(2, settled([&](int c, int) {
            if (header_question() != 1) return std::string("<Esc>");
            misses = static_cast<int>(shared.MissCount);
            if (c == 6) return std::string("7<Enter>");
            if (c == 13) return std::string("5<Enter>");
            return typed_keys(decimals[d++]);
          }),
          kEveryWait);
  EXPECT_EQ(d, 3u);
  EXPECT_EQ(misses, 2);
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Wariai6, DecimalsAboveOnePointOneAreMissesWithoutALine) {
  fix_record(7, 5);
  bool looked = false;
  run_set(2, settled([&](int c, int) {
            const Record rec = record_seen(260);
            if (c == 6) return keys_for(rec.games);
            if (c == 13) return keys_for(rec.won);
            if (header_question() == 2) {
              return typed_keys(std::to_string(rec.won) + "/" + std::to_string(rec.games));
            }
            if (shared.MissCount == 0) return typed_keys("1.2");
            if (!looked) {
              looked = true;
              EXPECT_TRUE(all_colour(28, 388, 500, 1, 0)) << "no answer line for 1.2";
            }
            return typed_keys("5/7");  // the calculator's quotient is right
          }),
          kEveryWait);
  EXPECT_TRUE(looked);
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Wariai6, ThePercentageFollowsTheAcceptedDecimal) {
  // 5 of 8 is .625: 63 %; the first question's line of the decimal is drawn 440 x .625 long.
  fix_record(8, 5);
  std::vector<std::string> met;
  run_set(9, settled([&](int c, int) {
            if (header_question() != 1) return std::string("<Esc>");
            if (c < 0) {
              met.push_back("decimal");
              return typed_keys(".625");
            }
            met.push_back("percent");
            EXPECT_EQ(pixel(28 + 275, 274), 11);
            EXPECT_EQ(pixel(28 + 276, 274), 0);
            return keys_for(63);
          }),
          kEveryWait);
  EXPECT_EQ(met, (std::vector<std::string>{"decimal", "percent"}));
  EXPECT_EQ(shared.MissCount, 0);
}

TEST_F(Wariai6, AFailedQuestionLetsTheSetGoOnAndTheSetFails) {
  // Row 1, level 3: three misses over the fraction and the decimal of question 1; the other
  // two questions are answered and the set still fails.
  run_set(3, settled([&](int c, int) {
            const Record rec = record_seen(260);
            if (c == 6) return keys_for(rec.games);
            if (c == 13) {
              const bool miss = header_question() == 1 && shared.MissCount < 2;
              return keys_for(rec.won + (miss ? 1 : 0));
            }
            if (header_question() == 1) return typed_keys("0.001");
            return typed_keys(std::to_string(rec.won) + "/" + std::to_string(rec.games));
          }),
          kEveryWait);
  EXPECT_EQ(questions, (std::vector<int>{1, 2, 3}));
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(shared.EndStatus, "");
}

TEST_F(Wariai6, PercentagesAndDecimalsAreComparedInSinglePrecision) {
  // Every percentage and every value in thousandths the unit can ask, in each form a pupil
  // types: both sides as single-precision numbers.
  for (int p = 1; p <= 99; ++p) {
    const float right = static_cast<float>(p) / 100.0f;
    char dot[8], zero[8];
    std::snprintf(dot, sizeof dot, ".%02d", p);
    std::snprintf(zero, sizeof zero, "0.%02d", p);
    EXPECT_EQ(static_cast<float>(to_number(dot)), right) << p;
    EXPECT_EQ(static_cast<float>(to_number(zero)), right) << p;
  }
  for (int m = 100; m <= 998; ++m) {
    const float right = static_cast<float>(m) / 1000.0f;
    const std::string forms[] = {"." + std::to_string(m), "0." + std::to_string(m),
                                 digits(m / 1000.0)};
    for (const std::string& f : forms) EXPECT_EQ(static_cast<float>(to_number(f)), right) << f;
  }
  // Through the unit: row 2, level 4, eight percentages turned into decimals, ".07" and "0.07".
  for (const char* lead : {".", "0."}) {
    std::vector<int> asked;
    run_set(8, [&](int, int) {
      const int p = static_cast<int>(number_at(2, 4, 4));
      asked.push_back(p);
      return lead + std::string(p < 10 ? "0" : "") + std::to_string(p) + "<Enter>";
    });
    EXPECT_TEXT(shared.RunResult, "合");
    EXPECT_EQ(shared.MissCount, 0);
    EXPECT_EQ(asked.size(), 8u);
  }
}

TEST_F(Wariai6, DecimalsToPercentagesAndBuToDecimals) {
  // Row 2, level 1: "0.37 を百分率に→", 37 and 37.0 right, .37 a miss.
  std::vector<std::string> typed;
  run_set(6, [&](int, int) {
    const int p = static_cast<int>(std::lround(number_at(2, 4, 4) * 100));
    const std::string keys = shared.MissCount == 0 && header_question() == 1
                                 ? "." + std::to_string(p)
                             : header_question() == 2 ? std::to_string(p) + ".0"
                                                      : std::to_string(p);
    typed.push_back(keys);
    return keys + "<Enter>";
  });
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(typed.size(), 7u);  // six questions and the one miss
  // Row 5, level 1: "4割 2分 7厘" is .427.
  run_set(17, [&](int, int) {
    int value = 0;
    for (const char* unit : {"割", "分", "厘"}) {
      const size_t at = seen(2, 4, 12).find(unit);
      value = 10 * value;
      if (at != std::string::npos) value += seen(2, 4, 12)[at - 1] - '0';
    }
    return digits(value / 1000.0) + "<Enter>";
  });
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(shared.MissCount, 0);
}

TEST_F(Wariai6, TheRecordInWariBuRin) {
  struct Case {
    int games, won;
    std::vector<std::string> fields;  // the fields asked, by column
    std::string answer;               // the digits typed, one a field
  };
  const Case cases[] = {
      {11, 1, {"20", "25"}, "91"},        // .0909...: no 割 field, 9 分 1 厘
      {7, 3, {"15", "20", "25"}, "429"},  // 4割 2分 9厘
      {8, 5, {"15", "20", "25"}, "625"},
      {5, 5, {"15"}, ""},  // every game won: 10 割 in a two-digit field
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.answer);
    fix_record(k.games, k.won);
    std::vector<std::string> met;
    size_t i = 0;
    int misses = 0;
    run_set(19, settled([&](int c, int) {
              if (header_question() != 1) return std::string("<Esc>");
              misses = static_cast<int>(shared.MissCount);
              if (c < 0) return typed_keys(std::to_string(k.won) + "/" + std::to_string(k.games));
              met.push_back(std::to_string(c));
              if (k.answer.empty()) return std::string("10<Enter>");
              return k.answer.substr(i++, 1) + "<Enter>";
            }),
            kEveryWait);
    EXPECT_EQ(met, k.fields);
    EXPECT_EQ(misses, 0);
    EXPECT_EQ(questions, (std::vector<int>{1, 2}));  // the record in 割, 分, 厘 was right
  }
}

// The record as a decimal: only the quotient in single precision, as the calculator works it out
// or typed to as many places, leads on to 割, 分 and 厘; a rounding of it is a miss (6 of 7 is
// .857142857142857 on the calculator, .85714286 in single precision).
TEST_F(Wariai6, TheRecordAsTheExactQuotient) {
  struct Case {
    int games, won;
    const char* typed;  // into the calculator
    bool right;
  };
  const Case cases[] = {
      {7, 6, "6/7", true},       {7, 6, "12/14", true},     {7, 6, ".857143", false},
      {7, 6, ".8571429", false}, {7, 6, ".85714286", true}, {7, 5, ".714", false},
      {7, 5, "5/7", true},       {8, 3, ".375", true},      {11, 1, ".0909091", false},
      {11, 1, "1/11", true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    fix_record(k.games, k.won);
    bool on = false;  // the 割, 分 or 厘 field was reached
    run_set(19, settled([&](int c, int) {
              on = on || c >= 0;
              if (c >= 0 || shared.MissCount > 0) return std::string("<Esc>");
              return typed_keys(k.typed);
            }),
            kEveryWait);
    EXPECT_EQ(on, k.right);
    EXPECT_EQ(shared.MissCount, k.right ? 0 : 1);
  }
}

TEST_F(Wariai6, EscInTheBuAndRinFieldsGoesBackAField) {
  fix_record(7, 3);  // 429: 割, 分 and 厘
  std::vector<std::string> met;
  const char* keys[] = {"4<Enter>", "<Esc>",    "4<Enter>", "2<Enter>",
                        "<Esc>",    "2<Enter>", "9<Enter>"};
  size_t i = 0;
  run_set(19, settled([&](int c, int) {
            if (header_question() != 1) return std::string("<Esc>");
            if (c < 0) return typed_keys("3/7");
            met.push_back(std::to_string(c));
            return std::string(keys[i++]);
          }),
          kEveryWait);
  EXPECT_EQ(met, (std::vector<std::string>{"15", "20", "15", "20", "25", "20", "25"}));
  EXPECT_EQ(shared.MissCount, 0);
  EXPECT_EQ(shared.EndStatus, kEscText);  // only at question 2
}

TEST_F(Wariai6, PartsDiscountsAndPrices) {
  // Row 6, level 1 with 1500 yen and 3 割 off: 1050; the tape shows 7 of its 10 parts.
  fix_orders([] { return shared.Shuffle3[1] == 5 && shared.Shuffle1[1] % 5 + 1 == 3; });
  bool looked = false;
  run_set(21, settled([&](int, int) {
            if (header_question() != 1) return std::string("<Esc>");
            looked = true;
            EXPECT_TEXT(half_seen(2, 3, 22), " 1500 円の 3 割引きは");
            EXPECT_EQ(pixel(31 + 307, 260), 5);
            EXPECT_EQ(pixel(31 + 309, 260), 0);
            return typed_keys("1500*0.7");
          }),
          kEveryWait);
  EXPECT_TRUE(looked);
  EXPECT_EQ(shared.MissCount, 0);
  // Row 7 with 1500 yen: 1500.9 counts as 1500, 1499.5 is a miss.
  fix_orders([] { return shared.Shuffle3[1] == 5; });
  std::vector<std::string> tries = {"1499.5", "1500.9"};
  size_t t = 0;
  int misses = 0;
  run_set(25, settled([&](int, int) {
            if (header_question() != 1) return std::string("<Esc>");
            misses = static_cast<int>(shared.MissCount);
            return typed_keys(tries[t++]);
          }),
          kEveryWait);
  EXPECT_EQ(t, 2u);
  EXPECT_EQ(misses, 1);
  // Row 4: the area's part to the thousandth; above 1000 is a miss without a line.
  run_set(13, settled([&](int, int) {
            const std::vector<int> n = numbers_in(2, 4, 14);  // A m² at p %
            const double part = n[0] * n[1] / 100.0;
            if (header_question() == 1 && shared.MissCount == 0) return typed_keys("1001");
            if (header_question() == 1 && shared.MissCount == 1) {
              EXPECT_TRUE(all_colour(28, 280, 400, 1, 0));
              return typed_keys(std::to_string(part - 0.01));
            }
            return typed_keys(std::to_string(n[0]) + "*" + std::to_string(n[1]) + "/100");
          }),
          kEveryWait);
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(shared.MissCount, 0);  // counted again at each question; question 1 had two
}

// The pie's pupil: the total, then the percentages given in turn, each step told by its prompt.
Pupil pie_pupil(std::vector<std::string> car, std::vector<std::string> wheels,
                std::vector<std::string> people) {
  return [=](int, int) mutable {
    const auto next = [](std::vector<std::string>& v) {
      const std::string k = v.front();
      if (v.size() > 1) v.erase(v.begin());
      return typed_keys(k);
    };
    if (seen(4, 4, 14).find("何") != std::string::npos) return next(people);
    if (seen(3, 4, 14).find("何") != std::string::npos) return next(wheels);
    if (seen(2, 4, 12).find("何") != std::string::npos) return next(car);
    const std::vector<int> n = numbers_in(9, 26, 14);
    return typed_keys(std::to_string(n[0]) + "+" + std::to_string(n[1]) + "+" +
                      std::to_string(n[2]));
  };
}

TEST_F(Wariai6, ThePieIsFilledSectorBySectorFromTwelveOClock) {
  // 20, 30 and 50: the total 100, then 20, 30 and 50 %; the sectors end at .95, .25 and .75.
  fix_counts(20, 30, 50);
  run_set(29, settled(pie_pupil({"20"}, {"30"}, {"50"})), kEveryWait);
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(shared.MissCount, 0);
  EXPECT_EQ(numbers_in(9, 26, 14), (std::vector<int>{20, 30, 50}));
  EXPECT_EQ(numbers_in(11, 26, 14), (std::vector<int>{20, 30, 50}));
  for (double f : {0.77, 0.85, 0.93}) EXPECT_EQ(pie_at(f), 5) << f;
  for (double f : {0.97, 0.1, 0.23}) EXPECT_EQ(pie_at(f), 3) << f;
  for (double f : {0.27, 0.5, 0.73}) EXPECT_EQ(pie_at(f), 9) << f;
  EXPECT_EQ(pie_at(0.6, 121), 1) << "the outline";
  shot("wariai6_pie");
}

TEST_F(Wariai6, ThePeoplesShareIsRightRoundedOrAsTheRestToAHundred) {
  // 1, 1 and 1: each a third; the people's 33 (rounded) and 34 (100 - 33 - 33) are both right.
  for (const char* people : {"33", "34"}) {
    fix_counts(1, 1, 1);
    run_set(29, settled(pie_pupil({"33"}, {"33"}, {people})), kEveryWait);
    EXPECT_TEXT(shared.RunResult, "合") << people;
    EXPECT_EQ(shared.MissCount, 0) << people;
  }
  // A wrong share leaves its arc from where the two-wheelers ended.
  fix_counts(1, 1, 1);
  run_set(29, settled(pie_pupil({"33"}, {"33"}, {"50", "34"})), kEveryWait);
  EXPECT_EQ(shared.MissCount, 1);
  const double a = 2 * M_PI * 0.85;  // on the car's sector, which is not filled again
  EXPECT_TRUE(has_colour(static_cast<int>(144 + 120 * std::cos(a)) - 1,
                         static_cast<int>(300 + 120 * std::sin(a)) - 1, 3, 3, 11))
      << "the first try's arc, cyan";
}

TEST_F(Wariai6, NothingIsLeftOfThePieWhenTheFirstTwoSharesTakeItAll) {
  // 99, 99 and 1: 49.75 % rounds to 50 and 50.25 % to 50, so the two sectors close the circle;
  // the people's share (rounded 1) fills nothing. A negative percentage first: a miss, no arc.
  fix_counts(99, 99, 1);
  bool looked = false;
  run_set(29, settled([&](int c, int r) {
            if (seen(2, 4, 12).find("何") != std::string::npos && shared.MissCount == 0)
              return typed_keys("5-10");
            if (shared.MissCount == 1 && !looked) {
              looked = true;
              for (double f : {0.6, 0.65, 0.7}) EXPECT_EQ(pie_at(f, 120), 0) << f;
            }
            return pie_pupil({"49.75"}, {"50.25"}, {"1"})(c, r);
          }),
          kEveryWait);
  EXPECT_TRUE(looked);
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(pie_at(0.5), 3) << "the two-wheelers' sector, not covered by the people's";
  EXPECT_EQ(pie_at(0.85), 5);
}

TEST_F(Wariai6, RefusalsAndRetypedAnswersStandAloneInTheirCells) {
  // Row 1: "[0は×]" in place of the hint of the miss before it.
  fix_record(6, 3);
  bool refused = false;
  run_set(1, [&](int c, int) {
    if (shared.MissCount == 0) return std::string(c == 6 ? "6<Enter>" : "1<Enter>");
    if (!refused && c == 6) {
      refused = seen(0, 30) == "[0は×]";
      return std::string("0<Enter>");
    }
    if (refused && c == 6) {
      EXPECT_TRUE(reads_only(30, 0, "[0は×]"));
    }
    return std::string(c == 6 ? "6<Enter>" : "3<Enter>");
  });
  EXPECT_TRUE(refused);
  EXPECT_TEXT(shared.RunResult, "合");

  // Row 4: the area retyped into the sentence's gap; one too wide for it stands in place of
  // the "㎡" until a try that fits.
  std::vector<std::string> tries = {"999", "1.25"};
  size_t t = 0;
  run_set(13, settled([&](int, int) {
            if (header_question() != 1) return std::string("<Esc>");
            if (t == 1) {
              EXPECT_TRUE(reads_only(17, 2, "%999.00"));
            }
            if (t == 2) {
              EXPECT_TRUE(reads_only(17, 2, " 1.25㎡"));
              return std::string("<Esc>");
            }
            return typed_keys(tries[t++]);
          }),
          kEveryWait);
  EXPECT_EQ(t, 2u);
  EXPECT_EQ(shared.MissCount, 2);

  // Row 8: the people's tries in the grid, and the two-wheelers' share after "２輪は" uncut.
  fix_counts(20, 30, 50);
  bool looked = false;
  Pupil pie = pie_pupil({"20"}, {"30"}, {"25", "64"});
  run_set(29, settled([&](int c, int r) {
            if (shared.MissCount == 2) {
              looked = true;
              EXPECT_TRUE(reads_only(36, 11, "64"));
              EXPECT_TRUE(reads_only(4, 3, "２輪は  30 ％"));
              return std::string("<Esc>");
            }
            return pie(c, r);
          }),
          kEveryWait);
  EXPECT_TRUE(looked);
}

TEST_F(Wariai6, TimeAndEsc) {
  run_set(13, settled([](int, int) { return std::string("<Esc>"); }), kEveryWait);
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, "合");
  expect_slow_answers_time_out(
      5, [&](int, int) { return keys_for(std::lround(number_at(2, 4, 4) * 100)); });
}

}  // namespace
}  // namespace pk
