// KAKU4: every row played to a pass by a pupil who measures the drawn angle, turns the pointer,
// reads the labels and finds the set squares' angle by its arc; the agreement to a tenth, the
// drawings of every try, the set squares' tables, and the ends of a run.
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "tests/units/geometry/geometry_test.h"
#include "units/geometry/protractor.h"
#include "units/geometry/set_squares.h"

namespace pk {
namespace {

using geometry::kSetSquareFigures;
using geometry::kSetSquarePairs;

constexpr double kPi = 3.141592653589793;
constexpr int kX = 420, kY = 230;

// The pixel at `radius` from (x, y) in the direction of fraction f of a turn (clockwise on the
// screen from 3 o'clock).
int pixel_on_turn(double x, double y, double radius, double f) {
  return pixel(static_cast<int>(std::lround(x + radius * std::cos(2 * kPi * f))),
               static_cast<int>(std::lround(y + radius * std::sin(2 * kPi * f))));
}
// Whether colour c shows within a pixel of that point.
bool colour_near_turn(double x, double y, double radius, double f, int c) {
  const int px = static_cast<int>(std::lround(x + radius * std::cos(2 * kPi * f)));
  const int py = static_cast<int>(std::lround(y + radius * std::sin(2 * kPi * f)));
  return has_colour(px - 1, py - 1, 3, 3, c);
}

// The drawn angle of a reading question: the yellow line at radius 187 (only the lines reach
// past the rim), the base ray aside, counted from the base ray as the question opens.
double measured_angle(bool upright) {
  std::vector<double> hits;
  for (int i = 0; i < 1440; ++i) {
    const double t = i * 0.25;
    const int x = static_cast<int>(std::lround(kX + 187 * std::cos(t * kPi / 180)));
    const int y = static_cast<int>(std::lround(kY - 187 * std::sin(t * kPi / 180)));
    const double base = upright ? 0 : 180;
    const double off = std::fabs(std::remainder(t - base, 360));
    if (pixel(x, y) == 13 && off > 2) hits.push_back(t);
  }
  if (hits.empty()) return -1;
  double t = 0;
  for (double h : hits) t += h;
  t /= hits.size();
  const double a = upright ? t : std::fmod(540 - t, 360);
  return 5 * std::round(a / 5);
}

// The angle sets 30 to 32 show: the pair whose arc covers its whole span in its colour and stops
// at both ends.
const geometry::SetSquarePair* shown_pair() {
  const geometry::SetSquarePair* found = nullptr;
  int matches = 0;
  for (const auto& p : kSetSquarePairs) {
    const double span = std::fmod(p.end - p.start + 1, 1);
    const double d = 4 / (2 * kPi * p.radius);  // four pixels along the arc
    const bool covered = colour_near_turn(p.x, p.y, p.radius, p.start + d, p.colour) &&
                         colour_near_turn(p.x, p.y, p.radius, p.start + span / 2, p.colour) &&
                         colour_near_turn(p.x, p.y, p.radius, p.start + span - d, p.colour);
    const bool ends = !colour_near_turn(p.x, p.y, p.radius, p.start - d, p.colour) &&
                      !colour_near_turn(p.x, p.y, p.radius, p.start + span + d, p.colour);
    if (covered && ends) {
      found = &p;
      ++matches;
    }
  }
  return matches == 1 ? found : nullptr;
}

// Where the given angle's label stands in sets 21 to 28.
std::pair<int, int> label_cell(int selection) {
  static const std::map<int, std::pair<int, int>> kCells = {
      {21, {31, 6}}, {22, {17, 6}}, {23, {31, 7}}, {24, {18, 7}},
      {25, {31, 6}}, {26, {17, 6}}, {27, {31, 6}}, {28, {31, 6}}};
  return kCells.at(selection);
}

// The given angle 10k of sets 21 to 28, read off its label.
int given_angle() {
  const auto [c, r] = label_cell(shared.Selection);
  return static_cast<int>(number_at(r, c, 4));
}

// The right value of the open field (column, row), as the pupil finds it.
double field_answer(int column, int row) {
  const int sel = shared.Selection;
  const bool upright = (sel - 1) % 4 < 2;
  if (column == 3) {
    if (seen(2, 1, 6) == "角度は") return measured_angle(upright);
    return 90 * number_at(2, 1, 3);  // " k 直角は何度？"
  }
  const int step = (row - 4) / 2;  // (ア) on row 4, (イ) on 6, (ウ) on 8
  if (sel == 29) return kSetSquareFigures[shared.Shuffle1[header_question()] - 1].angles[step];
  if (column == 5 && row == 3) {
    const auto* p = shown_pair();
    EXPECT_NE(p, nullptr) << "no single pair's arc shows";
    return p ? p->right : -1;
  }
  const int a = given_angle();
  if (step == 1) return a;
  if (sel == 23 || sel == 24) return 180 + a;
  if (sel == 25 || sel == 26) return 360 - a;
  return 180 - a;
}

// What the pupil is asked: an open field, or the pointer of rows 3 and 4.
struct Try {
  int q = 0;
  int misses = 0;
  bool pointer = false;
  int column = 0, row = 0;
  double right = 0;
};
// The keys for a try; for the pointer pointer_keys builds them.
using Answerer = std::function<std::string(const Try&)>;

class Kaku4 : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    prepare("KAKU4");
  }

