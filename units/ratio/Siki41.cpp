// SIKI41 "式 の 使 い 方" (using expressions), grade 4.
//
// How one quantity of a word problem follows from the two others: a thing in a container and
// the total weight, a price times a count and the total cost. [1] to [4] build a table of four
// lines, one a question, with one column asked ([1] the total weight, [2] the container or the
// thing, [3] the cost, [4] the count or the price) and a bar picture beside each line; [5] to [8]
// ask the number in the empty box of an expression, □ + known = total or known × □ = total,
// over a bar picture. Every typed answer is drawn into the picture before it is judged. No
// challenge set.
//
// Departures from the template:
// - answers agree to a tenth; the unit's own miss step prints "大きい" or "小さい" first (in
//   place of the earlier hint, its cells blanked so that the two never stand on top of each
//   other) and buzzes after, whatever RetryPrompt holds, which the unit never reads or writes;
//   the third miss shows " まちがい ";
// - five cells are blanked at the field before every try; a 0.3 s pause after a right answer and
//   none between questions;
// - rows 1 to 4 keep their table for the run and add a line a question.
#include <functional>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk {

namespace {

const std::string kCounts = " 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 5 5 3 4 5 6 3 4 5 6 3 4 5 6";
constexpr int kRetryLimit = 2;
constexpr int kSilver = 14;

// --- Rows 1 to 4: the growing tables -------------------------------------------------------------

// The quantities of a table line, from the two step values a and b: weights of 50a and 50b
// grams and their total; a price of 10a yen, a count of b and their cost.
enum class Quantity { FiftyA, FiftyB, FiftySum, TenA, CountB, Cost };

double quantity(Quantity k, int a, int b) {
  switch (k) {
    case Quantity::FiftyA:
      return 50 * a;
    case Quantity::FiftyB:
      return 50 * b;
    case Quantity::FiftySum:
      return 50 * a + 50 * b;
    case Quantity::TenA:
      return 10 * a;
    case Quantity::CountB:
      return b;
    default:
      return 10 * a * b;
  }
}

struct Label {
  int column;
  int colour;
  const char* text;
};
struct Shown {
  Quantity what;
  const char* tmpl;
  int column;
  int colour;
};

// One of the six table layouts: its header and grid, the two values printed on a line, the
// quantity asked and its field, the prompt, and the pictures of a line (question and answer).
struct TableLayout {
  Label labels[3];
  int grid_left;  // x of the five outlines
  int lines[2];   // the two vertical lines (row 1 draws its own grid)
  Shown shown[2];
  Quantity asked;
  int field_column;
  int field_length;
  const char* unit;
  const char* prompt;
  int prompt_colour;
  int try_colours[3];  // the answer picture's colour by the misses so far
  void (*picture)(int a, int b, double y0);
  void (*answer)(double v, double right, int a, int b, double y0, int colour);
};

// A tick 4 pixels up from (x, y).
void tick(double x, double y, int colour) { draw_line(at(x, y), step(0, -4), colour, kStyleSolid); }

void thing_and_container(int a, int b, double y0) {
  filled_box(400, y0, 16 * a, 20, 7);
  fill_box(at(400 + 16 * a, y0 + 20), step(16 * b, -20), 13);  // the container goes on from it
}
void total_outline(double v, double, int, int, double y0, int colour) {
  outline_box(399, y0 - 1, 2 + 0.32 * v, 24, colour, kStyleDotted);
}
void thing_under_total(int a, int b, double y0) {
  filled_box(400, y0 + 18, 16 * b, 16, 7);
  filled_box(400, y0, 16 * (a + b), 16, 9);
}
void container_gap(double v, double, int, int b, double y0, int colour) {
  outline_box(400 + 16 * b, y0 + 34, 0.32 * v, -16, colour, kStyleDotted);
}
void container_over_total(int a, int b, double y0) {
  filled_box(400, y0, 16 * b, 16, 13);
  filled_box(400, y0 + 16, 16 * (a + b), 16, 9);
}
void thing_gap(double v, double, int, int b, double y0, int colour) {
  outline_box(400 + 16 * b, y0 + 16, 0.32 * v, -16, colour, kStyleDotted);
}
void price_and_count(int a, int b, double y0) {
  filled_box(400, y0 + 32, 20, -6 * a, 7);
  for (int k = 0; k <= b; ++k) tick(400 + 20 * k, y0 + 40, 13);
}
void cost_outline(double v, double, int a, int, double y0, int colour) {
  outline_box(400, y0 + 32, int_div(2 * v, a), -6 * a, colour, kStyleDotted);
}
void price_and_cost(int a, int b, double y0) {
  filled_box(400, y0 + 32, 20, -6 * a, 7);
  outline_box(400, y0 + 32, 20 * b, -6 * a, 9);
}
void count_ticks(double v, double, int, int, double y0, int colour) {
  const double last = std::min(v, 20.0);
  for (int k = 0; k <= last; ++k) outline_box(400 + 20 * k, y0 + 40, 2, -4, colour);
}
void count_and_cost(int a, int b, double y0) {
  for (int k = 0; k <= b; ++k) tick(400 + 20 * k, y0 + 40, 13);
  filled_box(400, y0 + 32, 20 * b, -4 * a, 9);
}
void cost_height(double v, double right, int a, int b, double y0, int colour) {
  outline_box(400, y0 + 32, 20 * b, -4 * a * v / right, colour, kStyleDotted);
}

const TableLayout kWeightTotal = {
    {{1, 3, " もの"}, {8, 6, "入れもの"}, {17, 4, " 全体"}},
    8,
    {0, 0},
    {{Quantity::FiftyA, "###g", 2, 3}, {Quantity::FiftyB, "###g", 11, 6}},
    Quantity::FiftySum,
    18,
    4,
    "g",
    "全体の重さは?",
    4,
    {15, 9, 5},
    thing_and_container,
    total_outline};
const TableLayout kContainerAsked = {
    {{8, 3, " もの"}, {15, 6, "入れもの"}, {1, 4, " 全体"}},
    8,
    {120, 232},
    {{Quantity::FiftySum, "###g", 2, 4}, {Quantity::FiftyB, "###g", 9, 3}},
    Quantity::FiftyA,
    17,
    4,
    "g",
    "入れものの重さ?",
    6,
    {15, 9, 5},
    thing_under_total,
    container_gap};
const TableLayout kThingAsked = {
    {{17, 3, " もの"}, {8, 6, "入れもの"}, {1, 4, " 全体"}},
    8,
    {120, 260},
    {{Quantity::FiftySum, "###g", 2, 4}, {Quantity::FiftyB, "###g", 9, 6}},
    Quantity::FiftyA,
    18,
    4,
    "g",
    "ものの重さは?",
    3,
    {15, 9, 5},
    container_over_total,
    thing_gap};
const TableLayout kCostAsked = {
    {{1, 3, "１この"}, {8, 6, "買った数"}, {17, 4, "だい金"}},
    8,
    {120, 264},
    {{Quantity::TenA, "###円", 1, 3}, {Quantity::CountB, "###こ", 9, 6}},
    Quantity::Cost,
    17,
    4,
    "円 ",
    "代金は?",
    4,
    {15, 13, 5},
    price_and_count,
    cost_outline};
const TableLayout kCountAsked = {{{8, 3, " １こ"}, {15, 6, "買った数"}, {1, 4, "だい金"}},
                                 8,
                                 {120, 232},
                                 {{Quantity::Cost, "###円", 1, 4}, {Quantity::TenA, "###円", 8, 3}},
                                 Quantity::CountB,
                                 18,
                                 3,
                                 "こ",
                                 "買った数は?",
                                 6,
                                 {15, 13, 5},
                                 price_and_cost,
                                 count_ticks};
const TableLayout kPriceAsked = {{{17, 3, " １こ"}, {8, 6, "買った数"}, {1, 4, "だい金"}},
                                 4,
                                 {120, 264},
                                 {{Quantity::Cost, "####", 2, 4}, {Quantity::CountB, "###", 10, 6}},
                                 Quantity::TenA,
                                 18,
                                 4,
                                 "円 ",
                                 "1このねだんは?",
                                 3,
                                 {7, 15, 5},
                                 count_and_cost,
                                 cost_height};

// --- Rows 5 to 8: expressions with a box ---------------------------------------------------------

enum class BoxKind { ContainerMissing, ThingMissing, CountMissing, PriceMissing };

struct BoxForm {
  const char* parts[4];  // the expression line, printed one after the other
  const char* tmpl;      // the numbers under it: K, then the total
  double box_x;
  double box_width;
  int box_colour;
  int field_column;
  int field_length;
};

const BoxForm& box_form(BoxKind k) {
  static const BoxForm forms[] = {
      {{"[ものの重さ]", "＋", "[          ]", "＝[全体の重さ]"},
       "####    ＋            ＝    ####",
       256,
       130,
       kSilver,
       19,
       4},
      {{"[          ]", "＋", "[入れもの重]", "＝[全体の重さ]"},
       "        ＋    ####    ＝    ####",
       20,
       140,
       kSilver,
       4,
       4},
      {{"[１このねだん]", "×", "[          ]", "＝[だい金]"},
       "####      ×            ＝ ####",
       280,
       130,
       13,
       20,
       3},
      {{"[          ]", "×", "[買った数]", "＝[だい金]"},
       "          ×    ####    ＝ ####",
       20,
       140,
       13,
       5,
       3},
  };
  return forms[static_cast<int>(k)];
}

class UsingExpressionsRun {
 public:
  UsingExpressionsRun() : place_(set_place(shared.Selection)) {}
  void run();

