#include "units/multiply/jyou34_boards.h"

#include <string>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk::multiply {

namespace {

// An answer picture's colour: white before the question's first miss, yellow after it, red after
// the second.
int misses_colour(int misses) { return misses == 0 ? 15 : misses == 1 ? 13 : 5; }

// What a step asks: its right value and field.
void ask(BoardStep& s, double right, const AnswerField& field) {
  s.right = right;
  s.field = field;
}
// The question is finished: the next one follows at once, or after the short pause.
void finish(BoardStep& s, StepMarker marker) {
  s.step = 0;
  s.marker = marker;
}

// A three-digit multiplicand and a two-digit multiplier, a ones or tens digit of 0 in the
// multiplicand replaced by the level.
struct Operands {
  int A = 0, B = 0;
  int A2 = 0, A1 = 0, A0 = 0, B1 = 0, B0 = 0;
  int P1() const { return A * B0; }
  int P2() const { return A * B1; }
};
Operands three_by_two(int span, int level) {
  Operands o;
  o.A = random_below(span) + 111;
  o.B = random_below(68) + 11;
  o.A2 = o.A / 100;
  o.A1 = o.A % 100 / 10;
  o.A0 = o.A % 10;
  o.B1 = o.B / 10;
  o.B0 = o.B % 10;
  if (o.A0 == 0) {
    o.A0 = level;
    o.A += level;
  }
  if (o.A1 == 0) {
    o.A1 = level;
    o.A += 10 * level;
  }
  return o;
}

// The window cleared and the question's header.
void fresh_question(const SetPlace& place, int q, int count) {
  blank_corners(0, 0, 639, 479);
  NO0(place.r, place.level, q, count);
}

// --- Rows 1 to 3: the six one-digit products against an area diagram ---------------------------

class PartialProductBoard : public Jyou34Board {
 public:
  explicit PartialProductBoard(const SetPlace& place) : place_(place) {}

  void step(BoardStep& s) override {
    set_colour(4);
    const Operands& o = o_;
    for (;;) {
      switch (s.step) {
        case 0:
          return new_question(s);
        case 2:
          current(6, 5, "#0x #", o.A1, o.B0);
          return ask(s, o.A1 * o.B0 * 10, {Entry::PushedDigits, 16, 5, 4});
        case 3:
          current(5, 6, "#00x #", o.A2, o.B0);
          return ask(s, o.A2 * o.B0 * 100, {Entry::PushedDigits, 16, 6, 5});
        case 4:
          set_colour(5);
          draw_line(at(76, 230), at(296, 230), 14, kStyleSolid);
          if (place_.row >= 2) return ask(s, o.P1(), {Entry::OnesFirstDigits, 16, 7, 5});
          s.step = 5;
          continue;
        case 5:
          print_using_in(5, 12, 7, " ####", o.P1());
          print_using_in(7, 5, 3, "###x #", o.A, o.B0);
          print_using("= ####", o.P1(), kSemi);
          TIMER0(7);
          current(7, 9, "#x#0", o.A0, o.B1);
          return ask(s, o.A0 * o.B1 * 10, {Entry::PushedDigits, 16, 9, 4});
        case 6:
          current(6, 10, "#0x#0", o.A1, o.B1);
          return ask(s, o.A1 * o.B1 * 100, {Entry::PushedDigits, 16, 10, 5});
        case 7:
          current(5, 11, "#00x#0", o.A2, o.B1);
          return ask(s, o.A2 * o.B1 * 1000, {Entry::PushedDigits, 16, 11, 5});
        case 8:
          set_colour(4);
          print_at(18, 12, "←");
          draw_line(at(76, 395), at(296, 395), 14, kStyleSolid);
          if (place_.row >= 2) return ask(s, o.P2() * 10, {Entry::OnesFirstDigits, 16, 12, 5});
          s.step = 9;
          continue;
        case 9:
          addition();
          if (place_.row == 3) return ask(s, o.A * o.B, {Entry::OnesFirstDigits, 16, 2, 5});
          s.step = 10;
          continue;
        default:
          print_using_in(7, 12, 2, "#####", o.A * o.B);
          TIMER0(7);
          return finish(s, StepMarker::NextQuestion);
      }
    }
  }

