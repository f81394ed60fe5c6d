// JYOU33 "２けたのかけ算(1)": multiplying by tens and by two-digit numbers.
//
// Rows 1 and 2 ask a one-digit number or a multiple of ten times a multiple of ten; rows 3 to 5
// reason by splitting both numbers into tens and ones: the four small products, then (row 4 on)
// the two partial sums and (row 5) the total; rows 6 to 8 are the column method, through the small
// products with their carries (row 6), then digit by digit (rows 7 and 8, row 8 also the total).
// Every question shows an area model, a piece of graph paper with as many rows of small squares
// as the first number and as many columns as the second, on which each typed value is drawn as a
// rectangle of its size.
//
// Departures from the template:
// - the graph paper is a picture of the run's own, made when the run starts and deleted however
//   it ends; the run ends in text colour 7 on background 0;
// - a question takes several steps, each with a field of its own; MissCount counts over all of
//   them, and the 20 message cells are blanked before each step;
// - every typed value is drawn on the area model before it is judged;
// - RetryPrompt is never set: NG0 and X0LMT word their messages as the unit before left them;
// - TIMER0(3) after every question, no pause after the set.
#include <string>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/multiply/written_kit.h"

namespace pk {

namespace {

using multiply::AnswerField;
using multiply::Entry;
using multiply::full_width_of_last;
using multiply::full_width_tail;
using multiply::outline_sized_box;
using multiply::print_using_in;

// Questions per set (cell = Selection).
const std::string kCounts = " 4 5 6 7 4 5 6 7 1 2 3 4 1 2 2 3 1 2 2 3 2 3 4 5 1 2 3 4 2 3 3 4";
constexpr int kRetryLimit = 2;  // given up at the third miss, over all the steps

// The graph paper: yellow squares of 3 pixels between black lines, a white line after every ten.
// It lives as long as the run.
class GraphPaper {
 public:
  GraphPaper() {
    new_bitmap(paper_);
    make_blank_bitmap(paper_, 300, 300);
    fill_box(paper_, at(1, 1), at(300, 300), 13);
    for (int v = 0; v <= 300; v += 3) rule(v, 0);
    for (int v = 0; v <= 300; v += 30) rule(v, 15);
  }
  ~GraphPaper() { delete_bitmap(paper_); }
  GraphPaper(const GraphPaper&) = delete;
  GraphPaper& operator=(const GraphPaper&) = delete;

  // The piece w x h from (sx, sy) of the paper, at (300, 80) of the window.
  void show(double w, double h, double sx, double sy) const {
    copy_bitmap_piece(300, 80, w, h, paper_, sx, sy);
  }

 private:
  void rule(int v, int colour) {
    draw_line(paper_, at(v, 0), at(v, 299), colour, kStyleSolid);
    draw_line(paper_, at(0, v), at(299, v), colour, kStyleSolid);
  }
  Bitmap paper_;
};

// The two factors and their digits.
struct Factors {
  int a = 0, b = 0;
  int a1 = 0, a0 = 0, b1 = 0, b0 = 0;
};

Factors factors(const SetPlace& p, int q) {
  Factors f;
  if (p.row <= 2) {
    const int m = shared.Shuffle1[q + 1] % 8 + 1;
    f.a = p.row == 1 ? m : 10 * m;
    f.b = (shared.Shuffle3[q] % 8 + 1) * 10;
  } else {
    f.a = random_below(88) + 11;
    f.b = random_below(68) + 11;
    if (f.a % 10 == 0) f.a += p.level;  // no first factor ends in 0
  }
  f.a1 = f.a / 10;
  f.a0 = f.a % 10;
  f.b1 = f.b / 10;
  f.b0 = f.b % 10;
  return f;
}

// What a step leaves for the answer loop.
struct Step {
  bool finished = false;  // the question needs no further answer
  int number = 0;         // the step asked (the feedback figure and the advance follow it)
  double right = 0;
  AnswerField field;
};

// One question: its screens, steps and feedback figures.
class Question {
 public:
  Question(const SetPlace& place, int q, int n, const GraphPaper& paper)
      : place_(place), q_(q), n_(n), paper_(paper), f_(factors(place, q)) {}

  // Draws step k (0: the set-up, then the first step it asks).
  Step step(int k) const {
    if (place_.row <= 2) return tens();
    return place_.row <= 5 ? reasoning(k) : column(k);
  }