  // Keys that turn the pointer from where it stands to `to` and press Enter.
  std::string pointer_keys(int to) {
    std::string keys;
    for (; pointer_ < to; pointer_ += 5) keys += "<Up>";
    for (; pointer_ > to; pointer_ -= 5) keys += "<Down>";
    return keys + "<Enter>";
  }

  // Plays a set, asking `answerer` once at every try: at each open field, and at each turn of the
  // pointer (its target read off "角度を 45°に").
  void run_angles(int selection, const Answerer& answerer, Play play = {}) {
    play.every_wait = true;
    tries.clear();
    std::tuple<int, int, int, int> last{-1, -1, -1, -1};
    run_set(
        selection,
        [&, answerer](int column, int row) {
          Try t;
          t.q = header_question();
          t.misses = static_cast<int>(shared.MissCount);
          t.pointer = column < 0;
          if (t.pointer && seen(6, 1, 8) != "合わせて") return std::string();
          t.column = column;
          t.row = row;
          const std::tuple<int, int, int, int> key{t.q, t.misses, column, row};
          if (key == last) return std::string();  // this try is typed already
          if (t.pointer && std::get<0>(last) != t.q) pointer_ = 0;
          last = key;
          t.right = t.pointer ? number_at(2, 7, 4) : field_answer(column, row);
          tries.push_back(t);
          return answerer(t);
        },
        play);
  }
  Answerer right() {
    return [this](const Try& t) {
      return t.pointer ? pointer_keys(static_cast<int>(t.right)) : keys_for(t.right);
    };
  }

  std::vector<Try> tries;
  int pointer_ = 0;
};

TEST_F(Kaku4, PrepareDescribesTheUnit) {
  expect_prepared(
      "   　　　角",
      {"[1] 何度(半円) ---------", "[2] 何度(全円) ---------", "[3] ○度にして(半円) ---",
       "[4] ○度にして(全円) ---", "[5] ○直角=何度 --------", "[6] 二直線の角(1) ------",
       "[7] 二直線の角(2) ------", "[8] 三角定規 -----------"},
      "角");
}

TEST_F(Kaku4, EveryRowPassesWhenEveryAnswerIsRight) {
  // Set and tries: one a question, three for sets 27, 28 and 29.
  const std::pair<int, int> cases[] = {{1, 4},   {4, 7},   {5, 4},  {8, 7},  {9, 4},  {12, 7},
                                       {13, 4},  {16, 7},  {17, 4}, {18, 5}, {20, 7}, {21, 4},
                                       {22, 5},  {23, 6},  {24, 7}, {25, 3}, {26, 4}, {27, 9},
                                       {28, 12}, {29, 12}, {30, 4}, {31, 5}, {32, 6}};
  for (const auto& [selection, count] : cases) {
    SCOPED_TRACE(selection);
    run_angles(selection, right());
    EXPECT_TEXT(shared.RunResult, "合");
    EXPECT_EQ(shared.EndStatus, "");
    EXPECT_EQ(static_cast<int>(tries.size()), count);
    EXPECT_EQ(window().text_colour, 7);
    EXPECT_EQ(window().pen_width, 1);  // set 29 draws with 3 pixels; the run puts it back
  }
}

