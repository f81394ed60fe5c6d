// MOJI5 "文字と式" (letters in expressions), grade 5.
//
// [1] to [4] rewrite an equation in the letter x step by step, typing the operation that
// completes each line and then the value of x, beside a tape ([1] x + a = b with chestnuts, [2]
// x - a = b) or bars ([3] x × a = b, [4] x × a + c = b); every typed answer is marked on the
// diagram. [5] to [8] relate x and y in a small setting (mandarins in a basket and a box, two
// brothers' ages, a stack of pieces, the perimeter of a regular polygon): each question adds one
// value of x to the graph and the pupil types its y, which is drawn beside it. No challenge set.
//
// Departures from the template:
// - the picture sheet "ZU" for the run (the chestnut); the letters x and y are drawn glyphs;
// - a question's steps count their misses together; an expression step is judged as the exact
//   text ("-" and one digit, "÷" and one digit);
// - RetryPrompt 0 from the start, except row 3 (1 from its first check on) and row 4's second
//   step; rows 1 to 4 give up with " まちがい ", rows 5 to 8 with the answer;
// - rows 5 to 8 keep their graph for the set and colour the field of the first try by the row;
// - a 0.1 s pause after each question, and the hint at (22, 0) blanked.
#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk {

namespace {

const std::string kCounts = " 3 4 5 6 2 3 4 5 3 4 5 6 1 2 2 3 6 7 8 9 6 7 8 9 6 7 8 9 6 7 8 9";
constexpr int kRetryLimit = 2;
constexpr int kWhite = 15;

// The letters: the text cursor at the cell, PT0, the colour, the drawn glyph.
void letter_after(bool y, int colour);
void letter(bool y, double column, double row, int colour) {
  locate_cursor(column, row);
  letter_after(y, colour);
}
void letter_x(double column, double row, int colour) { letter(false, column, row, colour); }
void letter_y(double column, double row, int colour) { letter(true, column, row, colour); }
// A letter at the text cursor, after what was just printed.
void letter_after(bool y, int colour) {
  PT0();
  shared.AnswerColour = static_cast<float>(colour);
  if (y) {
    Y0();
  } else {
    X0();
  }
}

// A text printed down a column, one character a row.
void print_down(int column, int row, const std::string& text) {
  for (int i = 0; i < text_length(text) / 2; ++i)
    print_at(column, row + i, substring(text, 2 * i + 1, 2));
}

// The digit of the last typed character (0 for anything else).
int last_typed_digit() { return static_cast<int>(to_number(right_text(shared.TypedText, 1))); }

// "← (式は ?)" and "← (答えは ?)" beside the lines.
void asks(int row, const char* words, int colour) {
  set_colour(colour);
  print_at(24, row, words);
}
const char* const kExpression = "← (式は ?)";
const char* const kAnswer = "← (答えは ?)";
const char* const kKeyHint = "( ｢÷｣は｢／｣ｷｰ, ｢×｣は｢＊｣ｷｰを )";

// Row 3's and row 4's mark pointing at the k-th bar.
void bar_pointer(int k) {
  const int y = 200 + 20 * k;
  draw_polygon(at(76, y), {at(62, y + 6), at(62, y - 6), at(76, y)}, attempt_colour());
}

// Grids of rows 5 to 8: twelve lines from x = 120, the strong ones every m, and the two sides.
void grid(int bottom, int gap, int strong_every, int height) {
  for (int k = 0; k <= 11; ++k) {
    draw_line(at(120, bottom - gap * k), step(460, 0), k % strong_every == 0 ? 14 : 1, kStyleSolid);
  }
  for (int x : {120, 580}) draw_line(at(x, bottom), step(0, -height), 1, kStyleSolid);
}

class LettersRun {
 public:
  LettersRun() : place_(set_place(shared.Selection)) {}
  void run();

 private:
  int row() const { return place_.row; }
  int level() const { return place_.level; }
  void page() {
    fill_box(at(0, 0), at(639, 479), 0);
    NO0(place_.r, place_.level, q_, n_);
  }
  void field(int column, int field_row, int length = 3) {
    field_column_ = column;
    field_row_ = field_row;
    field_length_ = length;
  }