  // The typed value v drawn on the area model: its rectangle at the step asked.
  void feedback(int number, double v) const {
    const int misses = static_cast<int>(shared.MissCount);
    const double a = f_.a, a0 = f_.a0, a1 = f_.a1;
    const double left = 300 + 30 * f_.b1, top_ones = 80 + 30 * f_.a1;
    if (place_.row <= 2) {
      const int colour = misses == 0 ? 9 : misses == 1 ? 13 : 5;
      if (place_.row == 1) {
        outline_sized_box(300, 80, 3 * v / a, 3 * a, colour, kStyleDotted);
      } else {
        outline_sized_box(299, 79, 2 + 3 * v / a, 2 + 3 * a, colour, kStyleDotted);
      }
      return;
    }
    const int by_misses = misses == 0 ? 11 : misses == 1 ? 7 : 5;
    if (place_.row <= 5) {
      switch (number) {
        case 1:
          return outline_sized_box(left, top_ones, 3 * v / a0, 3 * a0, by_misses);
        case 2:
          return outline_sized_box(left, 80, 0.3 * v / a1, 30 * a1, by_misses);
        case 3:
          return outline_sized_box(left, 80, 3 * v / a, 3 * a, 3);
        case 4:
          return outline_sized_box(left - 1, top_ones, -3 * v / a0, 3 * a0, by_misses);
        case 5:
          return outline_sized_box(left - 1, 80, -0.3 * v / a1, 30 * a1, by_misses);
        case 6:
          return outline_sized_box(left - 1, 80, -3 * v / a, 3 * a, 3);
        default:
          return outline_sized_box(300, 80, 3 * v / a, 3 * a, 15);
      }
    }
    if (place_.row != 6) return;
    switch (number) {
      case 1:
        return outline_sized_box(left, top_ones, 3 * v / a0, 3 * a0, by_misses);
      case 2:
        return outline_sized_box(left, 80, 3 * (v - f_.a0 * f_.b0 / 10) / a1, 30 * a1, by_misses);
      case 4:
        return outline_sized_box(left, top_ones, -30 * v / a0, 3 * a0, by_misses);
      default:
        outline_sized_box(left, 80, -30 * (v - f_.a0 * f_.b1 / 10) / a1, 30 * a1, by_misses);
        outline_sized_box(299, 79, 3 * f_.b + 2, 3 * a + 2, 15, kStyleDotted);
    }
  }

 private:
  static Step asks(int number, double right, const AnswerField& field) {
    return {false, number, right, field};
  }
  static Step done() { return {true, 0, 0, {}}; }

  void fresh_screen() const {
    blank_corners(0, 0, 639, 479);
    NO0(place_.r, place_.level, q_, n_);
  }

  // Rows 1 and 2: the product of tens in one answer.
  Step tens() const {
    fresh_screen();
    print_using_in(5, 1, 2, "## x ##", f_.a, f_.b);
    print_at(1, 4, "=");
    if (place_.row == 1) {
      paper_.show(3 * f_.b + 1, 3 * f_.a, 0, 1);
    } else {
      paper_.show(3 * f_.b + 1, 3 * f_.a + 1, 0, 30);
    }
    beep();
    return asks(0, f_.a * f_.b, {Entry::Number, 3, 4, place_.row == 1 ? 4 : 5});
  }

