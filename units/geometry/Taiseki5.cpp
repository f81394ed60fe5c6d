// TAISEKI5 "体積と容積": volume and capacity, grade 5.
//
// Rows: 1 and 2 the volume of a cube and of a cuboid built from unit cubes; 3 to 5 a cuboid's
// volume in cm³ and litres, m³ and litres, m³ and cm³, in two steps, beside a magnified cube
// divided 10 x 10 x 10; 6 to 8 a height that puts a cuboid's volume into a given range, drawn as
// a stack of layers against arrows at the lowest and highest right heights (row 8 asks a width
// from 1 to 12 first). Every answer is worked out on the on-screen calculator.
//
// Departures from the template:
// - a failed question does not end the set: the remaining questions are asked and the run
//   returns "不" after the last; only the time limit and Esc end it early;
// - the two steps of rows 3 to 5 and 8 share one question's misses; a miss has the unit's own
//   hint ("大きい" or "小さい", and "もう" "いちど" in rows 6 to 8); NG0 is not used and
//   RetryPrompt is left as it stands;
// - a retyped value is printed on its blanked cells (the whole gap of the sentence, and no more:
//   the second steps of rows 4 and 5 blank their gaps, not eight cells), so that the earlier try
//   does not show through; a try wider than its gap drops its sign blank, and one wider still is
//   not written (its hint tells it too large or too small), so that no digit stands on the
//   unit's sign or past the screen's edge;
// - TIMER0(7) after each question; the run ends in text colour 7 on background 0.
//
// The calculator works in double precision, so an answer of nine digits is right only when every
// digit is.
#include <cmath>
#include <string>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/geometry/area_grid.h"