TEST_F(Kaku4, AnswersAgreeToATenth) {
  struct Case {
    float answer;
    bool right;
  };
  const Case cases[] = {{44.99f, true},  {45, true},      {45.05f, true}, {45.08f, true},
                        {44.98f, false}, {45.09f, false}, {45.1f, false}, {44.9f, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(geometry::agrees_to_a_tenth(c.answer, 45), c.right) << c.answer;
  }
  // Typed text that is no number counts as 0; "." too.
  std::vector<int> misses;
  run_angles(17, [&](const Try& t) {
    if (t.q == 1 && t.misses == 0) return std::string(".<Enter>");
    if (t.q == 1 && t.misses == 1) return std::string("-99<Enter>");
    return keys_for(t.right);
  });
  EXPECT_TEXT(shared.RunResult, "合");
  EXPECT_EQ(tries.size(), 6u);
}

TEST_F(Kaku4, ReadingDrawsEachTryAsASector) {
  // Set 5 (upright, full): a typed 0 is a whole black disc of radius 80 outlined in cyan.
  std::vector<int> after_zero;
  run_angles(5, [&](const Try& t) {
    if (t.q == 1 && t.misses == 0) return std::string("0<Enter>");
    if (t.q == 1 && t.misses == 1) {
      after_zero = {pixel(kX - 80, kY), pixel(kX, kY + 80), pixel(kX - 40, kY + 30),
                    colour_at(30, 0)};
      EXPECT_TEXT(seen(0, 30), "小さい");
      EXPECT_TEXT(seen(2, 1, 6), "角度は");
      EXPECT_TEXT(seen(4, 1, 1), "=");
      EXPECT_TEXT(seen(4, 7, 2), "°");
      shot("kaku4_zero");
    }
    return keys_for(t.right);
  });
  EXPECT_EQ(after_zero, (std::vector<int>{11, 11, 0, 6}));
  EXPECT_TEXT(shared.RunResult, "合");
  // Set 3 (mirrored, half): 182 gives a fraction below 0.01, so no sector.
  bool cyan = true;
  run_angles(3, [&](const Try& t) {
    if (t.q == 1 && t.misses == 0) return std::string("182<Enter>");
    if (t.q == 1 && t.misses == 1) cyan = has_colour(kX - 90, kY - 90, 180, 180, 11);
    return keys_for(t.right);
  });
  EXPECT_FALSE(cyan);
}

TEST_F(Kaku4, TheFirstProtractorIsWhiteAndTheLaterOnesSilver) {
  std::vector<int> line;  // the 180° line, which no angle of set 1 covers
  run_angles(1, [&](const Try& t) {
    line.push_back(pixel(kX - 100, kY));
    return keys_for(t.right);
  });
  EXPECT_EQ(line, (std::vector<int>{15, 14, 14, 14}));
}

TEST_F(Kaku4, HintsAndTheThirdMiss) {
  for (const float prompt : {0.0f, 1.0f}) {
    shared.RetryPrompt = prompt;
    std::vector<std::pair<std::string, int>> hints;
    std::string given_up;
    run_angles(1,
               [&](const Try& t) {
                 if (t.misses > 0) hints.push_back({seen(0, 30), colour_at(30, 0)});
                 return keys_for(t.misses == 1 ? t.right - 5 : t.right + 5);
               },
               {.time_limit = 900});
    ASSERT_EQ(hints.size(), 2u);
    EXPECT_TEXT(hints[0].first, "大きい");
    EXPECT_EQ(hints[0].second, 6);
    EXPECT_TEXT(hints[1].first, "小さい");
    EXPECT_EQ(hints[1].second, 2);
    given_up = seen(0, 30);
    EXPECT_EQ(given_up.rfind(prompt == 0 ? "答は" : " まちがい", 0), 0u) << cp932_to_utf8(given_up);
    EXPECT_EQ(shared.RetryPrompt, prompt);  // left as it stood
    EXPECT_TEXT(shared.RunResult, "不");
    EXPECT_EQ(tries.size(), 3u);
  }
}

TEST_F(Kaku4, ThePointerTurnsByFiveWithinItsLimitsAndIgnoresOtherKeys) {
  // Set 9 (half): every other key is ignored, Up stops at 180; the try stays as a magenta line.
  std::vector<int> seen_lines;
  run_angles(9, [&](const Try& t) {
    if (t.q != 1) return pointer_keys(static_cast<int>(t.right));
    if (t.misses == 0) {
      std::string keys = "<Down>a5<Left><Right>";
      for (int i = 0; i < 38; ++i) keys += "<Up>";
      pointer_ = 180;
      return keys + "<Enter>";
    }
    if (t.misses == 1) {
      EXPECT_TEXT(seen(0, 30), "大きい");         // 180 was answered
      seen_lines.push_back(pixel(kX - 100, kY));  // the try along 180°, in magenta
      pointer_ = 180;
      return pointer_keys(0);  // back to 0: Enter answers 0, the base ray's direction
    }
    seen_lines.push_back(pixel(kX + 100, kY));  // the second try, red, along the base ray
    return pointer_keys(static_cast<int>(t.right));
  });
  EXPECT_EQ(seen_lines, (std::vector<int>{7, 5}));
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST_F(Kaku4, ThePointerRestoresTheTenDegreeLines) {
  // Turned from 0 to 15 and back to 10: the 10° line stands in white again after the pointer
  // leaves it for 15, and the 5° step is black.
  std::vector<int> lines;
  run_angles(13, [&](const Try& t) {
    if (t.q == 1 && t.misses == 0) {
      return std::string("<Up><Up><Up><Down><Down><Enter>");  // 15, then 5: answers 5
    }
    if (t.q == 1 && t.misses == 1) {
      const double a10 = 10 * kPi / 180, a15 = 15 * kPi / 180;
      lines = {pixel(static_cast<int>(std::lround(kX + 120 * std::cos(a10))),
                     static_cast<int>(std::lround(kY - 120 * std::sin(a10)))),
               pixel(static_cast<int>(std::lround(kX + 120 * std::cos(a15))),
                     static_cast<int>(std::lround(kY - 120 * std::sin(a15))))};
      pointer_ = 5;
    }
    return pointer_keys(static_cast<int>(t.right));
  });
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], 15);  // the 10° line, white
  EXPECT_EQ(lines[1], 0);   // where the pointer stood at 15°
}

