// The length kit of NAGASA21 and NAGASA22: the ruler strips as data (the centimetre, millimetre
// and 30-cm rulers, the metre stick and the tape measure), the tape laid along them, the magnifier
// of the millimetre rows, the pointer marks, the outline of a typed length, the digits of the
// column sums, and the pieces of a part's answer that both units' loops call. Each unit writes its
// own loop and rows; what they draw with stands here once.
//
// Rulers, tapes and outlines start at x = 10 (a length of 0); widths are a length times the
// ruler's scale and need not be whole numbers (the painter rounds them). Outlines take typed
// values as they come: a width past the window is clipped, 0 is a line and a negative width runs
// leftwards.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "units/measure/measure_kit.h"

namespace pk::measure {

constexpr double kRulerLeft = 10;

// Marks of a ruler at x0 + offset + spacing x k for k = first to last.
struct MarkRun {
  double offset = 0;
  double spacing = 0;
  int first = 1;
  int last = 1;
};
// Black ticks of `length` pixels going down from the strip's top.
struct Ticks {
  double length = 0;
  MarkRun at = {};
};
// Red circles (outline only) or arcs of `radius` about (x, y0 + dy); an arc runs clockwise from
// the fraction `start` of a turn to `end`.
struct RedMarks {
  double radius = 0;
  double dy = 0;
  MarkRun at = {};
  double start = 0;  // both 0: whole circles
  double end = 0;
};

// One ruler strip, drawn in this order: the yellow strip, the ticks, the black full-height lines,
// the base line, the red circles, the red arcs.
struct Ruler {
  double scale = 0;  // pixels per unit of the tapes laid along it (cm or mm)
  double width = 0;
  double height = 0;
  std::vector<Ticks> ticks = {};
  std::vector<MarkRun> full_lines = {};  // as tall as the strip
  double base_dy = 0;                    // the base line: y0 + base_dy, from x0
  double base_length = 0;
  RedMarks circles = {};
  RedMarks arcs = {};
};

extern const Ruler kCentimetreRuler;  // 40 px per cm
extern const Ruler kMillimetreRuler;  // 4 px per mm
extern const Ruler kThirtyCmRuler;    // 2 px per mm
extern const Ruler kMetreStick;       // 4.8 px per cm
extern const Ruler kTapeMeasure;      // 1.2 px per cm

// The ruler with its top left at (10, y0).
void draw_ruler(const Ruler& ruler, double y0);
// A tape filled from (10, y), `width` wide and `height` high.
void tape(double y, double width, int colour = 3, double height = 40);
// The magnified millimetres of the rows that read millimetres: the tape's end m = length MOD 10
// millimetres after a centimetre mark, at 10 pixels a millimetre, in a white frame at (420, 148).
void magnifier(int millimetres);
// A lime triangle pointing down at x, its tip at y 279 on a ruler at y0 = 280.
void pointer_mark(double x);
// The outline of a typed length from (10, y), `width` wide and 40 high.
void answer_outline(double y, double width, int colour, int style);
// A value below 100 as full-width digits: the tens (10 or more) at column - 2, the ones at column,
// in the text colour in force.
void column_digits(int value, int column, int row);
// The last digit of a number as one full-width character.
std::string full_width_digit(int value);

// Where a part is answered: IN0's field.
struct LengthField {
  int column = 0;
  int row = 0;
  int length = 0;
  std::string unit = {};
};
// How a typed value is drawn back over the tape: its outline from (10, y), start + per_unit x the
// typed value wide, in the bright hue of the field (graphics colour 2 x AnswerColour + 1) or its
// dim one (2 x AnswerColour). per_unit 0: nothing is drawn.
struct TypedOutline {
  double y = 280;
  double start = 0;
  double per_unit = 0;
  int style = 0;  // kStyleSolid or kStyleDotted
  bool dim = false;
};

// What one part of a question asks: its right value and field, and how a typed value is drawn
// back; or, without a field, only how the question goes on (the step word).
struct LengthPart {
  double right = 0;
  std::optional<LengthField> field = {};
  TypedOutline outline = {};
  std::string step_word = {};  // "TUGI": the question is over; "JUMP": on to its next part
};
inline const std::string kNextQuestion = "TUGI";
inline const std::string kNextPart = "JUMP";

// One try at a part's field: CLE0, the field in AnswerColour, the typed value's outline (right or
// wrong), then OK0 for a right value or NG0 for a wrong one. Esc: Escaped, nothing judged.
Try try_field(const LengthField& field, double right, const TypedOutline& outline);

}  // namespace pk::measure