namespace pk {

namespace {

const std::string kCounts = " 2 3 4 5 2 3 4 5 2 3 3 4 3 4 5 6 3 4 5 6 2 3 4 5 2 3 4 5 2 3 3 4";
constexpr int kRetryLimit = 2;

// The cubic sign at the cursor: "m" and a raised 3 (after a "c" it reads cm³, after a blank m³).
void cubic_sign() {
  shared.AnswerColour = 15;
  set_colour(7);
  print_text("m", kSemi);
  PT0();
  K03();
  PT0();
}
void cubic_sign_at(int column, int row) {
  locate_cursor(column, row);
  cubic_sign();
}

// The script litre sign at the cursor.
void litre_sign() {
  shared.AnswerColour = 15;
  PT0();
  LL0();
}
void litre_sign_at(int column, int row) {
  locate_cursor(column, row);
  litre_sign();
}

void line_by(double x, double y, double dx, double dy, int colour, int style = kStyleSolid) {
  draw_line(at(x, y), at(x + dx, y + dy), colour, style);
}

// A cuboid of a x b x c unit cubes (depth, width, height) with the bottom-right corner of its
// front face at (x0, y0): 20 pixels a unit across and up, 10 right and 10 up in depth.
void block_cuboid(double x0, double y0, int a, int b, int c) {
  fill_box(at(x0 + 1, y0), at(x0 - 20 * b, y0 - 20 * c - 1), 15, 3);
  draw_polygon(at(x0, y0),
               {at(x0, y0 - 20 * c), at(x0 - 20 * b, y0 - 20 * c),
                at(x0 - 20 * b + 10 * a, y0 - 20 * c - 10 * a),
                at(x0 + 10 * a, y0 - 20 * c - 10 * a), at(x0 + 10 * a, y0 - 10 * a), at(x0, y0)},
               15, true, 3);
  line_by(x0, y0 - 20 * c, 10 * a, -10 * a, 15);
  for (int i = 1; i < b; ++i) {
    line_by(x0 - 20 * i, y0 - 20 * c, 10 * a, -10 * a, 0);
    line_by(x0 - 20 * i, y0 - 20 * c, 0, 20 * c, 0);
  }
  for (int i = 1; i < a; ++i) {
    line_by(x0 + 10 * i, y0 - 20 * c - 10 * i, -20 * b, 0, 0);
    line_by(x0 + 10 * i, y0 - 20 * c - 10 * i, 0, 20 * c, 0);
  }
  for (int i = 1; i < c; ++i) {
    line_by(x0, y0 - 20 * i, -20 * b, 0, 0);
    line_by(x0, y0 - 20 * i, 10 * a, -10 * a, 0);
  }
}

// A cube of edge e pixels divided 10 x 10 x 10, the bottom-right corner of its front face at
// (x0, y0).
void grid_cube(double x0, double y0, double e) {
  const double h = e / 2, s = e / 10, d = s / 2;
  fill_box(at(x0 + 1, y0), at(x0 - e, y0 - e - 1), 15, 3);
  draw_polygon(at(x0, y0),
               {at(x0, y0 - e), at(x0 - e, y0 - e), at(x0 - e + h, y0 - e - h),
                at(x0 + h, y0 - e - h), at(x0 + h, y0 - h), at(x0, y0)},
               15, true, 3);
  line_by(x0, y0 - e, h, -h, 15);
  for (int i = 1; i <= 9; ++i) {
    line_by(x0 - s * i, y0 - e, h, -h, 0);
    line_by(x0 - s * i, y0 - e, 0, e, 0);
    line_by(x0 + d * i, y0 - e - d * i, -e, 0, 0);
    line_by(x0 + d * i, y0 - e - d * i, 0, e, 0);
    line_by(x0, y0 - s * i, -e, 0, 0);
    line_by(x0, y0 - s * i, h, -h, 0);
  }
}

// Lines from the cuboid's front unit cube at (x0, y0) to the magnified cube, and the cube.
void litre_link(double x0, double y0) {
  line_by(x0 + 4, y0, 80, 0, 13, kStyleDotted);
  line_by(x0 + 4, y0 - 22, 80, -54, 13, kStyleDotted);
  grid_cube(380, y0, 80);
}
void small_link(double x0, double y0) {
  line_by(x0 + 1, y0, 32, 0, 6);
  line_by(x0 + 1, y0 - 10, 32, -54, 6);
  grid_cube(310, y0, 60);
}
void double_link(double x0, double y0) {
  line_by(x0 + 3, y0, 24, 0, 13, kStyleDotted);
  line_by(x0 + 3, y0 - 24, 24, -104, 13, kStyleDotted);
  grid_cube(360, y0, 120);
  line_by(363, y0, 16, 0, 13, kStyleDotted);
  line_by(363, y0 - 16, 16, -70, 13, kStyleDotted);
  grid_cube(456, y0, 80);
}

// The typed value as print_text writes a number, at (column, row) in `colour` on black, in the
// `cells` blanked cells of its gap.
void show_typed(int column, int row, int cells, double t, int colour = 7) {
  set_colour(colour, 0);
  blank_cells(column, row, cells);
  print_text(fitted(to_text(t), cells), kSemi);
}
// The same through the template "###.#" (five cells).
void show_typed_tenths(int column, int row, double t) {
  set_colour(7, 0);
  blank_cells(column, row, 5);
  print_text(within_template("###.#", t), kSemi);
}

// The edges printed at column 29 (or 30) of rows 2 to 4 as "たて", "よこ" and "高さ".
void edges_in_words(int column, int a, int b, int c, const char* unit) {
  const char* const kWords[3] = {"たて", "よこ", "高さ"};
  const int edge[3] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    locate_cursor(column, 2 + i);
    print_text(kWords[i], edge[i], unit, kSemi);
  }
}
void edges_in_metres(int a, int b, int c) {
  const char* const kTemplates[3] = {"たて ## m", "よこ ## m", "高さ ## m"};
  const int edge[3] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    locate_cursor(29, 2 + i);
    print_using(kTemplates[i], edge[i], kSemi);
  }
}

class VolumeRun {
 public:
  explicit VolumeRun(const SetPlace& place) : place_(place), row_(place.row), level_(place.level) {}

  void run();

 private:
  void question();
  bool check(double t);
  void miss_hint(double t);