TEST_F(Kaku4, RightAnglesAsTurns) {
  // Set 17, a typed 450: a whole cyan circle of radius 100, a 90° arc of radius 104 from 12 to
  // 3 o'clock, and the rays at 90° and 0°.
  std::vector<int> turns;
  run_angles(17, [&](const Try& t) {
    if (t.q == 1 && t.misses == 0) return std::string("450<Enter>");
    if (t.q == 1 && t.misses == 1) {
      turns = {colour_near_turn(kX, kY, 100, 0.375, 11), colour_near_turn(kX, kY, 104, 0.875, 11),
               colour_near_turn(kX, kY, 104, 0.625, 11), pixel(kX, kY - 150) == 11};
      return std::string("-90<Enter>");  // a negative answer: a miss and no turns
    }
    if (t.q == 1 && t.misses == 2) {
      turns.push_back(has_colour(kX - 150, kY - 150, 300, 300, 5));  // no turns in red
      turns.push_back(colour_at(30, 0) == 2);
    }
    return keys_for(t.right);
  });
  EXPECT_EQ(turns, (std::vector<int>{1, 1, 0, 1, 0, 1}));
  EXPECT_TEXT(shared.RunResult, "合");
  // Set 19, a typed 810 after a miss: two whole circles of radius 120 and 124, and a 90° arc of
  // radius 128 (magenta for the second try); its fifth question may show nine right angles.
  run_angles(19, [&](const Try& t) {
    if (t.q == 1 && t.misses == 0) {
      shared.Shuffle1[5] = 9;
      return keys_for(t.right + 1);
    }
    if (t.q == 1 && t.misses == 1) return std::string("810<Enter>");
    if (t.q == 1 && t.misses == 2) {
      turns = {colour_near_turn(kX, kY, 120, 0.375, 7), colour_near_turn(kX, kY, 124, 0.375, 7),
               colour_near_turn(kX, kY, 128, 0.875, 7), colour_near_turn(kX, kY, 128, 0.625, 7)};
    }
    if (t.q == 5) {
      EXPECT_TEXT(seen(2, 1, 3), " 9");
      turns.push_back(pixel(488, 200) == 9);  // the ninth mark from (487.5, 230) up
    }
    return keys_for(t.right);
  });
  EXPECT_EQ(turns, (std::vector<int>{1, 1, 1, 0, 1}));
}

