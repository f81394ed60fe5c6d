#include "units/fractions/fraction_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "drill_common/cells.h"
#include "drill_common/keys.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk::fractions {

namespace {

struct Offset {
  int dx = 0, dy = 0;
};

// A fraction's numerator (part 1) or denominator (part 2) at column dx.
Offset part_at(int dx, int part) { return {dx, part == 1 ? 2 : 4}; }
int column_of(int k) { return (k + 1) / 2; }
int part_of(int k) { return k % 2 == 1 ? 1 : 2; }

// Where field k of a layout stands, relative to the grid's origin.
Offset offset_of(LayoutTable table, int layout, int k) {
  const bool calc = table == LayoutTable::kCalculation;
  const int c = column_of(k), part = part_of(k);
  switch (layout) {
    case 1:
      return part_at(calc ? 4 : 2, part);
    case 2:
      if (k == 0) return calc ? Offset{3, 3} : Offset{0, 3};
      return part_at(calc ? 7 : 4, part);
    case 3:
      if (table == LayoutTable::kDivision) {
        return k == 1 ? Offset{6, 2} : k == 2 ? Offset{3, 4} : Offset{9, 4};
      }
      if (calc) return k == 1 ? Offset{5, 2} : k == 3 ? Offset{13, 2} : Offset{9, 4};
      return k == 1 ? Offset{2, 2} : k == 3 ? Offset{9, 2} : Offset{6, 4};
    case 4:
      return part_at(calc ? 8 * c - 2 : 8 * c - 5, part);
    case 5:
      return part_at(6 * c - 5, part);
    default:  // 6
      if (calc) return part_at(6 * c - 3, part);
      return {table == LayoutTable::kDivision ? 10 * c - 8 : 7 * c - 4, 2};
  }
}

// How many fractions a layout's columns run over, for the arrow keys.
int columns_of(LayoutTable table, int layout) {
  if (layout == 5) return 3;
  if (layout == 6) return table == LayoutTable::kCalculation ? 3 : 2;
  return layout == 4 ? 2 : 1;
}

void black_line(double x, double y, double length) { draw_line(at(x, y), step(length, 0), 0); }

}  // namespace

void FractionGrid::place(int x, int y, int layout) {
  x_ = x;
  y_ = y;
  layout_ = layout;
}

void FractionGrid::start(int c, int s, int width) {
  c_ = c;
  s_ = s;
  w_ = width;
  if (layout_ == 2 && c == 0) {
    k_ = 0;
  } else if (layout_ == 3) {
    const bool division = v_.layouts == LayoutTable::kDivision;
    k_ = s == 1 ? (c == 2 && !division ? 3 : 1) : (c == 2 && division ? 4 : 2);
  } else if (layout_ == 6 && v_.layouts != LayoutTable::kCalculation) {
    k_ = 2 * (c - 1) + 1;
  } else {
    k_ = layout_ == 1 || layout_ == 2 ? s : 2 * (c - 1) + s;
  }
  field_placed();
}

void FractionGrid::start_on(int k, int c, int s, int width) {
  c_ = c;
  s_ = s;
  w_ = width;
  k_ = k;
  field_placed();
}

void FractionGrid::field_placed() {
  const Offset o = offset_of(v_.layouts, layout_, k_);
  dx_ = o.dx;
  dy_ = o.dy;
}

void FractionGrid::show_cursor() {
  const int rows = y_ + v_.field_row_shift;
  black_line(v_.erase_x, 33 * (rows + 3), v_.erase_length);
  black_line(v_.erase_x, 33 * (rows + 5), v_.erase_length);
  if (layout_ == 2) black_line(64, 33 * (y_ + 4), 30);
  if (v_.extra_erase.length > 0) {
    black_line(v_.extra_erase.x, v_.extra_erase.y, v_.extra_erase.length);
  }
  const int column = x_ + dx_, row = y_ + dy_ + v_.field_row_shift;
  draw_line(at(16 * column, 33 * (row + 1)), step(30, 0), v_.cursor_colour, kStyleDotted);
  locate_cursor(column, row);
}

void FractionGrid::clear_field() const {
  const int column = x_ + dx_, row = y_ + dy_ + v_.field_row_shift;
  fill_box(at(16 * column, 33 * row), step(16 * w_ - 1, 32), 0);
  locate_cursor(column, row);
}

void FractionGrid::arrow(int code) {
  if (code == kKeyUp) s_ = 1;
  if (code == kKeyDown) s_ = 2;
  if (code == kKeyRight) ++c_;
  if (code == kKeyLeft) --c_;
  if (layout_ != 2 && c_ < 1) c_ = 1;
  switch (layout_) {
    case 1:
      c_ = 1;
      k_ = s_;
      break;
    case 2:
      if (code == kKeyLeft) {
        c_ = 0;
        s_ = 2;
        k_ = 0;
      } else {
        c_ = 1;
        if (code != kKeyUp) s_ = 2;
        k_ = s_;
        draw_line(at(112, 346), step(v_.whole_bar_length, 0), 14);
        if (v_.whole_bar_blanks_mark) black_line(64, 363, 32);
      }
      if (v_.whole_part_narrow) w_ = code == kKeyLeft ? 2 : 4;
      break;
    case 3:
      if (v_.layouts == LayoutTable::kDivision) {
        k_ = code == kKeyUp ? 1 : code == kKeyLeft ? 2 : 4;
      } else {
        k_ = code == kKeyUp || code == kKeyLeft ? 1 : code == kKeyRight ? 3 : 2;
      }
      break;
    default: {
      c_ = std::clamp(c_, 1, columns_of(v_.layouts, layout_));
      if (layout_ == 6 && v_.layouts != LayoutTable::kCalculation) s_ = 1;
      k_ = 2 * (c_ - 1) + s_;
      break;
    }
  }
  field_placed();
}