  void answer_picture(double typed, int step, int misses) override {
    const Operands& o = o_;
    const int c = misses_colour(misses);
    const double a = o.A, a0 = o.A0, a1 = o.A1, a2 = o.A2;
    switch (step) {
      case 1:
        return outline_sized_box(422, 40, typed / a0, 0.4 * a0, c);
      case 2:
        return outline_sized_box(422, z2(), 0.1 * typed / a1, 4 * a1, c);
      case 3:
        return outline_sized_box(422, z3(), 0.01 * typed / a2, 40 * a2, c);
      case 4:
        return outline_sized_box(422, 40, typed / a, 4 + 0.4 * a, 9);
      case 5:
        return outline_sized_box(420, 40, -typed / a0, 0.4 * a0, c);
      case 6:
        return outline_sized_box(420, z2(), -0.1 * typed / a1, 4 * a1, c);
      case 7:
        return outline_sized_box(420, z3(), -0.01 * typed / a2, 40 * a2, c);
      case 8:
        return outline_sized_box(420, 40, -typed / a, 4 + 0.4 * a, 9);
      default:  // the whole diagram, 3 pixels wider on the right
        set_pen_width(1);
        outline_sized_box(423 + o.B0, 40, -3 - typed / a, 4 + 0.4 * a, 0);
        outline_sized_box(423 + o.B0, 40, -3 - typed / a, 4 + 0.4 * a, 15, kStyleDotted);
    }
  }

 private:
  double z2() const { return 40 + 0.4 * o_.A0 + 2; }
  double z3() const { return 40 + 0.4 * o_.A0 + 4 * o_.A1 + 4; }

  // The expression being worked, again in cyan, and "=" after it.
  template <class... V>
  static void current(int column, int row, const std::string& tmpl, const V&... values) {
    print_using_in(5, column, row, tmpl, values...);
    print_text("=", kSemi);
  }

  void new_question(BoardStep& s) {
    // The header shows the question over 1; the count NO0 writes back goes to a temporary.
    blank_corners(0, 0, 639, 479);
    NO0(place_.r, place_.level, s.question, 0);
    o_ = three_by_two(688, place_.level);
    const Operands& o = o_;
    set_colour(5);
    print_at(0, 2, full_width_of_last(o.A, 3) + "x" + full_width_of_last(o.B, 2));
    // The area diagram: the bands of the ones, tens and hundreds of A, the tens of B to the left.
    const struct {
      double top, height;
      int colour;
    } bands[] = {{40, 0.4 * o.A0, 12}, {z2(), 4.0 * o.A1, 8}, {z3(), 40.0 * o.A2, 6}};
    for (const auto& band : bands) {
      fill_sized_box(420, band.top, -10 * o.B1, band.height, band.colour);
      fill_sized_box(422, band.top, o.B0, band.height, band.colour);
    }
    polyline({at(32, 100), at(32, 114), at(56, 114), at(48, 106), at(56, 114), at(48, 122)}, 14);
    polyline({at(32, 100), at(32, 278), at(56, 278), at(48, 270), at(56, 278), at(48, 286)}, 14);
    set_colour(1);
    blank_cells(5, 3, 7);
    print_using("###x #", o.A, o.B0, kSemi);
    bracket(120);
    current(7, 4, "#x #", o.A0, o.B0);
    print_using_in(1, 6, 5, "#0x #", o.A1, o.B0);
    print_using_in(1, 5, 6, "#00x #", o.A2, o.B0);
    print_using_in(1, 5, 8, "###x#0", o.A, o.B1);
    print_using_in(1, 7, 9, "#x#0", o.A0, o.B1);
    print_using_in(1, 6, 10, "#0x#0", o.A1, o.B1);
    print_using_in(1, 5, 11, "#00x#0", o.A2, o.B1);
    bracket(286);
    beep();
    set_colour(1);
    s.step = 1;
    ask(s, o.A0 * o.B0, {Entry::PushedDigits, 16, 4, 3});
  }
  // A bracket from the line of (72, y) to the three lines under it.
  static void bracket(int y) {
    polyline({at(72, y), at(56, y + 16), at(56, y + 26), at(68, y + 26), at(56, y + 26),
              at(56, y + 59), at(68, y + 59), at(56, y + 59), at(56, y + 92), at(68, y + 92)},
             14);
  }
  // The two partial products added above the question, with the arrow that collects them.
  void addition() const {
    const Operands& o = o_;
    print_using_in(5, 11, 12, "=#####", o.P2() * 10);
    print_using_in(7, 5, 8, "###x#0", o.A, o.B1);
    print_using("=#####", o.P2() * 10, kSemi);
    blank_cells(18, 12, 2);
    TIMER0(5);
    print_using_in(7, 12, 0, "#####", o.P1());
    print_using_in(7, 12, 1, "#####", o.P2() * 10);
    print_at(10, 1, "+");
    draw_line(at(76, 65), at(296, 65), 14, kStyleSolid);
    print_at(11, 2, "=");
    polyline({at(284, 272), at(308, 248), at(308, 98), at(284, 106), at(308, 98), at(308, 82),
              at(284, 82), at(292, 74), at(284, 82), at(292, 90)},
             14);
  }