  // The row's drawing for the current step, and the check of the typed answer (true: right).
  void draw_step();
  bool check(double v);

  void tape_question();
  bool tape_check(double v);
  void bar_question();
  bool bar_check(double v);
  void remainder_question();
  bool remainder_check(double v);
  void graph_question();
  void graph_setting();
  bool graph_check(double v);
  void mandarins_setting();
  void brothers_setting();
  void stack_setting();
  void polygon_setting();

  const SetPlace place_;
  Bitmap sheet_;
  int q_ = 1;
  int n_ = 0;
  int step_ = 0;
  int field_column_ = 0;
  int field_row_ = 0;
  int field_length_ = 2;
  double expected_ = 0;      // what NG0 compares with
  std::string answer_text_;  // what X0LMT shows
  // The question's numbers.
  int a_ = 0, b_ = 0, c_ = 0, x_ = 0;
  int remainder_y_ = 0;  // row 4: the height of the remainder bar's marks
  // Rows 5 to 8: the setting's value for the set.
  int setting_ = 0;
  int base_ = 0;
};

// --- Rows 1 and 2: tapes -------------------------------------------------------------------------

void LettersRun::tape_question() {
  const bool plus = row() == 1;
  if (step_ == 0) {
    const int q = q_;
    a_ = shared.Shuffle1[q] % 7 + 1;
    shared.Shuffle1[q] = static_cast<int16_t>(a_);
    if (plus) {
      x_ = shared.Shuffle3[q];
      b_ = a_ + x_;
    } else {
      b_ = shared.Shuffle3[q];
      x_ = a_ + b_;
    }
    page();
    set_colour(6);
    print_at(0, 1, "◎ ");
    letter_x(3, 1, kWhite);
    set_colour(7);
    print_using_at(6, 1, plus ? "＋ # = ##" : "－ # = ##", a_, b_);
    letter_x(8, 2, kWhite);
    print_using_at(11, 2, "= ##", b_);
    asks(2, kExpression, 6);
    if (plus) {
      fill_box(at(30, 192), at(30 + 32 * x_, 240), 1);
      for (int k = 1; k <= a_; ++k)
        copy_bitmap_piece(16 + 32 * x_ + 48 * k, 200, 36, 36, sheet_, 42, 2);
    } else {
      set_colour(7);
      fill_box(at(30, 192), at(32 + 32 * x_, 240), 14);
      for (int k = 1; k <= a_; ++k)
        draw_circle(at(16 + 32 * (b_ + k), 216), 10, 1, 1.7, 0, 0, true);
    }
    field(16, 2);
    return;
  }
  if (plus) {
    letter_x(8, 3, kWhite);
  } else {
    letter_x(8, 2, 7);  // over the x of the second line
  }
  set_colour(7);
  print_at(11, 3, "=");
  asks(2, kExpression, 7);
  asks(3, kAnswer, 6);
  set_colour(7);
  field(14, 3);
}

bool LettersRun::tape_check(double v) {
  const bool plus = row() == 1;
  if (step_ == 0) {
    // The operation on a, exactly: "-4" for x + 4, "+4" for x - 4.
    const bool right = shared.TypedText == (plus ? "-" : "+") + to_text(a_).substr(1);
    expected_ = plus ? -a_ : a_;
    // The marks of the typed digit, up to the window's edge.
    for (int k = 1; k <= last_typed_digit(); ++k) {
      if (plus && ends_inside_window(1 + 2 * x_ + 3 * k, "￣")) {
        print_at(1 + 2 * x_ + 3 * k, 8, "￣ ");  // under the k-th chestnut
      } else if (!plus && ends_inside_window(2 * b_ + 2 * k, "－")) {
        print_at(2 * b_ + 2 * k, 7, "－ ");
      }
    }
    set_colour(7);
    if (right) step_ = 1;
    return right;
  }
  expected_ = x_;
  set_colour(shared.AnswerColour - 1);
  // Under the k-th unit of the tape, up to the window's edge.
  for (int k = 1; k <= v && ends_inside_window(2 * k, "↑"); ++k) print_at(2 * k, 8, "↑");
  return v == x_;
}

// --- Rows 3 and 4: bars --------------------------------------------------------------------------

void LettersRun::bar_question() {
  if (step_ == 0) {
    const int q = q_;
    a_ = shared.Shuffle1[q] % 6 + 2;
    shared.Shuffle1[q] = static_cast<int16_t>(a_);
    x_ = shared.Shuffle3[q];
    b_ = a_ * x_;
    page();
    set_colour(6);
    print_at(0, 1, "◎ ");
    letter_x(3, 1, kWhite);
    set_colour(7);
    print_using_at(6, 1, " x # = ##", a_, b_);
    letter_x(8, 2, kWhite);
    print_using_at(11, 2, "= ##", b_);
    asks(2, kExpression, 6);
    set_colour(7);
    for (int k = 1; k <= a_; ++k) filled_box(96, 194 + 20 * k, 32 * x_, 14, 1);
    print_at(4, 11, kKeyHint);
    field(16, 2);
    return;
  }
  letter_x(8, 3, kWhite);
  print_at(11, 3, "=");
  asks(2, kExpression, 7);
  asks(3, kAnswer, 6);
  set_colour(7);
  field(14, 3);
}

bool LettersRun::bar_check(double v) {
  if (step_ == 0) {
    shared.RetryPrompt = 1;  // from now on for the rest of the run
    const bool right = shared.TypedText == "÷" + to_text(a_).substr(1);
    expected_ = a_;
    for (int k = 1; k <= last_typed_digit(); ++k) bar_pointer(k);
    set_colour(7);
    if (right) step_ = 1;
    return right;
  }
  expected_ = x_;
  set_colour(shared.AnswerColour - 1);
  // Over the k-th unit of the bars, up to the window's edge.
  for (int k = 1; k <= v && ends_inside_window(4 + 2 * k, "↓"); ++k) print_at(4 + 2 * k, 5, "↓");
  return v == x_;
}

void LettersRun::remainder_question() {
  if (step_ == 0) {
    const int q = q_;
    a_ = shared.Shuffle1[q] % 6 + 2;
    x_ = shared.Shuffle3[q] % 6 + 3;
    c_ = shared.Shuffle2[q] % (x_ - 1) + 1;  // never 0, always below x
    b_ = a_ * x_ + c_;
    page();
    set_colour(7);
    letter_x(2, 1, kWhite);
    print_using_at(4, 1, " x # + # = ##", a_, c_, b_);
    letter_x(6, 2, kWhite);
    print_using_at(9, 2, "x # = ##", a_, b_);
    asks(2, kExpression, 6);
    set_colour(7);
    for (int k = 1; k <= a_; ++k) filled_box(88, 196 + 20 * k, 36 * x_, 14, 1);
    filled_box(88, 196 + 20 * (a_ + 1), 36 * c_, 14, 1);
    remainder_y_ = 200 + 20 * (a_ + 1);
    print_at(4, 12, kKeyHint);
    field(18, 2);
    shared.RetryPrompt = 0;
  } else if (step_ == 1) {
    letter_x(10, 3, kWhite);
    print_using_at(13, 3, "= ##", a_ * x_);
    asks(2, kExpression, 7);
    asks(3, kExpression, 6);
    set_colour(7);
    field(18, 3);
    shared.RetryPrompt = 1;
  } else {
    set_colour(7);
    letter_x(10, 4, kWhite);
    print_at(13, 4, "=");
    asks(3, kExpression, 7);
    asks(4, kAnswer, 6);
    set_colour(7);
    field(15, 4);
    shared.RetryPrompt = 0;
  }
}

bool LettersRun::remainder_check(double v) {
  if (step_ == 0) {
    const bool right = shared.TypedText == "-" + to_text(c_).substr(1);
    expected_ = -c_;
    const int y = remainder_y_;
    for (int k = 1; k <= last_typed_digit(); ++k) {  // the k-th unit of the remainder bar
      draw_polygon(at(56 + 36 * k, y),
                   {at(56 + 36 * k, y + 6), at(80 + 36 * k, y + 6), at(80 + 36 * k, y)},
                   2 * static_cast<int>(shared.AnswerColour) - 1);
    }
    set_colour(7);
    if (right) step_ = 1;
    return right;
  }
  if (step_ == 1) {
    const bool right = shared.TypedText == "÷" + to_text(a_).substr(1);
    expected_ = a_;
    set_colour(shared.AnswerColour);
    for (int k = 1; k <= last_typed_digit(); ++k) bar_pointer(k);
    if (right) step_ = 2;
    return right;
  }
  for (int k = 1; k <= v; ++k) {  // a down arrow over the k-th unit of the bars
    const int x = 70 + 36 * k;
    draw_polygon(at(x, 194), {at(x, 210), at(x + 6, 204), at(x, 210), at(x - 6, 204)},
                 2 * static_cast<int>(shared.AnswerColour) + 3);
  }
  set_colour(7);
  expected_ = x_;
  return v == x_;
}

// --- Rows 5 to 8: two letters on a graph ---------------------------------------------------------

void LettersRun::mandarins_setting() {
  setting_ = shared.Shuffle1[1] % 5 + 6;  // t: the total is 10t
  grid(364, 24, 5, 262);
  set_colour(1);
  print_at(1, 1, "かごを");
  letter_after(false, 3);
  set_colour(2);
  print_at(9, 1, " はこを");
  letter_after(true, 5);
  set_colour(7);
  print_at(19, 1, "全体は");
  letter_after(false, kWhite);
  print_at(28, 1, "+ ");
  letter_after(true, kWhite);
  print_using_at(32, 1, "=###", 10 * setting_);
  set_colour(7);
  print_at(6, 10, "0");
  draw_text("50", 80, 226, 1, 1, 15);
  draw_text("100", 64, 121, 1, 1, 15);
  set_colour(3);
  print_down(1, 5, "みかんの数");
  letter_y(4, 2, 5);
  set_colour(2);
  print_at(6, 2, "→");
  letter_x(4, 11, 3);
  set_colour(1);
  print_at(6, 11, "→");
}

void LettersRun::brothers_setting() {
  setting_ = shared.Shuffle1[1] % 5 + 1;  // the difference
  base_ = shared.Shuffle3[1] % 5 + 6;
  grid(350, 22, 5, 242);
  set_colour(2);
  print_at(1, 1, "  兄を");
  letter_after(false, 5);
  set_colour(1);
  print_at(9, 1, " 　弟を");
  letter_after(true, 3);
  set_colour(7);
  print_at(19, 1, "  差は");
  letter_x(25, 1, kWhite);
  print_at(28, 1, "- ");
  letter_after(true, kWhite);
  print_using_at(32, 1, "=###", setting_);
  draw_text(" 0", 80, 334, 1, 1, 14);
  draw_text("10", 80, 226, 1, 1, 14);
  draw_text("20", 80, 115, 1, 1, 14);
  set_colour(3);
  print_down(1, 4, "二人の年れい");
  letter_x(4, 2, 5);
  set_colour(2);
  print_at(7, 2, "→");
  letter_y(4, 11, 3);
  set_colour(1);
  print_at(7, 11, "→");
}

void LettersRun::stack_setting() {
  setting_ = shared.Shuffle1[1] % (9 - level()) + 2;  // the height of a piece
  grid(364, 24, 4, 262);
  set_colour(1);
  print_at(1, 1, "数は");
  letter_after(false, 3);
  print_at(7, 1, "こ");
  set_colour(7);
  print_using_at(10, 1, "一こが #cm", setting_);
  set_colour(6);
  print_at(21, 1, "高さは");
  letter_after(true, 13);
  print_using_at(30, 1, "= # x ", setting_);
  letter_after(false, 13);
  draw_text(" 0", 80, 344, 1, 1, 14);
  draw_text("20", 80, 247, 1, 1, 14);
  draw_text("40", 80, 156, 1, 1, 14);
  set_colour(6);
  print_down(1, 4, "積んだ高さ");
  letter_y(2, 2, 13);
  set_colour(6);
  print_at(4, 2, "(cm)");
  letter_x(3, 11, 3);
  set_colour(1);
  print_at(6, 11, "→");
}

void LettersRun::polygon_setting() {
  setting_ = shared.Shuffle1[1] % 6 + 3;  // the number of sides
  grid(364, 24, 4, 262);
  set_colour(1);
  print_at(0, 1, "一辺が");
  letter_after(false, 3);
  print_at(8, 1, "cmの");
  set_colour(7);
  print_using_at(12, 1, "正#角形の", setting_);
  set_colour(6);
  print_at(21, 1, "まわりは");
  letter_after(true, 13);
  print_at(31, 1, "=");
  letter_after(false, 13);
  print_using_at(35, 1, "x #", setting_);
  draw_text(" 0", 80, 344, 1, 1, 14);
  draw_text("20", 80, 245, 1, 1, 14);
  draw_text("40", 80, 156, 1, 1, 14);
  set_colour(6);
  print_down(1, 4, "まわりの長さ");
  letter_y(2, 2, 13);
  set_colour(6);
  print_at(3, 2, "(cm)");
  letter_x(6, 11, 3);
  set_colour(1);
  print_at(8, 11, "→");
}

// The set's first question: a cleared window and the row's setting, which stays for the set.
void LettersRun::graph_setting() {
  fill_box(at(0, 0), at(639, 479), 0);
  switch (row()) {
    case 5:
      mandarins_setting();
      break;
    case 6:
      brothers_setting();
      break;
    case 7:
      stack_setting();
      break;
    default:
      polygon_setting();
  }
}

void LettersRun::graph_question() {
  const int q = q_;
  if (q == 1) graph_setting();
  const int t = setting_;
  switch (row()) {
    case 5:
      set_colour(1);
      print_at(5 + 3 * q, 11, t * q);
      NO0(place_.r, place_.level, q_, n_);
      set_colour(2);
      shared.AnswerColour = 1;
      filled_box(100 + 48 * q, 364, 24, -t * q * 2.4, 3);
      field(6 + 3 * q, 2, 2);
      expected_ = 10 * t - t * q;
      break;
    case 6:
      NO0(place_.r, place_.level, q_, n_);
      set_colour(2);
      print_at(6 + 3 * q, 2, base_ + q);
      draw_circle(at(120 + 48 * q, 350 - (base_ + q) * 11), 6, 5, 1, 0, 0, true, 7);
      field(7 + 3 * q, 11, 2);
      set_colour(5);
      expected_ = base_ + q - t;
      break;
    case 7: {
      NO0(place_.r, place_.level, q_, n_);
      set_colour(1);
      print_at(6 + 3 * q, 11, q);
      const double piece = t * 4.8;
      filled_box(104 + 48 * q, 364, 24, -piece * q, 9);
      for (int k = 1; k < q; ++k)
        draw_line(at(104 + 48 * q, 364 - piece * k), step(24, 0), 0, kStyleSolid);
      field(7 + 3 * q, 2, 2);
      set_colour(6);
      expected_ = t * q;
      break;
    }
    default:
      NO0(place_.r, place_.level, q_, n_);
      set_colour(1);
      print_at(6 + 3 * q, 11, q);
      filled_box(120 + 48 * q, 364, 2, -(t * 4.8 * q - 1), 13);
      for (int k = 1; k <= t; ++k) {  // the sides
        draw_line(at(119 + 48 * q, 364 - 4.8 * q * k), step(4, 0), 0, kStyleSolid);
      }
      field(7 + 3 * q, 2, 2);
      set_colour(6);
      expected_ = t * q;
  }
  answer_text_ = to_text(expected_);
}

bool LettersRun::graph_check(double v) {
  const int q = q_;
  const bool first_try = shared.MissCount == 0;
  switch (row()) {
    case 5:
      if (first_try) shared.AnswerColour = 2;
      outline_box(100 + 48 * q, 364 - setting_ * q * 2.4, 24, -v * 2.4, attempt_colour());
      break;
    case 6:
      draw_circle(at(120 + 48 * q, 350 - v * 11), 6, attempt_colour(), 1, 0, 0, true, 11);
      break;
    case 7:
      outline_box(104 + 48 * q, 364, 24, -(v * 4.8 - 1), first_try ? kWhite : attempt_colour());
      break;
    default:
      outline_box(114 + 48 * q, 364, 16, -v * 4.8, first_try ? kWhite : attempt_colour(),
                  kStyleDotted);
  }
  return v == expected_;
}

// --- The run -------------------------------------------------------------------------------------

void LettersRun::draw_step() {
  switch (row()) {
    case 1:
    case 2:
      tape_question();
      break;
    case 3:
      bar_question();
      break;
    case 4:
      remainder_question();
      break;
    default:
      graph_question();
  }
}

bool LettersRun::check(double v) {
  switch (row()) {
    case 1:
    case 2:
      return tape_check(v);
    case 3:
      return bar_check(v);
    case 4:
      return remainder_check(v);
    default:
      return graph_check(v);
  }
}

void LettersRun::run() {
  shared.SessionMode = "";
  new_bitmap(sheet_);
  load_bitmap(sheet_, "ZU");
  n_ = table_cell(kCounts, place_.sel);
  shared.RunStart = timer_seconds();
  RND0(9);
  shared.RetryPrompt = 0;

  while (q_ <= n_) {
    shared.MissCount = 0;
    step_ = 0;
    if (run_ends_at_head()) break;
    answer_text_.clear();
    bool question_over = false;
    while (!question_over) {
      draw_step();
      for (;;) {
        if (shared.MissCount > kRetryLimit) {
          X0LMT(answer_text_);
          question_over = true;
          break;
        }
        CLE0();
        set_colour(shared.AnswerColour);
        if (shared.MissCount == 0 && row() >= 5) {  // the first try's field colour by row
          const int colour = row() == 5 ? 2 : row() == 6 ? 1 : 6;
          set_colour(colour);
          if (row() >= 6) shared.AnswerColour = static_cast<float>(colour);
        }
        IN0(field_column_, field_row_, field_length_, "");
        if (shared.TypedText == kEscText) {
          shared.EndStatus = kEscText;
          delete_bitmap(sheet_);
          set_colour(7, 0);
          return;
        }
        const double v = to_number(shared.TypedText);
        const int step = step_;
        if (check(v)) {
          OK0();
          question_over = step_ == step;  // no further step
          break;
        }
        NG0(v, expected_);
      }
    }
    ++q_;
    TIMER0(1);
    blank_cells(22, 0, 16);
  }
  delete_bitmap(sheet_);
  set_colour(7, 0);
}

}  // namespace

void MOJI5T() {
  shared.UnitTitle = "    文 字 と 式";
  shared.MenuLines[1] = "[1] Ｘ ＋ ○ ＝ □ ----";
  shared.MenuLines[2] = "[2] Ｘ － ○ ＝ □ ----";
  shared.MenuLines[3] = "[3] Ｘ x ○ ＝ □ -----";
  shared.MenuLines[4] = "[4] Ｘ x ○＋△＝□ ---";
  shared.MenuLines[5] = "[5] Ｘ ＋ Ｙ ＝ □ ----";
  shared.MenuLines[6] = "[6] Ｘ － Ｙ ＝ □ ----";
  shared.MenuLines[7] = "[7] Ｘ ＝ ○ × Ｙ ----";
  shared.MenuLines[8] = "[8] Ｘ ＝ Ｙ × ○ ----";
  shared.ChallengeMark = "";
  shared.HelpKey = "文字と式";
}

void MOJI5M() {
  LettersRun run;
  run.run();
}

}  // namespace pk
