#include "units/measure/rulers.h"

#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk::measure {

const Ruler kCentimetreRuler{
    .scale = 40,
    .width = 610,
    .height = 80,
    .ticks = {{.length = 24, .at = {.spacing = 40, .last = 15}}},
    .base_dy = 26,
    .base_length = 610,
    .circles = {.radius = 4, .dy = 31, .at = {.spacing = 200, .last = 2}},
    .arcs = {.radius = 14, .dy = 31, .at = {.spacing = 200}, .start = 0.95, .end = 0.55},
};

// A millimetre tick at zero but no centimetre tick there; the half-centimetre ticks at even k lie
// under the longer centimetre ones.
const Ruler kMillimetreRuler{
    .scale = 4,
    .width = 610,
    .height = 60,
    .ticks = {{.length = 12, .at = {.spacing = 4, .first = 0, .last = 152}},
              {.length = 16, .at = {.spacing = 20, .last = 30}},
              {.length = 24, .at = {.spacing = 40, .last = 15}}},
    .base_dy = 26,
    .base_length = 615,
    .circles = {.radius = 4, .dy = 31, .at = {.spacing = 200, .last = 3}},
    .arcs = {.radius = 14, .dy = 31, .at = {.spacing = 400}, .start = 0.95, .end = 0.55},
};

const Ruler kThirtyCmRuler{
    .scale = 2,
    .width = 610,
    .height = 80,
    .ticks = {{.length = 24, .at = {.spacing = 20, .last = 30}},
              {.length = 12, .at = {.offset = -10, .spacing = 20, .last = 30}}},
    .base_dy = 24,
    .base_length = 610,
    .circles = {.radius = 4, .dy = 29, .at = {.spacing = 100, .last = 6}},
    .arcs = {.radius = 10, .dy = 29, .at = {.spacing = 200, .last = 3}, .start = 0.93, .end = 0.58},
};

// Ticks every 5 and 10 cm, red circles every 50 cm and a black line at 1 m.
const Ruler kMetreStick{
    .scale = 4.8,
    .width = 610,
    .height = 68,
    .ticks = {{.length = 12, .at = {.spacing = 24, .last = 27}},
              {.length = 21, .at = {.spacing = 48, .last = 13}}},
    .full_lines = {{.spacing = 480}},
    .base_dy = 22,
    .base_length = 610,
    .circles = {.radius = 4, .dy = 27, .at = {.spacing = 240, .last = 3}},
    .arcs = {.radius = 14, .dy = 27, .at = {.spacing = 480}, .start = 0.95, .end = 0.55},
};

// Ticks every 10 cm, red circles every 50 cm and a black line every metre; no arc.
const Ruler kTapeMeasure{
    .scale = 1.2,
    .width = 610,
    .height = 60,
    .ticks = {{.length = 18, .at = {.spacing = 12, .last = 60}}},
    .full_lines = {{.spacing = 120, .last = 5}},
    .base_dy = 19,
    .base_length = 610,
    .circles = {.radius = 4, .dy = 24, .at = {.spacing = 60, .last = 10}},
};

namespace {

template <class F>
void each_mark(const MarkRun& run, F&& f) {
  for (int k = run.first; k <= run.last; ++k) f(kRulerLeft + run.offset + run.spacing * k);
}

void red_marks(const RedMarks& marks, double y0) {
  if (marks.radius == 0) return;
  each_mark(marks.at, [&](double x) {
    draw_circle(at(x, y0 + marks.dy), marks.radius, 5, 1, marks.start, marks.end);
  });
}

}  // namespace

void draw_ruler(const Ruler& ruler, double y0) {
  filled_box(kRulerLeft, y0, ruler.width, ruler.height, 13);
  for (const Ticks& t : ruler.ticks) {
    each_mark(t.at, [&](double x) { draw_line(at(x, y0), step(0, t.length), 0); });
  }
  for (const MarkRun& run : ruler.full_lines) {
    each_mark(run, [&](double x) { draw_line(at(x, y0), step(0, ruler.height), 0); });
  }
  draw_line(at(kRulerLeft, y0 + ruler.base_dy), step(ruler.base_length, 0), 0);
  red_marks(ruler.circles, y0);
  red_marks(ruler.arcs, y0);
}

void tape(double y, double width, int colour, double height) {
  filled_box(kRulerLeft, y, width, height, colour);
}

void magnifier(int millimetres) {
  outline_box(420, 148, 162, 111, 15);
  fill_box(at(421, 198), at(581, 258), 13);
  for (int k = 0; k <= 16; ++k) draw_line(at(426 + 10 * k, 198), step(0, 20), 0);
  for (int x : {486, 586}) draw_line(at(x, 198), step(0, 35), 0);
  for (int x : {436, 536}) draw_line(at(x, 198), step(0, 50), 0);
  draw_line(at(421, 248), step(160, 0), 0);
  fill_box(at(421, 149), at(436 + 10 * millimetres, 180), 3);
}

void pointer_mark(double x) {
  draw_polygon(at(x, 279), {at(x - 12, 247), at(x + 12, 247), at(x, 279)}, 9);
}

void answer_outline(double y, double width, int colour, int style) {
  outline_box(kRulerLeft, y, width, 40, colour, style);
}

std::string full_width_digit(int value) { return to_full_width(right_text(to_text(value), 1)); }

void column_digits(int value, int column, int row) {
  if (value >= 10) {
    locate_cursor(column - 2, row);
    print_using("&&", full_width_digit(value / 10), kSemi);
  }
  locate_cursor(column, row);
  print_using("&&", full_width_digit(value), kSemi);
}

Try try_field(const LengthField& field, double right, const TypedOutline& outline) {
  CLE0();
  set_colour(shared.AnswerColour);
  IN0(field.column, field.row, field.length, field.unit);
  if (shared.TypedText == kEscText) return Try::Escaped;
  const double typed = to_number(shared.TypedText);
  if (outline.per_unit != 0) {
    const int hue = 2 * static_cast<int>(shared.AnswerColour);
    answer_outline(outline.y, outline.start + outline.per_unit * typed, outline.dim ? hue : hue + 1,
                   outline.style);
  }
  return judged(typed, right);
}

}  // namespace pk::measure
