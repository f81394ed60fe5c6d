// SU1000 "1000までのすう": the numbers up to 1000, grade 2.
//
// Rows: 1 read a number from its block picture; 2 the digit of each place of a pictured number;
// 3 how many hundreds, tens and ones a printed number has; 4 a kanji numeral in digits; 5 the gap
// in a run of six numbers; 6 the largest and the smallest of three; 7 and 8 the number line
// (reading, and 100 or 10 more or less than a given or a marked number). Every question is drawn
// at random; the typed answer is drawn back into the picture in the colour of the attempt.
//
// Departures from the template:
// - the drill area is blanked at every question; rows 2, 3 and 6 take several steps per question
//   (misses count over all of them) and NO0 is printed at every step;
// - rows 7 and 8 go on after a failed question (the set stays failed);
// - a 30-tick pause after each question's last answer, then TIMER0(3) between questions; row 2's
//   show step ends its question without the 30 ticks.
#include <algorithm>
#include <array>
#include <functional>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/numbers/kanji_numerals.h"
#include "units/numbers/place_drill.h"

namespace pk {

namespace {

using namespace numbers;

const std::string kCounts = " 7 7 6 7 5 5 5 5 5 5 5 5 5 6 7 8 5 6 7 8 5 6 7 8 5 6 5 6 7 8 7 8";
// Steps per question; 0 is one answer.
const std::string kSteps = " 0 0 0 0 4 4 4 4 4 4 4 4 0 0 0 0 0 0 0 0 2 2 2 2 0 0 0 0 0 0 0 0";

const NumberLine kLine{
    .x0 = 14,
    .per_unit = 0.6,
    .small_y = 374,
    .zero_column = 0,
    .end_label = "1000",
    .value_tip_y = 390,
    .value_half_width = 8,
    .value_height = 20,
    .value_colour = 3,
    .answer_tip_y = 370,
    .answer_half_width = 6,
    .answer_height = 16,
};

// The run, as SU10000's twin: no challenge set; rows 7 and 8 go on after a failed question.
const numbers::PlaceDrill kDrill{
    .counts = kCounts,
    .steps = kSteps,
    .order_size = 9,
    .order_first = true,
    .last_failing_row = 6,
    .head_once = false,
    .pause_after_nothing = false,
    .praise = Praise::OK0,
    .pause_between = true,
};

// --- The block picture ---------------------------------------------------------------------

enum class Style { Grid, Labelled };

void hundred(Style s, int i, int j) {
  if (s == Style::Grid) {
    const int x = 20 + 14 * i + 88 * j, y = 220 - 10 * i - 14 * j;
    outline_box(x - 1, y - 1, 202, 202, 0);
    filled_box(x, y, 200, 200, 3);
    for (int k = 0; k <= 10; ++k) {
      draw_line(at(x, y + 20 * k), step(200, 0), 15);
      draw_line(at(x + 20 * k, y), step(0, 200), 15);
    }
  } else {
    const int x = 40 + 14 * i + 128 * j, y = 270 - 10 * i - 54 * j;
    outline_box(x - 1, y - 1, 122, 122, 0);
    filled_box(x, y, 120, 120, 4);
    draw_text("百", x + 16, y + 5, 3, 3, 15);
  }
}

void ten(Style s, int i, int j) {
  if (s == Style::Grid) {
    const int x = 400 + 14 * i + 92 * j, y = 220 - 10 * i - 14 * j;
    outline_box(x - 1, y - 1, 22, 202, 0);
    filled_box(x, y, 20, 200, 3);
    outline_box(x, y, 20, 200, 15);
    for (int k = 0; k <= 10; ++k) draw_line(at(x, y + 20 * k), step(20, 0), 15);
  } else {
    const int x = 380 + 14 * i + 92 * j, y = 300 - 10 * i - 86 * j;
    outline_box(x - 1, y - 1, 62, 62, 0);
    filled_box(x, y, 60, 60, 5);
    draw_text("十", x, y - 4, 2, 2, 15);
  }
}

void one(Style s, int i, int j) {
  if (s == Style::Grid) {
    const int y = 378 - 26 * i - 140 * j;
    filled_box(600, y, 20, 20, 3);
    outline_box(600, y, 20, 20, 15);
  } else {
    const int x = 606, y = 374 - 26 * i - 140 * j;
    filled_box(x, y, 20, 20, 15);
    draw_line(at(x + 4, y + 10), step(12, 0), 0);
  }
}

// Hundreds, tens and ones, a beep after each group; a zero group keeps its pause.
void block_picture(int v, Style s) {
  const int digits[3] = {v / 100 % 10, v / 10 % 10, v % 10};
  const std::array<void (*)(Style, int, int), 3> blocks = {hundred, ten, one};
  for (int g = 0; g < 3; ++g) {
    for (int k = 1; k <= digits[g]; ++k) blocks[g](s, (k - 1) % 5, (k - 1) / 5);
    if (digits[g] > 0) PI0();
    if (g < 2) wait_ticks(8);
  }
}

// 11 ticks one per 100 and the value as a bar, u pixels per 10.
void value_bar(int x, int y, int u, int v) {
  for (int i = 0; i <= 10; ++i) draw_line(at(x + 10 * u * i, y), step(0, 3), 15);
  filled_box(x, y + 8, v * u / 10.0, 12, 3);
}

// --- One step of a question ------------------------------------------------------------------

using Step = numbers::PlaceStep;

// What a question keeps across its steps.
struct Question {
  SetPlace place;
  int q = 1;
  int previous = 0;  // row 1: the last question's number
  int v = 0, h = 0, t = 0, u = 0;
  int low = 0, high = 0;  // row 6
};

Step read_number(Question& qn) {
  WAKU0(34);
  int v = 0, length = 3;
  do {
    const int r = random_below(999) + 1;
    if (qn.place.level == 1) {
      v = r % 9 + 1;
      length = 1;
    } else if (qn.place.level == 2) {
      v = r % 99 + 1;
      length = 2;
    } else {
      v = r;
    }
  } while (v == qn.previous);
  qn.previous = v;
  block_picture(v, Style::Grid);
  set_colour(7);
  print_at(10, 2, "いくつかな → ");
  value_bar(64, 130, 5, v);
  return {.right = static_cast<double>(v),
          .column = 24,
          .row = 2,
          .length = length,
          .mark = [](double w) { outline_box(64, 138, w * 5 / 10, 12, attempt_outline_colour()); }};
}

// Rows 2 and 3: the digit of each place, step k (1 hundreds, 2 tens, 3 ones, 4 show).
Step place_step(Question& qn, int k) {
  const bool digits_row = qn.place.row == 2;
  const bool late = qn.q >= 3;  // from question 3 on the places are shown as labelled squares
  if (k == 1) {
    seed_random(timer_seconds());
    blank_corners(0, 35, 639, 479);
    qn.v = random_below(900) + 100;
    qn.h = qn.v / 100;
    qn.t = qn.v / 10 % 10;
    qn.u = qn.v % 10;
    if (!digits_row) {
      set_colour(7);
      locate_cursor(1, 1);
      print_text(qn.v, "は", kSemi);
    }
    set_colour(3);
    print_at(10, 1, digits_row ? "百のくらいは" : "百が いくつ");
    if (digits_row || !late) {
      block_picture(qn.v, Style::Grid);
    } else {
      block_picture(qn.v, Style::Labelled);
    }
    set_colour(3);
    print_at(28, 2, "百 ");
    set_colour(2);
    print_text("十 ", kSemi);
    set_colour(7);
    print_text("一", kSemi);
    for (int b = 0; b < 3; ++b) outline_box(440 + 48 * b, 56, 48, 116, 1);
    draw_line(at(440, 110), step(144, 0), 1);
    value_bar(64, 140, 3, qn.v);
  } else if (digits_row && late) {
    const int shown[4] = {0, 0, qn.h * 100, qn.t * 10};
    if (k <= 3) block_picture(shown[k], Style::Labelled);
  }
  if (k == 2) {
    set_colour(2);
    print_at(10, 2, digits_row ? "十のくらいは" : "十が いくつ");
  } else if (k == 3) {
    set_colour(7);
    print_at(10, 3, digits_row ? "一のくらいは" : "一が いくつ");
  } else if (k == 4) {
    if (digits_row && late) {
      block_picture(qn.u, Style::Labelled);
      wait_ticks(30);
    }
    return {.answer = false};
  }
  const int h = qn.h, t = qn.t;
  const int right[4] = {0, qn.h, qn.t, qn.u};
  return {.right = static_cast<double>(right[k]),
          .column = 26 + 3 * k,
          .row = 4,
          .length = 1,
          .mark = [k, h, t](double d) {
            const double x[4] = {0, 64, 64.0 + 30 * h, 64.0 + 30 * h + 3 * t};
            const double per[4] = {0, 30, 3, 0.3};
            outline_box(x[k], 148, per[k] * d, 12, attempt_outline_colour());
          }};
}

Step kanji_to_digits(Question& qn) {
  WAKU0(34);
  const int v = random_below(900) + 100;
  set_colour(6);
  print_at(7, 2, kanji_numeral(std::to_string(v)));
  if (qn.q <= 2) block_picture(v, Style::Grid);
  set_colour(7);
  print_at(17, 2, "を数字では→");
  value_bar(100, 130, 5, v);
  return {
      .right = static_cast<double>(v), .column = 30, .row = 2, .length = 3, .mark = [](double w) {
        outline_box(100, 138, w * 5 / 10, 12, attempt_outline_colour());
      }};
}

Step gap_in_run(Question& qn) {
  const int level = qn.place.level;
  const int steps[5] = {0, 100, 10, 1, -5};
  const int s = steps[level];
  const int a = (random_below(level == 1 ? 40 : 80) + 10) * 10;
  WAKU0(34);
  set_colour(3);
  print_at(10, 2, "□は いくつ");
  auto& slot = shared.Shuffle1[qn.q];
  slot = static_cast<int16_t>(slot % 5 + 1);
  const int p = slot;
  for (int i = 0; i <= 5; ++i) {
    const int value = a + s * i;
    if (i == p) {
      set_colour(3);
      print_at(6 * i + 4, 4, " ?");
    } else {
      set_colour(6);
      print_at(6 * i + 4, 5, right_text(to_text(value), 3));
    }
    filled_box(14, 228 + 24 * i, 0.6 * value, 5, 13);
  }
  for (int i = 0; i <= 5; ++i) {
    outline_box(52 + 96 * i, 160, 72, 48, 1);
    draw_line(at(124 + 96 * i, 190), step(24, 0), 1, kStyleDotted);
  }
  kLine.draw();
  return {.right = static_cast<double>(a + s * p),
          .column = 6 * p + 4,
          .row = 5,
          .length = 3,
          .mark = [p](double w) {
            outline_box(14, 227 + 24 * p, 0.6 * w, 7, attempt_outline_colour());
          }};
}

Step largest_smallest(Question& qn, int k) {
  const auto marker = [](double w) { kLine.answer_marker(w); };
  if (k == 2) {
    set_colour(7);
    print_at(7, 7, "一ばん 小さいのは →");
    return {
        .right = static_cast<double>(qn.low), .column = 30, .row = 7, .length = 3, .mark = marker};
  }
  WAKU0(34);
  const int a = random_below(500) + 100;
  const int b = a + random_below(200) + 1;
  const int c = b + random_below(200) + 1;
  numbers::three_on_the_line(kLine, a, b, c);
  qn.low = a;
  qn.high = c;
  return {.right = static_cast<double>(c), .column = 30, .row = 5, .length = 3, .mark = marker};
}

// The number line with a zoomed scale over it; odd levels zoom by 100s, even ones by 10s.
void zoom_picture(int v, int level, numbers::AnswerBox box) {
  set_colour(7);
  blank_corners(0, 140, 639, 479);
  for (int i = 0; i <= 40; ++i) outline_box(14 + 16 * i, 214, 1, 8, 15);
  for (int i = 0; i <= 4; ++i) outline_box(46 + 160 * i, 210, 1, 12, 13);
  kLine.draw_labelled();
  const bool hundreds = level % 2 == 1;
  const int D = hundreds ? 100 : 10;
  const int T = v / D;
  for (int i = 0; i < 4; ++i) {
    locate_cursor(1 + 10 * i, 5);
    print_text(D * (T - 1 + i), kSemi);
  }
  if (hundreds) {
    draw_line(at(46, 224), at(14 + 60 * (T - 1), 370), 3, kStyleDotted);
    draw_line(at(525, 224), at(14 + 60 * (T + 2), 370), 3, kStyleDotted);
  } else {
    draw_line(at(46, 224), at(14 + 6 * (T - 1), 372), 3, kStyleDotted);
    draw_line(at(525, 224), at(28 + 6 * T, 372), 3, kStyleDotted);
  }
  const int m = (hundreds ? v / 10 : v) - 10 * (T - 1);
  filled_triangle(at(47 + 16 * m, 230), at(35 + 16 * m, 262), at(59 + 16 * m, 262), 3, 3);
  if (box == numbers::AnswerBox::Shown) outline_box(34 + 16 * m, 270, 28, 28, 15);
  kLine.value_marker(v);
}

// Rows 7 and 8: whole numbers to 1000, three-digit answers, the reading prompt in white.
const numbers::LineQuestions kLineQuestions{
    .line = kLine,
    .scale = 1,
    .length = 3,
    .reading_colour = 7,
    .colour = -1,
    .zoom = zoom_picture,
};

Step build_step(Question& qn, int k) {
  switch (qn.place.row) {
    case 1:
      return read_number(qn);
    case 2:
    case 3:
      return place_step(qn, k);
    case 4:
      return kanji_to_digits(qn);
    case 5:
      return gap_in_run(qn);
    case 6:
      return largest_smallest(qn, k);
    default:
      return numbers::number_line_step(qn.place, kLineQuestions);
  }
}

}  // namespace

void SU1000T() {
  shared.UnitTitle = "   1000までのすう";
  shared.MenuLines[1] = "[1] いくつかな ---------";
  shared.MenuLines[2] = "[2] く  ら  い ---------";
  shared.MenuLines[3] = "[3] な  ん  こ ---------";
  shared.MenuLines[4] = "[4] すうじでは ---------";
  shared.MenuLines[5] = "[5] □      は ---------";
  shared.MenuLines[6] = "[6] すうの大小 ---------";
  shared.MenuLines[7] = "[7] すうちょくせん(1)---";
  shared.MenuLines[8] = "[8] すうちょくせん(2)---";
  shared.ChallengeMark = "";
  shared.HelpKey = "1000までのすう";
}

void SU1000M() {
  Question qn;
  numbers::place_drill(
      kDrill,
      [&qn](const SetPlace& place, int q) {
        qn.place = place;
        qn.q = q;
      },
      [&qn](int k) { return build_step(qn, k); });
}

}  // namespace pk
