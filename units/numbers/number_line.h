// The number line of SU1000 and SU10000: 51 small ticks 12 pixels apart (graphics colour 15, 8
// long) and 11 long ticks every fifth (colour 13, 12 long), with value markers (filled, pointing
// up from below) and answer markers (outlined, pointing down onto the line).
#pragma once

namespace pk::numbers {

// What tells the two lines apart; each unit fills it with designated initialisers.
struct NumberLine {
  int x0;                 // x of 0
  double per_unit;        // pixels per unit
  int small_y;            // top of the small ticks; the long ticks start 4 pixels higher
  int zero_column;        // "0" at (zero_column, 10) and the end label at (35, 10)
  const char* end_label;  // the number at the line's end
  int value_tip_y;        // the value marker: its tip, half its width, its height, its colour
  int value_half_width;
  int value_height;
  int value_colour;
  int answer_tip_y;  // the answer marker: its tip, half its width, its height
  int answer_half_width;
  int answer_height;

  double x_of(double v) const { return x0 + per_unit * v; }
  void draw() const;           // the ticks
  void draw_labelled() const;  // the ticks, "0" and the end label
  void value_marker(double v) const;
  void answer_marker(double w) const;  // in the attempt colour
};

}  // namespace pk::numbers
