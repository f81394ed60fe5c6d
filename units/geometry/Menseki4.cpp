// MENSEKI4 "面  積 (4年生)": area, grade 4.
//
// Rows: 1 to 3 the area of a square, a rectangle and a right triangle drawn to scale on a grid of
// 1-cm squares; 4 a side of a rectangle from its area (the typed side is drawn as a rectangle);
// 5 to 8 the area units c㎡, ㎡, a, ha and k㎡ beside a picture of growing unit squares: the
// first question builds the relation from a unit square (its side, then its area), every later
// one converts a whole number of the larger unit in one, two or three steps.
//
// Departures from the template:
// - a question may have several steps (a step number of -1 marks the last; 0 and 1 lead on), and
//   its misses add up over them; the step head blanks the right half of row 0;
// - a miss has the unit's own hint (the buzzer, then "大きい" or "小さい"); NG0 is not used, and
//   RetryPrompt is set to 0 just before X0LMT, which shows the answer with its unit;
// - pauses: 5 ticks after a right answer, 10 more after a question's last one, then TIMER0(3)
//   (TIMER0(1) in rows 7 and 8); the run ends in text colour 7 on background 0.
//
// Typed values are compared as the double to_number gives with the whole expected number, so an
// eight-digit answer is right only when every digit is.
#include <functional>
#include <string>
#include <vector>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/geometry/area_grid.h"