  void cube_or_cuboid();
  bool check_cube_or_cuboid(double t);
  void conversion();
  void conversion_first();
  void conversion_second();
  bool check_conversion(double t);
  void practice();
  void range_sentence();
  void width_asked();
  void height_asked();
  void height_after_width();
  bool check_practice(double t);
  void base_outline(double y, double width, int colour) const;
  void stack(double layers) const;
  void range_marks() const;
  bool right_height(double height) const;

  bool first_levels() const { return level_ <= 2; }
  void header() const { NO0(place_.r, level_, q_, count_); }
  // The edges from the shuffles at index i: a from Shuffle2, b from Shuffle3, c from Shuffle1.
  void edges_at(int i) {
    a_ = shared.Shuffle2[i];
    b_ = shared.Shuffle3[i];
    c_ = shared.Shuffle1[i];
  }

  SetPlace place_;
  int row_, level_;
  int q_ = 1, count_ = 0;
  int a_ = 0, b_ = 0, c_ = 0;
  double right_ = 0;
  std::string answer_text_;
  int step_ = 0;  // the step marker: 1 while a second step is due
  int hint_mode_ = 0;
  int column_ = 26, row_field_ = 10;
  // Rows 6 to 8: the range and the base.
  double low_ = 0, high_ = 0;
  double x0_ = 240;
  double width_ = 0;  // the base's width in units (row 8: the accepted width)
};

// --- Rows 1 and 2: cube and cuboid ----------------------------------------------------------

void VolumeRun::cube_or_cuboid() {
  clear_screen();
  header();
  set_colour(7);
  locate_cursor(2, 1);
  if (row_ == 1) {
    a_ = level_ == 1 ? q_ : shared.Shuffle2[q_];
    b_ = c_ = a_;
    print_text("一辺が", a_, "cmの立方体の体積は?     c", kSemi);
    cubic_sign();
    block_cuboid(280, 360, a_, b_, c_);
  } else {
    edges_at(q_ + 1);
    if (a_ * b_ * c_ == 1) b_ = q_ + 2;
    print_text("直方体の体積は?        c", kSemi);
    cubic_sign();
    set_colour(7);
    edges_in_words(30, a_, b_, c_, "cm");
    block_cuboid(240, 368, a_, b_, c_);
  }
  column_ = 26;
  row_field_ = 10;
  right_ = static_cast<double>(a_) * b_ * c_;
  answer_text_ = to_text(static_cast<float>(right_));
}

bool VolumeRun::check_cube_or_cuboid(double t) {
  const bool cube = row_ == 1;
  fill_box(at(cube ? 480 : 320, 30), step(159, 32), 0);
  // The try and " cm³" in the box's ten cells.
  const std::string shown = fitted(to_text(t), 6);
  if (!shown.empty()) {
    set_colour(7, 0);
    print_at(cube ? 30 : 20, 1, shown, " c");
    cubic_sign();
  }
  const bool right = t == right_;
  if (right) blank_cells(cube ? 30 : 24, 0, 8);
  return right;
}

// --- Rows 3 to 5: conversions in two steps -------------------------------------------------