  const SetPlace place_;
  Operands o_;
};

// --- Rows 4 to 6: the column board ---------------------------------------------------------------

class ColumnMethodBoard : public Jyou34Board {
 public:
  ColumnMethodBoard(const SetPlace& place, int count) : place_(place), count_(count) {}

  void step(BoardStep& s) override {
    set_colour(5);
    if (s.step == 0) return new_question(s);
    for (;;) {
      if (place_.row <= 5) move_arrow(s.step);
      if (s.step == 9) return last_step(s);
      const bool next = place_.row == 4 ? half_width_step(s) : digit_step(s);
      if (!next) return;
      ++s.step;
    }
  }

  void answer_picture(double typed, int step, int misses) override {
    if (place_.row != 4) return;
    const Operands& o = o_;
    const int c = misses_colour(misses);
    const double a0 = o.A0, a1 = o.A1, a2 = o.A2;
    switch (step) {
      case 1:
        return outline_sized_box(542, 40, 3 * typed / a0, 0.8 * a0, c);
      case 2:
        return outline_sized_box(542, y2(), 3 * (typed - c1()) / a1, 6 * a1, c);
      case 3:
        return outline_sized_box(542, y3(), 3 * (typed - c2()) / a2, 30 * a2, c);
      case 5:
        return outline_sized_box(540, 40, -30 * typed / a0, 0.8 * a0, c);
      case 6:
        return outline_sized_box(540, y2(), -30 * (typed - c3()) / a1, 6 * a1, c);
      case 7:
        return outline_sized_box(540, y3(), -30 * (typed - c4()) / a2, 30 * a2, c);
      default:
        return;
    }
  }

 private:
  double y2() const { return 40 + 0.8 * o_.A0 + 2; }
  double y3() const { return 40 + 0.8 * o_.A0 + 6 * o_.A1 + 4; }
  // The carries of the side lines of row 4: into the tens and hundreds of each partial product.
  int c1() const { return o_.A0 * o_.B0 / 10; }
  int ones_tens_b0() const { return o_.A1 * o_.B0 + c1(); }  // the answer of step 2
  int c2() const { return ones_tens_b0() / 10; }
  int c3() const { return o_.A0 * o_.B1 / 10; }
  int ones_tens_b1() const { return o_.A1 * o_.B1 + c3(); }  // the answer of step 6
  int c4() const { return ones_tens_b1() / 10; }

