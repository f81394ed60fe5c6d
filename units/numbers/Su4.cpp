// SU4 "大きな数 (4年生)": numbers up to sixteen digits, grade 4 (the groups 億 and 兆).
//
// Rows: 1 the digit in a place of the 兆 and 億 groups (the first question shows cubes of edge 1
// to 10000); 2 the 兆, 億 and 万 parts of a sixteen-digit number (three steps); 3 a kanji numeral
// of 8 to 16 digits in digits; 4 a number of 億 times or divided by 10 to 10000; 5 a number line
// counted in 億 or 兆; 6 the missing number of a sequence; 7 comparing two numbers; 8 a number
// of 億 times 10 to 10000, or hundreds of 億 divided by 10 or 100. The orders of RND0 at the
// run's start serve the whole run.
//
// Departures from the template:
// - rows 1, 2, 5 and 6 compare the typed value, rows 3, 4, 7 and 8 the typed text (a text equal
//   to the answer text is right in every row); a miss has the unit's own routine (BU0 and
//   "大きい", "小さい" or, in row 7, "もういちど"); NG0 is not used and RetryPrompt is left as
//   it stands;
// - the retry limit is 1 in row 7; rows 3, 4 and 8 answer in full-width digit fields (IN0GZ);
// - a right answer that ends a question pauses 30 ticks; a question given up does not;
// - the run ends in text colour 7 on background 0.
//
// Row 8 shows the typed answer in its field and nothing more. Texts printed where the screen is
// not cleared between questions (the digits of row 2, the lines of row 8 at levels 3 and 4) are
// printed over blanked cells.
#include <algorithm>
#include <functional>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/numbers/kanji_numerals.h"
#include "units/numbers/large_numbers.h"