// The first step: the cuboid, its edges and the sentence with the gap of the first unit.
void VolumeRun::conversion_first() {
  const bool first = first_levels();
  if (row_ == 5) {
    edges_at(q_ + 1);
    if (a_ * b_ * c_ == 1) b_ = q_ + 2;
  } else {
    edges_at(q_);
    if (row_ == 4) b_ = 10;
  }
  clear_screen();
  header();
  set_colour(7);
  blank_cells(30, 0, 8);
  locate_cursor(2, 1);
  const double abc = static_cast<double>(a_) * b_ * c_;
  if (row_ == 3) {
    if (first) {
      print_text("直方体の体積 =        c", kSemi);
      cubic_sign();
    } else {
      print_text("直方体の体積 =      ", kSemi);
      litre_sign();
    }
    set_colour(7);
    edges_in_words(29, 10 * a_, 10 * b_, 10 * c_, "cm");
    block_cuboid(210, 368, a_, b_, c_);
    if (first) litre_link(210, 368);
    right_ = first ? 1000 * abc : abc;
  } else if (row_ == 4) {
    if (first) {
      print_text("直方体の体積 =     ", kSemi);
      cubic_sign();
    } else {
      print_text("直方体の体積 =        ", kSemi);
      litre_sign();
    }
    set_colour(7);
    edges_in_metres(a_, b_, c_);
    block_cuboid(216, 368, a_, b_, c_);
    if (!first) small_link(216, 368);
    right_ = first ? abc : 1000 * abc;
  } else {
    print_text(first ? "直方体の体積 =     " : "直方体の体積 =            c", kSemi);
    cubic_sign();
    set_colour(7);
    edges_in_metres(a_, b_, c_);
    block_cuboid(216, 400, a_, b_, c_);
    if (!first) double_link(216, 400);
    right_ = first ? abc : 1000000 * abc;
  }
}

// The second step, over the first: the sentence goes on in the other unit.
void VolumeRun::conversion_second() {
  const bool first = first_levels();
  set_colour(7, 0);
  shared.AnswerColour = 15;
  blank_cells(30, 0, 8);
  const double abc = static_cast<double>(a_) * b_ * c_;
  if (row_ == 3) {
    if (first) {
      print_at(29, 1, "=     ");
      litre_sign();
    } else {
      print_at(25, 1, "=         c");
      cubic_sign();
    }
    right_ = first ? abc : 1000 * abc;
  } else if (row_ == 4) {
    if (first) {
      blank_cells(24, 1, 9);
      print_text("=        ", kSemi);
      litre_sign();
      litre_link(216, 368);
    } else {
      blank_cells(27, 1, 6);
      print_text("=     ", kSemi);
      cubic_sign();
    }
    right_ = first ? 1000 * abc : abc;
  } else {
    blank_cells(30, 0, 8);
    if (first) {
      blank_cells(23, 1, 14);
      print_text("=            c", kSemi);
      cubic_sign();
      double_link(216, 400);
    } else {
      blank_cells(32, 1, 6);
      print_text("=     ", kSemi);
      cubic_sign();
    }
    right_ = first ? 1000000 * abc : abc;
  }
}

void VolumeRun::conversion() {
  if (step_ == 0) {
    conversion_first();
  } else {
    conversion_second();
  }
  column_ = 27;
  row_field_ = 7;
  answer_text_ = to_text(static_cast<float>(right_));
}

bool VolumeRun::check_conversion(double t) {
  const bool first = first_levels();
  const bool right = t == right_;
  if (step_ == 0) {
    // The sentence's whole gap, and no more (the litre sign of row 3 stands right after its six
    // cells): m³ in cm³ and in litres take up to nine and six digits.
    const int gap = row_ == 3 ? (first ? 8 : 6) : first ? 5 : row_ == 4 ? 8 : 12;
    show_typed(16, 1, gap, t);
    if (right) {
      step_ = 1;
      if (row_ == 3) {
        if (!first) litre_link(210, 368);
        blank_cells(24, 0, 8);
      }
    }
    return right;
  }
  // The gap of the second sentence, up to the unit's sign.
  if (row_ == 3) {
    show_typed(first ? 30 : 27, 1, first ? 5 : 8, t, 6);
  } else if (row_ == 4) {
    show_typed(first ? 25 : 28, 1, first ? 8 : 5, t);
  } else {
    show_typed(first ? 24 : 33, 1, first ? 12 : 5, t, 6);
  }
  if (right) step_ = 0;
  return right;
}

// --- Rows 6 to 8: a height within a range ------------------------------------------------

// The base at height y: a parallelogram of depth a and `width` units, its front-right corner at
// (x0, y).
void VolumeRun::base_outline(double y, double width, int colour) const {
  draw_polygon(
      at(x0_, y),
      {step(10 * a_, -10 * a_), step(-20 * width, 0), step(-10 * a_, 10 * a_), step(20 * width, 0)},
      colour);
}