Loop FractionGrid::run() {
  std::string typed;
  for (;;) {  // 1: the cursor shown, the typed text emptied
    show_cursor();
    typed.clear();
    for (;;) {
      const std::string key = wait_key();
      const int code = key_code(key);
      if (code == kKeyEsc) return Loop::kEscaped;
      if (code == kKeyEnter) {
        if (!typed.empty()) E[k_] = to_number(typed);
        return Loop::kConfirmed;
      }
      if (code >= kKeyRight && code <= kKeyDown) {
        if (!typed.empty()) E[k_] = to_number(typed);
        arrow(code);
        break;
      }
      const int cells = text_length(typed) * (v_.full_width ? 2 : 1);
      if (cells >= w_) {  // a full field starts over; the key is dropped
        E[k_] = 0;
        show_cursor();
        clear_field();
        break;
      }
      if (v_.filters_keys && (code < 42 || code > 57)) break;
      typed += key;
      show_cursor();
      clear_field();
      if (v_.full_width) {
        print_using(w_ == 6 ? "&    &" : "&  &", to_full_width(typed), kSemi);
      } else {
        print_using("& &", typed, kSemi);
      }
    }
  }
}

void key_help_panel() {
  set_colour(1);
  print_at(31, 3, " で選択");
  print_at(31, 4, "   ↓");
  print_at(31, 5, "数値入力");
  print_at(31, 6, "   ↓");
  print_at(31, 7, "  で確定");
  shared.AnswerColour = 3;
  shared.GlyphY = 66;
  const std::array<void (*)(), 4> caps = {UY0, DY0, LY0, RY0};
  for (size_t i = 0; i < caps.size(); ++i) {
    shared.GlyphX = static_cast<int16_t>(496 + 32 * i);
    caps[i]();
  }
  sign_at(496, 231, RK0);
}

LineStrip::LineStrip(const GridVariant& variant) : v_(variant) {
  new_bitmap(strip_);
  make_blank_bitmap(strip_, v_.strip_width, 121);
  keep_screen_image(0, 1);
  window_ = &screen_surface(0);
}

LineStrip::~LineStrip() {
  delete_bitmap(strip_);
  release_surface(*window_);
}

void LineStrip::move_line_up() {
  const int x = v_.frame_x, w = v_.frame_width;
  outline_box(x, 148, w, 120, 0);
  outline_box(x, 280, w, 120, 1, kStyleDotted);
  copy_bitmap_piece(strip_, 0, 0, v_.strip_width, 121, *window_, 0, 280);
  PI0();
  wait_ticks(10);
  filled_box(x, 280, w, 120, 0);
  copy_bitmap_piece(*window_, 0, 148, v_.strip_width, 121, strip_, 0, 0);
  beep();
}

bool can_cancel(double numerator, double denominator) {
  const long n = std::labs(round_whole(numerator)), d = std::labs(round_whole(denominator));
  if (d == 0) return false;
  for (long f = 2; f <= 9; ++f) {
    if (n % f == 0 && d % f == 0) return true;
  }
  return d > 1 && n % d == 0;
}

bool same_value(double n1, double d1, double n2, double d2) {
  if (d1 == 0 || d2 == 0) return false;
  auto whole = [](double x) { return std::floor(x) == x && std::fabs(x) < 4e9; };
  if (whole(n1) && whole(d1) && whole(n2) && whole(d2)) {
    using Wide = __int128;  // products of entries of three digits in three factors, crossed
    return static_cast<Wide>(n1) * static_cast<Wide>(d2) ==
           static_cast<Wide>(n2) * static_cast<Wide>(d1);
  }
  const double a = n1 * d2, b = n2 * d1;
  return std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b));
}

namespace {
long thousandths(double n, double d) {
  auto whole = [](double x) { return std::floor(x) == x && std::fabs(x) < 1e12; };
  if (whole(n) && whole(d)) {
    __int128 num = static_cast<__int128>(n) * 1000, den = static_cast<__int128>(d);
    if (den < 0) {
      num = -num;
      den = -den;
    }
    __int128 q = num / den;
    if (num % den != 0 && num < 0) --q;  // floor, not towards zero
    return static_cast<long>(q);
  }
  return static_cast<long>(std::floor(1000 * n / d + 1e-9));
}
}  // namespace

bool agree_to_thousandths(double n1, double d1, double n2, double d2) {
  if (d1 == 0 || d2 == 0) return false;
  return thousandths(n1, d1) == thousandths(n2, d2);
}

bool positive_whole(double x) { return x >= 1 && std::floor(x) == x; }

}  // namespace pk::fractions