  // Rows 3 to 5: the four small products, the partial sums and the total.
  void reasoning_screen() const {
    fresh_screen();
    set_colour(5);
    print_at(0, 3, full_width_of_last(f_.a, 2) + "×" + full_width_of_last(f_.b, 2));
    paper_.show(3 * f_.b, 3 * f_.a, 0, 0);
    for (const int y : {144, 310}) {
      multiply::polyline({at(32, 130), at(32, y), at(56, y)}, 14);
      multiply::polyline({at(48, y - 8), at(56, y), at(48, y + 8)}, 14);
    }
    print_using_in(1, 5, 4, "##x #", f_.a, f_.b0);
    print_using_in(3, 6, 5, "#x #", f_.a0, f_.b0);
    print_text("=", kSemi);
    print_using_in(1, 5, 6, "#0x #", f_.a1, f_.b0);
    print_using_in(1, 5, 9, "##x#0", f_.a, f_.b1);
    print_using_in(1, 6, 10, "#x#0", f_.a0, f_.b1);
    print_using_in(1, 5, 11, "#0x#0", f_.a1, f_.b1);
    bracket(154);
    beep();
    bracket(320);
  }
  // A bracket from (72, y) to the two lines under it.
  static void bracket(int y) {
    multiply::polyline({at(72, y), at(56, y + 16), at(56, y + 26), at(68, y + 26), at(56, y + 26),
                        at(56, y + 58), at(68, y + 58)},
                       14);
  }
  Step reasoning(int k) const {
    const int ab0 = f_.a * f_.b0, ab1 = 10 * f_.a * f_.b1;
    const bool sums_asked = place_.row >= 4;
    for (;;) {
      switch (k) {
        case 0:
          reasoning_screen();
          k = 1;
          continue;
        case 1:
          return asks(1, f_.a0 * f_.b0, {Entry::PushedDigits, 14, 5, 3});
        case 2:
          print_using_in(3, 5, 6, "#0x #", f_.a1, f_.b0);
          print_text("=", kSemi);
          return asks(2, 10 * f_.a1 * f_.b0, {Entry::PushedDigits, 14, 6, 3});
        case 3:
          draw_line(at(72, 230), at(238, 230), 14, kStyleSolid);
          if (sums_asked) return asks(3, ab0, {Entry::OnesFirstDigits, 14, 7, 4});
          k = 4;
          continue;
        case 4:
          print_using_in(1, 12, 7, "###", ab0);
          print_using_in(7, 5, 4, "##x #", f_.a, f_.b0);
          print_using("= ###", ab0, kSemi);
          TIMER0(7);
          print_using_in(3, 6, 10, "#x#0", f_.a0, f_.b1);
          print_text("=", kSemi);
          beep();
          return asks(4, 10 * f_.a0 * f_.b1, {Entry::PushedDigits, 14, 10, 4});
        case 5:
          print_using_in(3, 5, 11, "#0x#0", f_.a1, f_.b1);
          print_text("=", kSemi);
          return asks(5, 100 * f_.a1 * f_.b1, {Entry::PushedDigits, 14, 11, 4});
        case 6:
          draw_line(at(72, 395), at(238, 395), 14, kStyleSolid);
          if (sums_asked) {
            set_colour(4);
            print_at(16, 12, "←");
            return asks(6, ab1, {Entry::OnesFirstDigits, 14, 12, 4});
          }
          k = 7;
          continue;
        default:
          return total();
      }
    }
  }
  // Step 7 of rows 3 to 5: the two partial products added at the top, the total shown or asked.
  Step total() const {
    const int ab0 = f_.a * f_.b0, ab1 = 10 * f_.a * f_.b1;
    print_using_in(1, 11, 12, "####", ab1);
    print_using_in(7, 5, 9, "##x#0", f_.a, f_.b1);
    print_using("=####", ab1, kSemi);
    TIMER0(7);
    print_using_in(7, 11, 1, "####", ab0);
    print_using_in(7, 11, 2, "####", ab1);
    print_at(9, 2, "+");
    draw_line(at(136, 98), at(264, 98), 14, kStyleSolid);
    set_colour(5);
    print_at(10, 3, "=");
    multiply::polyline({at(252, 305), at(276, 281), at(276, 139), at(252, 147), at(276, 139),
                        at(276, 121), at(252, 121)},
                       14);
    multiply::arrow_head(at(252, 121), at(276, 121), 14);
    if (place_.row >= 4) {
      set_colour(4);
      filled_box(256, 396, 32, 33, 0);  // the "←" goes
    }
    if (place_.row == 5) return asks(7, f_.a * f_.b, {Entry::OnesFirstDigits, 14, 3, 4});
    locate_cursor(11, 3);
    print_using("####", f_.a * f_.b, kSemi);
    beep();
    TIMER0(5);
    return done();
  }