namespace pk {

namespace {

using geometry::kCentimetre;

const std::string kCounts = " 2 3 4 5 2 3 4 5 2 3 4 5 4 5 5 6 3 4 5 6 3 4 5 6 3 3 4 4 2 3 3 4";
constexpr int kRetryLimit = 2;
const geometry::AreaGrid kGrid{80, 150, 11, 7, 138, kStyleSolid};
const std::string kAreaUnit = "c㎡ ";

// One step of a question: what it expects and where it is answered.
struct Step {
  double right = 0;  // always a whole number
  int column = 0, row = 0, length = 0;
  std::string unit;
  int step_number = -1;                   // -1: the question's last step; 0 or 1: more follow
  std::function<void(double)> side = {};  // row 4: draws the rectangle of the typed side
};

struct Question {
  SetPlace place;
  int q = 1;
  int count = 0;
  int s1 = 0, s2 = 0, s3 = 0;  // Shuffle1(q), Shuffle2(q), Shuffle3(q)
  void header() const { NO0(place.r, place.level, q, count); }
};

// Two rules of 36 "=" from column 2 around the question on row 2.
void long_rules() {
  set_colour(7);
  const std::string rule(36, '=');
  print_at(2, 1, rule);
  print_at(2, 3, rule);
}

// Offsets in grid squares that centre a figure of `size` squares in `room`.
int centring(int room, int size, int plus) {
  return static_cast<int>(int_div(room - size, 2)) + plus;
}

// --- Rows 1 to 3: the area of a drawn figure -------------------------------------------------

void figure_screen(const Question& qn) {
  blank_corners(0, 0, 639, 479);
  geometry::draw_area_grid(kGrid);
  qn.header();
  WAKU0(34);
}

void question_text(const std::string& text) {
  set_colour(6);
  print_at(5, 2, text);
}

// A filled box of w x h centimetres, centred across the grid, its top y0 + 40 dy.
Step drawn_box(const Question& qn, int w, int h, int y0, const std::string& text) {
  const int dx = centring(10, w, 2), dy = centring(7, h, 0);
  figure_screen(qn);
  const int x = kCentimetre * dx + 40, y = kCentimetre * dy + y0;
  fill_box(at(x, y), at(x + kCentimetre * w, y + kCentimetre * h), 11, 3);
  question_text(text);
  return {
      .right = static_cast<double>(w * h), .column = 27, .row = 2, .length = 2, .unit = kAreaUnit};
}

Step square(const Question& qn) {
  const int s = qn.s1 % 7 + 1;
  return drawn_box(qn, s, s, 150, "正方形の面積は？");
}

// One grid row lower than the square, and never a square itself.
Step rectangle(const Question& qn) {
  const int h = qn.s1 % 6 + 1;
  int w = qn.s3 % 10 + 1;
  if (h == w) w = w + 1;
  return drawn_box(qn, w, h, 190, "長方形の面積は？");
}

Step right_triangle(const Question& qn) {
  const int h = qn.s1 % 7 + 1;
  const int c = qn.s2 % 4 + 1;  // which corner holds the right angle
  const int b = (qn.s3 % 5 + 1) * 2;
  const int dx = centring(10, b, 2), dy = centring(7, h, 0);
  figure_screen(qn);
  const int x1 = kCentimetre * dx, x2 = kCentimetre * (dx + b);
  const int y1 = kCentimetre * dy + 150, y2 = kCentimetre * (dy + h) + 150;
  // Top-left, top-right, bottom-left, bottom-right, and the first two again: corners c to c + 2.
  const Point corners[7] = {{},         at(x1, y1), at(x2, y1), at(x1, y2),
                            at(x2, y2), at(x1, y1), at(x2, y1)};
  draw_polygon(corners[c], {corners[c + 1], corners[c + 2]}, 11, true, 3);
  question_text("三角形の面積は？");
  return {.right = b * h / 2.0, .column = 27, .row = 2, .length = 4, .unit = kAreaUnit};
}

// --- Row 4: a side from the area ---------------------------------------------------------------

Step side_from_area(const Question& qn) {
  const int h = qn.s1 % 7 + 1;
  const int w = qn.s3 % 10 + 1;
  const int dx = centring(10, w, 2), dy = centring(7, h, 0);
  blank_corners(0, 0, 639, 479);
  qn.header();
  long_rules();
  const int x = kCentimetre * dx, y = kCentimetre * dy + 150;
  fill_box(at(x, y), at(x + kCentimetre * w, y + kCentimetre * h), 11, 3);
  // Levels 1 and 2 give the width and ask the height, levels 3 and 4 the other way round.
  const bool height_asked = qn.place.level <= 2;
  set_colour(6);
  locate_cursor(2, 2);
  print_using("##c㎡の四角形,&  &が##cm,&  &は    ", w * h, height_asked ? "よこ" : "たて",
              height_asked ? w : h, height_asked ? "たて" : "よこ", kSemi);
  Step st{.right = static_cast<double>(height_asked ? h : w),
          .column = 33,
          .row = 2,
          .length = 2,
          .unit = "cm"};
  st.side = [=](double typed) {
    const Point corner = height_asked ? at(x + kCentimetre * w, y + kCentimetre * typed)
                                      : at(x + kCentimetre * typed, y + kCentimetre * h);
    draw_box(at(x, y), corner, 0, kStyleSolid);
    draw_box(at(x, y), corner, attempt_colour(), kStyleDotted);
  };
  return st;
}

// --- Rows 5 to 8: the area units -------------------------------------------------------------

// One step of the questions after the first: its text (n, the unit word, and the area unit where
// the text has a second field), its field and what it expects of n.
struct ConversionStep {
  const char* text;
  bool names_area_unit;
  int length;
  const char* unit;
  double per_n;
  int step_number;
};

struct Label {
  int column;
  const char* text;
};

struct AreaUnitRow {
  const char* larger;     // the unit word of the texts, 3 bytes
  const char* side_unit;  // the unit of the unit square's side, 2 bytes
  const char* area_unit;  // the unit of its area, 3 bytes
  double side, area;      // the unit square's side and area in them
  std::vector<Label> labels;
  std::vector<ConversionStep> steps;
};

const ConversionStep kToSquareMetres{"    ##& &は何㎡", false, 8, "㎡", 100, -1};
const ConversionStep kToAres{"    ##& &は 何 a ", false, 8, "a", 100, 1};

// Rows 5 to 8.
const AreaUnitRow kAreaUnitRows[4] = {
    {"㎡ ",
     "cm",
     "c㎡",
     100,
     10000,
     {{1, "1c㎡"}, {15, "1㎡"}},
     {{"    ##& &は何& &", true, 8, "c㎡", 10000, -1}}},
    {"a ", "ｍ", "㎡", 10, 100, {{1, "1㎡"}, {7, "ａ"}}, {kToSquareMetres}},
    {"ha ",
     "ｍ",
     "㎡",
     100,
     10000,
     {{1, "1㎡"}, {7, "1ａ"}, {15, "1ha"}},
     {kToAres, {"    ##& &は何㎡", false, 8, "㎡", 10000, -1}}},
    {"k㎡",
     "ｍ",
     "㎡",
     1000,
     1000000,
     {{1, "1㎡"}, {7, "1ａ"}, {15, "1ha"}, {28, "1k㎡"}},
     {{"    ##& &は 何 ha ", false, 6, "ha", 100, 0},
      {"    ##& &は 何 a ", false, 8, "a", 10000, 1},
      {"    ##& &は何㎡", false, 8, "㎡", 1000000, -1}}},
};

// Four squares of sides 16, 60, 120 and 240 pixels standing on y 380, each but the first divided
// into 10 x 10, with dotted lines leading from each to the next; the labels below on row 12.
void unit_squares(const AreaUnitRow& r) {
  constexpr int kBase = 380;
  draw_line(at(48, kBase), at(378, kBase), 14, kStyleDotted);
  struct Square {
    int right, side, lines;  // lines: the colour of its division, -1 none
  };
  const Square squares[4] = {{48, 16, -1}, {152, 60, 1}, {320, 120, 14}, {600, 240, 14}};
  const Point links[3][2] = {
      {at(52, 364), at(112, 378)}, {at(156, 324), at(196, 368)}, {at(324, 264), at(356, 356)}};
  for (int i = 0; i < 4; ++i) {
    const Square& s = squares[i];
    const int left = s.right - s.side, top = kBase - s.side;
    fill_box(at(left, top), at(s.right, kBase), 15, 3);
    if (s.lines >= 0) {
      const int spacing = s.side / 10;
      for (int j = 1; j <= 9; ++j) {
        const int x = s.right - j * spacing, y = kBase - j * spacing;
        draw_line(at(x, top + 2), at(x, kBase - 2), s.lines, kStyleSolid);
        draw_line(at(s.right - 2, y), at(left + 2, y), s.lines, kStyleSolid);
      }
    }
    if (i < 3) draw_line(links[i][0], links[i][1], 14, kStyleDotted);
  }
  set_colour(7);
  for (const Label& l : r.labels) print_at(l.column, 12, l.text);
}

// Question 1: the unit square of the larger unit, its side and then its area.
Step unit_square(const Question& qn, const AreaUnitRow& r, int part) {
  if (part == 1) {
    blank_corners(0, 0, 639, 479);
    qn.header();
    long_rules();
    unit_squares(r);
    set_colour(6);
    locate_cursor(2, 2);
    print_using("1& &の正方形の一辺の長さは何&&", r.larger, r.side_unit, kSemi);
    return {.right = r.side,
            .column = 33,
            .row = 2,
            .length = 6,
            .unit = r.side_unit,
            .step_number = 0};
  }
  locate_cursor(2, 2);
  BOX0(38, 0);
  set_colour(6);
  print_using("1& &の正方形の面積は何& &", r.larger, r.area_unit, kSemi);
  return {.right = r.area, .column = 28, .row = 2, .length = 8, .unit = r.area_unit};
}

// Questions 2 onward: n of the larger unit, converted step by step; the picture stays.
Step conversion(const Question& qn, const AreaUnitRow& r, int part) {
  const int n = qn.s1 * qn.s3;
  const ConversionStep& st = r.steps.at(part - 1);
  qn.header();
  locate_cursor(30, 0);
  BOX0(10, 0);
  locate_cursor(2, 2);
  BOX0(38, 0);
  set_colour(6);
  if (st.names_area_unit) {
    print_using(st.text, n, r.larger, r.area_unit, kSemi);
  } else {
    print_using(st.text, n, r.larger, kSemi);
  }
  return {.right = n * st.per_n,
          .column = 25,
          .row = 2,
          .length = st.length,
          .unit = st.unit,
          .step_number = st.step_number};
}

// The question's part-th step (from 1) as its row draws it.
Step ask(const Question& qn, int part) {
  switch (qn.place.row) {
    case 1:
      return square(qn);
    case 2:
      return rectangle(qn);
    case 3:
      return right_triangle(qn);
    case 4:
      return side_from_area(qn);
    default: {
      const AreaUnitRow& r = kAreaUnitRows[qn.place.row - 5];
      return qn.q == 1 ? unit_square(qn, r, part) : conversion(qn, r, part);
    }
  }
}

// A step's tries, the answer asked again after every miss. Its own tries, not answer_tries: the
// grid drawn after a side's second miss has no place there.
Answer answer_step(const Step& st) {
  for (;;) {
    if (shared.MissCount > kRetryLimit) {
      shared.RetryPrompt = 0;
      X0LMT(to_text(static_cast<float>(st.right)) + st.unit);
      return Answer::GivenUp;
    }
    CLE0();
    set_colour(shared.AnswerColour);
    locate_cursor(st.column, st.row);
    BOX0(st.length + 3, 0);
    IN0(st.column, st.row, st.length, st.unit);
    if (shared.TypedText == kEscText) {
      shared.EndStatus = kEscText;
      return Answer::Escaped;
    }
    const double typed = to_number(shared.TypedText);
    if (st.side) st.side(typed);
    if (typed == st.right) {
      OK0();
      wait_ticks(5);
      return Answer::Right;
    }
    geometry::size_hint(typed, st.right);
    if (st.side && shared.MissCount == 2) geometry::draw_area_grid(kGrid);
  }
}

}  // namespace

void MENSEKI4T() {
  shared.UnitTitle = "   面  積 (4年生)";
  shared.MenuLines[1] = "[1] 正方形の面積 -------";
  shared.MenuLines[2] = "[2] 長方形の面積 -------";
  shared.MenuLines[3] = "[3] 三角形の面積 -------";
  shared.MenuLines[4] = "[4] 面積  →  辺 -------";
  shared.MenuLines[5] = "[5] ㎡  →  c㎡  -------";
  shared.MenuLines[6] = "[6] ａ　→  ㎡   -------";
  shared.MenuLines[7] = "[7] ha → ａ → ㎡ -----";
  shared.MenuLines[8] = "[8] k㎡→ha→ａ→C㎡ ---";
  shared.ChallengeMark = "";
  shared.HelpKey = "面  積 (4年生)";
}

void MENSEKI4M() {
  shared.SessionMode = "";
  Question qn;
  qn.place = set_place(shared.Selection);
  qn.count = table_cell(kCounts, qn.place.sel);
  shared.RunStart = static_cast<float>(timer_seconds());
  RND0(9);
  clear_screen();

  for (qn.q = 1; qn.q <= qn.count; ++qn.q) {
    // The question head.
    shared.MissCount = 0;
    if (run_ends_at_head()) break;
    qn.s1 = shared.Shuffle1[qn.q];
    qn.s2 = shared.Shuffle2[qn.q];
    qn.s3 = shared.Shuffle3[qn.q];

    Answer answer = Answer::Right;
    for (int part = 1;; ++part) {
      // The step head: the right half of row 0 blanked, the step drawn.
      locate_cursor(20, 0);
      BOX0(20, 0);
      const Step st = ask(qn, part);
      answer = answer_step(st);
      if (answer != Answer::Right || st.step_number + 1 == 0) break;
    }
    if (answer == Answer::Escaped) break;

    // The question's end.
    if (answer == Answer::Right) wait_ticks(10);
    TIMER0(qn.place.row <= 6 ? 3 : 1);
    locate_cursor(30, 0);
    BOX0(16, 0);
  }
  set_colour(7, 0);
}

}  // namespace pk
