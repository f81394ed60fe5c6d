// EN5: every row played to a pass by a pupil who reads the question and works it out on the
// calculator, the comparisons of its lists at their edges, the figures of the typed values (the
// regular polygon traced after each step), answers with no figure, and the ends of a run.
#include <cmath>
#include <string>
#include <vector>

#include "tests/units/geometry/geometry_test.h"

namespace pk {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr int kX = 180, kY = 220;

std::string number(double v) { return digits(v); }

// The calculation a pupil types for the question on the screen (pi as 3.14).
std::string worked_out() {
  const int sel = shared.Selection;
  const int row = (sel - 1) / 4 + 1;
  const bool first_levels = (sel - 1) % 4 < 2;
  switch (row) {
    case 1: {
      const double v = number_at(1, 6, 6);  // "◎直径 8 cmの…" or "◎半径 2.5 cmの…"
      return first_levels ? number(v) + "*3.14" : number(v) + "*2*3.14";
    }
    case 2: {
      const double c = number_at(1, 9, 8);  // "◎ 円周が 15.7cmの…"
      return number(c) + (first_levels ? "/3.14" : "/6.28");
    }
    case 3: {
      const double v = number_at(1, 6, 4);
      const std::string r = first_levels ? number(v) : number(v / 2);
      return r + "*" + r + "*3.14";
    }
    case 4: {
      const std::string r = number(number_at(1, 8, 8)) + "/6.28";   // the radius from the
      return r + "=*" + number(number_at(1, 8, 8)) + "/6.28*3.14";  // circumference, squared
    }
    case 5:
      if (first_levels) return "360/" + number(number_at(1, 6, 4));
      return "360/" + number(number_at(1, 8, 3));
    case 6:
      return "6.28*" + number(number_at(1, 6, 2)) + "*" + number(number_at(1, 16, 3)) + "/360";
    case 7:
      return "3.14*" + number(number_at(1, 6, 3)) + "*" + number(number_at(1, 6, 3)) + "*" +
             number(number_at(1, 17, 5)) + "/360";
    default: {
      const double n = number_at(1, 5, 4);
      const std::string heading = seen(1, 0, 40);
      if (heading.find("中心の角") != std::string::npos) return number(360 / n);
      if (heading.find("イの角") != std::string::npos) return number((180 - 360 / n) / 2);
      return number(180 - 360 / n);
    }
  }
}

// Whether colour c shows within two pixels of the point at `radius` and `degrees` counter-
// clockwise from the centre's 3 o'clock.
bool colour_at_angle(double radius, double degrees, int c) {
  const int x = static_cast<int>(std::lround(kX + radius * std::cos(degrees * kPi / 180)));
  const int y = static_cast<int>(std::lround(kY - radius * std::sin(degrees * kPi / 180)));
  return has_colour(x - 2, y - 2, 5, 5, c);
}

// Vertex k of the regular n-gon from the top, counter-clockwise on the screen.
std::pair<double, double> vertex(int n, int k) {
  const double a = -k * 6.28 / n - 1.57;
  return {kX + 120 * std::cos(a), kY + 120 * std::sin(a)};
}
// Whether colour c shows near the middle of the n-gon's first and third edges.
bool edges_in(int n, int c) {
  for (int k : {0, 2}) {
    const auto [x1, y1] = vertex(n, k);
    const auto [x2, y2] = vertex(n, k + 1);
    const int x = static_cast<int>(std::lround((x1 + x2) / 2)),
              y = static_cast<int>(std::lround((y1 + y2) / 2));
    if (!has_colour(x - 2, y - 2, 5, 5, c)) return false;
  }
  return true;
}

class En5 : public CalculatorUnitTest {
 protected:
  void SetUp() override {
    CalculatorUnitTest::SetUp();
    prepare("EN5");
  }
  static Pupil right() {
    return [](int, int) { return worked_out() + "<Enter>"; };
  }
  // The misses of each question as the pupil met them, and the answers it gave (verdicts follow
  // from the misses counted by the next answer).
  struct Answered {
    int q, misses;
    std::string keys;
  };
  std::vector<Answered> log;
  Pupil logging(const std::function<std::string()>& keys) {
    return [this, keys](int, int) {
      log.push_back({header_question(), static_cast<int>(shared.MissCount), keys()});
      return log.back().keys + "<Enter>";
    };
  }
};

TEST_F(En5, PrepareDescribesTheUnit) {
  expect_prepared("     円と正多角形",
                  {"[1] 円  周  は ? ------", "[2] 直径は?,半径は? ---", "[3] 半径,直径→円の面積",
                   "[4] 円周→円の面積 ----", "[5] おうぎ形と中心角 --", "[6] おうぎ形と曲線 ----",
                   "[7] おうぎ形と面積 ----", "[8] 正 多 角 形 -------"},
                  "円と正多角形");
}

TEST_F(En5, EveryRowPassesWorkedOutOnTheCalculator) {
  expect_calculator_passes({{1, 3},
                            {4, 6},
                            {5, 2},
                            {7, 3},
                            {9, 3},
                            {12, 6},
                            {13, 1},
                            {16, 3},
                            {17, 3},
                            {19, 5},
                            {21, 1},
                            {24, 4},
                            {25, 2},
                            {28, 4},
                            {29, 3},
                            {32, 9}},
                           right);
}

TEST_F(En5, CircumferencesAgreeInHundredths) {
  // Set 3 (radius given): d = 5 from question 2 on shows the radius 2.5.
  std::vector<std::string> texts;
  int q = 0;
  const std::vector<std::string> typed = {"15.69", "15.71", "15.705", "15.70", "15.7"};
  size_t next = 0;
  run_calculator_set(3, logging([&] {
                       if (header_question() == 1) {
                         for (int k = 2; k <= 5; ++k) shared.Shuffle1[k] = 3;
                         return worked_out();
                       }
                       if (header_question() != q) texts.push_back(seen(1, 0, 11));
                       q = header_question();
                       return next < typed.size() ? typed[next++] : worked_out();
                     }));
  EXPECT_TEXT(texts[0], "◎半径 2.5");
  // 15.69 and 15.71 missed, 15.705, 15.70 and 15.7 each right at once.
  ASSERT_GE(log.size(), 6u);
  EXPECT_EQ(log[2].misses, 1);
  EXPECT_EQ(log[3].misses, 2);
  EXPECT_EQ(log[4].q, 3);
  EXPECT_EQ(log[5].q, 4);
  EXPECT_EQ(log[5].misses, 0);
  EXPECT_EQ(log[6].q, 5);
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(En5, TypedCirclesAreDrawnInTheColourOfTheTryAndCapped) {
  // Set 7 (radius asked), d = 5: a typed 25 is drawn at the cap, 240 pixels; 2.5 is right and
  // doubled to a circle of 60 pixels.
  std::vector<bool> circles;
  run_calculator_set(
      7,
      [&](int, int) {
        const int q = header_question();
        if (q == 1) {
          shared.Shuffle1[2] = 3;
          return worked_out() + "<Enter>";
        }
        if (q == 2 && shared.MissCount == 0) return std::string("25<Enter>");
        if (q == 2 && shared.MissCount == 1) {
          circles.push_back(colour_at_angle(240, 270, 11));
          return std::string("2.5<Enter>");
        }
        return worked_out() + "<Enter>";
      },
      {},
      [&] {
        if (header_question() == 2 && circles.size() == 1)
          circles.push_back(colour_at_angle(60, 0, 13));
      });
  EXPECT_EQ(circles, (std::vector<bool>{true, true}));
  // Set 12 (diameter given), r = 6: the text shows 12; 113.03 misses, 113.04 is right.
  log.clear();
  std::string text;
  run_calculator_set(12, logging([&] {
                       const int q = header_question();
                       if (q == 1) shared.Shuffle1[2] = 5;
                       if (q != 2) return worked_out();
                       text = seen(1, 0, 12);
                       return std::string(shared.MissCount == 0 ? "113.03" : "113.04");
                     }));
  EXPECT_TEXT(text, "◎直径 12 cm");
  EXPECT_EQ(log[2].misses, 1);
  EXPECT_EQ(log[3].q, 3);
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(En5, AreaFromTheCircumference) {
  // Set 14, r = 2: the circumference 12.56 with a blank on each side; after a wrong 10 the right
  // circle of 48 pixels in silver and the typed area's disc of about 42.8 pixels.
  std::vector<bool> drawn;
  std::string text;
  run_calculator_set(14, [&](int, int) {
    const int q = header_question();
    if (q == 1) {
      shared.Shuffle1[2] = 1;
      return worked_out() + "<Enter>";
    }
    if (shared.MissCount == 0) {
      text = seen(1, 0, 40);
      return std::string("10<Enter>");
    }
    drawn = {colour_at_angle(48, 90, 14), colour_at_angle(40, 0, 11), !colour_at_angle(46, 0, 11)};
    return std::string("12.56<Enter>");
  });
  EXPECT_TEXT(text, "◎円周が 12.56 cmの円の面積は?");
  EXPECT_EQ(drawn, (std::vector<bool>{true, true, true}));
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(En5, SectorsAndTheirParts) {
  // Set 19 (parts of the circle asked), n = 4: "90" in the text; a typed 3 draws a third of the
  // circle, dashed; 0 and 0.5 draw nothing and the run goes on.
  std::vector<bool> drawn;
  std::string text;
  run_calculator_set(19, [&](int, int) {
    const int q = header_question();
    if (q == 1) {
      shared.Shuffle1[2] = 2;
      return worked_out() + "<Enter>";
    }
    if (q != 2) return worked_out() + "<Enter>";
    const int m = static_cast<int>(shared.MissCount);
    if (m == 0) {
      text = seen(1, 0, 12);
      return std::string("3<Enter>");
    }
    if (m == 1) {
      drawn = {colour_at_angle(120, 60, 11), colour_at_angle(120, 150, 11)};
      return std::string("5-5<Enter>");
    }
    drawn.push_back(colour_at_angle(120, 300, 13));  // no sector for 0
    return std::string("4<Enter>");
  });
  EXPECT_TEXT(text, "◎中心角 90");
  EXPECT_EQ(drawn, (std::vector<bool>{true, false, false}));
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(En5, ArcsAgreeInTenths) {
  // Set 24: r = 5 and a = 120 (10.4666 cm, 104 tenths) for questions 2 and 3; r = 6 and
  // a = 360 (37.68) for question 4.
  log.clear();
  run_calculator_set(24, logging([&] {
                       const int q = header_question();
                       const int m = static_cast<int>(shared.MissCount);
                       if (q == 1) {
                         shared.Shuffle3[2] = shared.Shuffle3[3] = 3;
                         shared.Shuffle3[4] = 4;
                       }
                       if (q == 1 || q == 2) next_draw_gives(q == 1 ? 12 : 12, 36, 1);
                       if (q == 3) next_draw_gives(36, 36, 1);
                       if (q == 2) return std::string(m == 0 ? "10.5" : "10.4");
                       if (q == 3) return std::string("10.47");
                       if (q == 4) return std::string("37.68");
                       return worked_out();
                     }));
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[2].misses, 1);  // 10.5 missed
  EXPECT_EQ(log[3].misses, 0);  // 10.4 right, then 10.47
  EXPECT_EQ(log[4].misses, 0);  // 10.47 right, then 37.68
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(En5, SectorAreasAgreeInHundredths) {
  // Row 7 takes its angle from the generator reseeded by the shuffle entry, so each entry always
  // gives the same angle: the entry of 30°, with r = 5 (levels 1 and 2), an area of 6.5416...
  // c㎡, 654 hundredths.
  int entry = 0;
  for (int e = 1; e <= 9 && entry == 0; ++e) {
    if (random_below(36, static_cast<float>(-e * 1000)) + 1 == 3) entry = e;
  }
  ASSERT_NE(entry, 0);
  log.clear();
  std::string text;
  run_calculator_set(26, logging([&] {
                       const int q = header_question();
                       if (q == 1) shared.Shuffle1[2] = shared.Shuffle1[3] = entry;
                       if (q == 1) return worked_out();
                       if (q == 2) text = seen(1, 0, 40);
                       const int m = static_cast<int>(shared.MissCount);
                       if (q == 2) return std::string(m == 0 ? "6.55" : m == 1 ? "5-9" : "6.54");
                       return std::string("6.5417");
                     }));
  EXPECT_TEXT(text, "◎半径 5 cm中心角 30 度の扇形の面積は？");
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[2].misses, 1);  // 6.55 missed
  EXPECT_EQ(log[3].misses, 2);  // a negative area missed, drawn as nothing
  EXPECT_EQ(log[4].q, 3);       // 6.54 right, and 6.5417 after it
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(En5, TheRegularPolygonIsTracedAfterEachStep) {
  for (const int entry : {4, 1}) {  // n = 8, then n = 5
    const int n = entry == 4 ? 8 : 5;
    SCOPED_TRACE(n);
    std::vector<bool> traced;
    log.clear();
    run_calculator_set(30, logging([&] {
                         const int q = header_question();
                         if (q == 1) {
                           shared.Shuffle1[2] = static_cast<int16_t>(entry);
                           return worked_out();
                         }
                         const std::string heading = seen(1, 0, 40);
                         if (heading.find("イの角") != std::string::npos)
                           traced.push_back(edges_in(n, 5));
                         if (heading.find("一つの角") != std::string::npos)
                           traced.push_back(edges_in(n, 13));
                         // A miss at step 0 and one at step 2 leave one more try.
                         if (heading.find("中心の角") != std::string::npos && shared.MissCount == 0)
                           return std::string("1");
                         if (heading.find("一つの角") != std::string::npos && shared.MissCount == 1)
                           return std::string("1");
                         return worked_out();
                       }),
                       {}, [&] {
                         if (traced.size() >= 2 && traced.size() < 4 && header_question() == 2) {
                           traced.push_back(edges_in(n, 1));
                         }
                       });
    ASSERT_GE(traced.size(), 3u);
    EXPECT_TRUE(traced[0]);                  // red after step 0
    EXPECT_TRUE(traced[1]);                  // yellow after step 1
    EXPECT_TRUE(traced[traced.size() - 1]);  // grey after step 2
    if (n == 8) {
      std::vector<std::string> answers;
      for (const auto& a : log) {
        if (a.q == 2) answers.push_back(a.keys);
      }
      EXPECT_EQ(answers, (std::vector<std::string>{"1", "45", "67.5", "1", "135"}));
    }
    EXPECT_TEXT(shared.RunResult, "合");
  }
}

TEST_F(En5, TheThirdMissOverTheStepsSaysMachigai) {
  // Set 29: one miss at each of the three steps gives the question up.
  shared.RetryPrompt = 0;
  std::string given_up;
  std::string last_heading;
  run_calculator_set(
      29,
      [&](int, int) {
        const std::string heading = seen(1, 0, 40);
        const bool first_try = heading != last_heading;
        last_heading = heading;
        return first_try ? std::string("1<Enter>") : worked_out() + "<Enter>";
      },
      {},
      [&] {
        if (given_up.empty() && shared.RunResult == "不") given_up = seen(0, 30);
      });
  EXPECT_TEXT(given_up, " まちがい");
  EXPECT_EQ(answers, 5);
  EXPECT_TEXT(shared.RunResult, "不");
  // Row 1: three misses on one question fail the set in the same words.
  run_calculator_set(1, [](int, int) { return std::string("1<Enter>"); });
  EXPECT_EQ(answers, 3);
  EXPECT_TEXT(shared.RunResult, "不");
}

TEST_F(En5, TimeAndEsc) {
  run_calculator_set(1,
                     [&](int, int) {
                       if (header_question() == 1) type_at_second(11, worked_out() + "<Enter>");
                       return std::string();
                     },
                     {.time_limit = 10});
  EXPECT_EQ(answers, 1);
  expect_time_up();
  // Esc at the second step of a regular polygon.
  run_calculator_set(29, [](int, int) {
    const bool second_step = seen(1, 0, 40).find("イの角") != std::string::npos;
    return second_step ? std::string("<Esc>") : worked_out() + "<Enter>";
  });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(answers, 2);
  EXPECT_EQ(window().text_colour, 7);
}

}  // namespace
}  // namespace pk