namespace pk {

namespace {

using namespace numbers;

const std::string kCounts = " 4 6 8 9 1 2 3 4 1 2 3 4 2 3 4 5 3 5 7 9 3 5 7 9 3 5 7 9 2 4 6 8";
const std::string kRule = std::string(38, '=');

using Setup = LargeAnswer;

struct Question {
  SetPlace place;
  int q = 1;
  int s1 = 0, s2 = 0, s3 = 0;
  std::string digits;  // the sixteen digits of rows 1 and 2
  // The unit word of rows 5 to 7.
  std::string unit() const { return place.level <= 2 ? "億" : "兆"; }
  int count() const { return table_cell(kCounts, place.sel); }
  void header() const { NO0(place.r, place.level, q, count()); }
};

// Nine distinct digits and seven zeros.
std::string sixteen_digits() { return digit_string() + "0000000"; }

// --- Pictures --------------------------------------------------------------------------------

// Four boxes of four full-width digits, labelled 兆, 億 and 万 at levels 1 and 2.
void group_boxes(const Question& qn, int x0, int y0) {
  for (int i = 0; i < 4; ++i) edged_box(16 + 128 * i + x0, y0 - 8, 128, 48, 3, 1);
  if (qn.place.level <= 2) {
    draw_text("兆", 72 + x0, y0, 1, 1, 13);
    draw_text("億", 200 + x0, y0, 1, 1, 7);
    draw_text("万", 328 + x0, y0, 1, 1, 5);
  }
}

void scale() {
  for (int i = 1; i <= 48; ++i) draw_line(at(50 + 12 * i, 320), step(0, -4), 14);
  for (int i = 0; i <= 4; ++i) {
    draw_line(at(50 + 120 * i, 320), step(0, -10), 13);
    draw_line(at(110 + 120 * i, 320), step(0, -6), 15);
  }
}

void marker(double v, int tip_y, int colour) {
  draw_polygon(at(50 + 12 * v, tip_y), {step(-12, 32), step(24, 0), step(-12, -32)}, colour);
}

// A digit as blocks of 24 x 20 stacked upward from y 440; a 0 is a line on the base.
void digit_stack(int x, int digit, int colour) {
  if (digit == 0) draw_line(at(x, 440), step(24, 0), colour);
  for (int k = 1; k <= digit; ++k)
    fill_box(at(x, 460 - 20 * k), at(x + 24, 440 - 20 * k), colour, 1);
}

// A cube of edge 2a in oblique view, its front bottom left corner at (x, y); the larger cubes
// have their faces ruled 10 x 10.
void cube(int x, int y, int a, bool ruled) {
  fill_box(at(x, y), step(2 * a, -2 * a), 15, 2);
  draw_polygon(at(x, y - 2 * a), {step(a, -a), step(2 * a, 0), step(-a, a)}, 15, true, 2);
  draw_polygon(at(x + 2 * a, y - 2 * a), {step(a, -a), step(0, 2 * a), step(-a, a)}, 15, true, 2);
  if (!ruled) return;
  const int s = a / 5, t = a / 10;  // along the square edges, along the slanted ones
  for (int k = 1; k <= 9; ++k) {
    // Front face.
    draw_line(at(x + s * k, y - 1), at(x + s * k, y - 2 * a + 1), 10);
    draw_line(at(x + 1, y - s * k), at(x + 2 * a - 1, y - s * k), 10);
    // Top face: across at each depth, and slanted from each point of the front edge.
    draw_line(at(x + t * k + 1, y - 2 * a - t * k), at(x + 2 * a + t * k - 1, y - 2 * a - t * k),
              10);
    draw_line(at(x + s * k + 1, y - 2 * a - 1), at(x + s * k + a - 1, y - 3 * a + 1), 10);
    // Right face: upright at each depth, and slanted from each point of the front edge.
    draw_line(at(x + 2 * a + t * k, y - 2 * a - t * k + 2), at(x + 2 * a + t * k, y - t * k - 2),
              10);
    draw_line(at(x + 2 * a + 1, y - s * k - 1), at(x + 3 * a - 1, y - s * k - a + 1), 10);
  }
}

// Edges 1, 10, 100, 1000 and 10000, each named; about 3.5 seconds, no key is read meanwhile.
void cube_picture() {
  struct Step {
    int edge, x, cx, cy, dx, dy;
    const char* size;
    const char* name;
    int name_column;
  };
  static const Step kCubes[4] = {
      {40, 50, 26, 390, 50, 4, "10x10x10", "千", 4},
      {60, 140, 90, 360, 50, 34, "100x100x100", "百万", 9},
      {80, 260, 200, 340, 60, 52, "1000x1000x1000", "十億", 17},
      {100, 420, 340, 320, 80, 70, "10000x10000x10000", "兆", 30},
  };
  draw_line(at(10, 400), step(420, 0), 1, kStyleDotted);
  cube(10, 400, 5, false);
  set_colour(7);
  print_at(0, 8, "1");
  print_at(0, 11, "一");
  wait_ticks(30);
  for (const Step& c : kCubes) {
    draw_line(at(c.cx, c.cy), step(c.dx, c.dy), 1, kStyleDotted);
    cube(c.x, 400, c.edge / 2, true);
    wait_ticks(30);
    set_colour(7);
    print_over(0, 8, text_length(c.size), c.size);
    print_at(c.name_column, 11, c.name);
    wait_ticks(50);
  }
}

void rules(int second_row) {
  set_colour(7);
  print_at(0, 1, kRule);
  print_at(0, second_row, kRule);
}

// --- The rows ----------------------------------------------------------------------------------

Setup digit_in_place(Question& qn) {
  blank_corners(0, 0, 639, 231);
  if (qn.q == 1) blank_corners(0, 232, 639, 479);
  group_boxes(qn, 0, 80);
  qn.s3 = qn.s3 % 8 + 1;
  shared.Shuffle3[qn.q] = static_cast<int16_t>(qn.s3);
  const int p = qn.s3;
  qn.digits = sixteen_digits();
  rules(5);
  qn.header();
  set_colour(6);
  print_at(1, 4, to_full_width(qn.digits) + " の");
  set_colour(7);
  print_at(1, 6, place_name(p, "兆") + (p < 5 ? "" : "億") + "のくらいの数は");
  if (qn.q == 1) cube_picture();
  return {.answer = to_text(qn.digits[p - 1] - '0'), .column = 22, .row = 6, .length = 2};
}

Setup three_parts(Question& qn, int part) {
  if (part == 1) {
    blank_corners(0, 0, 319, 239);
    group_boxes(qn, 0, 80);
    qn.digits = sixteen_digits();
    rules(5);
    qn.header();
    set_colour(6);
    const std::string number = to_full_width(qn.digits) + " は";
    print_over(1, 4, text_length(number), number);
    set_colour(7);
    print_at(1, 7, "一兆を　　    こ と");
    print_at(1, 9, "一億を");
    BOX0(8, 0);
    print_at(15, 9, "こ と");
    print_at(1, 11, "一万を");
    BOX0(8, 0);
    print_at(15, 11, "こ を合わせた数");
  }
  const std::string digits = qn.digits.substr(4 * (part - 1), 4);
  return {.answer = to_text(to_number(digits)) + "    ",
          .column = 8,
          .row = 5 + 2 * part,
          .length = 7,
          .steps = 3};
}

Setup kanji_to_digits(Question& qn) {
  blank_corners(0, 0, 639, 460);
  rules(4);
  group_boxes(qn, 32, 210);
  const std::string number = sixteen_digits().substr(0, 17 - qn.s3);
  qn.header();
  set_colour(6);
  print_at(1, 2, kanji_numeral(number));
  set_colour(7);
  print_at(2, 3, " を 数字では");
  set_colour(1);
  print_text("　なおしは「BS」か ", kSemi);
  shared.AnswerColour = 3;
  PT0();
  RY0();
  if (qn.q < 3) {
    static const int kColours[4] = {15, 5, 7, 13};
    const int d = static_cast<int>(number.size());
    for (int i = 1; i <= d; ++i)
      digit_stack(560 - 32 * i, number[d - i] - '0', kColours[(i - 1) / 4]);
  }
  return {.answer = number, .column = 33, .row = 5, .length = 17, .digit_field = true};
}

Setup times_oku(Question& qn) {
  blank_corners(0, 0, 639, 460);
  rules(4);
  group_boxes(qn, 32, 210);
  const int k = qn.s3 % 4 + 1;
  const bool divide = qn.s3 < 5;
  qn.header();
  set_colour(6);
  blank_cells(1, 2, 39);
  print_text(to_full_width(to_text(qn.s1) + "億を" + to_text(power10(k)) +
                           (divide ? "でわると" : "倍すると")),
             kSemi);
  fix_hint(3, 3, "　なおしは「BS」か ");
  return {.answer = std::to_string(qn.s1) + zeros(divide ? 8 - k : k + 8),
          .column = 33,
          .row = 7,
          .length = 17,
          .digit_field = true};
}

Setup read_line(Question& qn) {
  blank_corners(0, 0, 639, 479);
  const int m = qn.s1 * qn.s2 % 40 + 2;
  const int e = qn.s3 % 2 + 1;
  const std::string u = qn.unit();
  qn.header();
  WAKU0(34);
  set_colour(6);
  scale();
  edged_box(50, 270, 12 * m, 20, 11, 10);
  print_at(8, 2, "何 " + u + " ?           " + u);
  set_colour(7);
  locate_cursor(7, 5);
  print_text("(小さい １目もり", power10(e), u, ")", kSemi);
  print_at(2, 10, "0");
  return {.answer = to_text(m * power10(e)) + u + "    ",
          .column = 19,
          .row = 2,
          .length = 6,
          .after_input = [e, u] {
            const double v = std::min(to_number(shared.TypedText) / power(10, e), 500.0);
            marker(v, 340, attempt_colour());
            if (shared.MissCount == 1) {
              locate_cursor(31, 10);
              print_text(40 * power10(e), u, kSemi);
            }
          }};
}

Setup missing_number(Question& qn) {
  blank_corners(0, 0, 639, 479);
  const int m = qn.s1 * qn.s2 % 30 + 2 + (qn.place.level >= 3 ? 10 : 0);
  const int b = qn.s3 % 7 + 1;
  const int e = qn.s2 % 2 + 1;
  const std::string u = qn.unit();
  qn.header();
  set_colour(6);
  print_at(26, 1, "[  ]は 何" + u + "?");
  scale();
  for (int k = 0; k <= (b == 7 ? 8 : 7); ++k) {
    locate_cursor(10 + 2 * k, k + 1);
    if (k == b) {
      set_colour(6);
      print_text("→ [      " + u + "]", kSemi);
    } else {
      set_colour(7);
      print_using("→####### &&", (m + k) * power10(e), u, kSemi);
      filled_box(50, 330 + 10 * k, 12 * (m + k), 4, 3);
    }
  }
  set_colour(7);
  locate_cursor(2, 8);
  print_text("(１目もり", power10(e), u, ")", kSemi);
  return {.answer = to_text((m + b) * power10(e)) + u + "    ",
          .column = 2 * b + 17 - e,
          .row = b + 1,
          .length = 4,
          .after_input = [b, e] {
            filled_box(50, 330 + 10 * b, 12 * to_number(shared.TypedText) / power(10, e), 4,
                       attempt_colour());
          }};
}

Setup compare(Question& qn) {
  blank_corners(0, 0, 639, 479);
  const int m = qn.s1 * qn.s2 % 30 + 12;
  const int t = qn.s2 % 3 + 1;
  const int m2 = t == 1 ? m + qn.s1 : t == 2 ? m - qn.s1 : m;
  const std::string u = qn.unit();
  qn.header();
  WAKU0(34);
  set_colour(6);
  locate_cursor(6, 2);
  print_text(m, u, kSemi);
  locate_cursor(20, 2);
  print_text(m2, u, kSemi);
  choice_lines();
  scale();
  marker(m, 330, 5);
  marker(m2, 330, 5);
  set_colour(7);
  locate_cursor(10, 7);
  print_text("(１目もり", 1, u, ")", kSemi);
  print_at(1, 9, "0");
  return {
      .answer = std::to_string(t), .column = 34, .row = 4, .length = 1, .after_input = show_choice};
}

Setup times_and_divide(Question& qn) {
  const int m = qn.s1 * qn.s2;
  if (qn.place.level <= 2) {
    blank_corners(0, 0, 639, 479);
    rules(3);
    const int e = qn.s1 % 4 + 1;
    qn.header();
    set_colour(6);
    locate_cursor(8, 2);
    print_using("###億の ##### 倍は", m, power10(e), kSemi);
    fix_hint(8, 4, "「０」を少なくする ");
    group_boxes(qn, 32, 230);
    set_colour(7);
    right_aligned(35, 22, to_full_width(to_text(m) + "00000000"));
    return {.answer = std::to_string(m * power10(e)) + "00000000",
            .column = 33,
            .row = 9,
            .length = 16,
            .digit_field = true};
  }
  blank_corners(0, 0, 319, 239);
  rules(3);
  const int e = qn.s1 % 2 + 1;
  qn.header();
  set_colour(6);
  blank_cells(2, 2, 22);
  print_using("##00億を ####で割ると", m, power10(e), kSemi);
  group_boxes(qn, 32, 230);
  set_colour(7);
  right_aligned(35, 26, to_full_width(to_text(m) + "0000000000"));
  return {.answer = std::to_string(m) + zeros(10 - e),
          .column = 33,
          .row = 9,
          .length = 16,
          .digit_field = true};
}

Setup set_up(Question& qn, int part) {
  switch (qn.place.row) {
    case 1:
      return digit_in_place(qn);
    case 2:
      return three_parts(qn, part);
    case 3:
      return kanji_to_digits(qn);
    case 4:
      return times_oku(qn);
    case 5:
      return read_line(qn);
    case 6:
      return missing_number(qn);
    case 7:
      return compare(qn);
    default:
      return times_and_divide(qn);
  }
}

}  // namespace

void SU4T() {
  shared.UnitTitle = "   大きな数 (4年生)";
  shared.HelpKey = "大きな数 (4年生)";
  shared.ChallengeMark = "";
  shared.MenuLines[1] = "[1] ○の位の数は -------";
  shared.MenuLines[2] = "[2] 万が○, 千が○ -----";
  shared.MenuLines[3] = "[3] 漢 字 ⇒ 数 字------";
  shared.MenuLines[4] = "[4] 10000の □倍は -----";
  shared.MenuLines[5] = "[5] 数   直   線  ------";
  shared.MenuLines[6] = "[6] □ に 入 る 数 -----";
  shared.MenuLines[7] = "[7] 数 の 大 小 --------";
  shared.MenuLines[8] = "[8] 10倍, 100倍 --------";
}

void SU4M() {
  shared.SessionMode = "";
  const int n = table_cell(kCounts, shared.Selection);
  shared.RunStart = timer_seconds();
  RND0(9);
  clear_screen();
  Question qn;
  qn.place = set_place(shared.Selection);
  const int row = qn.place.row;
  const bool by_value = row == 1 || row == 2 || row == 5 || row == 6;
  for (int q = 1; q <= n; ++q) {
    shared.MissCount = 0;
    if (run_ends_at_head()) break;
    qn.q = q;
    qn.s1 = shared.Shuffle1[q];
    qn.s2 = shared.Shuffle2[q];
    qn.s3 = shared.Shuffle3[q];
    Answer a = Answer::Right;
    int steps = 1;
    for (int part = 1; part <= steps; ++part) {
      blank_cells(20, 0, 20);
      const Setup s = set_up(qn, part);
      steps = s.steps;
      const double right = to_number(s.answer);
      // The typed value as the comparison keeps it: single precision where values are compared.
      const auto typed = [by_value] {
        const double v = to_number(shared.TypedText);
        return by_value ? static_cast<double>(static_cast<float>(v)) : v;
      };
      a = ask_large(
          s, row == 7 ? 1 : 2,
          [&] {
            return shared.TypedText == s.answer ||
                   (by_value && static_cast<float>(typed()) == static_cast<float>(right));
          },
          [&] {
            if (row == 7) return std::string("もう") + "いちど";
            return std::string(typed() > right ? "大きい" : "小さい");
          });
      if (a != Answer::Right) break;
    }
    if (a == Answer::Escaped) break;
    if (a == Answer::Right) wait_ticks(30);
  }
  set_colour(7, 0);
}

}  // namespace pk