  void new_question(BoardStep& s) {
    fresh_question(place_, s.question, count_);
    o_ = three_by_two(788, place_.level);
    const Operands& o = o_;
    set_colour(5);
    print_at(2, 2, to_full_width(to_text(o.A)));
    print_at(2, 4, "×" + to_full_width(to_text(o.B)));
    // The area diagram: the ones, tens and hundreds of A; the tens of B grow to the left.
    const struct {
      double top, height;
      int colour;
    } bands[] = {{40, 0.8 * o.A0, 12}, {y2(), 6.0 * o.A1, 8}, {y3(), 30.0 * o.A2, 6}};
    for (const auto& band : bands) {
      fill_sized_box(540, band.top, -30 * o.B1, band.height, band.colour);
      fill_sized_box(542, band.top, 3 * o.B0, band.height, band.colour);
    }
    draw_line(at(20, 177), at(180, 177), 14, kStyleSolid);
    beep();
    set_colour(1);
    if (place_.row == 4) {
      locate_cursor(4, 10);
      print_using("#x#=", o.A0, o.B0, kSemi);
      ask(s, o.A0 * o.B0, {Entry::Number, 8, 10, 2});
    } else {
      print_at(1, 10, "(一けたずつ)");
      ask(s, o.A0 * o.B0 % 10, {Entry::FullWidthKey, 8, 6});
    }
    if (place_.row <= 5) draw_arrow(0, 13);
    // With a multiplier ending in 0 the digit rows give the 0 of the ones and go on at step 5.
    s.step = place_.row >= 5 && o.B0 == 0 ? 4 : 1;
  }

  // The arrow from a digit of B up to the digit of A it multiplies, per step.
  static int arrow_of(int step) {
    static const int kArrows[] = {0, 0, 1, 2, 2, 3, 4, 5, 5, 5};
    return kArrows[step];
  }
  static void draw_arrow(int k, int colour) {
    static const std::vector<Point> kArrows[] = {
        {at(142, 132), at(142, 104), at(148, 110), at(142, 104), at(136, 110)},
        {at(132, 132), at(116, 104), at(116, 110), at(116, 104), at(122, 108)},
        {at(128, 132), at(92, 104), at(94, 112), at(96, 104), at(102, 106)},
        {at(116, 132), at(132, 104), at(132, 110), at(132, 104), at(126, 108)},
        {at(110, 132), at(110, 104), at(116, 110), at(110, 104), at(104, 110)},
        {at(102, 132), at(86, 104), at(86, 110), at(86, 104), at(92, 108)},
    };
    polyline(kArrows[k], colour);
  }
  // At steps 2, 3, 5, 6 and 7 the arrow of the step before goes and that of the step comes.
  static void move_arrow(int step) {
    if (step != 2 && step != 3 && step != 5 && step != 6 && step != 7) return;
    draw_arrow(arrow_of(step - 1), 0);
    if (step == 5) blank_cells(8, 3, 2);  // the first arrow, when steps 2 to 4 were passed over
    draw_arrow(arrow_of(step), 13);
  }

  // A value written into the column: its last `places` full-width digits, in cyan.
  static void written(int column, int row, int value, int places) {
    set_colour(5);
    blank_cells(column, row, 4);
    print_at(column, row, full_width_tail(value, 2 * places));
  }
  // Row 4's side line on row 10, in blue over `cells` blanked cells.
  template <class... V>
  static void side_line(int cells, const std::string& tmpl, const V&... values) {
    set_colour(1);
    blank_cells(4, 10, cells);
    print_using(tmpl, values..., kSemi);
  }
  // Row 4: each digit product with its carry worked in the side line, the result written into
  // the column. False when the step asks its answer.
  bool half_width_step(BoardStep& s) const {
    const Operands& o = o_;
    const AnswerField side{Entry::Number, 11, 10, 2};
    switch (s.step) {
      case 2:
        written(6, 6, o.A0 * o.B0, 2);
        side_line(7, "#x#+#=", o.A1, o.B0, c1());
        ask(s, ones_tens_b0(), side);
        return false;
      case 3:
        written(4, 6, ones_tens_b0(), 2);
        side_line(7, "#x#+#=", o.A2, o.B0, c2());
        ask(s, o.A2 * o.B0 + c2(), side);
        return false;
      case 5:
        written(2, 6, o.P1(), 4);
        side_line(9, "#x#=      ", o.A0, o.B1);
        ask(s, o.A0 * o.B1, {Entry::Number, 9, 10, 2});
        return false;
      case 6:
        written(4, 7, o.A0 * o.B1, 2);
        side_line(7, "#x#+#= ", o.A1, o.B1, c3());
        ask(s, ones_tens_b1(), side);
        return false;
      case 7:
        written(2, 7, ones_tens_b1(), 2);
        side_line(7, "#x#+#=", o.A2, o.B1, c4());
        ask(s, o.A2 * o.B1 + c4(), side);
        return false;
      default:  // steps 4 and 8 ask nothing here
        return true;
    }
  }

