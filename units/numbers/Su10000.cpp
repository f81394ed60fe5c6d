// SU10000 "10000までの数": the numbers up to 10000, grade 2; the twin of SU1000 one place
// further.
//
// Rows: 1 read a number from its block picture; 2 the digit of each of the four places; 3 a kanji
// numeral in digits; 4 and 5 the gap in a run of six numbers (large steps, small steps, rising or
// falling); 6 the largest and the smallest of three; 7 and 8 the number line (reading, and 100 or
// 10 more or less than a given or a marked number).
//
// Departures from the template:
// - NO0 once per question; the message area is blanked at every step; row 2 takes five steps
//   (the last has nothing to answer) in full-width one-digit fields, row 6 two;
// - a right answer plays PIPO0 alone (OK0 is not called, so a hint stays while the chime plays);
// - the block picture beeps for every block; its black borders are drawn on a question's first
//   picture only;
// - a 30-tick pause after each question's last step and none between questions.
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

const std::string kCounts = " 7 7 6 7 5 5 5 5 5 6 7 8 5 6 7 8 5 6 7 8 5 6 7 8 5 6 5 6 7 8 7 8";
// Steps per question; 0 is one answer.
const std::string kSteps = " 0 0 0 0 5 5 5 5 0 0 0 0 0 0 0 0 0 0 0 0 2 2 2 2 0 0 0 0 0 0 0 0";
// Rows 4 and 5: the step of the run, entry Selection - 12 (sets 13 to 20).
constexpr std::array<int, 9> kRunSteps = {0, 500, 100, 100, 50, 10, 10, 5, 1};
constexpr int kSilver = 14;

const NumberLine kLine{
    .x0 = 28,
    .per_unit = 0.06,
    .small_y = 384,
    .zero_column = 1,
    .end_label = "10000",
    .value_tip_y = 398,
    .value_half_width = 12,
    .value_height = 24,
    .value_colour = 5,
    .answer_tip_y = 378,
    .answer_half_width = 10,
    .answer_height = 20,
};

// The run, as SU1000's twin: a failed question ends the set in every row; the step word "JUMP"
// counts as an answered step.
const numbers::PlaceDrill kDrill{
    .counts = kCounts,
    .steps = kSteps,
    .order_size = 10,
    .order_first = false,
    .last_failing_row = 8,
    .head_once = true,
    .pause_after_nothing = true,
    .praise = Praise::PIPO0,
    .pause_between = false,
};

// --- The block picture ---------------------------------------------------------------------

enum class Style { Grid, Labelled };

// A plate of 140 x 100 ruled in silver: 11 lines across every 10 pixels, 11 down every 14.
void plate(int x, int y) {
  filled_box(x, y, 140, 100, 3);
  for (int k = 0; k <= 10; ++k) {
    draw_line(at(x, y + 10 * k), step(140, 0), kSilver);
    draw_line(at(x + 14 * k, y), step(0, 100), kSilver);
  }
}

// The black border of a plate: 100 pixels down, then 140 to the right.
void plate_border(int x, int y) { draw_polygon(at(x, y), {step(0, 100), step(140, 0)}, 0); }

void thousand(Style s, int i, int j, bool border) {
  const int dx = 88 * j, dy = 110 * i - 10 * j;
  if (border) plate_border(dx + 22, dy + 102);
  if (s == Style::Grid) {
    for (int p = 1; p <= 10; ++p) plate(dx + 3 * p + 20, dy - 3 * p + 104);
  } else {
    edged_box(dx + 51, dy + 75, 138, 98, 0, 13);
    draw_text("千", dx + 84, dy + 87, 2, 2, 1);
  }
}

void hundred(Style s, int i, int j, bool border) {
  const int dx = 5 * i + 38 * j, dy = -18 * i - 94 * j;
  if (border) plate_border(299 + dx, 325 + dy);
  if (s == Style::Grid) {
    plate(300 + dx, 324 + dy);
  } else {
    edged_box(340 + dx, 344 + dy, 66, 66, 0, 5);
    draw_text("百", 343 + dx, 344 + dy, 2, 2, kSilver);
  }
}

void ten(Style s, int i, int j, bool border) {
  if (border) outline_box(511 + 10 * i, 323 - 7 * i - 134 * j, 16, 102, 0);
  if (s == Style::Grid) {
    const int x = 512 + 10 * i, y = 324 - 7 * i - 134 * j;
    edged_box(x, y, 14, 100, kSilver, 3);
    for (int k = 0; k <= 10; ++k) draw_line(at(x, y + 10 * k), step(14, 0), kSilver);
  } else {
    const int x = 500 + 10 * i, y = 354 - 7 * i - 138 * j;
    edged_box(x, y, 40, 40, 0, 6);
    draw_text("十", x + 5, y + 4, 1, 1, kSilver);
  }
}

