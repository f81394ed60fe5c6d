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

// One field from its empty boxes to Enter or Esc; a full field that takes another key starts
// empty again.
class DigitFieldRun {
 public:
  DigitFieldRun(const DigitField& f, double column, double row, double length,
                const std::string& unit, const std::string& mode)
      : f_(f),
        c_(round_whole(column)),
        row_(row),
        n_(round_whole(length)),
        width_(f.full_width ? 2 : 1),
        ones_first_(mode == "下位"),
        unit_(unit) {}

  void run();

 private:
  // What a key did: the field goes on, is done, or starts again.
  enum class KeyEnd { kNext, kDone, kRestart };

  void draw_empty() const;
  KeyEnd take_key(std::string& entry) const;
  void delete_digit(std::string& entry) const;
  void add_digit(std::string& entry, const std::string& key) const;
  // First column of an entry of k characters whose last one ends the field.
  int first_column(int k) const { return c_ - width_ * (k - 1); }
  void box(int cells, int colour) const;
  std::string shown(const std::string& entry) const {
    return f_.full_width ? to_full_width(entry) : entry;
  }

  const DigitField f_;
  const int c_;
  const double row_;
  const int n_;
  const int width_;  // cells a character takes
  const bool ones_first_;
  const std::string unit_;
};

void DigitFieldRun::run() {
  set_ime_mode(2);
  std::optional<OnesFirstLine> ones_first_line;
  if (ones_first_) ones_first_line.emplace();
  for (;;) {
    draw_empty();
    std::string entry;
    KeyEnd end = KeyEnd::kNext;
    while (end == KeyEnd::kNext) end = take_key(entry);
    if (end == KeyEnd::kDone) return;
  }
}

void DigitFieldRun::draw_empty() const {
  if (f_.full_width) {
    pkw_detail::fill_pixels(first_column(n_) * pkw_detail::kCellWidth,
                            round_whole(row_) * pkw_detail::kCellHeight,
                            2 * n_ * pkw_detail::kCellWidth, 30, 0);
    print_at(first_column(n_), row_, spaces(2 * (n_ - 1)) + "＿");
    return;
  }
  locate_cursor(first_column(n_), row_);
  box(n_, 0);
  print_text(spaces(n_ - 1), kSemi);
  if (f_.lower_boxes) {
    pkw_detail::print_grid_mark();  // the first digit's box takes it away
  } else {
    print_text("_", kSemi);
  }
}

DigitFieldRun::KeyEnd DigitFieldRun::take_key(std::string& entry) const {
  const std::string key = pkw_detail::wait_for_key({.run_sec0 = f_.run_sec0});
  if (f_.full_width) {
    pkw_detail::blank_cursor_mark(c_ * pkw_detail::kCellWidth,
                                  round_whole(row_) * pkw_detail::kCellHeight, 30, 31);
  }
  const int code = key_code(key);
  if (code == kKeyEsc) {
    shared.TypedText = kEscText;
    return KeyEnd::kDone;
  }
  if (code == kKeyEnter) {
    if (entry.empty()) return KeyEnd::kNext;
    shared.TypedText = entry;
    print_at(c_ + width_, row_, unit_);
    return KeyEnd::kDone;
  }
  if (text_length(entry) >= n_) return KeyEnd::kRestart;  // a full field drops the entry
  const bool taken = (code >= '0' && code <= '9') || (f_.full_width && code == '.');
  if (!taken) {
    if (!entry.empty()) delete_digit(entry);
    return KeyEnd::kNext;
  }
  add_digit(entry, key);
  return KeyEnd::kNext;
}

// Any other key takes back the digit typed last.
void DigitFieldRun::delete_digit(std::string& entry) const {
  const int old_first = first_column(text_length(entry));
  entry = ones_first_ ? entry.substr(1) : entry.substr(0, entry.size() - 1);
  locate_cursor(old_first, row_);
  if (f_.full_width) {
    box(2 * (text_length(entry) + 1), 0);
    print_text("　" + shown(entry), kSemi);
    return;
  }
  box(1, f_.freed_colour);
  if (!entry.empty()) {  // the digits left move over cells that held their neighbours
    locate_cursor(old_first + 1, row_);
    box(text_length(entry), 0);
    locate_cursor(old_first, row_);
  }
  print_text(" " + entry, kSemi);
}

void DigitFieldRun::add_digit(std::string& entry, const std::string& key) const {
  entry = ones_first_ ? key + entry : entry + key;
  const int k = text_length(entry);
  locate_cursor(first_column(k), row_);
  box(width_ * k, 0);
  print_text(shown(entry), kSemi);
}

void DigitFieldRun::box(int cells, int colour) const {
  if (f_.lower_boxes) {
    BOX0M(cells, colour);
  } else {
    BOX0(cells, colour);
  }
}

void digit_field(const DigitField& f, double column, double row, double length,
                 const std::string& unit, const std::string& mode) {
  DigitFieldRun(f, column, row, length, unit, mode).run();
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
