// The fraction answer grid of the grade-6 fraction units BUNJYOU6 (分数のかけ算), BUNJYO6
// (分数のわり算), BUNJJ61 (分数の計算(1)) and BUNJJ62 (分数の計算(2)): small numeric fields for
// numerators, denominators and whole parts, which the pupil moves between with the arrow keys,
// types into and confirms with Enter; the key help beside it; the move of a finished working line
// into the place of the one above; and the rules the units judge its lines by. Each unit holds
// its own copy of the grid in the system; here one grid serves all four, told apart by a
// GridVariant in each unit's file, one field a difference.
#pragma once
#include <array>
#include <string>

#include "platform/bitmap.h"
#include "units/fractions/fraction_screen.h"

namespace pk::fractions {

// Whose placing of the fields a grid uses: the layouts differ between the copies.
enum class LayoutTable {
  kMultiplication,  // layouts 1 to 6 of the multiplication unit
  kDivision,        // the same with the division unit's layouts 3 and 6
  kCalculation,     // the working lines of the calculation units: layouts 1, 2, 3, 4 and 6
};

// A black line that takes an earlier cursor mark away: from (x, y), this long.
struct EraseLine {
  int x = 0, y = 0, length = 0;
};

// What tells the four copies of the grid apart.
struct GridVariant {
  LayoutTable layouts = LayoutTable::kMultiplication;
  bool filters_keys = true;  // only codes 42 to 57 go into a field (else every key but Esc, Enter
                             // and the arrows)
  bool full_width = true;    // typed keys shown full-width, two columns each (else as typed)
  int cursor_colour = 14;    // the dotted underline of the current field
  // The black lines drawn before the cursor: from erase_x, erase_length long, under the line's
  // numerators and denominators.
  int erase_x = 80;
  int erase_length = 240;
  EraseLine extra_erase{};         // one more, where a copy draws one (length 0: none)
  int field_row_shift = 0;         // the fields stand this many rows above the layout's rows
  bool whole_part_narrow = false;  // layout 2: the whole part one character wide, the rest two
  int whole_bar_length = 80;  // layout 2: the bar drawn again from (112, 346) at Up, Down, Right
  bool whole_bar_blanks_mark = false;  // ... and a black line from (64, 363) over the whole
                                       // part's mark
  // MoveLineUp: the frames from (frame_x, 148) and (frame_x, 280), frame_width x 120; the strip
  // copied is strip_width x 121.
  int frame_x = 8;
  int frame_width = 360;
  int strip_width = 371;
};

// The typed values of a line: index 0 the whole part, 1 and 2 the first fraction, 3 and 4 the
// second, 5 and 6 the third. 0 is empty.
using Entries = std::array<double, 7>;

class FractionGrid {
 public:
  explicit FractionGrid(const GridVariant& variant) : v_(variant) {}

  Entries E{};

  // Where the grid stands (its origin column and row) and in which layout.
  void place(int x, int y, int layout);
  // The current field: column c and part s (1 numerator, 2 denominator; c 0 the whole part), and
  // the field's width in text columns.
  void start(int c, int s, int width);
  // The same on field k, whatever c and s say (the product fraction starts on its denominator
  // with the numerator's row chosen).
  void start_on(int k, int c, int s, int width);
  int layout() const { return layout_; }
  int origin_y() const { return y_; }
  int slot() const { return k_; }

  // The key loop, until Enter (Loop::kConfirmed) or Esc (Loop::kEscaped). The field typed in last
  // keeps what was typed; fields left with an arrow key keep theirs.
  Loop run();

 private:
  void show_cursor();
  void field_placed();
  void arrow(int code);
  void clear_field() const;

  GridVariant v_;
  int x_ = 0, y_ = 0, layout_ = 1;
  int c_ = 1, s_ = 2, k_ = 2, dx_ = 0, dy_ = 0, w_ = 4;
};

// The key help at the right of the screen: the four arrow caps on row 2, " で選択", "数値入力" and
// "  で確定" below them with the Enter cap.
void key_help_panel();

// A run's strip for MoveLineUp: a blank bitmap sized to the strip and the window reference,
// given back however the run ends.
class LineStrip {
 public:
  explicit LineStrip(const GridVariant& variant);
  ~LineStrip();
  LineStrip(const LineStrip&) = delete;
  LineStrip& operator=(const LineStrip&) = delete;
  // Moves line 3 (y 280 to 400) up into the place of line 2 (y 148), in a grey dotted frame, and
  // leaves line 3 black.
  void move_line_up();

 private:
  GridVariant v_;
  Bitmap strip_;
  Surface* window_ = nullptr;
};

// The cancel test: some whole number from 2 to 9 divides both products, or the denominator is
// above 1 and divides the numerator (11/11 and 22/11 are to be written as 1/1 and 2/1).
bool can_cancel(double numerator, double denominator);
// Whether n1/d1 and n2/d2 have the same value: exactly when all four are whole numbers (as
// 64-bit products), else to 1e-9 of their size. A zero denominator has no value.
bool same_value(double n1, double d1, double n2, double d2);
// Whether n1/d1 and n2/d2 agree in their first three decimals, floor(1000 n / d): exactly when
// all four are whole numbers, else to a tolerance of 1e-9, so that equal values always agree.
bool agree_to_thousandths(double n1, double d1, double n2, double d2);
// Whether a number is a whole number of at least 1 (a fraction written as a result must be).
bool positive_whole(double x);

}  // namespace pk::fractions