// The typed height as layers 4 pixels apart in the try's colour, up to y 48.
void VolumeRun::stack(double layers) const {
  const int colour = attempt_colour();
  for (int i = 1; i <= layers; ++i) {
    const double y = 400 - 4 * i;
    if (y < 48) break;
    base_outline(y, width_, colour);
  }
}

// Arrows at the lowest and highest right heights, measured from the base line.
void VolumeRun::range_marks() const {
  const double area = a_ * width_;
  for (double v : {high_, low_}) {
    const double x = x0_ - 20 * width_ - 3, y = 400 - 20 * v / area;
    draw_polygon(at(x, y), {step(-14, 0), step(14, 0), step(-8, 6), step(8, -6), step(-8, -6)}, 9);
  }
}

bool VolumeRun::right_height(double height) const {
  const double area = a_ * width_;
  return height >= low_ / area && height <= high_ / area;
}

// Row 8's second step: the base of the accepted width, and the height asked.
void VolumeRun::height_after_width() {
  blank_cells(30, 0, 8);
  base_outline(400, width_, 11);
  set_colour(6);
  blank_cells(29, 5, 10);
  print_text("高さは    ", kSemi);
  blank_cells(32, 6, 4);
  print_text("?   m", kSemi);
  if (level_ == 1) range_marks();
}

// The question's range of volumes, drawn from the shuffles, on a cleared screen.
void VolumeRun::range_sentence() {
  edges_at(q_ + 1);
  const double v = static_cast<double>(a_) * b_ * c_;
  low_ = floor(0.8 * v);
  high_ = floor(1.2 * v);
  width_ = b_;
  x0_ = row_ == 8 ? 280 : 240;
  clear_screen();
  header();
  blank_cells(30, 0, 8);
  set_colour(7, 0);
  locate_cursor(2, 1);
  if (row_ == 6) {
    print_using("#### c  から#### c  の直方体", low_, high_, kSemi);
    cubic_sign_at(8, 1);
    cubic_sign_at(20, 1);
  } else {
    print_using("####   から####   の直方体", low_, high_, kSemi);
    if (row_ == 7) {
      litre_sign_at(7, 1);
      litre_sign_at(18, 1);
    } else {
      cubic_sign_at(7, 1);
      cubic_sign_at(18, 1);
    }
  }
}

// Row 8's first step: the depth given, a width of at most 12 m asked.
void VolumeRun::width_asked() {
  locate_cursor(29, 2);
  print_text("たて", a_, "m", kSemi);
  line_by(280, 400, 10 * a_, -10 * a_, 11);
  print_at(29, 3, "よこは");
  print_at(32, 4, "?   m");
  set_colour(5);
  print_at(29, 5, "(12mまで)");
  column_ = 27;
  row_field_ = 9;
}

// Rows 6 and 7: the base given (in tens of centimetres for litres), the height asked.
void VolumeRun::height_asked() {
  const bool litres = row_ == 7;
  locate_cursor(29, 2);
  print_using(litres ? "たて## cm" : "たて### cm", litres ? 10 * a_ : a_, kSemi);
  base_outline(400, width_, 11);
  locate_cursor(29, 3);
  print_using(litres ? "よこ## cm" : "よこ### cm", litres ? 10 * b_ : b_, kSemi);
  print_at(29, 4, "高さは");
  print_at(litres ? 32 : 33, 5, "?   cm");
  if (level_ == 1) range_marks();
  column_ = 27;
  row_field_ = 8;
}

void VolumeRun::practice() {
  hint_mode_ = 1;
  answer_text_ = "";
  if (step_ == 1) {
    height_after_width();
    return;
  }
  range_sentence();
  set_colour(6);
  if (row_ == 8) {
    width_asked();
  } else {
    height_asked();
  }
}

