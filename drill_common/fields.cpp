// The general answer fields IN0 and IN0Z, and the one-key fields IN0S, IN0SZ and IN0SM.
#include <algorithm>

#include "drill_common/cells.h"
#include "drill_common/keys.h"
#include "drill_common/pkw.h"
#include "drill_common/pkw_internal.h"
#include "platform/events.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk {

namespace pkw_detail {

std::string wait_for_key(const KeyWait& how) {
  for (;;) {
    std::string key = read_key();
    if (how.drop_double_byte) key = single_byte_only(key);
    if (how.run_sec0) SEC0();
    if (!key.empty()) return key;
  }
}

}  // namespace pkw_detail

namespace {

using pkw_detail::fill_pixels;
using pkw_detail::kCellHeight;
using pkw_detail::kCellWidth;

const std::string kDivide = "÷";

bool is_field_key(int code) { return code >= 42 && code <= 58; }

// IN0 stores three keys as other characters: "*" the letter x, "/" the division sign, "," "=".
std::string stored_half_width(const std::string& key) {
  if (key == "*") return "x";
  if (key == "/") return kDivide;
  if (key == ",") return "=";
  return key;
}

std::string stored_full_width(const std::string& key) {
  if (key == "+") return "＋";
  if (key == "-") return "－";
  if (key == "*") return "×";
  if (key == "/") return "÷";
  return to_full_width(key);
}

bool ends_with_divide(const std::string& text) {
  return text.size() >= kDivide.size() &&
         text.compare(text.size() - kDivide.size(), kDivide.size(), kDivide) == 0;
}

}  // namespace

void IN0(double column, double row, double length, const std::string& unit) {
  const int x = round_whole(column) * kCellWidth;
  const int y = round_whole(row) * kCellHeight;
  const int n = round_whole(length);
  std::string& text = shared.TypedText;
  set_ime_mode(2);
  for (;;) {  // (re)start the field
    // The field's cells, and those of a text that ran one byte over the length with a "÷".
    const int cells = std::max(n + text_length(unit), text_length(text));
    text.clear();
    fill_pixels(x, y, cells * kCellWidth, kCellHeight, 0);
    print_at(column, row, "_");
    for (;;) {
      const std::string key =
          pkw_detail::wait_for_key({.run_sec0 = true, .drop_double_byte = true});
      const int code = key_code(key);
      if (code == kKeyEsc) {
        text = kEscText;
        return;
      }
      pkw_detail::blank_cursor_mark(x - 1, y, 29, 17);
      if (code == kKeyEnter) {
        if (text.empty()) break;
        print_at(column, row, text);
        BOX0(text_length(unit), 0);
        print_text(unit, kSemi);
        return;
      }
      if (text_length(text) >= n) break;  // typing past the length drops the entry
      if (!is_field_key(code)) {
        const int cut = ends_with_divide(text) ? 2 : 1;
        text = left_text(text, std::max(0, text_length(text) - cut));
        print_at(column, row, text);
        BOX0(cut, 0);
        if (text.empty()) break;
        continue;
      }
      text += stored_half_width(key);
      print_at(column, row, text);
    }
  }
}

void IN0Z(double column, double row, double length, const std::string& unit) {
  const int x = round_whole(column) * kCellWidth;
  const int y = round_whole(row) * kCellHeight;
  const int n = round_whole(length);
  std::string& text = shared.TypedText;
  set_ime_mode(2);
  for (;;) {
    text.clear();
    fill_pixels(x, y, 2 * n * kCellWidth, 32, 0);
    print_at(column, row, "＿");
    for (;;) {
      const std::string key = pkw_detail::wait_for_key({});
      const int code = key_code(key);
      if (code == kKeyEsc) {
        text = kEscText;
        return;
      }
      pkw_detail::blank_cursor_mark(x, y, 29, 32);
      if (code == kKeyEnter) {
        if (text.empty()) break;
        print_at(column + text_length(text), row, unit);
        text = to_half_width(text);
        return;
      }
      if (text_length(text) >= 2 * n) break;
      if (!is_field_key(code)) {
        text = left_text(text, std::max(0, text_length(text) - 2));
        print_at(column, row, text);
        BOX0(2, 0);
        if (text.empty()) break;
        continue;
      }
      fill_pixels(x, y, (text_length(text) + 1) * kCellWidth, 32, 0);
      text += stored_full_width(key);
      print_at(column, row, text);
    }
  }
}

namespace {

// The one-key fields differ in their box, cursor mark, echo and timer.
struct OneKeyField {
  bool close_ime = false;
  bool lower_box = false;  // BOX0M instead of BOX0
  int cells = 1;
  const char* mark = "_";
  int mark_line_width = 16;
  // The mark is blanked down to the cell's last pixel row (not on the grid screens, whose lines
  // run there).
  bool mark_to_cell_bottom = false;
  bool full_width = false;  // echo full-width, followed by the unit text
  bool run_sec0 = false;
  // The box from this many pixels right of the cell's left edge, not from one left of it (BOX0):
  // a point at the foot of the gap before the field stays whole.
  int box_inset = -1;
};

void one_key_field(const OneKeyField& f, double column, double row, const std::string& unit) {
  if (f.close_ime) set_ime_mode(2);
  locate_cursor(column, row);
  if (f.lower_box) {
    BOX0M(f.cells, 0);
    pkw_detail::print_grid_mark();
  } else if (f.box_inset >= 0) {
    const int x = round_whole(column) * kCellWidth;
    fill_pixels(x + f.box_inset, round_whole(row) * kCellHeight, f.cells * kCellWidth - f.box_inset,
                kCellHeight + 1, 0);
    print_at(column, row, f.mark);
  } else {
    BOX0(f.cells, 0);
    print_text(f.mark, kSemi);
  }
  for (;;) {
    const std::string key = pkw_detail::wait_for_key({.run_sec0 = f.run_sec0});
    const int x = round_whole(column) * kCellWidth;
    const int y = round_whole(row) * kCellHeight;
    const int code = key_code(key);
    const bool taken = code == kKeyEsc || (code >= 48 && code <= 58);
    if (f.mark_to_cell_bottom) {
      pkw_detail::blank_cursor_mark(x, y, 30, f.mark_line_width);
    } else if (taken) {
      // The grid fields' raised mark, which an ignored key leaves; the grid's lines stay whole.
      fill_pixels(x, y + 30, f.mark_line_width, 1, 0);
    }
    if (code == kKeyEsc) {
      shared.TypedText = kEscText;
      return;
    }
    if (!taken) continue;
    print_at(column, row, f.full_width ? to_full_width(key) + unit : key);
    shared.TypedText = key;
    return;
  }
}

}  // namespace

void IN0S(double column, double row, const std::string& unit) {
  one_key_field({.close_ime = true, .mark_to_cell_bottom = true}, column, row, unit);
}

void IN0SZ(double column, double row, const std::string& unit) {
  one_key_field({.cells = 2,
                 .mark = "＿",
                 .mark_line_width = 32,
                 .mark_to_cell_bottom = true,
                 .full_width = true},
                column, row, unit);
}

namespace pkw_detail {

void IN0SZ_after_point(double column, double row) {
  one_key_field({.cells = 2,
                 .mark = "＿",
                 .mark_line_width = 32,
                 .mark_to_cell_bottom = true,
                 .full_width = true,
                 .box_inset = kPointRight},
                column, row, "");
}

}  // namespace pkw_detail

void IN0SM(double column, double row, const std::string& unit) {
  one_key_field({.close_ime = true, .lower_box = true, .run_sec0 = true}, column, row, unit);
}

}  // namespace pk
