// The place-order digit fields IN0G, IN0GZ and IN0GM: right-aligned on their last cell, digits
// pushed in from the right ("押上") or typed ones first ("下位").
#include <optional>

#include "drill_common/cells.h"
#include "drill_common/keys.h"
#include "drill_common/pkw.h"
#include "drill_common/pkw_internal.h"
#include "platform/events.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk {

namespace {

struct DigitField {
  bool full_width = false;   // two columns a character, "." taken too (IN0GZ)
  bool lower_boxes = false;  // BOX0M boxes (IN0GM)
  bool run_sec0 = false;
  int freed_colour = 0;  // what a deletion leaves in the freed cell
};

// "下の位から" on row 0 while a "下位" field waits: two cells before the message area, so that a
// miss's "大きい" or "小さい" reads apart from it, and gone when the field returns (the callers
// blank the message cells from column 20 only).
constexpr int kOnesFirstColumn = 18;
struct OnesFirstLine {
  OnesFirstLine() { print_at(kOnesFirstColumn, 0, "下の位から"); }
  ~OnesFirstLine() {
    const int x = cursor_pixel_position(0), y = cursor_pixel_position(1);
    pkw_detail::fill_pixels(kOnesFirstColumn * pkw_detail::kCellWidth, 0,
                            10 * pkw_detail::kCellWidth, pkw_detail::kCellHeight, 0);
    locate_cursor(x / pkw_detail::kCellWidth, y / pkw_detail::kCellHeight);
  }
};

void digit_field(const DigitField& f, double column, double row, double length,
                 const std::string& unit, const std::string& mode) {
  const int c = round_whole(column);
  const int n = round_whole(length);
  const int width = f.full_width ? 2 : 1;  // cells a character takes
  const bool ones_first = mode == "下位";
  // First column of an entry of k characters whose last one ends the field.
  auto first_column = [&](int k) { return c - width * (k - 1); };
  auto box = [&](int cells, int colour) {
    if (f.lower_boxes) {
      BOX0M(cells, colour);
    } else {
      BOX0(cells, colour);
    }
  };
  auto shown = [&](const std::string& entry) {
    return f.full_width ? to_full_width(entry) : entry;
  };

  set_ime_mode(2);
  std::optional<OnesFirstLine> ones_first_line;
  if (ones_first) ones_first_line.emplace();
  for (;;) {  // (re)start the field
    std::string entry;
    if (f.full_width) {
      pkw_detail::fill_pixels(first_column(n) * pkw_detail::kCellWidth,
                              round_whole(row) * pkw_detail::kCellHeight,
                              2 * n * pkw_detail::kCellWidth, 30, 0);
      print_at(first_column(n), row, spaces(2 * (n - 1)) + "＿");
    } else {
      locate_cursor(first_column(n), row);
      box(n, 0);
      print_text(spaces(n - 1), kSemi);
      if (f.lower_boxes) {
        pkw_detail::print_grid_mark();  // the first digit's box takes it away
      } else {
        print_text("_", kSemi);
      }
    }
    for (;;) {
      const std::string key = pkw_detail::wait_for_key({.run_sec0 = f.run_sec0});
      if (f.full_width) {
        pkw_detail::blank_cursor_mark(c * pkw_detail::kCellWidth,
                                      round_whole(row) * pkw_detail::kCellHeight, 30, 31);
      }
      const int code = key_code(key);
      if (code == kKeyEsc) {
        shared.TypedText = kEscText;
        return;
      }
      if (code == kKeyEnter) {
        if (entry.empty()) continue;
        shared.TypedText = entry;
        print_at(c + width, row, unit);
        return;
      }
      if (text_length(entry) >= n) break;  // a full field drops the entry
      const bool taken = (code >= '0' && code <= '9') || (f.full_width && code == '.');
      if (!taken) {
        if (entry.empty()) continue;
        const int old_first = first_column(text_length(entry));
        entry = ones_first ? entry.substr(1) : entry.substr(0, entry.size() - 1);
        locate_cursor(old_first, row);
        if (f.full_width) {
          box(2 * (text_length(entry) + 1), 0);
          print_text("　" + shown(entry), kSemi);
        } else {
          box(1, f.freed_colour);
          if (!entry.empty()) {  // the digits left move over cells that held their neighbours
            locate_cursor(old_first + 1, row);
            box(text_length(entry), 0);
            locate_cursor(old_first, row);
          }
          print_text(" " + entry, kSemi);
        }
        continue;
      }
      entry = ones_first ? key + entry : entry + key;
      const int k = text_length(entry);
      locate_cursor(first_column(k), row);
      box(width * k, 0);
      print_text(shown(entry), kSemi);
    }
  }
}

}  // namespace

void IN0G(double column, double row, double length, const std::string& unit,
          const std::string& mode) {
  digit_field({.run_sec0 = true}, column, row, length, unit, mode);
}

void IN0GZ(double column, double row, double length, const std::string& unit,
           const std::string& mode) {
  digit_field({.full_width = true}, column, row, length, unit, mode);
}

void IN0GM(double column, double row, double length, const std::string& unit,
           const std::string& mode) {
  digit_field({.lower_boxes = true, .run_sec0 = true, .freed_colour = 2}, column, row, length, unit,
              mode);
}

}  // namespace pk