TEST_F(Kaku4, TwoLinesAndTheirArcs) {
  // Set 21 with k = 6 (forced for the next question unless one shows it): the ray at 60°, the
  // label " 60°"; a typed 100 draws a magenta arc of 100° from the ray toward the left at radius
  // 44, a typed 0 a whole red circle at the second miss, with the silver ticks.
  std::vector<int> arcs;
  int case_q = 0;
  run_angles(21, [&](const Try& t) {
    if (case_q == 0 && given_angle() == 60) case_q = t.q;
    if (t.q != case_q) {
      if (case_q == 0) next_draw_gives(6, 14, 2);
      return keys_for(t.right);
    }
    if (t.misses == 0) {
      EXPECT_TEXT(seen(6, 31, 4), " 60°");
      return std::string("100<Enter>");
    }
    if (t.misses == 1) {
      EXPECT_TEXT(seen(0, 30), "小さい");
      arcs = {pixel_on_turn(kX, kY, 44, 0.694), pixel_on_turn(kX, kY, 44, 0.9),
              pixel_on_turn(kX, kY, 100, 1 - 60 / 360.0), pixel(kX, kY - 172)};
      shot("kaku4_two_lines");
      return std::string("0<Enter>");
    }
    arcs.push_back(pixel_on_turn(kX, kY, 48, 0.25));
    arcs.push_back(pixel(kX, kY - 172));
    return keys_for(t.right);
  });
  EXPECT_EQ(arcs, (std::vector<int>{7, 0, 13, 0, 5, 14}));
  // Set 23 with k = 3: (ア) = 210 under the thick white arc from the left ray over the top.
  std::vector<int> thick;
  case_q = 0;
  run_angles(23, [&](const Try& t) {
    if (case_q == 0 && given_angle() == 30) {
      case_q = t.q;
      EXPECT_EQ(t.right, 210);
      thick = {pixel(kX, kY - 40), pixel(kX, kY - 41), pixel(kX, kY + 40)};
    }
    if (case_q == 0) next_draw_gives(3, 7, 1);
    return keys_for(t.right);
  });
  EXPECT_EQ(thick, (std::vector<int>{15, 15, 0}));
  // Sets 25 and 26 draw only one half of the line.
  for (const int sel : {25, 26}) {
    std::vector<int> halves;
    run_angles(sel, [&](const Try& t) {
      if (halves.empty()) halves = {pixel(kX + 150, kY), pixel(kX - 150, kY)};
      return keys_for(t.right);
    });
    EXPECT_EQ(halves, sel == 25 ? (std::vector<int>{13, 0}) : (std::vector<int>{0, 13}));
  }
}

TEST_F(Kaku4, AboveAWholeTurnIsTooLargeAndDrawsNoArc) {
  std::string message;
  int colour = 0;
  bool arc = true;
  run_angles(22, [&](const Try& t) {
    if (t.q == 1 && t.misses == 0) return std::string("400<Enter>");
    if (t.q == 1 && t.misses == 1) {
      message = seen(2, 8, 10);
      colour = colour_at(8, 2);
      arc = has_colour(kX - 60, kY - 60, 120, 120, 7);
    }
    return keys_for(t.right);
  });
  EXPECT_TEXT(message, "[大きすぎ]");
  EXPECT_EQ(colour, 5);  // the colour of the first try
  EXPECT_FALSE(arc);
  EXPECT_TEXT(seen(2, 8, 10), "");  // a right answer blanks it
}

