// SU3 "大きな数 (３年)": numbers up to eight digits, grade 3.
//
// Rows: 1 the digit in a given place of an eight-digit number; 2 how many 万 and how many ones
// (two steps); 3 a kanji numeral in digits; 4 a number of 万 times or divided by 10, 100, 1000;
// 5 reading a number line; 6 the missing number of a sequence; 7 comparing two numbers with
// "＜", "＞" or "＝"; 8 a number of 万 times 10 to 1000, or hundreds of 億 divided by 10 to
// 10000. Questions come from RND0's orders and the random generator; rows 1 and 2 draw a fresh
// digit string (and fresh orders) for every question.
//
// Departures from the template:
// - answers are compared as texts (07 for 7 is a miss); a miss has the unit's own routine (BU0
//   and "大きい", "小さい" or, in row 7, "ちがいます"), NG0 is not used and RetryPrompt is left
//   as it stands;
// - the retry limit is 1 in row 7; rows 3, 4 and 8 answer in full-width digit fields (IN0GZ);
// - the screen is not cleared at the start and no pause closes the set.
//
// Row 3 takes the first d digits of a number drawn from 1 to 10^9; a draw with fewer than d
// digits is drawn again, so the numeral always reads a number of d digits.
#include <algorithm>
#include <functional>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/numbers/kanji_numerals.h"
#include "units/numbers/large_numbers.h"