  // A carry in blue under the digit it goes into, over `blank` blanked cells.
  static void carry(int column, int row, int value, int blank = 0) {
    set_colour(1);
    if (blank > 0) blank_cells(column, row, blank);
    print_at(column, row, value);
  }
  // Rows 5 and 6: one full-width digit of the partial products a step. False when the step asks.
  bool digit_step(BoardStep& s) const {
    const Operands& o = o_;
    const int p1 = o.P1(), p2 = o.P2();
    auto digit = [&](int value, int column, int row) {
      ask(s, value, {Entry::FullWidthKey, column, row});
      return false;
    };
    switch (s.step) {
      case 2:
        carry(6, 7, o.A0 * o.B0 / 10);
        return digit(p1 / 10 % 10, 6, 6);
      case 3:
        carry(4, 7, (10 * o.A1 + o.A0) * o.B0 / 100, 4);
        return digit(p1 / 100 % 10, 4, 6);
      case 4:
        blank_cells(4, 7, 3);
        return p1 / 1000 == 0 || digit(p1 / 1000, 2, 6);
      case 5:
        if (o.B0 != 0) written(2, 6, p1, 4);
        return digit(o.A0 * o.B1 % 10, 6, 7);
      case 6:
        carry(4, 8, o.A0 * o.B1 / 10);
        return digit(p2 / 10 % 10, 4, 7);
      case 7:
        carry(2, 8, (10 * o.A1 + o.A0) * o.B1 / 100, 4);
        return digit(p2 / 100 % 10, 2, 7);
      default:  // 8
        blank_cells(2, 8, 3);
        return p2 / 1000 == 0 || digit(p2 / 1000, 0, 7);
    }
  }

  // Step 9: the rule under the partial products, the product shown (rows 4 and 5) or asked.
  void last_step(BoardStep& s) const {
    const Operands& o = o_;
    set_colour(5);
    if (place_.row == 4) {
      blank_cells(0, 7, 4);
      print_at(0, 7, full_width_tail(o.P2(), 8));
    }
    draw_line(at(4, 276), at(184, 276), 14, kStyleSolid);
    if (place_.row <= 5) {
      blank_cells(0, 9, 4);
      print_at(0, 9, full_width_tail(o.A * o.B, 10));
      TIMER0(5);
      return finish(s, StepMarker::NextQuestion);
    }
    print_at(1, 11, " ( 足して )    ");
    blank_cells(1, 10, 12);
    ask(s, o.A * o.B, {Entry::FullWidthOnesFirst, 8, 9, 5});
  }

  const SetPlace place_;
  const int count_;
  Operands o_;
};

// --- Row 7: a two-digit number times a digit, beside ten-blocks and unit sticks -----------------

class MentalMethodBoard : public Jyou34Board {
 public:
  MentalMethodBoard(const SetPlace& place, int count) : place_(place), count_(count) {}

  void step(BoardStep& s) override {
    set_colour(4);
    switch (s.step) {
      case 0:
        return new_question(s);
      case 2:
        set_colour(7);
        blank_cells(11, 5, 3);
        print_using("###", a1_ * b_ * 10, kSemi);
        print_using_in(7, 5, 7, "#x#", a0_, b_);
        print_text(" =", kSemi);
        return ask(s, a0_ * b_, {Entry::Number, 12, 7, 2});
      case 3:
        set_colour(7);
        blank_cells(11, 7, 3);
        print_using("###", a0_ * b_, kSemi);
        set_colour(5);
        print_at(8, 3, " =");
        polyline({at(240, 240), at(264, 216), at(240, 192), at(264, 216), at(264, 116),
                  at(244, 116), at(252, 124), at(244, 116), at(252, 108)},
                 14);
        return ask(s, a_ * b_, {Entry::Number, 11, 3, 3});
      default:
        return finish(s, StepMarker::NextAfterPause);
    }
  }