void one(Style s, int i, int j, bool) {
  if (s == Style::Grid) {
    edged_box(600, 380 - 20 * i - 20 * j, 14, 10, kSilver, 3);
  } else {
    const int y = 376 - 20 * i - 20 * j;
    filled_box(604, y, 10, 10, 15);
    draw_line(at(606, y + 5), step(6, 0), 0);
  }
}

// Thousands, hundreds, tens and ones, a beep after every block and pauses between the groups.
// The borders go with a question's first picture only.
void block_picture(int v, Style s, bool& borders_drawn) {
  const bool border = !borders_drawn;
  const int T = v / 1000 % 10, H = v / 100 % 10, t = v / 10 % 10, u = v % 10;
  for (int k = 1; k <= T; ++k) {
    thousand(s, (k - 1) % 3, (k - 1) / 3, border);
    PI0();
    wait_ticks(8);
  }
  if (T > 0) wait_ticks(12);
  for (int k = 1; k <= H; ++k) {
    hundred(s, (k - 1) % 5, (k - 1) / 5, border);
    PI0();
    wait_ticks(4);
  }
  if (H > 0) wait_ticks(8);
  for (int k = 1; k <= t; ++k) {
    ten(s, (k - 1) % 5, (k - 1) / 5, border);
    PI0();
    wait_ticks(2);
  }
  wait_ticks(12);
  wait_ticks(8);
  for (int k = 1; k <= u; ++k) {
    one(s, k - 1, k <= 5 ? 0 : 1, border);
    PI0();
  }
  borders_drawn = true;
}

// --- One step of a question ------------------------------------------------------------------

using Step = numbers::PlaceStep;

struct Question {
  SetPlace place;
  int q = 1;
  int previous = 0;  // row 1: the last question's number
  int v = 0;
  int low = 0;  // row 6
  bool borders_drawn = false;
};

Step read_number(Question& qn) {
  int v = 0, length = 4;
  do {
    const int r = random_below(5999) + 1000;
    if (qn.place.level == 1) {
      v = r % 89 + 11;
      length = 2;
    } else if (qn.place.level == 2) {
      v = r % 899 + 100;
      length = 3;
    } else {
      v = r;
    }
  } while (v == qn.previous);
  qn.previous = v;
  block_picture(v, Style::Grid, qn.borders_drawn);
  set_colour(7);
  print_at(26, 1, "いくつかな");
  print_at(28, 2, "→");
  return {.right = static_cast<double>(v), .column = 32, .row = 2, .length = length};
}

// Row 2, step k: 1 to 4 the thousands to the ones, 5 the last picture.
Step place_step(Question& qn, int k) {
  static const char* const kPrompts[5] = {"", "千のくらいは", "百のくらいは", "十のくらいは",
                                          "一のくらいは"};
  static const int kColours[5] = {0, 6, 2, 3, 7};
  const int places[5] = {0, 1000, 100, 10, 1};
  if (k == 1) {
    seed_random(timer_seconds());
    blank_corners(0, 33, 639, 479);
    qn.v = random_below(5000) + 1000;
    set_colour(6);
    print_at(22, 1, kPrompts[1]);
    block_picture(qn.v, Style::Grid, qn.borders_drawn);
    const char* const heads[4] = {"千 ", "百 ", "十 ", "一"};
    locate_cursor(22, 3);
    for (int p = 0; p < 4; ++p) {
      set_colour(kColours[p + 1]);
      print_text(heads[p], kSemi);
    }
    for (int b = 0; b < 4; ++b) outline_box(344 + 48 * b, 94, 48, 78, 1);
    draw_line(at(344, 130), step(192, 0), 1);
  } else {
    // The place just answered, redrawn as labelled squares.
    const int answered = qn.v / places[k - 1] % 10 * places[k - 1];
    block_picture(answered, Style::Labelled, qn.borders_drawn);
    if (k == 5) {
      wait_ticks(30);
      return {.answer = false};
    }
    blank_cells(22, 1, 12);
    set_colour(kColours[k]);
    print_text(kPrompts[k], kSemi);
  }
  return {.right = static_cast<double>(qn.v / places[k] % 10),
          .column = 19 + 3 * k,
          .row = 4,
          .length = 1,
          .full_width = true};
}

Step kanji_to_digits(Question& qn) {
  const int v = random_below(5000) + 1000;
  if (qn.q <= 2) block_picture(v, Style::Grid, qn.borders_drawn);
  set_colour(7);
  print_at(20, 1, kanji_numeral(std::to_string(v)) + "を");
  print_at(20, 3, "数字では →");
  return {.right = static_cast<double>(v), .column = 32, .row = 3, .length = 4};
}