bool VolumeRun::check_practice(double t) {
  if (row_ == 8 && step_ == 0) {
    show_typed_tenths(30, 4, t);
    const bool right = t >= 1 && t <= 12;
    if (right) {
      width_ = t;
      step_ = 1;
    }
    return right;
  }
  bool right;
  if (row_ == 6) {
    set_colour(7, 0);
    blank_cells(32, 5, 8);
    const std::string shown = fitted(to_text(t), 5);  // and " cm" in the eight cells
    if (!shown.empty()) print_text(shown, " cm", kSemi);
    right = right_height(t);
    stack(5 * t);
  } else if (row_ == 7) {
    show_typed_tenths(30, 5, t);
    right = right_height(t / 10);
    stack(t / 2);
  } else {
    show_typed_tenths(30, 6, t);
    right = right_height(t);
    stack(5 * t);
    if (right) step_ = 0;
  }
  if (level_ == 2 || level_ == 3 || (level_ == 4 && right)) range_marks();
  return right;
}

// --- The frame ---------------------------------------------------------------------------------

void VolumeRun::question() {
  if (row_ <= 2) {
    cube_or_cuboid();
  } else if (row_ <= 5) {
    conversion();
  } else {
    practice();
  }
}

bool VolumeRun::check(double t) {
  if (row_ <= 2) return check_cube_or_cuboid(t);
  if (row_ <= 5) return check_conversion(t);
  return check_practice(t);
}

void VolumeRun::miss_hint(double t) {
  if (hint_mode_ == 0) {
    geometry::size_hint(t, right_);
    return;
  }
  BU0();
  shared.MissCount = shared.MissCount + 1;
  locate_cursor(30, 0);
  set_colour(shared.MissCount == 1 ? 6 : 2);
  print_text("もう" + std::string("いちど"), kSemi);
}

void VolumeRun::run() {
  count_ = table_cell(kCounts, place_.sel);
  for (q_ = 1; q_ <= count_; ++q_) {
    // The question head: a failed question does not end the set.
    shared.MissCount = 0;
    step_ = 0;
    hint_mode_ = 0;
    if (run_ends_at_head({.failure_ends = false})) return;
    for (;;) {
      question();
      bool right = false;
      // Its own tries, not answer_tries: a hint blanks six cells (rows 6 to 8 none), not ten.
      while (!right) {
        if (shared.MissCount > kRetryLimit) {
          X0LMT(answer_text_);
          break;
        }
        CLE0();
        set_colour(shared.AnswerColour);
        IN0C_double(column_, row_field_);
        if (shared.TypedText == kEscText) {
          shared.EndStatus = kEscText;
          return;
        }
        const double t = to_number(shared.TypedText);
        right = check(t);
        if (right) {
          OK0();
        } else {
          miss_hint(t);
        }
      }
      if (!right || step_ != 1) break;
    }
    // The next question.
    TIMER0(7);
    blank_cells(30, 0, 16);
  }
}

}  // namespace

void TAISEKI5T() {
  shared.UnitTitle = "     体積と容積";
  shared.MenuLines[1] = "[1] 立  方  体 --------";
  shared.MenuLines[2] = "[2] 直  方  体 --------";
  shared.MenuLines[3] = "[3] 立方ｾﾝﾁﾒｰﾄﾙとﾘｯﾄﾙ -";
  shared.MenuLines[4] = "[4] 立方ﾒｰﾄﾙとﾘｯﾄﾙ ----";
  shared.MenuLines[5] = "[5] 立方ﾒｰﾄﾙと立方ｾﾝﾁ -";
  shared.MenuLines[6] = "[6] 練  習  (1) -------";
  shared.MenuLines[7] = "[7] 練  習  (2) -------";
  shared.MenuLines[8] = "[8] 練  習  (3) -------";
  shared.ChallengeMark = "";
  shared.HelpKey = "体積と容積";
}

void TAISEKI5M() {
  shared.SessionMode = "";
  VolumeRun run(set_place(shared.Selection));
  shared.RunStart = static_cast<float>(timer_seconds());
  RND0(9);
  run.run();
  set_colour(7, 0);
}

}  // namespace pk