TEST_F(Kaku4, ThreeStepsShareTheQuestionsMisses) {
  // Set 27: one miss in (ア) and two in (イ) give the question up.
  run_angles(27, [&](const Try& t) {
    const bool wrong = (t.row == 4 && t.misses == 0) || t.row == 6;
    return keys_for(t.right + (wrong ? 10 : 0));
  });
  EXPECT_EQ(tries.size(), 4u);
  EXPECT_EQ(tries[1].row, 4);
  EXPECT_EQ(tries[2].row, 6);
  EXPECT_EQ(tries[3].row, 6);
  EXPECT_TEXT(shared.RunResult, "不");
  EXPECT_EQ(questions, (std::vector<int>{1}));
}

TEST_F(Kaku4, SetSquaresDrawTheirArcs) {
  // Set 29: the step's arc at its corner, white for (ア), and the triangle drawn again for (イ)
  // covers it.
  std::vector<int> arcs;
  run_angles(29, [&](const Try& t) {
    const auto& f = kSetSquareFigures[shared.Shuffle1[t.q] - 1];
    const double mid = f.arcs[0][0] + std::fmod(f.arcs[0][1] - f.arcs[0][0] + 1, 1) / 2;
    if (t.q == 1 && t.row == 4) arcs.push_back(pixel_on_turn(f.x, f.y, 40, mid));
    if (t.q == 1 && t.row == 6) arcs.push_back(pixel_on_turn(f.x, f.y, 40, mid));
    return keys_for(t.right);
  });
  EXPECT_EQ(arcs, (std::vector<int>{15, 1}));
  EXPECT_EQ(window().pen_width, 1);
  // Sets 30 to 32, pair 20 (forced unless a question shows it): its cyan arc runs over 3
  // o'clock; a typed 0 is a whole magenta circle of radius 28 from the hint's start.
  std::vector<int> pair;
  int case_q = 0;
  run_angles(31, [&](const Try& t) {
    if (case_q == 0 && shown_pair() == &kSetSquarePairs[19]) case_q = t.q;
    if (t.q != case_q) {
      if (case_q == 0) next_draw_gives(20, 22, 1);
      return keys_for(t.right);
    }
    if (t.misses == 0) {
      pair = {pixel_on_turn(374, 226, 40, 0.0)};
      return std::string("0<Enter>");
    }
    if (t.misses == 1) pair.push_back(pixel_on_turn(374, 226, 28, 0.5));
    return keys_for(t.right);
  });
  EXPECT_EQ(pair, (std::vector<int>{11, 7}));
  EXPECT_TEXT(shared.RunResult, "合");
}

TEST(Kaku4Tables, EachSetSquareArcSpansItsAngle) {
  for (size_t i = 0; i < kSetSquareFigures.size(); ++i) {
    const auto& f = kSetSquareFigures[i];
    int sum = 0;
    for (int k = 0; k < 3; ++k) {
      const double span = std::fmod(f.arcs[k][1] - f.arcs[k][0] + 1, 1) * 360;
      EXPECT_NEAR(span, f.angles[k], 1) << "figure " << i + 1 << " arc " << k + 1;
      sum += f.angles[k];
    }
    EXPECT_EQ(sum, 180) << "figure " << i + 1;
  }
}

TEST_F(Kaku4, TimeAndEsc) {
  run_angles(1,
             [&](const Try& t) {
               if (t.q == 1) type_at_second(11, keys_for(t.right));
               return std::string();
             },
             {.time_limit = 10});
  EXPECT_EQ(questions, (std::vector<int>{1}));
  expect_time_up();
  for (const int sel : {6, 10}) {  // in a field, and while turning the pointer
    run_angles(sel, [](const Try& t) {
      return t.pointer ? std::string("<Up><Esc>") : std::string("4<Esc>");
    });
    EXPECT_EQ(shared.EndStatus, kEscText);
    EXPECT_TEXT(shared.RunResult, "合");
    EXPECT_EQ(tries.size(), 1u);
  }
}

}  // namespace
}  // namespace pk
