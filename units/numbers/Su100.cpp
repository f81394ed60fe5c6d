// SU100 "100までのすう" (numbers to 100), grade 1.
//
// A two-digit number is shown as a block picture (a column of ten squares per ten, then the
// ones), as a tape over a number line from 0 to 100, as a cell of a hundred chart, and as a marker
// on an enlarged stretch of the line. [1] and [2] read the number of a block picture; [3] give its
// tens, its ones, then the number; [4] the tens and ones of a printed number; [5] find all ten
// chart numbers with a given ones (levels 1, 2) or tens digit (levels 3, 4); [6] fill the gap in
// a run of six numbers; [7] name the largest, then the smallest of three; [8] read a number off
// the enlarged line, or give the number one more or one less. No challenge set.
//
// Departures from the template:
// - per-set tables of the question counts and the tens range; the tens come from a list shuffled
//   after reseeding the generator with the clock;
// - questions of several steps (rows 3, 4 and 7; row 5's eleven), each row's routine taking its
//   steps in turn; their misses count together; row 7 gives up at the second miss;
// - row 5 is one question of ten answers with its own check ("もうこたえました" costs nothing);
// - every typed answer is drawn into the picture in the try's colour before it is judged;
// - RetryPrompt 0 at every question (row 5 sets 1 at its first wrong digit); no closing pause;
// - row 6 draws its numbers with three places and widens the field to three characters when its
//   numbers pass 99, so that a right answer of 100 or more can be typed.
#include <optional>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/run_click.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/numbers/number_pictures.h"

namespace pk {

namespace {

using namespace numbers;

const std::string kCounts = " 9 9 9 9 7 9 7 9 5 5 5 5 5 5 7 710101010 6 7 8 9 4 5 6 7 7 7 9 9";
const std::string kTensRange = " 0 5 5 5 5 5 9 9 5 5 9 9 5 5 9 9 9 9 9 9 7 7 7 7 0 0 0 0 0 0 0 0";
// Sets 1 to 8 read their tens range here instead (set 6 has 7).
const std::string kTensRangeFirstRows = " 0 5 5 5 5 7 9 9";
const std::string kOrders = "123321231321132213";  // row 7: the order the three numbers show in

// --- The pictures
// ---------------------------------------------------------------------------------

// The number line from 0 to 100 over x 10 to 610, 6 pixels a unit: ticks only.
void number_line() {
  for (int i = 0; i <= 50; ++i) filled_box(10 + 12 * i, 374, 1, 8, 14);
  for (int i = 0; i <= 10; ++i) filled_box(10 + 60 * i, 370, 2, 12, 12);
}

void tape(double v) { outline_box(10, 384, 6 * v, 29, 13); }

// The marker of v under the line, pointing up at it.
void marker(double v, int colour, bool filled = false) {
  const Point tip = at(10 + 6 * v, 386);
  const Point left = at(6 * v - 2, 410);
  const Point right = at(6 * v + 22, 410);
  if (filled) {
    filled_triangle(tip, left, right, colour, colour);
  } else {
    triangle(tip, left, right, colour);
  }
}

// The block picture of v (1 to 99): a column of ten squares per ten, clicking after each, then a
// column of the ones.
void block_picture(int v) {
  const int tens = v / 10;
  std::optional<RunClick> click;
  if (tens > 0) click.emplace(ClickSound{.alias = "wave0"});
  const int ones = v % 10;
  const int columns = ones == 0 && tens != 0 ? tens : tens + 1;
  for (int k = 0; k < columns; ++k) {
    const int x = 40 + 56 * k + (k >= 5 ? 12 : 0);
    outline_box(x, 176, 42, 176, 14, kStyleDotted);
    const int squares = k < tens ? 10 : ones;
    for (int m = 1; m <= squares; ++m) {
      const int i = (m - 1) % 5;
      const int j = (m - 1) / 5;
      const int left = x + 6 + 18 * j;
      const int bottom = 340 - 32 * i;
      filled_box(left, bottom - 22, 12, 22, 13);
    }
    if (k < tens) click->click();
  }
}

void hundred_chart() {
  set_colour(6);
  for (int a = 0; a <= 9; ++a)
    for (int b = 0; b <= 9; ++b) print_using_at(10 + 3 * b, 1 + a, "##", 10 * a + b);
}

// The enlarged stretch of the number line around v (row 8), with or without the answer's box.
void zoom_picture(int v, bool answer_box) {
  for (int i = 0; i <= 40; ++i) filled_box(10 + 16 * i, 204, 1, 8, 14);
  for (int i = 0; i <= 3; ++i) filled_box(42 + 160 * i, 200, 1, 12, 12);
  number_line();
  set_colour(7);
  print_at(1, 10, "0");
  print_at(36, 10, "100");
  const int t = v / 10;
  for (int i = 0; i <= 3; ++i) print_at(1 + 10 * i, 5, 10 * (t - 1 + i));
  draw_line(at(52, 220), at(10 + 60 * (t - 1), 364), 3, kStyleDotted);
  draw_line(at(522, 220), at(10 + 60 * (t + 2), 364), 3, kStyleDotted);
  marker(v, 5);
  const int m = v - 10 * (t - 1);
  triangle(at(42 + 16 * m, 220), at(16 * m + 26, 252), at(16 * m + 58, 252), 5);
  if (answer_box) outline_box(16 * m + 22, 260, 40, 33, 14);
}

// --- The run
// --------------------------------------------------------------------------------------

class HundredRun {
 public:
  HundredRun() : place_(set_place(shared.Selection)) {}
  void run();