namespace pk {

namespace {

using namespace numbers;

const std::string kCounts = " 4 6 8 9 1 2 3 4 3 4 5 6 2 3 4 5 3 5 7 9 3 5 7 9 4 6 7 9 5 6 7 8";
const std::string kMan = "万";
const std::string kRule = std::string(38, '=');

using Setup = LargeAnswer;

struct Question {
  SetPlace place;
  int q = 1;
  int s1 = 0, s2 = 0, s3 = 0;  // Shuffle1(q), Shuffle2(q), Shuffle3(q)
  std::string digits;          // rows 1 and 2: the eight digits
};

void take_shuffles(Question& qn) {
  qn.s1 = shared.Shuffle1[qn.q];
  qn.s2 = shared.Shuffle2[qn.q];
  qn.s3 = shared.Shuffle3[qn.q];
}
// Shuffle3(q) = (Shuffle3(q) MOD k) + 1, written back.
int rewrite_s3(Question& qn, int k) {
  qn.s3 = qn.s3 % k + 1;
  shared.Shuffle3[qn.q] = static_cast<int16_t>(qn.s3);
  return qn.s3;
}

// --- Pictures --------------------------------------------------------------------------------

// n boxes of four full-width digits, the first labelled 万 at levels 1 and 2.
void group_boxes(const Question& qn, int x0, int y0, int n) {
  for (int i = 0; i < n; ++i) edged_box(16 + 128 * i + x0, y0 - 2, 128, 36, 2, 1);
  if (qn.place.level <= 2) draw_text(kMan, 72 + x0, y0, 1, 1, 9);
}

// The scale of rows 5 to 7: 12 pixels a small division, no base line.
void scale() {
  for (int i = 1; i <= 48; ++i) draw_line(at(60 + 12 * i, 348), step(0, -4), 3);
  for (int i = 0; i <= 4; ++i) {
    draw_line(at(60 + 120 * i, 348), step(0, -10), 13);
    draw_line(at(120 + 120 * i, 348), step(0, -6), 15);
  }
}

void marker(double v, int colour) {
  draw_polygon(at(60 + 12 * v, 360), {step(-12, 32), step(24, 0), step(-12, -32)}, colour);
}

// A digit as stacked blocks of 40 x 28 upward from y 412; a 0 draws nothing.
void digit_stack(int x, int digit, int colour) {
  for (int k = 1; k <= digit; ++k)
    fill_box(at(x, 440 - 28 * k), at(x + 40, 412 - 28 * k), colour, 1);
}

void dotted_rule() { draw_line(at(10, 150), at(610, 150), 1, kStyleDotted); }

// --- The rows ----------------------------------------------------------------------------------

Setup digit_in_place(Question& qn) {
  blank_corners(0, 0, 639, 479);
  group_boxes(qn, 0, 66, 2);
  RND0(9);
  take_shuffles(qn);
  const int p = rewrite_s3(qn, 8);
  qn.digits = digit_string().substr(0, 8);
  dotted_rule();
  NO0(qn.place.r, qn.place.level, qn.q, table_cell(kCounts, qn.place.sel));
  set_colour(6);
  print_at(1, 3, to_full_width(qn.digits));
  set_colour(7);
  print_at(18, 3, place_name(p, kMan) + "のくらいの数は");
  for (int i = 1; i <= 8; ++i) digit_stack(40 + 60 * i, qn.digits[i - 1] - '0', i <= 4 ? 9 : 3);
  return {.answer = qn.digits.substr(p - 1, 1),
          .column = 36,
          .row = 3,
          .length = 2,
          .after_input = [p] {
            const double v = to_number(shared.TypedText);
            const int c = attempt_colour();
            draw_box(at(40 + 60 * p, 412), step(40, -28 * v), c);
            draw_box(at(39 + 60 * p, 413), step(42, -28 * v - 2), c);
          }};
}

Setup man_and_ones(Question& qn, int part) {
  if (part == 2) {
    return {
        .answer = digits_of(to_number(qn.digits.substr(4))), .column = 8, .row = 9, .length = 7};
  }
  blank_corners(0, 0, 319, 460);
  group_boxes(qn, 0, 66, 2);
  RND0(9);
  take_shuffles(qn);
  qn.digits = digit_string().substr(0, 8);
  set_colour(7);
  print_at(0, 1, kRule);
  print_at(0, 5, kRule);
  NO0(qn.place.r, qn.place.level, qn.q, table_cell(kCounts, qn.place.sel));
  set_colour(6);
  print_at(1, 4, to_full_width(qn.digits) + " は");
  blank_corners(120, 230, 240, 336);
  set_colour(7);
  print_at(1, 7, "一万が　　    こ と");
  print_at(1, 9, "一が　　  　  こ を合わせた数");
  return {.answer = qn.digits.substr(0, 4), .column = 8, .row = 7, .length = 7, .steps = 2};
}

Setup kanji_to_digits(Question& qn) {
  blank_corners(0, 0, 639, 479);
  dotted_rule();
  group_boxes(qn, 176, 108, 2);
  const int s3 = rewrite_s3(qn, 4);
  const int d = s3 % 4 + 5;
  std::string number;
  do {
    number = first_digits(d, random_number(static_cast<float>(qn.s2)));
  } while (number.empty());
  NO0(qn.place.r, qn.place.level, qn.q, table_cell(kCounts, qn.place.sel));
  blank_cells(0, 1, 20);
  set_colour(5);
  print_text(kanji_numeral(number) + "を" + spaces(8), kSemi);
  set_colour(7);
  print_at(1, 3, "数字では");
  fix_hint(30, 3, "なおし");
  if (qn.q < 4) {
    for (int i = 1; i <= d; ++i) {
      const int x = 570 - 60 * i;
      const int colour = i <= 4 ? 3 : 9;
      const int digit = number[d - i] - '0';
      if (digit == 0) {
        draw_line(at(x, 412), step(28, 0), colour);
      } else {
        digit_stack(x, digit, colour);
      }
    }
  }
  return {.answer = number, .column = 26, .row = 2, .length = 9, .digit_field = true};
}

Setup times_man(Question& qn) {
  blank_corners(0, 0, 639, 479);
  set_colour(7);
  print_at(0, 1, kRule);
  print_at(0, 5, kRule);
  group_boxes(qn, 176, 165, 2);
  const int s3 = rewrite_s3(qn, 4);
  const int k = s3 % 3 + 1;
  const bool divide = qn.s2 < 5;
  NO0(qn.place.r, qn.place.level, qn.q, table_cell(kCounts, qn.place.sel));
  fix_hint(9, 11, "　なおしは「BS」か ");
  set_colour(7);
  print_at(1, 3,
           to_full_width(to_text(qn.s1) + kMan + "の" + to_text(power10(k)) +
                         (divide ? "でわると" : "倍は")));
  return {.answer = std::to_string(qn.s1) + zeros(divide ? 4 - k : k + 4),
          .column = 26,
          .row = 7,
          .length = 9,
          .digit_field = true};
}

Setup read_line(Question& qn) {
  blank_corners(0, 0, 639, 479);
  const int m = qn.s1 * qn.s2 % 40 + 2;
  const int e = qn.s3 % 2 + 1;
  NO0(qn.place.r, qn.place.level, qn.q, table_cell(kCounts, qn.place.sel));
  WAKU0(34);
  set_colour(6);
  scale();
  edged_box(60, 300, 12 * m, 20, 11, 10);
  print_at(8, 2, "何 " + kMan + " ?          " + kMan);
  locate_cursor(8, 5);
  print_text("(小さい１目もり", power10(e), kMan, ")", kSemi);
  print_at(2, 10, "0");
  return {.answer = std::to_string(m) + zeros(e),
          .column = 19,
          .row = 2,
          .length = 6,
          .after_input = [e] {
            const double v = std::min(to_number(shared.TypedText) / power(10, e), 500.0);
            marker(v, attempt_colour());
            if (shared.MissCount == 1) {
              locate_cursor(31, 11);
              print_text(40 * power10(e), kMan, kSemi);
            }
          }};
}

Setup missing_number(Question& qn) {
  blank_corners(0, 0, 639, 479);
  const int m = qn.s1 * qn.s2 % 30 + 2 + (qn.place.level >= 3 ? 10 : 0);
  const int b = qn.s3 % 7 + 1;
  const int e = qn.s2 % 2 + 1;
  NO0(qn.place.r, qn.place.level, qn.q, table_cell(kCounts, qn.place.sel));
  set_colour(6);
  print_at(26, 1, "[  ]は 何" + kMan + "?");
  scale();
  for (int k = 0; k <= (b == 7 ? 8 : 7); ++k) {
    locate_cursor(10 + 2 * k, k + 1);
    if (k == b) {
      set_colour(6);
      print_text("→ [      " + kMan + "]", kSemi);
    } else {
      set_colour(7);
      print_using("→####### &&", (m + k) * power10(e), kMan, kSemi);
      draw_box(at(60, 360 + 8 * k), step(10 * (m + k), 2), 3);
    }
  }
  set_colour(7);
  locate_cursor(2, 8);
  print_text("(１目もり", power10(e), kMan, ")", kSemi);
  return {.answer = std::to_string(m + b) + zeros(e),
          .column = 15 + 2 * b,
          .row = b + 1,
          .length = 5,
          .after_input = [b, e] {
            const double v = std::min(to_number(shared.TypedText) / power(10, e), 100.0);
            draw_box(at(60, 360 + 8 * b), step(10 * v, 2), attempt_colour());
          }};
}

Setup compare(Question& qn) {
  blank_corners(0, 0, 639, 479);
  const int m = qn.s1 * qn.s2 % 30 + 12;
  const int e = qn.s3 % 4 + 1;
  const int t = qn.s2 % 3 + 1;
  const int m2 = t == 1 ? m + qn.s1 : t == 2 ? m - qn.s1 : m;
  NO0(qn.place.r, qn.place.level, qn.q, table_cell(kCounts, qn.place.sel));
  WAKU0(34);
  set_colour(6);
  locate_cursor(6, 2);
  print_text(m * power10(e), kMan, kSemi);
  locate_cursor(20, 2);
  print_text(m2 * power10(e), kMan, kSemi);
  choice_lines();
  scale();
  marker(m, 5);
  marker(m2, 5);
  set_colour(7);
  locate_cursor(10, 7);
  print_text("(１目もり", power10(e), kMan, ")", kSemi);
  print_at(2, 9, "0");
  return {
      .answer = std::to_string(t), .column = 34, .row = 4, .length = 1, .after_input = show_choice};
}

Setup times_and_divide(Question& qn) {
  blank_corners(0, 0, 639, 479);
  set_colour(7);
  print_at(1, 1, kRule);
  print_at(1, 3, kRule);
  const int m = qn.s1 * qn.s2;
  NO0(qn.place.r, qn.place.level, qn.q, table_cell(kCounts, qn.place.sel));
  Setup s;
  if (qn.place.level <= 2) {
    const int e = qn.s1 % 3 + 1;
    s = {.answer = std::to_string(m * power10(e)) + "0000",
         .column = 25,
         .row = 9,
         .length = 9,
         .digit_field = true};
    set_colour(6);
    locate_cursor(8, 2);
    print_using("###万の #### 倍は", m, power10(e), kSemi);
    group_boxes(qn, 160, 240, 2);
    set_colour(7);
    right_aligned(27, 14, to_full_width(to_text(m) + "0000"));
  } else {
    const int e = qn.s1 % 4 + 1;
    s = {.answer = std::to_string(m) + zeros(10 - e),
         .column = 33,
         .row = 9,
         .length = 16,
         .digit_field = true};
    set_colour(6);
    locate_cursor(2, 2);
    print_using("##00億を #####で割ると", m, power10(e), kSemi);
    group_boxes(qn, 30, 240, 4);
    set_colour(7);
    right_aligned(35, 26, to_full_width(to_text(m) + "0000000000"));
  }
  fix_hint(9, 11, "　なおしは「BS」か ");
  set_colour(7);
  return s;
}

Setup set_up(Question& qn, int part) {
  switch (qn.place.row) {
    case 1:
      return digit_in_place(qn);
    case 2:
      return man_and_ones(qn, part);
    case 3:
      return kanji_to_digits(qn);
    case 4:
      return times_man(qn);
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

void SU3T() {
  shared.UnitTitle = "   大きな数 (３年)";
  shared.HelpKey = "大きな数 (３年)";
  shared.ChallengeMark = "";
  shared.MenuLines[1] = "[1] ○の位の数は -------";
  shared.MenuLines[2] = "[2] 万が○, 千が○ -----";
  shared.MenuLines[3] = "[3] 漢 字 ⇒ 数 字 -----";
  shared.MenuLines[4] = "[4] 10000の □倍は -----";
  shared.MenuLines[5] = "[5] 数    直    線 -----";
  shared.MenuLines[6] = "[6] □ に 入 る 数 -----";
  shared.MenuLines[7] = "[7] 数 の 大 小 --------";
  shared.MenuLines[8] = "[8] 10倍, 100倍 --------";
}

void SU3M() {
  shared.SessionMode = "";
  const int n = table_cell(kCounts, shared.Selection);
  shared.RunStart = timer_seconds();
  RND0(9);
  Question qn;
  qn.place = set_place(shared.Selection);
  for (int q = 1; q <= n; ++q) {
    shared.MissCount = 0;
    if (run_ends_at_head()) return;
    const int limit = qn.place.row == 7 ? 1 : 2;
    qn.q = q;
    take_shuffles(qn);
    int steps = 1;
    for (int part = 1; part <= steps; ++part) {
      blank_cells(20, 0, 20);
      NO0(qn.place.r, qn.place.level, q, n);
      const Setup s = set_up(qn, part);
      steps = s.steps;
      const Answer a = ask_large(
          s, limit, [&s] { return shared.TypedText == s.answer; },
          [&s, &qn] {
            if (qn.place.row == 7) return std::string("ちがいます");
            return std::string(to_number(shared.TypedText) > to_number(s.answer) ? "大きい"
                                                                                 : "小さい");
          });
      if (a == Answer::Escaped) return;
      if (a == Answer::GivenUp) break;
    }
  }
}

}  // namespace pk
