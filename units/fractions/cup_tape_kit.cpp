#include "units/fractions/cup_tape_kit.h"

#include <algorithm>

#include "drill_common/cells.h"
#include "drill_common/keys.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "state/shared_state.h"

namespace pk::fractions {

namespace {

// The scale of both cups, in graphics colour 13 from the left edge: the 1-dL (1-L) mark at the
// top of the water, the half, and the tenths.
void draw_scale(Surface& cup) {
  set_pen_width(cup, 1);
  draw_line(cup, at(0, 16), step(16, 0), 13);
  draw_line(cup, at(0, 136), step(12, 0), 13);
  for (int k = 1; k <= 9; ++k) draw_line(cup, at(0, 16 + 24 * k), step(8, 0), 13);
}

// The rim, an open box in white.
void draw_rim(Surface& cup, int width, double left, double right, double bottom) {
  set_pen_width(cup, width);
  draw_line(cup, at(left, 0), at(left, bottom), 15);
  draw_line(cup, here(), at(right, bottom), 15);
  draw_line(cup, here(), at(right, 0), 15);
  set_pen_width(cup, 1);
}

void make_cup(Bitmap& cup, CupForm form, bool full) {
  new_bitmap(cup);
  make_blank_bitmap(cup, kCupWidth, kCupHeight);
  if (form == CupForm::kOnBlack) {
    fill_box(cup, at(0, 0), at(kCupWidth - 1, kCupHeight - 1), 0);
    if (full) fill_box(cup, at(1, 16), step(158, 250), 3);
    draw_scale(cup);
    draw_rim(cup, 4, 0, 160, 256);
  } else {
    if (full) {
      fill_box(cup, at(1, 0), step(158, 16), 0);
      fill_box(cup, at(1, 17), step(158, 239), 3);
    } else {
      fill_box(cup, at(0, 0), at(kCupWidth - 1, kCupHeight - 1), 0);
    }
    draw_scale(cup);
    draw_rim(cup, 3, 1, 158, 255);
  }
}

// Whether a key that does not move the loop confirms it (`also` are the keys that confirm when
// other keys beep).
enum class KeyTurn { kConfirm, kBeep };
KeyTurn other_key(OtherKey rule, int code, int also1, int also2) {
  if (rule == OtherKey::kConfirms) return KeyTurn::kConfirm;
  return code == kKeyEnter || code == also1 || code == also2 ? KeyTurn::kConfirm : KeyTurn::kBeep;
}

Loop confirmed(int position) {
  shared.TypedText = to_text(position);
  return Loop::kConfirmed;
}

// A small triangle with its tip at (x, y), pointing right at the cup.
void level_mark(double x, double y) {
  filled_triangle(at(x, y), at(x - 8, y - 4), at(x - 8, y + 4), 11, 3);
}

void number_line(double x, double y, double length, int colour, double tick_step, int ticks,
                 double tall_step) {
  draw_line(at(x, y), step(length, 0), colour);
  for (int k = 1; k <= ticks; ++k) draw_line(at(x + tick_step * k, y), step(0, -8), 13);
  for (int k = 0; k * tall_step <= length; ++k) {
    draw_line(at(x + tall_step * k, y), step(0, -12), 13);
  }
}

}  // namespace

CupTapeRun::CupTapeRun(const KitVariant& variant) : variant_(variant) {
  make_cup(empty_cup_, variant.cups, false);
  make_cup(full_cup_, variant.cups, true);
  keep_screen_image(0, 1);
  window_ = &screen_surface(0);
}

CupTapeRun::~CupTapeRun() {
  click_.reset();
  delete_bitmap(empty_cup_);
  delete_bitmap(full_cup_);
  release_surface(*window_);
}

void CupTapeRun::copy_cup(const Bitmap& cup, double sx, double sy, double w, double h, double x,
                          double y) {
  copy_bitmap_piece(*window_, x, y, w, h, cup, sx, sy);
}

void CupTapeRun::show_cup(const Bitmap& cup, double x, double y) {
  copy_cup(cup, 0, 0, kCupWidth, kCupHeight, x, y);
}

void CupTapeRun::open_click() { click_.emplace(ClickSound{.alias = "wave0", .from = 7, .to = 8}); }

void CupTapeRun::click() { click_->click(); }

void CupTapeRun::close_click() { click_.reset(); }

void CupTapeRun::draw_level_marks(int d) {
  const double h = 240.0 / d;
  for (int k = 0; k <= d; ++k) level_mark(kCupX - 4, variant_.cup_top + 256 - k * h);
}

Loop CupTapeRun::cup_fill(int d, int& level) {
  const double top = variant_.cup_top;
  draw_level_marks(d);
  for (;;) {
    const int code = next_key_code();
    if (code == kKeyEsc) return Loop::kEscaped;
    if (code == kKeyUp) {
      if (++level > d) {
        level = d;
        if (variant_.cup_marks_again) draw_level_marks(d);
        continue;
      }
      const double m = level * 240.0 / d;
      copy_cup(full_cup_, 0, 256 - m, kCupWidth, m - 2, kCupX, top + 256 - m);
    } else if (code == kKeyDown) {
      if (--level < 0) {
        level = 0;
        if (variant_.cup_marks_again) draw_level_marks(d);
        continue;
      }
      const double m = (d - level) * 240.0 / d;
      copy_cup(empty_cup_, 0, 16, kCupWidth, m - 2, kCupX, top + 16);
    } else if (other_key(variant_.cup_keys, code, kKeyRight, kKeyLeft) == KeyTurn::kConfirm) {
      return confirmed(level);
    } else {
      PI0();
    }
  }
}

Loop CupTapeRun::tape_fill(int d, int& count) {
  const double w = 400.0 / d;
  const double x0 = variant_.tape_left;
  for (;;) {
    const int code = next_key_code();
    if (code == kKeyEsc) return Loop::kEscaped;
    if (code == kKeyRight) {
      count = std::clamp(count + 1, 0, d);
      if (variant_.tape_parts_edged) {
        edged_box(x0 + (count - 1) * w, 280, w, 40, 15, 3);
      } else {
        filled_box(x0 + 1 + (count - 1) * w, 281, w - 2, 38, 3);
      }
    } else if (code == kKeyLeft) {
      count = std::clamp(count - 1, 0, d);
      if (variant_.tape_parts_edged) {
        edged_box(x0 + count * w, 280, w, 40, 15, 0);
      } else {
        filled_box(x0 - 1 + (count + 1) * w, 281, 2 - w, 38, 0);
      }
    } else if (other_key(variant_.tape_keys, code, kKeyUp, kKeyDown) == KeyTurn::kConfirm) {
      return confirmed(count);
    } else {
      PI0();
    }
  }
}

Loop CupTapeRun::number_line_marker(int& position) {
  for (;;) {
    const int code = next_key_code();
    if (code == kKeyEsc) return Loop::kEscaped;
    if (code == kKeyRight || code == kKeyLeft) {
      position = std::clamp(position + (code == kKeyRight ? 1 : -1), 0, 10);
      print_over(2 * position + 2, 8, 6, "  ↑  ");
    } else if (other_key(variant_.marker_keys, code, kKeyUp, kKeyDown) == KeyTurn::kConfirm) {
      return confirmed(position);
    } else {
      PI0();
    }
  }
}

void number_line_A() { number_line(70, 247, 400, 12, 40, 9, 200); }
void number_line_B() { number_line(80, 247, 320, 13, 32, 9, 160); }
void number_line_D() { number_line(80, 214, 400, 12, 40, 9, 200); }
void number_line_E(int y) { number_line(16, y, 600, 13, 10, 60, 100); }

void arrow_key_hint(void (*first)(), void (*second)()) {
  shared.AnswerColour = 15;
  sign_at(64, 99, first);
  sign_at(96, 99, second);
  print_at(9, 3, "キーで");
}

}  // namespace pk::fractions