 private:
  int row() const { return place_.row; }
  int level() const { return place_.level; }

  void shuffle_tens(int range);
  // The number of rows 1 to 4: its ones from Shuffle1 (a 10 there becomes the level, written
  // back), its tens from the list.
  int block_number(int q);
  void clear_drill_area(int top) const;
  void pictures_of(int v, bool tens_tape);

  // One step: the field at (column, row) with the right value; the mark of every typed w is
  // drawn before it is judged.
  Answer answer_step(double right, int column, int row, const std::function<void(double)>& mark,
                     int length = 2);
  Answer read_blocks(int q);
  Answer tens_and_ones(int q);
  Answer printed_tens_and_ones(int q);
  void hundred_chart_question();
  Answer gap_in_six(int q);
  Answer largest_and_smallest(int q);
  Answer number_line_question(int q);

  const SetPlace place_;
  int tens_[11] = {};  // T(1) to T(10)
  int limit_ = 2;
};

void HundredRun::shuffle_tens(int range) {
  for (int& t : tens_) t = 0;
  if (range <= 0) return;  // nothing drawn: a second seed by the same clock would undo RND0's
  seed_random(timer_seconds());
  for (int i = 1; i <= range; ++i) {
    int k = 0;
    do {
      k = random_below(range) + 1;
    } while (tens_[k] != 0);
    tens_[k] = i;
  }
  for (int k = range + 1; k <= 10; ++k) tens_[k] = tens_[k - range];
}

int HundredRun::block_number(int q) {
  if (shared.Shuffle1[q] > 9) shared.Shuffle1[q] = static_cast<int16_t>(level());
  return shared.Shuffle1[q] + 10 * tens_[q];
}

void HundredRun::clear_drill_area(int top) const { blank_corners(0, top, 639, 479); }

void HundredRun::pictures_of(int v, bool tens_tape) {
  block_picture(v);
  number_line();
  tape(v);
  if (tens_tape) tape(10 * (v / 10));
}

Answer HundredRun::answer_step(double right, int column, int row,
                               const std::function<void(double)>& mark, int length) {
  return answer_cycle(
      limit_, to_text(right), [=] { IN0(column, row, length, ""); },
      [&] {
        const Judgement j = judge_number(right);
        mark(j.given);
        return j;
      },
      Praise::PIPO0);
}

// The step head: the hint area of row 0 blanked.
void step_head() { blank_cells(20, 0, 20); }

// Rows 1 and 2.
Answer HundredRun::read_blocks(int q) {
  step_head();
  WAKU0(0);
  clear_drill_area(130);
  const int v = block_number(q);
  print_at(10, 2, "いくつかな →     ");
  pictures_of(v, false);
  return answer_step(v, 26, 2, [](double w) { marker(w, attempt_colour()); });
}

// Row 3: the tens digit, the ones digit, then the number.
Answer HundredRun::tens_and_ones(int q) {
  step_head();
  const int v = block_number(q);
  const int tens = v / 10;
  const bool easy = level() <= 2;
  if (easy) {
    WAKU0(0);
    clear_drill_area(130);
    print_at(1, 1, repeat_char(38, "="));
    print_at(1, 3, repeat_char(38, "="));
    set_colour(7);
    blank_cells(3, 2, 35);
    print_at(3, 2, "十のくらいが_ ，");
  } else {
    WAKU0(0);
    clear_drill_area(140);
    blank_cells(3, 2, 35);
    print_at(4, 2, "十が _ こと，");
  }
  pictures_of(v, true);
  const auto tens_mark = [](double w) { marker(10 * w, attempt_colour()); };
  Answer a = answer_step(tens, easy ? 15 : 9, 2, tens_mark);
  if (a != Answer::Right) return a;

  step_head();
  set_colour(7);
  blank_cells(13, 0, 20);
  print_at(easy ? 18 : 19, 2, easy ? "一のくらいが _で，" : "一が _ こで，");
  a = answer_step(v % 10, easy ? 30 : 24, 2,
                  [tens](double w) { marker(10 * tens + w, attempt_colour()); });
  if (a != Answer::Right) return a;

  step_head();
  blank_cells(13, 0, 20);
  return answer_step(v, easy ? 35 : 32, 2, [](double w) { marker(w, attempt_colour(), true); });
}

// Row 4: the tens and the ones of a printed number.
Answer HundredRun::printed_tens_and_ones(int q) {
  step_head();
  const int v = block_number(q);
  const int tens = v / 10;
  const bool easy = level() <= 2;
  WAKU0(0);
  clear_drill_area(130);
  if (easy) {
    blank_cells(3, 2, 40);
    print_at(3, 2, v, "は,十が _ こで，");
  } else {
    print_at(1, 1, repeat_char(38, "="));
    print_at(1, 3, repeat_char(38, "="));
    blank_cells(0, 2, 40);
    print_at(0, 2, v, "は,十くらいが _ で");
  }
  pictures_of(v, true);
  Answer a =
      answer_step(tens, easy ? 15 : 18, 2, [](double w) { marker(10 * w, attempt_colour()); });
  if (a != Answer::Right) return a;

  step_head();
  if (!easy) set_colour(7);  // levels 1 and 2 go on in the colour of the last try
  print_at(easy ? 23 : 22, 2, easy ? "一が _ こです" : "一くらいが _ です");
  return answer_step(v % 10, easy ? 28 : 33, 2,
                     [tens](double w) { marker(10 * tens + w, attempt_colour()); });
}

// Row 5: one question of ten answers, every chart number with the digit D in the judged place.
void HundredRun::hundred_chart_question() {
  step_head();
  hundred_chart();
  number_line();
  set_colour(5);
  const bool by_ones = level() <= 2;
  print_at(3, 2, by_ones ? "一の" : "十の");
  print_at(1, 3, "くらいが");
  const int digit = tens_[1];
  set_colour(2);
  print_at(2, 4, digit, "の");
  set_colour(7);
  print_at(1, 5, " かずは?");
  bool found[10] = {};
  if (level() % 2 == 0) fill_box(at(157, 34), at(625, 360), 1);  // the chart hidden under grey

  for (int answers = 0; answers < 10;) {
    // One try of the field; the digit judged and the place that tells the numbers apart.
    if (shared.MissCount > limit_) {
      X0LMT(to_text(digit));
      return;
    }
    CLE0();
    set_colour(shared.AnswerColour);
    IN0(5, 8, 2, "");
    if (shared.TypedText == kEscText) {
      shared.EndStatus = kEscText;
      return;
    }
    const double w = to_number(shared.TypedText);
    const long d = by_ones ? int_mod(w, 10) : int_div(w, 10);
    const long e = by_ones ? int_div(w, 10) : int_mod(w, 10);
    if (d != digit) {
      shared.RetryPrompt = 1;
      NG0(d, digit);
      continue;
    }
    if (e < 0 || e > 9 || found[e]) {
      print_at(13, 0, "もうこたえました");
      continue;
    }
    found[e] = true;
    blank_cells(13, 0, 24);
    PIPO0();
    T0LMT();  // the chart goes on to its end even when the time is over
    ++answers;

    // The next step opens with the number just found, in red in its cell and as a teal marker.
    step_head();
    set_colour(2);
    print_using_at(10 + 3 * int_mod(w, 10), 1 + int_div(w, 10), "##", w);
    marker(w, 10);
    if (answers < 10) {
      set_colour(5);
      blank_cells(5, 0, 5);
      print_using("##/10", answers + 1, kSemi);  // in the place of the header's question number
    }
  }
}

// Row 6: the gap in six numbers that step by 1, -1, 2 or -2.
Answer HundredRun::gap_in_six(int q) {
  step_head();
  static const int kSteps[] = {0, 1, -1, 2, -2};
  const int d = kSteps[level()];
  const int gap = shared.Shuffle1[q] % 5 + 1;
  // Questions with the same tens get the same start: the generator restarts from -T(q).
  const int base = random_below(80, static_cast<float>(-tens_[q])) + 10 + q;
  const int right = base + d * gap;
  WAKU0(0);
  blank_corners(0, 140, 638, 422);
  set_colour(6);
  outline_box(16 * 9, 33 * 2, 46, 32, 3);
  print_at(10, 2, "?　は いくつ");
  number_line();
  for (int i = 0; i <= 5; ++i) {
    outline_box(46 + 96 * i, 156, 72, 48, 2);
    draw_line(at(118 + 96 * i, 184), step(24, 0), 2, kStyleDotted);
  }
  for (int i = 0; i <= 5; ++i) {
    const int number = base + d * i;
    if (i == gap) {
      print_at(6 * i + 4, 5, " ?");
    } else if (number > 99) {
      print_using_at(6 * i + 3, 5, "###", number);  // same right edge as "##"
    } else {
      print_using_at(6 * i + 4, 5, "##", number);
    }
    filled_box(10, 230 + 24 * i, 6 * number, 14, 10);
  }
  // A right value of 100 or more needs a third character in the field.
  return answer_step(
      right, 25, 2,
      [gap](double w) { outline_box(10, 230 + 24 * gap, 6 * w, 14, attempt_outline_colour()); },
      right > 99 ? 3 : 2);
}

// Row 7: the largest, then the smallest of three numbers; the second miss gives it up.
Answer HundredRun::largest_and_smallest(int q) {
  step_head();
  WAKU0(0);
  blank_corners(0, 140, 638, 478);
  const int base = 30 + 10 * level();
  int a[4];
  a[1] = base + shared.Shuffle2[q];
  a[2] = a[1] + shared.Shuffle3[q];
  a[3] = a[2] + shared.Shuffle1[q];
  const int order = (shared.Shuffle1[q] + shared.Shuffle3[q] + level()) % 6;
  set_colour(6);
  blank_cells(10, 2, 38);
  locate_cursor(10, 2);
  for (int k = 1; k <= 3; ++k) print_text(a[kOrders[3 * order + k - 1] - '0'], "  ", kSemi);
  number_line();
  for (int i = 1; i <= 3; ++i) filled_box(10, 260 + 24 * i, 6 * a[i], 16, 10);
  set_colour(7);
  print_at(7, 5, "一ばん おおきいのは →");
  const auto mark = [](double w) { marker(w, attempt_colour()); };
  const Answer first = answer_step(a[3], 32, 5, mark);
  if (first != Answer::Right) return first;

  step_head();
  blank_cells(33, 0, 20);
  set_colour(7);
  print_at(7, 7, "一ばん ちいさいのは → ");
  return answer_step(a[1], 32, 7, mark);
}

// Row 8: read a number off the enlarged line, or the number one more or one less.
Answer HundredRun::number_line_question(int q) {
  step_head();
  const int mixed = (shared.Shuffle2[q] * shared.Shuffle3[q] + shared.Shuffle1[q]) % 80;
  const bool more = shared.Shuffle3[q] >= 6;
  WAKU0(0);
  int v = mixed + 10;
  int right = 0;
  int column = 33;
  if (level() == 1) {
    v = mixed + 11;
    blank_corners(0, 140, 638, 478);
    outline_box(16 * 9, 33 * 2, 46, 32, 15);
    print_at(10, 2, "   は いくつ");
    zoom_picture(v, true);
    right = v;
    column = 25;
  } else if (level() <= 3) {
    blank_corners(0, 140, 700, 478);
    blank_cells(4, 2, 38);
    locate_cursor(4, 2);
    print_using(more ? "##より##おおきい かずは →" : "##より##ちいさい かずは →", v, 1, kSemi);
    zoom_picture(v, false);
    right = more ? v + 1 : v - 1;
  } else {
    blank_corners(0, 140, 700, 478);
    outline_box(16 * 3, 33 * 2, 46, 32, 14);
    blank_cells(6, 2, 38);
    print_at(6, 2, "より", 1, more ? "おおきい かずは →" : "ちいさい かずは →");
    zoom_picture(v, true);
    right = more ? v + 1 : v - 1;
  }
  return answer_step(right, column, 2, [](double w) {
    triangle(at(10 + 6 * w, 400), at(6 * w + 2, 424), at(6 * w + 18, 424),
             6 + 2 * static_cast<int>(shared.MissCount));
  });
}

void HundredRun::run() {
  int q = 1;
  const int sel = place_.sel;
  shared.SessionMode = "";
  int n = table_cell(kCounts, sel);
  const int range = table_cell(sel <= 8 ? kTensRangeFirstRows : kTensRange, sel);
  shared.RunResult = kPassed;
  clear_screen();
  shared.RunStart = timer_seconds();
  limit_ = row() == 7 ? 1 : 2;
  shuffle_tens(range);
  RND0(10);

  for (;;) {
    if (run_ends_at_head()) break;
    NO0(place_.r, place_.level, q, n);
    shared.RetryPrompt = 0;
    shared.MissCount = 0;
    Answer answer = Answer::Right;
    switch (row()) {
      case 1:
      case 2:
        answer = read_blocks(q);
        break;
      case 3:
        answer = tens_and_ones(q);
        break;
      case 4:
        answer = printed_tens_and_ones(q);
        break;
      case 5:
        hundred_chart_question();
        return;  // one question: found all, given up or broken off
      case 6:
        answer = gap_in_six(q);
        break;
      case 7:
        answer = largest_and_smallest(q);
        break;
      default:
        answer = number_line_question(q);
    }
    if (answer == Answer::Escaped) break;
    if (!next_question(q, n, LastPause::None)) break;
  }
}

}  // namespace

void SU100T() {
  shared.UnitTitle = "    100までのすう";
  shared.MenuLines[1] = "[1] いくつかな(1) ------";
  shared.MenuLines[2] = "[2] いくつかな(2) ------";
  shared.MenuLines[3] = "[3] 十 が  一 が  ------";
  shared.MenuLines[4] = "[4] □は 十が一が  -----";
  shared.MenuLines[5] = "[5] □とおなじかず -----";
  shared.MenuLines[6] = "[6] □ は い く つ -----";
  shared.MenuLines[7] = "[7] か ず の 大 小 -----";
  shared.MenuLines[8] = "[8] すうちょくせん -----";
  shared.ChallengeMark = "";
  shared.HelpKey = "100までのすう";
}

void SU100M() {
  HundredRun run;
  run.run();
}

}  // namespace pk
