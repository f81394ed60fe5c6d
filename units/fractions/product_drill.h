// The run of the two grade-6 units that multiply and divide fractions the written way, BUNJYOU6
// (分数のかけ算) and its division twin BUNJYO6 (分数のわり算): mixed numbers turned into improper
// fractions, the whole calculation written as one product in the fraction grid and cancelled
// there, then the single product fraction, and from it the whole or the mixed number. Each unit's
// file gives a ProductUnit: its grid, its eight rows (operands, drawing, grids) and one field for
// every other difference between the two.
#pragma once
#include <array>
#include <string>

#include "drill_common/pkw.h"
#include "units/fractions/fraction_grid.h"

namespace pk::fractions {

// The operands of the line being worked on: T0 the whole part of a mixed number, (T1, T2),
// (T3, T4) and (T5, T6) the factors' numerators and denominators. They live for the whole run:
// the rows that draw from the previous question's T3 find it there.
using Terms = std::array<double, 7>;

// How a row's mixed numbers become improper fractions before the product.
enum class Numerators {
  kNone,   // no mixed number
  kTyped,  // one, its numerator typed at (6, 5)
  kGrid,   // two, both numerators typed in a grid of layout 6 on line 2
};

// Where a grid stands: its layout and origin.
struct GridPlace {
  int layout = 4;
  int x = 4;
  int y = 3;
};

struct ProductRow {
  // Chooses question q's Terms (T3 still holds the last question's) and draws line 1 (the
  // problem) and line 2 in text colour 7.
  void (*question)(Terms& t, int q) = nullptr;
  int later_top = 16;  // later questions clear the window from this y (0 the whole window)
  Numerators numerators = Numerators::kNone;
  GridPlace product;           // the product grid: on line 2, or on line 3 after the numerators
  void (*line3)() = nullptr;   // line 3's "＝", signs and bar, drawn before its product grid
  Entries presets{};           // the product grid's entries before each turn (1 where no field)
  bool three_factors = false;  // the product runs over E1 to E6
  bool missing_from_start = false;  // "入力不足" sends the cursor back to the start field (else it
                                    // stays where Enter was pressed)
  std::string cancel_text = "約分を";
  bool cancel_chime = false;     // PIPO0 with cancel_text
  bool praised_in_grid = false;  // a right product gets OK0 at once and the finished word
  bool whole_when_denominators_one = false;  // a product over 1 x 1 goes straight to the whole
                                             // number
  int ones_from = 7;  // the product fraction's step sets T(ones_from) to T6 to 1
};

struct ProductUnit {
  std::string counts;  // the question count table
  GridVariant grid;
  std::array<ProductRow, 8> rows;
  // Whether a grid's product equals the problem's value (over the row's factors).
  bool (*equals_problem)(const Entries& e, const Terms& t, const ProductRow& row) = nullptr;
  std::string finished_word;  // a step that has judged itself
  int finished_pause = 30;    // wait_ticks after a finished question
  int question_pause = 1;     // TIMER0 between questions
  // Before a message: text colour 5, CLE0 and text colour AnswerColour (else the message area is
  // only cleared); "入力不足" then in AnswerColour (else in text colour 2).
  bool full_message_reset = true;
  bool missing_beeps = true;            // the product fraction's "入力不足" ends with PI0
  bool cancel_chime = true;             // the product fraction's "約分を " comes with PIPO0
  Praise whole_praise = Praise::PIPO0;  // a right whole number
  bool numerators_go_on = false;        // right improper numerators of a grid lead straight on
  int product_bar_x = 80, product_bar_length = 76;  // the product fraction's bar at y 346
  int mixed_bar_x = 112, mixed_bar_length = 60;     // the mixed number's bar at y 346
};

// One set of the unit, as its run operation plays it.
void run_product_drill(const ProductUnit& unit);

// to_full_width(to_text(x)): a full-width blank, then the digits, as the problems print numbers.
std::string full(double x);
// full(x) printed at (column, row).
void full_at(int column, int row, double x);
// A fraction bar in graphics colour 14 from (x, y), 48 pixels long unless said.
void bar(double x, double y, double length = 48);
// Row 8's third denominator beside T2 and T4: T2 MOD m + 2, m from 5 down while the product of
// the three denominators is above 99 (with m = 1 it is 2, and the product at most 98).
int third_denominator(int t2, int t4);
// The remainder of a rounded value, never below 0 (the operand rules take it of the previous
// question's T3, which a pupil's entries may have made negative).
int mod(double x, int m);

}  // namespace pk::fractions
