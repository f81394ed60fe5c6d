// The working boards of three-digit multiplication (JYOU4): the ThinkingPanel, which shows a x b
// as the sum of nine digit products in three groups (a times the ones, the tens and the hundreds
// of b), and the ColumnBoard, the written calculation in a half-width layout (the products of
// digit pairs typed as numbers) or a full-width one (every digit of the partial products typed in
// its cell). Both advance in 13 numbered steps; the unit decides which steps it asks and reads and
// judges the answers. The column steps also drive the panel beside them, which then illustrates.
#pragma once

#include "units/multiply/written_kit.h"

namespace pk::multiply {

// The two three-digit factors, their digits and partial products.
struct ThreeDigitFactors {
  int a = 0, b = 0;
  int ah = 0, at = 0, ao = 0;
  int bh = 0, bt = 0, bo = 0;
  int P1() const { return a * bo; }  // written in its place
  int P2() const { return a * bt; }  // written one place to the left
  int P3() const { return a * bh; }  // written two places to the left
  static ThreeDigitFactors of(int a, int b);
};

// What a board's step asks: its right value and field, or nothing (`askable` false: the step was
// drawn and there is nothing to ask, or its thousands digit is 0).
struct WorkingStep {
  bool askable = true;
  double right = 0;
  AnswerField field;
};

class ThinkingPanel {
 public:
  // `offset`: the panel's columns move right by that many cells (0 as the whole question, 4 or 6
  // beside a column board); the problem and its fan are shown only at offset 0.
  ThinkingPanel(const ThreeDigitFactors& f, int offset) : f_(f), offset_(offset) {}

  // Draws panel step k (1 to 13) and gives its right value and field.
  WorkingStep step(int k);
  // The product under the partial products, and a pause.
  void finale() const;

 private:
  int column(int c) const { return c + offset_; }
  double x(double px) const { return px + 16 * offset_; }
  // The multiplier of group g (1 to 3): the ones, tens or hundreds of b.
  int multiplier(int g) const;
  // The line being worked on ends in "=" for its answer.
  enum class EqualsSign { After, None };
  void multiplier_line(int g, int colour, EqualsSign sign) const;
  void digit_line(int k, int colour, EqualsSign sign) const;
  // The three digit lines of group g in blue; the group stays the lines' group.
  void digit_lines(int g);
  // A digit line finished: in white with the right value of the step before after its "=".
  void digit_line_done(int k, const char* value_template, int blank) const;
  void frame(int width) const;
  void connector(int g) const;
  void rule(int y, double from_x, int length) const;
  void partial_product(int g) const;
  void clear(double px, double py, double w, double h) const;
  WorkingStep asks(double right, int column_at_0, int row, int width, Entry entry);
  // The first step of each group of three digit lines.
  WorkingStep first_group();
  WorkingStep second_group();
  WorkingStep third_group();

  const ThreeDigitFactors f_;
  const int offset_;
  int group_ = 1;        // the group whose digit lines are up
  double previous_ = 0;  // the right value of the step before
};

// The column board's switches, set by the unit per row.
struct ColumnSwitches {
  bool carry_hints = false;    // the carry into the next digit under the partial product
  bool digit_arrows = false;   // an arrow from the digit of b to the digit of a
  bool product_asked = false;  // step 13 asks the product (else shows it)
};
enum class ColumnLayout { HalfWidth, FullWidth };

class ColumnBoard {
 public:
  ColumnBoard(const ThreeDigitFactors& f, ColumnLayout layout, const ColumnSwitches& switches,
              ThinkingPanel& panel)
      : f_(f), layout_(layout), switches_(switches), panel_(panel) {}

  // Draws column step k (1 to 13), runs the panel steps it drives, and gives its right value and
  // field (nothing at steps 4, 8 and 12 of the half-width layout, at a thousands digit of 0, and
  // at step 13 when the product is shown).
  WorkingStep step(int k);

 private:
  void problem() const;
  void run_panel(int k);
  WorkingStep half_width(int k) const;
  WorkingStep full_width(int k);
  void carry_hint(int k) const;
  void move_arrow(int k) const;
  WorkingStep total() const;

  const ThreeDigitFactors f_;
  const ColumnLayout layout_;
  const ColumnSwitches switches_;
  ThinkingPanel& panel_;
};

}  // namespace pk::multiply