  // Rows 6 to 8: the column, its partial products one place apart and the product under them.
  void column_screen() const {
    fresh_screen();
    print_using_in(5, 4, 2, "&    &", to_full_width(to_text(f_.a)));
    print_using_in(5, 4, 4, "×&    &", full_width_of_last(f_.b, 2));
    paper_.show(3 * f_.b, 3 * f_.a, 0, 0);
    draw_line(at(52, 182), at(172, 182), 14, kStyleSolid);
    if (place_.row >= 7) {
      set_colour(3);
      print_at(1, 11, "(一の位は)");
    }
    beep();
  }
  // Row 6: the arrow from a digit of the multiplier up to one of the multiplicand, the one before
  // it erased.
  static void arrow(int k) {
    struct Shaft {
      int from_x, to_x;
    };
    static const Shaft kShafts[] = {{142, 142}, {132, 116}, {116, 132}, {110, 110}};
    if (k > 0) {
      multiply::digit_arrow(kShafts[k - 1].from_x, 130, kShafts[k - 1].to_x, 102, 0);
    }
    multiply::digit_arrow(kShafts[k].from_x, 130, kShafts[k].to_x, 102, 13);
  }
  // Row 6: "#x#=" on row 10, and "+#=" with the carry when there is one.
  void product_prompt(int x, int y, int carry) const {
    blank_cells(4, 10, 9);
    print_using_in(1, 4, 10, "#x#=", x, y);
    if (carry > 0) {
      blank_cells(7, 10, 7);
      print_using("+#=", carry, kSemi);
    }
  }
  // The last characters of a value written into the column in the answer's colour.
  static void written(int column, int row, int value, int bytes, int blank = 0) {
    set_colour(shared.AnswerColour);
    if (blank > 0) blank_cells(column, row, blank);
    print_at(column, row, full_width_tail(value, bytes));
  }
  // A place prompt of rows 7 and 8 at (1, 11).
  static void place_prompt(const char* prompt) {
    set_colour(3);
    print_over(1, 11, 10, prompt);
  }
  // Steps 1 to 7 of rows 6 to 8 (step 0 draws the column first).
  Step column(int k) const {
    if (k == 0) {
      column_screen();
      k = 1;
    }
    return place_.row == 6 ? guided_column(k) : place_column(k);
  }
  // Row 6: each partial product digit by digit, "#x#=" prompted, an arrow at the two digits.
  Step guided_column(int k) const {
    const int c1 = f_.a0 * f_.b0 / 10, c2 = f_.a0 * f_.b1 / 10;
    const int ab0 = f_.a * f_.b0, ab1 = f_.a * f_.b1;
    switch (k) {
      case 1:
        product_prompt(f_.a0, f_.b0, 0);
        arrow(0);
        return asks(1, f_.a0 * f_.b0, {Entry::Number, 8, 10, 2});
      case 2:
        written(6, 6, f_.a0 * f_.b0, 4);
        product_prompt(f_.a1, f_.b0, f_.a0 * f_.b0 > 9 ? c1 : 0);
        arrow(1);
        return asks(2, f_.a1 * f_.b0 + c1, {Entry::Number, f_.a0 * f_.b0 > 9 ? 11 : 8, 10, 2});
      case 3:
      case 4:
        written(4, 6, ab0 / 10, 4, 4);
        product_prompt(f_.a0, f_.b1, 0);
        arrow(2);
        return asks(4, f_.a0 * f_.b1, {Entry::Number, 8, 10, 2});
      case 5:
        written(4, 7, f_.a0 * f_.b1, 4);
        product_prompt(f_.a1, f_.b1, f_.a0 * f_.b1 > 9 ? c2 : 0);
        arrow(3);
        return asks(5, f_.a1 * f_.b1 + c2, {Entry::Number, 11, 10, 2});
      default:
        return column_total(ab1);
    }
  }
  // Rows 7 and 8: the partial products a place at a time, the place prompted (a hundreds or
  // thousands place only when the partial product has one).
  Step place_column(int k) const {
    const int c1 = f_.a0 * f_.b0 / 10, c2 = f_.a0 * f_.b1 / 10;
    const int ab0 = f_.a * f_.b0, ab1 = f_.a * f_.b1;
    switch (k) {
      case 1:
        // With a multiplier ending in 0 the first partial product is that 0 alone.
        return asks(f_.b0 == 0 ? 3 : 1, f_.a0 * f_.b0 % 10, {Entry::FullWidthKey, 8, 6});
      case 2:
        place_prompt("(十の位は)");
        if (c1 != 0) draw_text(to_text(c1), 120, 185, 1, 1, 14);
        return asks(2, ab0 / 10 % 10, {Entry::FullWidthKey, 6, 6});
      case 3:
        if (ab0 / 100 != 0) {
          place_prompt("(百の位は)");
          return asks(3, ab0 / 100, {Entry::FullWidthKey, 4, 6});
        }
        [[fallthrough]];
      case 4:
        place_prompt("(十の位は)");
        return asks(4, f_.a0 * f_.b1 % 10, {Entry::FullWidthKey, 6, 7});
      case 5:
        place_prompt("(百の位は)");
        if (c2 != 0) draw_text(to_text(c2), 89, 227, 1, 1, 14);
        return asks(5, ab1 / 10 % 10, {Entry::FullWidthKey, 4, 7});
      case 6:
        if (ab1 / 100 != 0) {
          place_prompt("(千の位は)");
          return asks(6, ab1 / 100, {Entry::FullWidthKey, 2, 7});
        }
        [[fallthrough]];
      default:
        return column_total(ab1);
    }
  }
  // Step 7 of rows 6 to 8: the rule under the partial products, the product shown or asked.
  Step column_total(int ab1) const {
    if (place_.row == 6) {
      written(2, 7, ab1 / 10, 4, 4);
      blank_cells(4, 8, 5);
    }
    draw_line(at(12, 281), at(180, 281), 14, kStyleSolid);
    if (place_.row == 8) {
      set_colour(7);
      print_over(1, 11, 10, "  (足して)");
      blank_cells(1, 10, 8);
      return asks(7, f_.a * f_.b, {Entry::FullWidthOnesFirst, 8, 9, 5});
    }
    set_colour(5);
    blank_cells(2, 9, 10);
    print_at(2, 9, full_width_tail(f_.a * f_.b, 8));
    TIMER0(5);
    return done();
  }

