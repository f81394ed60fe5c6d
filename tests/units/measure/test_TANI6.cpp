// TANI6: every row played to a pass by a pupil who reads the charts, maps, graph and track (means
// typed into the calculator, formulas with "*" and "/"), the cases of its lists, the hints worded
// by the RetryPrompt the unit before left, the print forms of its lines, and its pictures.
#include <cmath>
#include <string>
#include <vector>

#include "platform/numbers.h"
#include "platform/text.h"
#include "tests/units/measure/measuring_test.h"

namespace pk {
namespace {

int menu_row() { return (shared.Selection - 1) / 4 + 1; }
int level() { return (shared.Selection - 1) % 4 + 1; }

// Row 1: the bars' values under the chart, their total and mean.
int total_of_bars() {
  int sum = 0;
  for (int v : numbers_in(11, 0, 40)) sum += v;
  return sum;
}
int bars() { return static_cast<int>(numbers_in(11, 0, 40).size()); }
bool total_asked() { return seen(1, 4, 6) == "合計は" && seen(1, 14, 3).empty(); }

// Row 2: eight different values around the middle of the band "平均を 3と 5の間に ( 8回で)".
int eighth_value(int column) {
  const std::vector<int> band = numbers_in(1, 4, 30);
  const int middle = (band.at(0) + band.at(1)) / 2;
  static const int kOffsets[] = {-4, -3, -2, -1, 1, 2, 3, 4};
  return middle + kOffsets[(column - 1) / 4 - 1];
}

// Row 3: the areas and populations "(1)12k㎡に288人" and "(2) 8k㎡に160人".
struct Area {
  int area, population;
};
Area area_of(int column) {
  const std::vector<int> n = numbers_in(2, column, 15);
  return {n.at(1), n.at(2)};
}

// The keys of the answer, as the pupil works it out on the screen.
std::string keys(int column, int) {
  switch (menu_row()) {
    case 2:
      return std::to_string(eighth_value(column)) + "<Enter>";
    case 3: {
      const Area a = area_of(2), b = area_of(24);
      if (seen(0, 3, 6) == " (1)の") {
        return std::to_string(a.population) + "/" + std::to_string(a.area) + "<Enter>";
      }
      if (seen(0, 3, 6) == " (2)の") {
        return std::to_string(b.population) + "/" + std::to_string(b.area) + "<Enter>";
      }
      return a.population * b.area > b.population * a.area ? "1<Enter>" : "2<Enter>";
    }
    case 4:
    case 5: {
      // "１mの重さ10gのはり金  15 mの重さは ?": the rate after the full-width 1.
      const int rate = numbers_in(1, 0, 20).at(1);
      const int asked = numbers_in(1, 20, 10).at(0);
      if (level() <= 2) return std::to_string(rate) + "*" + std::to_string(asked) + "<Enter>";
      return std::to_string(asked) + "/" + std::to_string(rate) + "<Enter>";
    }
    case 6: {
      const std::vector<int> n = numbers_in(1, 3, 30);  // hours, distance
      return keys_for(n.at(1) / n.at(0));
    }
    case 7: {
      const std::vector<int> n = numbers_in(1, 3, 30);  // speed, hours
      return keys_for(n.at(0) * n.at(1));
    }
    default: {
      const std::vector<int> n = numbers_in(1, 3, 30);  // speed, distance
      return keys_for(n.at(1) / n.at(0));
    }
  }
}

class Tani6 : public MeasuringTest {
 protected:
  void SetUp() override {
    MeasuringTest::SetUp();
    prepare("TANI6");
  }
  // A pupil asked at every wait: at a fresh calculator the total or the mean (or `calc`'s keys),
  // at a field `field`'s keys (the right ones when it gives none); nothing at a pause.
  void play(int selection, std::function<std::string(bool total)> calc = nullptr,
            std::function<std::string(int, int)> field = nullptr, Play how = {}) {
    answers = 0;
    how.every_wait = true;
    run_set(
        selection,
        [&](int c, int r) {
          int cc = 0, cr = 0;
          if (c < 0 && fresh_calculator(cc, cr)) {
            ++answers;
            const bool total = total_asked();
            std::string k = calc ? calc(total) : "";
            if (k.empty()) k = keys_for(total ? total_of_bars() : total_of_bars() / bars());
            return k;
          }
          if (c < 0) return std::string();
          ++answers;
          std::string k = field ? field(c, r) : "";
          return k.empty() ? keys(c, r) : k;
        },
        how);
  }
  int answers = 0;
};

TEST_F(Tani6, PrepareDescribesTheUnit) {
  expect_prepared("  単位量当たりの考え",
                  {"[1] 平  均 (1) --------", "[2] 平  均 (2) --------", "[3] 人 口 密 度 -------",
                   "[4] 単位当たり(m)------", "[5] 単位当たり(ﾘｯﾄﾙ)---", "[6] 速      度 --------",
                   "[7] 道  の  り --------", "[8] 時      間 --------"},
                  "単位量当たりの考え");
}

TEST_F(Tani6, EveryRowPassesWhenEveryAnswerIsRight) {
  // (set, answers): row 1 two at levels 1 and 3; row 2 eight entries; row 3 three parts; sets 29
  // to 32 ask 3 to 6 questions from the 63-character count text.
  const std::vector<std::pair<int, int>> sets = {
      {1, 4},  {2, 2},  {3, 4},  {4, 2},  {5, 16}, {8, 16}, {9, 3},  {10, 6},
      {12, 9}, {13, 6}, {15, 8}, {16, 9}, {17, 6}, {19, 8}, {21, 2}, {24, 5},
      {25, 2}, {28, 5}, {29, 3}, {30, 4}, {31, 5}, {32, 6}};
  for (const auto& [selection, count] : sets) {
    SCOPED_TRACE(selection);
    play(selection);
    EXPECT_TEXT(shared.RunResult, "合");
    EXPECT_EQ(shared.EndStatus, "");
    EXPECT_EQ(answers, count);
    EXPECT_EQ(window().text_colour, 7);
  }
}

TEST_F(Tani6, MeansAreJudgedInHundredthsRoundedHalfUp) {
  // Set 2 asks the mean at once: m + .004 is right, m + .006 is not.
  std::vector<std::string> typed_means;
  play(2, [&](bool) {
    const int mean = total_of_bars() / bars();
    typed_means.push_back(std::to_string(mean) + (shared.MissCount == 0 ? ".006" : ".004"));
    if (header_question() == 1 && shared.MissCount == 1) shot("tani6_row1");
    return typed_means.back() + "<Enter>";
  });
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(shared.MissCount, 1);
  ASSERT_EQ(typed_means.size(), 4u);  // a miss and a right answer in each question
}

TEST_F(Tani6, TheCalculatorCountsAboveAThousandAsAThousand) {
  std::string hint;
  play(1, [&](bool total) -> std::string {
    if (header_question() == 1 && total && shared.MissCount == 0) return "5000<Enter>";
    if (header_question() == 1 && total && shared.MissCount == 1) {
      hint = seen(0, 30);
      return "<Esc>";
    }
    return "";
  });
  EXPECT_TEXT(hint, "大きい");  // 1000 against a total below it
}

TEST_F(Tani6, EightValuesAreRefusedAboveTheLimitAndWhenRepeatedWithoutAMiss) {
  std::vector<std::string> messages;
  play(5, nullptr, [&](int c, int) -> std::string {
    if (header_question() != 1 || c != 5) return "";
    // The first entry: -1 (what an untyped value counts as), 16, then a right one.
    if (messages.empty()) {
      messages.push_back("");
      return "-1<Enter>";
    }
    messages.push_back(seen(0, 30));
    if (messages.size() == 2) return "16<Enter>";
    EXPECT_EQ(shared.MissCount, 0);
    return "";
  });
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_TEXT(messages[1], "ちがう数を");
  EXPECT_TEXT(messages[2], " １５以下");
  EXPECT_TEXT(shared.RunResult, "合");

  // Eight values whose mean lies above the band: the run fails at once.
  play(6, nullptr, [&](int c, int) { return std::to_string(7 + (c - 1) / 4) + "<Enter>"; });
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(questions, (std::vector<int>{1}));
}

TEST_F(Tani6, TheFormulaLineOfTheEightValues) {
  // After three entries at level 1 the line reads "( 7+ 5+ 4)÷3= 5.3" for those values.
  std::string line;
  play(5, nullptr, [&](int c, int) -> std::string {
    if (header_question() != 1) return "";
    const int i = (c - 1) / 4;
    if (i == 4 && line.empty()) line = seen(2, 4, 20);
    if (i == 8) shot("tani6_row2");
    return "";
  });
  EXPECT_NE(line.find(")÷3="), std::string::npos) << cp932_to_utf8(line);
  EXPECT_EQ(line.rfind("(", 0), 0u);
}

TEST_F(Tani6, TheFirstDensityQuestionOfSetNineIsFixed) {
  std::vector<std::string> asked;
  play(9, nullptr, [&](int c, int r) {
    asked.push_back(keys(c, r));
    if (asked.size() == 3) shot("tani6_row3");
    return std::string();
  });
  EXPECT_EQ(asked, (std::vector<std::string>{"288/12<Enter>", "160/8<Enter>", "1<Enter>"}));
  EXPECT_TEXT(seen(3, 4, 4), "24.0");
  EXPECT_TEXT(seen(3, 25, 4), "20.0");
  EXPECT_EQ(shared.RetryPrompt, 1);
}

TEST_F(Tani6, TheRateGraphOfSetThirteen) {
  // Rate 10, x = 15, 25, 35 ...; both orders of the product are right; the points stay.
  std::vector<int> lengths;
  bool first = true;
  play(13, nullptr, [&](int, int) -> std::string {
    lengths.push_back(numbers_in(1, 20, 10).at(0));
    if (first) {
      first = false;
      EXPECT_TEXT(seen(1, 0, 20), "１mの重さ10gのはり金");
      EXPECT_TEXT(seen(1, 22, 14), "15 mの重さは ?");
      EXPECT_TEXT(seen(2, 0, 6), "(1)式=");
      EXPECT_EQ(pixel(360, 100), 3);
      EXPECT_EQ(pixel(600, 400), 3);
      EXPECT_EQ(pixel(390, 364), 15);  // the point and its white lines
      EXPECT_EQ(pixel(390, 390), 15);
      EXPECT_EQ(pixel(370, 364), 14);
      return "10*15<Enter>";
    }
    if (header_question() == 2) {
      EXPECT_TEXT(seen(2, 13, 5), "= 150");
      EXPECT_EQ(pixel(390, 390), 11);  // drawn again in cyan
      EXPECT_EQ(pixel(370, 364), 11);
      shot("tani6_row4");
      return "25*10<Enter>";
    }
    return "";
  });
  EXPECT_EQ(lengths, (std::vector<int>{15, 25, 35, 45, 55, 65}));
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Tani6, TheLengthOfAWeightIsTheQuotientInItsOrder) {
  std::vector<std::string> hints;
  play(15, nullptr, [&](int, int) -> std::string {
    if (header_question() != 1) return "";
    const int rate = numbers_in(1, 0, 20).at(1);
    const int weight = numbers_in(1, 20, 10).at(0);
    if (shared.MissCount == 0)
      return std::to_string(rate) + "/" + std::to_string(weight) + "<Enter>";
    hints.push_back(seen(0, 30));
    return "";
  });
  EXPECT_EQ(hints, (std::vector<std::string>{"もういちど"}));
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Tani6, TheRaceTrackAndItsCars) {
  bool looked = false;
  play(21, nullptr, [&](int, int) -> std::string {
    if (looked) return "";
    looked = true;
    // The dim labels, the cars at x 120: cyan 正答号 and red 挑戦号.
    EXPECT_NE(window_text_row(11).find("距離(km) 0"), std::string::npos);
    EXPECT_EQ(colour_at(3, 11), 7);
    EXPECT_TRUE(has_colour(3 * 16, 11 * 33, 16, 33, 14));  // silver: the dim white
    EXPECT_FALSE(has_colour(3 * 16, 11 * 33, 16, 33, 15));
    EXPECT_TEXT(seen(7, 1, 6), "正答号");
    EXPECT_TEXT(seen(9, 1, 6), "挑戦号");
    EXPECT_EQ(colour_at(1, 7), 5);
    EXPECT_EQ(colour_at(1, 9), 2);
    EXPECT_EQ(pixel(160, 230), 11);  // car A's body, y 230 .. 250
    EXPECT_EQ(pixel(160, 290), 5);   // car B's
    EXPECT_EQ(pixel(140, 312), 1);   // a grey wheel
    shot("tani6_row6");
    return "";
  });
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Tani6, TheTracksOfRowsSevenAndEightStandClearOfTheQuestion) {
  // After a wrong answer has run the car and blacked out the track: both question lines and the
  // time in its box read whole, and car B runs inside the track's box.
  for (const int set : {25, 29}) {
    SCOPED_TRACE(set);
    std::string line1, line2;
    bool looked = false;
    play(set, nullptr, [&](int, int) -> std::string {
      if (header_question() != 1) return "";
      if (shared.MissCount == 0) {
        line1 = seen(1, 3);
        line2 = seen(2, 5, 24);
        return keys_for(1);
      }
      if (!looked) {
        looked = true;
        EXPECT_TRUE(reads_only(3, 1, line1));
        EXPECT_TRUE(reads_only(5, 2, line2));
        EXPECT_TRUE(reads_only(9, 4, seen(4, 9, 13)));
        const Extent car = extent_of(5, 120, 66, 520, 400);
        const Extent box = extent_of(14, 624, 0, 1, 360);  // the track's right edge
        EXPECT_TRUE(car.found && box.found);
        EXPECT_LT(box.y0, car.y0) << car << " in " << box;
        EXPECT_GT(box.y1, car.y1) << car << " in " << box;
      }
      return "";
    });
    EXPECT_TRUE(looked);
    EXPECT_TEXT(shared.RunResult, "合");
  }
}

TEST_F(Tani6, LongTripsStopTheCarAtThreeHundredAndThirty) {
  // Question 2 of set 29 at 90 km per hour for 9 hours (810 km), 7 hours typed: the car stops at
  // x 330, past it nothing of car B, and its picture as whole as it stood at the start.
  bool stopped = false;
  std::vector<int> car_at_start;
  const auto car_at = [](int x) {
    std::vector<int> px;
    for (int y = 250; y < 300; ++y)
      for (int dx = 0; dx < 80; ++dx) px.push_back(pixel(x + dx, y));
    return px;
  };
  play(29, nullptr, [&](int, int) -> std::string {
    if (header_question() == 1 && shared.MissCount == 0) {
      shared.Shuffle2[2] = 9;  // 90 km per hour
      shared.Shuffle3[2] = 5;  // for 9 hours
      return "";
    }
    if (header_question() == 2 && shared.MissCount == 0) {
      car_at_start = car_at(120);
      return "7<Enter>";
    }
    if (header_question() == 2 && shared.MissCount == 1) {
      stopped = pixel(360, 290) == 5 && !has_colour(410, 250, 200, 70, 5);
      EXPECT_TRUE(car_at(330) == car_at_start);
      shot("tani6_row8_stopped");
    }
    return "";
  });
  EXPECT_TRUE(stopped);
  EXPECT_FALSE(car_at_start.empty());
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Tani6, HintsFollowTheRetryPromptTheUnitBeforeLeft) {
  const auto miss_once = [&](int set) {
    std::string hint;
    play(set, nullptr, [&](int c, int r) -> std::string {
      if (header_question() != 1) return "";
      if (shared.MissCount == 0) return keys_for(1);
      hint = seen(0, 30);
      return keys(c, r);
    });
    return hint;
  };
  // A speed of 1: too small, as no unit has set RetryPrompt yet.
  EXPECT_TEXT(miss_once(21), "小さい");
  // After a row-4 run (RetryPrompt 1) the same miss says "もういちど".
  play(13);
  EXPECT_TEXT(miss_once(21), "もういちど");
}

TEST_F(Tani6, PrintFormsOfItsLines) {
  struct Case {
    std::string tmpl;
    std::vector<PrintArg> values;
    std::string text;
  };
  const Case cases[] = {
      {"+##)÷#=##.#", {5, 4, 4.25}, "+ 5)÷4= 4.3"},
      {"平均##.#", {58.75}, "平均58.8"},
      {"=##.#", {24.0}, "=24.0"},
      {"##.# 人", {20.0}, "20.0 人"},
      {"(## )", {120}, "(%120 )"},
  };
  for (const Case& k : cases) EXPECT_TEXT(format_using(k.tmpl, k.values), k.text);
}

TEST_F(Tani6, EscAndTheTimeLimit) {
  expect_broken_off(21);
  expect_time_up(21, [](int c, int r) { return keys(c, r); });
}

}  // namespace
}  // namespace pk