  void answer_picture(double typed, int step, int misses) override {
    const int c = misses_colour(misses);
    switch (step) {
      case 1:
        return outline_sized_box(500, 65, -6 + int_div(int_div(-24 * typed, 10), b_), 40 * b_, c,
                                 kStyleDotted);
      case 2:
        return outline_sized_box(500, 65, 6 + int_div(10 * typed, b_), 40 * b_, c, kStyleDotted);
      default: {
        const double left = 495 - 24 * a1_, right = 506 + 10 * a0_;
        outline_sized_box(left, 65, right - left, 40.0 * b_ * typed / (a_ * b_), c);
      }
    }
  }

 private:
  void new_question(BoardStep& s) {
    fresh_question(place_, s.question, count_);
    do {  // never the multiplicand of the question before
      a_ = random_below(68) + 11;
      b_ = shared.Shuffle3[s.question + 1] % 8 + 2;
      a1_ = a_ / 10;
      a0_ = a_ % 10;
      if (a0_ == 0) {
        a0_ = place_.level;
        a_ += place_.level;
      }
    } while (a_ == previous_);
    previous_ = a_;
    set_colour(5);
    print_at(0, 3, full_width_of_last(a_, 2) + "×" + full_width_of_last(b_, 1));
    for (int i = 1; i <= b_; ++i) {
      const int y = 40 * i + 33;
      for (int j = 1; j <= a0_; ++j) draw_line(at(500 + 10 * j, y), at(500 + 10 * j, y + 20), 13);
      for (int j = 1; j <= a1_; ++j) filled_box(500 - 24 * j, y, 16, 20, 9);
    }
    polyline({at(24, 132), at(24, 216), at(48, 192), at(24, 216), at(48, 240)}, 14);
    print_using_in(7, 4, 5, "#0x#", a1_, b_);
    print_text(" =", kSemi);
    print_using_in(1, 5, 7, "#x#", a0_, b_);
    beep();
    set_colour(1);
    s.step = 1;
    ask(s, a1_ * b_ * 10, {Entry::Number, 11, 5, 3});
  }

  const SetPlace place_;
  const int count_;
  int a_ = 0, b_ = 0, a1_ = 0, a0_ = 0;
  int previous_ = 0;
};

// --- Row 8: products answered in place on a grid of four a line ---------------------------------

class MentalPracticeBoard : public Jyou34Board {
 public:
  MentalPracticeBoard(const SetPlace& place, int count) : place_(place), count_(count) {}

  void step(BoardStep& s) override {
    set_colour(4);
    NO0(place_.r, place_.level, s.question, count_);
    int a = 0, b = 0;
    do {  // never the multiplicand of the question before
      a = random_below(88) + 11;
      b = random_below(9) + 1;
    } while (a == previous_);
    previous_ = a;
    const int column = (s.question - 1) % 4 * 10 + 6;
    const int row = (s.question - 1) / 4 * 2 + 2;
    const int lines = place_.level == 4 ? 3 : place_.level;
    draw_box(at(2, 40), at(630, 66 * lines + 60), 14, kStyleDotted);
    print_using_in(7, column - 5, row, "##x#=", a, b);
    ask(s, a * b, {Entry::Number, column, row, 3});
  }

 private:
  const SetPlace place_;
  const int count_;
  int previous_ = 0;
};

}  // namespace

std::unique_ptr<Jyou34Board> jyou34_board(const SetPlace& place, int count) {
  if (place.row <= 3) return std::make_unique<PartialProductBoard>(place);
  if (place.row <= 6) return std::make_unique<ColumnMethodBoard>(place, count);
  if (place.row == 7) return std::make_unique<MentalMethodBoard>(place, count);
  return std::make_unique<MentalPracticeBoard>(place, count);
}

}  // namespace pk::multiply