 private:
  int row() const { return place_.row; }
  int level() const { return place_.level; }

  const TableLayout& layout() const;
  bool a_rises() const;
  void table_question();
  // Rows 5 to 8: the box question, in its steps.
  struct BoxNumbers {
    int known, missing, total;
  };
  BoxKind box_kind() const;
  BoxNumbers box_numbers(BoxKind kind, bool tens);
  void show_box_expression(const BoxForm& f, const BoxNumbers& k) const;
  void box_question();

  const SetPlace place_;
  int q_ = 1;
  int n_ = 0;
  int a_ = 0;  // the table's step values, or the question's two random values
  int b_ = 0;
  // The question as the frame asks it: the field, the right answer and its picture.
  int field_column_ = 0;
  int field_row_ = 0;
  int field_length_ = 0;
  std::string field_unit_;
  std::string right_text_;
  int try_colours_[3] = {};
  std::function<void(double v, int colour)> answer_picture_;
};

const TableLayout& UsingExpressionsRun::layout() const {
  switch (row()) {
    case 1:
      return kWeightTotal;
    case 2:
      return level() <= 2 ? kContainerAsked : kThingAsked;
    case 3:
      return kCostAsked;
    default:
      return level() <= 2 ? kCountAsked : kPriceAsked;
  }
}

// Which step value grows from one line to the next.
bool UsingExpressionsRun::a_rises() const {
  switch (row()) {
    case 1:
    case 3:
      return level() >= 3;
    case 2:
      return level() % 2 == 1;
    default:
      return level() == 2 || level() == 3;
  }
}

void UsingExpressionsRun::table_question() {
  const TableLayout& t = layout();
  if (q_ == 1) {
    fill_box(at(0, 0), at(639, 479), 0);
    for (const Label& l : t.labels) {
      set_colour(l.colour);
      print_at(l.column, 2, l.text);
    }
    if (row() == 1) {
      for (int x : {8, 120, 264, 376}) draw_line(at(x, 48), step(0, 330), kSilver, kStyleSolid);
      for (int k = 0; k <= 5; ++k)
        draw_line(at(8, 48 + 66 * k), step(368, 0), kSilver, kStyleSolid);
    } else {
      for (int x : t.lines) draw_line(at(x, 48), step(0, 330), kSilver, kStyleSolid);
      for (int k = 0; k <= 4; ++k) outline_box(t.grid_left, 48 + 66 * k, 368, 66, kSilver);
    }
    const int s1 = shared.Shuffle1[1], s3 = shared.Shuffle3[1];
    if (row() <= 2) {
      a_ = s1 % 5 + 1;
      b_ = s3 % 3 + 1;
    } else {
      a_ = s1;
      b_ = row() == 4 && level() >= 3 ? s3 : s3 % 8 + 1;
    }
    if (row() >= 3) {
      set_colour(t.prompt_colour);
      print_at(25, 2, t.prompt);
    }
  }
  NO0(place_.r, place_.level, q_, n_);
  if (a_rises()) {
    ++a_;
  } else {
    ++b_;
  }
  const int r = 2 * q_ + 2;
  for (const Shown& s : t.shown) {
    set_colour(s.colour);
    print_using_at(s.column, r, s.tmpl, quantity(s.what, a_, b_));
  }
  const double y0 = 33 * r;
  t.picture(a_, b_, y0);
  if (row() <= 2) {
    set_colour(t.prompt_colour);
    print_at(25, 2, t.prompt);
  }
  field_column_ = t.field_column;
  field_row_ = r;
  field_length_ = t.field_length;
  field_unit_ = t.unit;
  const double right = quantity(t.asked, a_, b_);
  right_text_ = to_text(right);
  for (int i = 0; i < 3; ++i) try_colours_[i] = t.try_colours[i];
  const int a = a_, b = b_;
  answer_picture_ = [&t, right, a, b, y0](double v, int colour) {
    t.answer(v, right, a, b, y0, colour);
  };
}

// Which number a box question of rows 5 to 8 leaves out: row 5 and row 7 by level, rows 6 and 8
// by the question's order.
BoxKind UsingExpressionsRun::box_kind() const {
  if (row() <= 6) {
    return (row() == 5 ? level() <= 2 : shared.Shuffle2[q_] % 2 == 0) ? BoxKind::ContainerMissing
                                                                      : BoxKind::ThingMissing;
  }
  return (row() == 7 ? level() <= 2 : shared.Shuffle2[q_] % 2 == 0) ? BoxKind::CountMissing
                                                                    : BoxKind::PriceMissing;
}

// The question's values (a_ and b_ drawn), levels 2 and 4 counting in tens.
UsingExpressionsRun::BoxNumbers UsingExpressionsRun::box_numbers(BoxKind kind, bool tens) {
  if (row() <= 6) {
    a_ = random_below(90) + 10;
    b_ = random_below(90) + 10;
    const int known = tens ? 10 * a_ : a_;
    const int missing = tens ? 10 * b_ : b_;
    return {known, missing, known + missing};
  }
  a_ = shared.Shuffle1[q_] % 8 + 2;
  b_ = random_below(18) + 2;
  const int price = tens ? 10 * a_ : a_;
  if (kind == BoxKind::CountMissing) return {price, b_, price * b_};
  return {b_, price, price * b_};
}

// The expression with its empty box, the numbers under it and (weights) the navy rules.
void UsingExpressionsRun::show_box_expression(const BoxForm& f, const BoxNumbers& k) const {
  locate_cursor(0, 2);
  print_text(f.parts[0], f.parts[1], f.parts[2], f.parts[3], kSemi);
  print_using_at(4, 5, f.tmpl, k.known, k.total);
  outline_box(f.box_x, 150, f.box_width, 66, f.box_colour, kStyleDotted);
  if (row() <= 6) {  // the navy rules, in the dim set
    set_colour(1, -1, -1, 0);
    print_at(0, 1, repeat_char(40, "="));
    print_at(0, 3, repeat_char(40, "="));
    set_colour(-1, -1, -1, 4);
  }
}

// The bar picture of what is known.
void box_picture(BoxKind kind, int a, int b) {
  switch (kind) {
    case BoxKind::ContainerMissing:
      filled_box(20, 320, 3 * a, 20, 7);
      filled_box(20, 256, 3 * (a + b), 20, 9);
      break;
    case BoxKind::ThingMissing:
      filled_box(20 + 3 * b, 320, 3 * a, 20, 7);
      filled_box(20, 256, 3 * (a + b), 20, 9);
      break;
    case BoxKind::CountMissing:
      filled_box(20, 400, 32, -20 * a, 7);
      outline_box(20, 400, 30 * b, -20 * a, 9);
      break;
    case BoxKind::PriceMissing:
      for (int k = 0; k <= b; ++k) tick(20 + 30 * k, 410, 13);
      outline_box(20, 400, 30 * b, -20 * a, 9);
  }
}

// A typed value drawn into the bar picture: s pixels a gram, the price bar t pixels a yen (x 2).
std::function<void(double, int)> box_answer_picture(BoxKind kind, int a, bool tens) {
  const double s = tens ? 0.3 : 3;
  const double t = tens ? 1 : 10;
  return [kind, a, s, t](double v, int colour) {
    switch (kind) {
      case BoxKind::ContainerMissing:
        outline_box(20 + 3 * a, 320, s * v, 20, colour, kStyleDotted);
        break;
      case BoxKind::ThingMissing:
        outline_box(20, 320, s * v, 20, colour, kStyleDotted);
        break;
      case BoxKind::CountMissing: {
        const double last = std::min(v, 200.0);
        for (int k = 0; k <= last; ++k) outline_box(20 + 30 * k, 410, 2, -4, colour);
        break;
      }
      case BoxKind::PriceMissing:
        filled_box(20, 400, 32, -2 * t * v, colour);
    }
  };
}

void UsingExpressionsRun::box_question() {
  fill_box(at(0, 0), at(639, 479), 0);
  NO0(place_.r, place_.level, q_, n_);
  set_colour(7);
  const bool tens = level() % 2 == 0;  // levels 2 and 4 count in tens
  const BoxKind kind = box_kind();
  const BoxNumbers k = box_numbers(kind, tens);
  const BoxForm& f = box_form(kind);
  show_box_expression(f, k);
  box_picture(kind, a_, b_);
  field_column_ = f.field_column;
  field_row_ = 5;
  field_length_ = f.field_length;
  field_unit_ = "";
  right_text_ = to_text(k.missing);
  const int kTries[] = {15, 13, 5};
  for (int i = 0; i < 3; ++i) try_colours_[i] = kTries[i];
  answer_picture_ = box_answer_picture(kind, a_, tens);
}

void UsingExpressionsRun::run() {
  shared.SessionMode = "";
  n_ = table_cell(kCounts, place_.sel);
  int left = n_;
  shared.RunStart = timer_seconds();
  RND0(9);
  clear_screen();

  while (left > 0) {
    shared.MissCount = 0;
    if (run_ends_at_head()) break;
    blank_cells(20, 0, 20);
    if (row() <= 4) {
      table_question();
    } else {
      box_question();
    }
    const double right = to_number(right_text_);
    // Its own tries, not answer_tries: the field blanked before the limit, the buzzer last.
    for (;;) {
      blank_cells(field_column_, field_row_, 5);
      if (shared.MissCount > kRetryLimit) {
        X0LMT("");
        break;
      }
      CLE0();
      set_colour(shared.AnswerColour);
      IN0(field_column_, field_row_, field_length_, field_unit_);
      if (shared.TypedText == kEscText) {
        shared.EndStatus = kEscText;
        set_colour(7, 0);
        return;
      }
      const double v = to_number(shared.TypedText);
      answer_picture_(v, try_colours_[static_cast<int>(shared.MissCount)]);
      if (floor(v * 10 + 0.1) == floor(right * 10 + 0.1)) {  // to the tenth
        OK0();
        wait_ticks(30);
        break;
      }
      // The unit's own miss step: the hint in place of the last one, then the buzzer.
      shared.MissCount = shared.MissCount + 1;
      set_colour(shared.MissCount == 1 ? 6 : 2);
      print_over(30, 0, 6, v > right ? "大きい" : "小さい");
      BU0();
    }
    ++q_;
    --left;
  }
  set_colour(7, 0);
}

}  // namespace

void SIKI41T() {
  shared.UnitTitle = "   式 の 使 い 方";
  shared.MenuLines[1] = "[1] 物,入れ物,全体 (1)--";
  shared.MenuLines[2] = "[2] 物,入れ物,全体 (2)--";
  shared.MenuLines[3] = "[3] ねだん,数,代金 (1)--";
  shared.MenuLines[4] = "[4] ねだん,数,代金 (2)--";
  shared.MenuLines[5] = "[5] □を使った式＋ (1)--";
  shared.MenuLines[6] = "[6] □を使った式＋ (2)--";
  shared.MenuLines[7] = "[7] □を使った式× (1)--";
  shared.MenuLines[8] = "[8] □を使った式× (2)--";
  shared.ChallengeMark = "";
  shared.HelpKey = "式 の 使 い 方";
}

void SIKI41M() {
  UsingExpressionsRun run;
  run.run();
}

}  // namespace pk