Step gap_in_run(Question& qn) {
  const int a = (random_below(450) + 300) * 10;
  const int s = kRunSteps[qn.place.sel - 12];
  const int d = shared.Shuffle3[qn.q] % 2 == 0 ? 1 : -1;
  WAKU0(34);
  set_colour(6);
  print_at(10, 2, "□は いくつ");
  auto& slot = shared.Shuffle1[qn.q];
  slot = static_cast<int16_t>(slot % 5 + 1);
  const int p = slot;
  for (int i = 0; i <= 5; ++i) {
    const int value = a + s * i * d;
    if (i == p) {
      print_at(6 * i + 3, 4, " ?");
    } else {
      print_at(6 * i + 3, 5, right_text(to_text(value), 4));
    }
    filled_box(28, 238 + 24 * i, 0.06 * value, 10, 12);
  }
  for (int i = 0; i <= 5; ++i) {
    outline_box(44 + 96 * i, 160, 72, 48, 3);
    draw_line(at(116 + 96 * i, 188), step(24, 0), 3, kStyleDotted);
  }
  kLine.draw();
  return {.right = static_cast<double>(a + s * p * d),
          .column = 6 * p + 3,
          .row = 5,
          .length = 4,
          .mark = [p](double w) {
            draw_box(at(28, 238 + 24 * p), step(0.06 * w, 10), attempt_colour(), kStyleDotted);
          }};
}

Step largest_smallest(Question& qn, int k) {
  const auto marker = [](double w) { kLine.answer_marker(w); };
  if (k == 2) {
    set_colour(7);
    print_at(7, 7, "一ばん 小さいのは →");
    return {
        .right = static_cast<double>(qn.low), .column = 30, .row = 7, .length = 4, .mark = marker};
  }
  WAKU0(34);
  const int a = random_below(5000) + 1000;
  const int b = a + random_below(2000) + 1;
  const int c = b + random_below(2000) + 1;
  numbers::three_on_the_line(kLine, a, b, c);
  qn.low = a;
  return {.right = static_cast<double>(c), .column = 30, .row = 5, .length = 4, .mark = marker};
}

// The number line with a zoomed scale over it; odd levels zoom by 1000s, even ones by 100s.
void zoom_picture(int v, int level, numbers::AnswerBox box) {
  set_colour(7);
  blank_corners(0, 140, 639, 479);
  for (int i = 0; i <= 40; ++i) draw_line(at(28 + 16 * i, 244), step(0, 8), 15);
  for (int i = 0; i <= 4; ++i) draw_line(at(60 + 160 * i, 240), step(0, 12), 13);
  kLine.draw_labelled();
  const bool thousands = level % 2 == 1;
  const int D = thousands ? 1000 : 100;
  const int T = v / D;
  for (int i = 0; i < 4; ++i) {
    locate_cursor(2 + 10 * i, 5);
    print_text(D * (T - 1 + i), kSemi);
  }
  const int per = thousands ? 60 : 6;
  draw_line(at(60, 256), at(28 + per * (T - 1), 380), 3, kStyleDotted);
  draw_line(at(540, 256), at(28 + per * (T + 2), 380), 3, kStyleDotted);
  const int m = v / (thousands ? 100 : 10) - 10 * (T - 1);
  filled_triangle(at(60 + 16 * m, 260), at(48 + 16 * m, 292), at(72 + 16 * m, 292), 5, 5);
  if (box == numbers::AnswerBox::Shown) outline_box(46 + 16 * m, 300, 28, 28, 15);
  kLine.value_marker(v);
}

// Rows 7 and 8: multiples of 10 to 10000, four-digit answers, every prompt in yellow.
const numbers::LineQuestions kLineQuestions{
    .line = kLine,
    .scale = 10,
    .length = 4,
    .reading_colour = 6,
    .colour = 6,
    .zoom = zoom_picture,
};

Step build_step(Question& qn, int k) {
  switch (qn.place.row) {
    case 1:
      return read_number(qn);
    case 2:
      return place_step(qn, k);
    case 3:
      return kanji_to_digits(qn);
    case 4:
    case 5:
      return gap_in_run(qn);
    case 6:
      return largest_smallest(qn, k);
    default:
      return numbers::number_line_step(qn.place, kLineQuestions);
  }
}

}  // namespace

void SU10000T() {
  shared.UnitTitle = "   10000までの数";
  shared.MenuLines[1] = "[1] い   く   つ  ------";
  shared.MenuLines[2] = "[2] 千が○,百が○ ------";
  shared.MenuLines[3] = "[3] 漢   数   字  ------";
  shared.MenuLines[4] = "[4] □はいくつ (1) -----";
  shared.MenuLines[5] = "[5] □はいくつ (2) -----";
  shared.MenuLines[6] = "[6] 大きい,小さい ------";
  shared.MenuLines[7] = "[7] 数  直  線 (1) -----";
  shared.MenuLines[8] = "[8] 数  直  線 (2) -----";
  shared.ChallengeMark = "";
  shared.HelpKey = "10000までの数";
}

void SU10000M() {
  Question qn;
  numbers::place_drill(
      kDrill,
      [&qn](const SetPlace& place, int q) {
        qn.place = place;
        qn.q = q;
        qn.borders_drawn = false;
      },
      [&qn](int k) { return build_step(qn, k); });
}

}  // namespace pk