  const SetPlace place_;
  const int q_;
  const int n_;
  const GraphPaper& paper_;
  const Factors f_;
};

// The set's questions on the graph paper.
void run_questions(const GraphPaper& paper) {
  shared.SessionMode = "";
  const SetPlace place = set_place(shared.Selection);
  const int n = table_cell(kCounts, place.sel);
  shared.RunStart = static_cast<float>(timer_seconds());
  RND0(9);
  clear_screen();

  for (int q = 1; q <= n; ++q) {
    // The question head.
    shared.MissCount = 0;
    if (run_ends_at_head()) return;
    const Question question(place, q, n, paper);
    // The steps, each answered until right or given up; each typed value is drawn first.
    for (int k = 0;;) {
      blank_cells(20, 0, 20);
      const Step s = question.step(k);
      if (s.finished) break;
      const Answer answer = answer_cycle(
          kRetryLimit, to_text(s.right), [&] { open_answer_field(s.field); },
          [&] {
            const double v = to_number(shared.TypedText);
            CLE0();
            set_colour(shared.AnswerColour);
            question.feedback(s.number, v);
            return Judgement{v == s.right, v, s.right};
          });
      if (answer == Answer::Escaped) return;
      if (answer == Answer::GivenUp) break;
      k = place.row <= 2 || s.number == 7 ? 0 : s.number + 1;
      if (k == 0) break;
    }
    // The question's end.
    TIMER0(3);
    blank_cells(30, 0, 16);
  }
}

}  // namespace

void JYOU33T() {
  shared.UnitTitle = " ２けたのかけ算(1)";
  shared.MenuLines[1] = "[1] ４ 　× ２０  ------";
  shared.MenuLines[2] = "[2] ３０ × ２０  ------";
  shared.MenuLines[3] = "[3] 考 え 方 (1)  ------";
  shared.MenuLines[4] = "[4] 考 え 方 (2)  ------";
  shared.MenuLines[5] = "[5] 考 え 方 (3)  ------";
  shared.MenuLines[6] = "[6] ひっ算のし方(1) ----";
  shared.MenuLines[7] = "[7] ひっ算のし方(1) ----";
  shared.MenuLines[8] = "[8] ひっ算のし方(1) ----";
  shared.ChallengeMark = "";
  shared.HelpKey = "２たけのかけ算(1)";  // the help page's key, spelt so
}

void JYOU33M() {
  {
    const GraphPaper paper;
    run_questions(paper);
  }
  set_colour(7, 0);
}

}  // namespace pk
