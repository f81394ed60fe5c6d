#include "units/multiply/working_boards.h"

#include <string>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"

namespace pk::multiply {

ThreeDigitFactors ThreeDigitFactors::of(int a, int b) {
  ThreeDigitFactors f;
  f.a = a;
  f.b = b;
  f.ah = a / 100;
  f.at = a / 10 % 10;
  f.ao = a % 10;
  f.bh = b / 100;
  f.bt = b / 10 % 10;
  f.bo = b % 10;
  return f;
}

// --- The thinking panel ------------------------------------------------------------------------

int ThinkingPanel::multiplier(int g) const {
  return g == 1 ? f_.bo : g == 2 ? 10 * f_.bt : 100 * f_.bh;
}

// Row 2 + g, column 9: a times the part of b of group g ("123x  6", "123x 50", "123x400").
void ThinkingPanel::multiplier_line(int g, int colour, EqualsSign sign) const {
  static const char* const kTemplates[] = {"###x  #", "###x #0", "###x#00"};
  const int digit = g == 1 ? f_.bo : g == 2 ? f_.bt : f_.bh;
  print_using_in(colour, column(9), 2 + g, kTemplates[g - 1], f_.a, digit);
  if (sign == EqualsSign::After) print_text("=", kSemi);
}

// Row 7 + k, column 13: digit k of a (ones, tens, hundreds) times the group's multiplier.
void ThinkingPanel::digit_line(int k, int colour, EqualsSign sign) const {
  static const char* const kTemplates[] = {"  #x###", " #0x###", "#00x###"};
  const int digit = k == 1 ? f_.ao : k == 2 ? f_.at : f_.ah;
  print_using_in(colour, column(13), 7 + k, kTemplates[k - 1], digit, multiplier(group_));
  if (sign == EqualsSign::After) print_text("=", kSemi);
}

void ThinkingPanel::digit_lines(int g) {
  group_ = g;
  for (int k = 1; k <= 3; ++k) digit_line(k, 1, EqualsSign::None);
}

void ThinkingPanel::digit_line_done(int k, const char* value_template, int blank) const {
  digit_line(k, 7, EqualsSign::None);
  if (blank > 0) blank_cells(column(20), 7 + k, blank);
  print_using_in(7, column(20), 7 + k, value_template, previous_);
}

void ThinkingPanel::frame(int width) const {
  draw_box(at(x(192), 235), at(x(192) + width, 400), 15, kStyleDotted);
}

// From the current multiplier line right and down to the frame.
void ThinkingPanel::connector(int g) const {
  static const int kFrom[] = {116, 149, 182};
  static const int kDown[] = {110, 70, 40};
  const double y = kFrom[g - 1], tip = y + kDown[g - 1];
  polyline({at(x(288), y), at(x(328), y), at(x(328), tip)}, 14);
  arrow_head(at(x(328), tip), at(x(328), y), 14, 8);
}

void ThinkingPanel::rule(int y, double from_x, int length) const {
  draw_line(at(x(from_x), y), at(x(from_x) + length, y), 14, kStyleSolid);
}

// Row 2 + g, column 16: the group's partial product in its place (last digits in column 23).
void ThinkingPanel::partial_product(int g) const {
  static const char* const kTemplates[] = {"=   ####", "= ######", "=#######"};
  const int value = g == 1 ? f_.P1() : g == 2 ? f_.P2() * 10 : f_.P3() * 100;
  print_using_in(7, column(16), 2 + g, kTemplates[g - 1], value);
}

void ThinkingPanel::clear(double px, double py, double w, double h) const {
  filled_box(x(px), py, w, h, 0);
}

WorkingStep ThinkingPanel::asks(double right, int column_at_0, int row, int width, Entry entry) {
  previous_ = right;
  return {true, right, {entry, column(column_at_0), row, width}};
}

// Step 1: the problem and its fan (at offset 0), the three multipliers, group 1 set up and its
// first digit line asked.
WorkingStep ThinkingPanel::first_group() {
  const ThreeDigitFactors& f = f_;
  if (offset_ == 0) print_using_in(5, 0, 4, "###x###", f.a, f.b);
  for (int g = 1; g <= 3; ++g) multiplier_line(g, 1, EqualsSign::None);
  if (offset_ == 0) {
    for (const int y : {116, 148, 180}) draw_line(at(120, 148), at(140, y), 14, kStyleSolid);
  }
  digit_lines(1);
  frame(256);
  multiplier_line(1, 6, EqualsSign::After);
  connector(1);
  digit_line(1, 6, EqualsSign::After);
  return asks(f.ao * f.bo, 25, 8, 3, Entry::PushedDigits);
}

// Step 5: group 1 put away as its partial product, group 2 set up and its first line asked.
WorkingStep ThinkingPanel::second_group() {
  const ThreeDigitFactors& f = f_;
  multiplier_line(1, 7, EqualsSign::None);
  clear(272, 99, 112, 50);
  blank_cells(column(16), 3, 7);
  partial_product(1);
  blank_cells(20, 4, 2);  // at column 20 whatever the offset
  clear(192, 235, 256, 165);
  digit_lines(2);
  frame(256);
  multiplier_line(2, 6, EqualsSign::After);
  connector(2);
  digit_line(1, 6, EqualsSign::After);
  return asks(f.ao * f.bt * 10, 26, 8, 4, Entry::PushedDigits);
}

// Step 9: group 2 put away as its partial product, group 3 set up and its first line asked.
WorkingStep ThinkingPanel::third_group() {
  const ThreeDigitFactors& f = f_;
  clear(272, 132, 112, 50);
  multiplier_line(2, 7, EqualsSign::None);
  blank_cells(column(16), 4, 7);
  partial_product(2);
  blank_cells(20, 5, 1);  // at column 20 whatever the offset
  multiplier_line(3, 6, EqualsSign::After);
  clear(192, 235, 256, 165);
  digit_lines(3);
  frame(288);
  connector(3);
  digit_line(1, 6, EqualsSign::After);
  return asks(f.ao * f.bh * 100, 27, 8, 4, Entry::PushedDigits);
}

WorkingStep ThinkingPanel::step(int k) {
  const ThreeDigitFactors& f = f_;
  switch (k) {
    case 1:
      return first_group();
    case 2:
      digit_line_done(1, "=  ###", 5);
      digit_line(2, 6, EqualsSign::After);
      return asks(f.at * f.bo * 10, 25, 9, 4, Entry::PushedDigits);
    case 3:
      digit_line_done(2, "= ####", 5);
      digit_line(3, 6, EqualsSign::After);
      return asks(f.ah * f.bo * 100, 25, 10, 5, Entry::PushedDigits);
    case 4:
      digit_line_done(3, "= ####", 5);
      rule(359, 208, 224);
      return asks(f.P1(), 25, 11, 5, Entry::OnesFirstDigits);
    case 5:
      return second_group();
    case 6:
      digit_line_done(1, "=  ####", 6);
      digit_line(2, 6, EqualsSign::After);
      return asks(f.at * f.bt * 100, 26, 9, 5, Entry::PushedDigits);
    case 7:
      digit_line_done(2, "=######", 0);
      digit_line(3, 6, EqualsSign::After);
      return asks(f.ah * f.bt * 1000, 26, 10, 6, Entry::PushedDigits);
    case 8:
      digit_line_done(3, "=######", 0);
      rule(359, 208, 224);
      return asks(f.P2() * 10, 26, 11, 6, Entry::OnesFirstDigits);
    case 9:
      return third_group();
    case 10:
      digit_line_done(1, "= ######", 7);
      digit_line(2, 6, EqualsSign::After);
      return asks(f.at * f.bh * 1000, 27, 9, 5, Entry::PushedDigits);
    case 11:
      digit_line_done(2, "=#######", 0);
      digit_line(3, 6, EqualsSign::After);
      return asks(f.ah * f.bh * 10000, 27, 10, 6, Entry::PushedDigits);
    case 12:
      digit_line_done(3, "=#######", 0);
      rule(359, 208, 256);
      return asks(f.P3() * 100, 27, 11, 7, Entry::OnesFirstDigits);
    default:
      clear(272, 165, 112, 60);
      multiplier_line(3, 7, EqualsSign::None);
      partial_product(3);
      rule(196, 140, 248);
      clear(192, 235, 352, 165);
      return asks(f.a * f.b, 23, 6, 7, Entry::OnesFirstDigits);
  }
}

void ThinkingPanel::finale() const {
  for (const int y : {118, 150, 182}) draw_line(at(x(400), y), at(x(420), 150), 14, kStyleSolid);
  print_using_in(6, column(27), 4, "######", f_.a * f_.b);
  print_using_in(7, column(18), 6, "######", f_.a * f_.b);
  TIMER0(7);
}

// --- The column board ----------------------------------------------------------------------------

void ColumnBoard::problem() const {
  if (layout_ == ColumnLayout::HalfWidth) {
    print_using_in(5, 4, 2, "###", f_.a);
    print_using_in(5, 2, 4, "x ###", f_.b);
    draw_line(at(12, 181), at(116, 181), 14, kStyleSolid);
    return;
  }
  set_colour(5);
  print_at(4, 2, to_full_width(to_text(f_.a)));
  print_at(2, 4, "×" + to_full_width(to_text(f_.b)));
  draw_line(at(12, 181), at(204, 181), 14, kStyleSolid);
}

// The panel steps a column step drives.
void ColumnBoard::run_panel(int k) {
  switch (k) {
    case 5:
      panel_.step(4);
      panel_.step(5);
      return;
    case 9:
      panel_.step(8);
      panel_.step(9);
      return;
    case 13:
      panel_.step(12);
      return;
    case 4:
    case 8:
    case 12:
      return;
    default:
      panel_.step(k);
  }
}

WorkingStep ColumnBoard::step(int k) {
  if (k == 1) problem();
  run_panel(k);
  return layout_ == ColumnLayout::HalfWidth ? half_width(k) : full_width(k);
}

// The half-width layout: each digit pair's product typed as a number on row 10; the running
// result of each partial product written right-aligned on its place when the next step starts.
WorkingStep ColumnBoard::half_width(int k) const {
  const ThreeDigitFactors& f = f_;
  const int ot = 10 * f.at + f.ao;
  auto pair = [](int x, int y, int width) {
    blank_cells(3, 10, 4);
    print_using_in(6, 3, 10, "#x#=", x, y);
    return WorkingStep{true, static_cast<double>(x * y), {Entry::Number, 8, 10, width}};
  };
  auto written = [](int column, int row, const std::string& tmpl, int value, int colour) {
    blank_cells(column, row, text_length(tmpl));
    print_using_in(colour, column, row, tmpl, value);
  };
  switch (k) {
    case 1:
      beep();
      return pair(f.ao, f.bo, 2);
    case 2:
      written(5, 6, "##", f.ao * f.bo, 6);
      return pair(f.at, f.bo, 4);
    case 3:
      written(4, 6, "###", ot * f.bo, 6);
      return pair(f.ah, f.bo, 5);
    case 5:
      written(3, 6, "####", f.P1(), 7);
      return pair(f.ao, f.bt, 4);
    case 6:
      written(4, 7, "##", f.ao * f.bt, 6);
      return pair(f.at, f.bt, 5);
    case 7:
      written(3, 7, "###", ot * f.bt, 6);
      return pair(f.ah, f.bt, 6);
    case 9:
      written(2, 7, "####", f.P2(), 7);
      return pair(f.ao, f.bh, 4);
    case 10:
      written(1, 8, "####", f.ao * f.bh, 6);
      return pair(f.at, f.bh, 5);
    case 11:
      written(1, 8, "####", ot * f.bh, 6);
      return pair(f.ah, f.bh, 2);
    case 13:
      written(0, 8, "#####", f.P3(), 7);
      draw_line(at(8, 313), at(116, 313), 14, kStyleSolid);
      blank_cells(0, 10, 12);
      print_using_in(7, 0, 10, "#######    ", f.a * f.b);
      return {false, static_cast<double>(f.a * f.b), {}};
    default:  // steps 4, 8 and 12 are not asked in this layout
      return {false, 0, {}};
  }
}

// The full-width layout: one full-width digit a step at its cell, the carry hint under the
// partial product and the arrow between the digits multiplied.
WorkingStep ColumnBoard::full_width(int k) {
  if (k == 1) {
    beep();
    set_colour(4);
    print_over(1, 11, 12, "(一けたずつ)");
  }
  if (k == 13) return total();
  if (switches_.carry_hints) carry_hint(k);
  if (switches_.digit_arrows) move_arrow(k);
  if (k == 5) blank_cells(4, 7, 3);
  if (k == 9) blank_cells(2, 8, 3);
  struct Digit {
    int column, row, partial, place;  // the digit `place` (0 ones ... 3 thousands) of a partial
  };
  static const Digit kDigits[] = {{10, 6, 1, 0}, {8, 6, 1, 1}, {6, 6, 1, 2}, {4, 6, 1, 3},
                                  {8, 7, 2, 0},  {6, 7, 2, 1}, {4, 7, 2, 2}, {2, 7, 2, 3},
                                  {6, 8, 3, 0},  {4, 8, 3, 1}, {2, 8, 3, 2}, {0, 8, 3, 3}};
  const Digit& d = kDigits[k - 1];
  const int partial = d.partial == 1 ? f_.P1() : d.partial == 2 ? f_.P2() : f_.P3();
  const int powers[] = {1, 10, 100, 1000};
  // The thousands digit is the rest of the partial product; a 0 there is not asked.
  const int digit = d.place == 3 ? partial / 1000 : partial / powers[d.place] % 10;
  const bool askable = d.place != 3 || digit != 0;
  return {askable, static_cast<double>(digit), {Entry::FullWidthKey, d.column, d.row}};
}

// The carry into the next digit: a half-width blue digit under the partial product being written,
// in the right half of the column it goes into; only the latest one shows.
void ColumnBoard::carry_hint(int k) const {
  const ThreeDigitFactors& f = f_;
  const int ot = 10 * f.at + f.ao;
  struct Hint {
    int column, row, value;
  };
  Hint h{};
  switch (k) {
    case 2:
      h = {9, 7, f.ao * f.bo / 10 % 10};
      break;
    case 3:
      h = {7, 7, ot * f.bo / 100 % 10};
      break;
    case 4:
      h = {5, 7, f.P1() / 1000 % 10};
      break;
    case 6:
      h = {7, 8, f.ao * f.bt / 10 % 10};
      break;
    case 7:
      h = {5, 8, ot * f.bt / 100 % 10};
      break;
    case 8:
      h = {3, 8, f.P2() / 1000 % 10};
      break;
    case 10:
      h = {5, 9, f.ao * f.bh / 10 % 10};
      break;
    case 11:
      h = {3, 9, ot * f.bh / 100 % 10};
      break;
    case 12:
      h = {1, 9, f.P3() / 1000 % 10};
      break;
    default:
      return;
  }
  if (k != 2 && k != 6) blank_cells(h.column, h.row, 3);
  print_using_in(1, h.column, h.row, k == 2 ? "#" : "#  ", h.value);
}

// The arrow from the digit of b (at y = 130) up to the digit of a it multiplies (at y = 102); the
// arrow before it goes first.
void ColumnBoard::move_arrow(int k) const {
  struct Shaft {
    int from_x, to_x;
  };
  static const Shaft kShafts[] = {{174, 174}, {164, 148}, {160, 124}, {148, 164}, {142, 142},
                                  {134, 118}, {124, 160}, {118, 134}, {110, 110}};
  static const int kArrowOfStep[] = {0, 1, 2, 3, 3, 4, 5, 6, 6, 7, 8, 9, 9};
  auto draw = [](int arrow, int colour) {
    const Shaft& s = kShafts[arrow - 1];
    digit_arrow(s.from_x, 130, s.to_x, 102, colour);
  };
  if (k > 1) draw(kArrowOfStep[k - 1], 0);
  if (k < 13) draw(kArrowOfStep[k], 13);
}

// Step 13 of the full-width layout: the rule under the partial products, the product shown or
// typed from the ones.
WorkingStep ColumnBoard::total() const {
  const double ab = f_.a * f_.b;
  blank_cells(1, 9, 3);
  if (switches_.digit_arrows) move_arrow(13);
  draw_line(at(8, 313), at(196, 313), 14, kStyleSolid);
  if (!switches_.product_asked) {
    set_colour(7);
    print_at(0, 10, to_full_width(right_text("   " + to_text(ab), 6)));
    return {false, ab, {}};
  }
  set_colour(7);
  print_over(1, 11, 16, "(足して)");
  return {true, ab, {Entry::FullWidthOnesFirst, 10, 10, 6}};
}

}  // namespace pk::multiply
