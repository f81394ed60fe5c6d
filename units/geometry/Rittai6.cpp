// RITTAI6 "立体の表面積と体積": surface areas and volumes of solids, grade 6.
//
// Rows: 1 to 4 the surface area of a prism (rectangular or triangular), a cylinder, a square
// pyramid and a cone, each in three steps (base area, lateral area, total); 5 to 8 the volume of a
// prism (with its view from above), of a rhombus prism or a cylinder, of a square pyramid and of
// a cone. Solids are drawn in an oblique view with hatched faces and their measurements; every
// answer is worked out on the on-screen calculator and compared with the right value on a bar.
//
// Departures from the template:
// - RetryPrompt is 1 at every run, so a miss says "もう" "いちど" and a question given up
//   " まちがい "; the three steps of a surface area share one question's misses;
// - a question given up breaks the run off (EndStatus the Esc character, RunResult "不");
// - answers are compared exactly, or in hundredths or thousandths as each row says;
// - TIMER0(1) after each question; the run ends in text colour 7.
//
// The bar of a typed value far above the right one runs out of the window, where the painter
// clips it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/screen.h"
#include "platform/tables.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk {

namespace {

const std::string kCounts = " 2 3 2 3 2 2 3 3 2 2 3 3 2 2 3 3 4 5 4 5 4 5 4 5 3 4 5 5 4 5 5 6";
constexpr int kRetryLimit = 2;
constexpr int kSilver = 14;
constexpr int kHatch = 4;    // lines running down from left to right
constexpr int kCrossed = 6;  // crossed horizontal and vertical lines

// The right triangles: first leg, second leg, hypotenuse. Nine rows are read; the tenth is spare.
UnitTable kTriangles{
    "3,4,5",   "4,3,5",   "6,8,10",  "8,6,10",  "5,12,13",
    "12,5,13", "9,12,15", "12,9,15", "8,15,17", "15,8,17",
};

struct Triangle {
  int a = 0, b = 0, c = 0;
};

void line_by(double x, double y, double dx, double dy, int colour, int style = kStyleSolid) {
  draw_line(at(x, y), at(x + dx, y + dy), colour, style);
}

// The raised 3 at the cursor in a graphics colour.
void raised_three(int colour) {
  shared.AnswerColour = static_cast<float>(colour);
  PT0();
  K03();
}

// What one answer step takes: the calculator's place, how the typed value is echoed, the typed
// and the right value as the bar shows them, and whether they agree (by default when equal).
struct AnswerStep {
  int column = 27, row = 10;
  std::function<void(double)> echo;
  std::function<double(double)> taken;  // the typed value as the bar shows it
  double right = 0;
  std::function<bool(double)> agrees = nullptr;
};

// A step's heading in yellow.
void heading(int column, int row, const std::string& text) {
  set_colour(6);
  print_at(column, row, text);
}

// The cells an echo from `column` has of its ten, inside the window.
int echo_cells(int column) { return std::min(10, kWindowColumns - column); }

// Echoes of the surface areas: t as a number and "c㎡", or through a template and "c㎡". A value
// wider than its cells is not written (the bar and the hint tell it).
std::function<void(double)> echo_number(int column, int row) {
  return [=](double t) {
    locate_cursor(column, row);
    BOX0(10, 0);
    set_colour(7);
    const std::string shown = fitted(to_text(t), echo_cells(column) - 3);  // " c㎡" after it
    if (!shown.empty()) print_text(shown, " c㎡", kSemi);
  };
}
std::function<void(double)> echo_template(int column, int row, const std::string& tmpl) {
  return [=](double t) {
    locate_cursor(column, row);
    BOX0(10, 0);
    set_colour(7);
    print_text(within_template(tmpl, t), kSemi);
  };
}

double exactly(double t) { return t; }
double hundredths(double t) { return floor(t * 100); }

// The bar: the right value as a blue box, the typed one as an outline of its share of it.
void comparison_bar(double typed, double right) {
  CLE0();
  fill_box(at(40, 400), at(240, 416), 3);
  draw_box(at(40, 400), at(40 + 200 * typed / right, 416), attempt_colour());
}

// --- The solids ------------------------------------------------------------------------------

struct Prism {
  int a = 0, b = 0, h = 0, c = 0;
  bool triangular = false;
  int s = 20, d = 10;  // pixels a cm across and up; right and up a cm of depth
};

// The width and depth marks under a base whose first side is a and second b, and the two
// measurements beside them.
void base_marks(int a, int b, int s, int d, bool triangular) {
  const double y = 350 + s;
  const double left = 215 - s * a;
  line_by(215, y, -s * a, 0, kSilver);
  for (double tick : {-3.0, 3.0}) {
    line_by(215, y, -3, tick, kSilver);
    line_by(left, y, 3, tick, kSilver);
  }
  const double x1 = 220 + d + 7, y1 = 350 + s - (triangular ? 3 : 9);
  const double x2 = x1 + d * b, y2 = y1 - d * b;
  line_by(x1, y1, d * b, -d * b, kSilver);
  line_by(x1, y1, 3, 0, kSilver);
  line_by(x1, y1, 0, -4, kSilver);
  line_by(x2, y2, -3, 0, kSilver);
  line_by(x2, y2, 0, 4, kSilver);
  set_colour(7);
  locate_cursor(4, 11);
  print_text(a, "cm", kSemi);
  locate_cursor(19, 9);
  print_using("## cm", b, kSemi);
}

void draw_prism(const Prism& p, const SetPlace& place, int q, int count) {
  const int s = p.s, d = p.d;
  const double top_dy = -s * p.h;
  const auto face = [&](double dy) {
    const Point a = at(220, 350 + dy), b = at(220 - s * p.a, 350 + dy);
    const Point c = at(220 - s * p.a + d * p.b, 350 - d * p.b + dy);
    const Point dd = at(220 + d * p.b, 350 - d * p.b + dy);
    if (p.triangular) {
      draw_polygon(a, {b, dd, a}, kSilver, true, 11);
    } else {
      draw_polygon(a, {b, c, dd, a}, kSilver, true, 11);
    }
  };
  set_fill_pattern(kHatch);
  face(0);
  line_by(220, 350, 0, top_dy, kSilver);
  line_by(220 - s * p.a, 350, 0, top_dy, kSilver);
  if (!p.triangular) line_by(220 - s * p.a + d * p.b, 350 - d * p.b, 0, top_dy, kSilver);
  line_by(220 + d * p.b, 350 - d * p.b, 0, top_dy, kSilver);
  face(top_dy);
  base_marks(p.a, p.b, s, d, p.triangular);
  locate_cursor(4, 1);
  print_text("高さ", p.h, "cm", kSemi);
  if (p.triangular) {
    locate_cursor(4, 3);
    print_using("一辺 ## cm", p.c, kSemi);
    const double top = 350 + top_dy;
    const double x1 = 220 + d * p.b, y1 = top - d * p.b - s - d;
    const double x2 = 220 - s * p.a, y2 = top - s - d;
    draw_line(at(x1, y1), at(x2, y2), kSilver);
    line_by(x1, y1, 0, -3, kSilver);
    line_by(x1, y1, 0, 3, kSilver);
    line_by(x2, y2, 0, -3, kSilver);
    line_by(x2, y2, 0, 3, kSilver);
    const double y = top - p.h + 8;
    draw_polygon(at(204, y), {at(212, y - 8), at(228, y - 8)}, kSilver);
  }
  set_fill_pattern(0);
  NO0(place.r, place.level, q, count);
}

// A cylinder of radius r and height h, e pixels a cm, standing on (160, 350).
void draw_cylinder(int r, int h, int e, const SetPlace& place, int q, int count) {
  set_fill_pattern(kCrossed);
  draw_circle(at(160, 350), e * r, 15, 0.5, 0, 0, true, 12);
  line_by(160 - e * r, 350, 0, -e * h, 15);
  line_by(160 + e * r, 350, 0, -e * h, 15);
  set_fill_pattern(kHatch);
  draw_circle(at(160, 350 - e * h), e * r, 12, 0.5, 0, 0, true, 14);
  set_fill_pattern(0);
  set_colour(5);
  locate_cursor(22, 1);
  BOX0(16, 0);
  print_text("半径", r, "cm", kSemi);
  set_colour(7);
  locate_cursor(22, 2);
  print_text("高さ", h, "cm", kSemi);
  NO0(place.r, place.level, q, count);
}

// A square pyramid of base side a and height h, s and d pixels a cm; its apex.
Point draw_pyramid(int a, int h, int s, int d) {
  const Point pa = at(240, 350), pb = at(240 - s * a, 350);
  const Point pc = at(240 - s * a + d * a, 350 - d * a), pd = at(240 + d * a, 350 - d * a);
  draw_polygon(pa, {pb, pc, pd, pa}, kSilver, true, 11);
  const Point apex = at(240 - 2 * a, 350 - 3 * a - 12 * h);
  draw_line(pa, apex, kSilver);
  for (const Point& corner : {pb, pc, pd}) draw_line(apex, corner, kSilver);
  return apex;
}

// A cone of base radius r whose apex stands `length` cm up, e pixels a cm, on (120, 350); its
// apex.
Point draw_cone(int r, int length, int e) {
  set_fill_pattern(kCrossed);
  draw_circle(at(120, 350), e * r, 12, 0.5, 0, 0, true, 11);
  const Point apex = at(120, 350 - length * (e - 1) - 4);
  draw_line(at(120 - e * r, 350), apex, 15);
  draw_line(at(120 + e * r, 350), apex, 15);
  set_colour(7);
  locate_cursor(14, 11);
  print_text("半径", r, "cm", kSemi);
  set_fill_pattern(0);
  return apex;
}

// --- The run ----------------------------------------------------------------------------------

class SolidsRun {
 public:
  explicit SolidsRun(const SetPlace& place) : place_(place), row_(place.row), level_(place.level) {}

  void run();

 private:
  // False when the run is broken off (Esc, or a question given up).
  bool ask(const AnswerStep& step);
  bool question();
  bool prism_surface();
  bool round_surface();
  bool pyramid_surface();
  bool prism_volume();
  bool pointed_volume();
  void view_from_above(const Prism& p, bool rhombus) const;

  Triangle triangle(int k) const { return triangles_[k - 1]; }
  int s1() const { return shared.Shuffle1[q_]; }
  int s2(int i = 0) const { return shared.Shuffle2[q_ + i]; }
  int s3(int i = 0) const { return shared.Shuffle3[q_ + i]; }

  SetPlace place_;
  int row_, level_;
  int q_ = 1, count_ = 0;
  Triangle triangles_[9];
};

bool SolidsRun::ask(const AnswerStep& step) {
  for (;;) {
    if (shared.MissCount > kRetryLimit) {
      X0LMT("");
      return false;
    }
    IN0C_double(step.column, step.row);
    if (shared.TypedText == kEscText) return false;
    const double t = to_number(shared.TypedText);
    step.echo(t);
    const double typed = step.taken(t);
    comparison_bar(typed, step.right);
    if (step.agrees ? step.agrees(t) : typed == step.right) {
      OK0();
      return true;
    }
    NG0(typed, step.right);
  }
}

// The next step of a question: the bar cleared, its heading shown.
void next_step(int column, int row, const std::string& text) {
  blank_corners(40, 400, 640, 416);
  heading(column, row, text);
}

// Three steps of a surface area, at the rows of the headings; all typed values taken alike but
// the total's.
bool SolidsRun::prism_surface() {
  Prism p;
  p.h = s1() % 7 + 7;
  if (level_ <= 2) {
    p.a = s2(1) % 7 + 3;
    p.b = s3(1) % 7 + 3;
  } else {
    const Triangle t = triangle(s2());
    p.a = t.a;
    p.b = t.b;
    p.c = t.c;
    p.triangular = true;
    p.s = 12;
    p.d = 6;
  }
  clear_screen();
  heading(22, 1, "底面積は");
  draw_prism(p, place_, q_, count_);
  const double base = p.triangular ? p.a * p.b / 2.0 : p.a * p.b;
  const double side = p.triangular ? (p.a + p.b + p.c) * p.h : 2.0 * (p.a + p.b) * p.h;
  if (!ask({27, 10, echo_number(30, 1), exactly, base})) return false;
  next_step(22, 3, "側面積は");
  if (!ask({27, 10, echo_number(30, 3), exactly, side})) return false;
  next_step(22, 5, "表面積は");
  return ask({27, 10, echo_number(30, 5), exactly, 2 * base + side});
}

// Rows 2 and 4: the cylinder and the cone, in hundredths.
bool SolidsRun::round_surface() {
  clear_screen();
  int r;
  double lateral;
  if (row_ == 2) {
    r = s2() % 8 + 2;
    if (r == 5) r = 5 + level_;
    const int h = (s1() + s3()) % 14 + 2;
    heading(21, 4, "底面積は");
    draw_cylinder(r, h, 16, place_, q_, count_);
    lateral = floor(r * 2 * 3.14 * h * 100);
  } else {
    r = s2() % 7 + 3;
    const int l = r * (s3() % 2 + 1) * 2;
    NO0(place_.r, level_, q_, count_);
    draw_cone(r, l, 12);
    set_colour(7);
    locate_cursor(22, 1);
    print_text("扇形 半径", l, "cm", kSemi);
    locate_cursor(22, 2);
    print_text("扇形", int_div(360 * r, l), "度", kSemi);
    heading(21, 4, "底面積は");
    lateral = floor(100 * l * l * 3.14 * r / l);
  }
  const double base = floor(r * r * 3.14 * 100);
  const double total = row_ == 2 ? base + base + lateral : base + lateral;
  if (!ask({24, 10, echo_template(30, 4, "###.##c㎡"), hundredths, base})) return false;
  next_step(21, 6, "側面積は");
  if (!ask({24, 10, echo_template(29, 6, "####.##c㎡"), hundredths, lateral})) return false;
  next_step(21, 8, "表面積は");
  const auto total_taken = [](double t) {
    return static_cast<double>(int_div(floor(t * 1000 + 5), 10));
  };
  return ask({24, 10, echo_template(29, 8, "####.##c㎡"), total_taken, total});
}

bool SolidsRun::pyramid_surface() {
  const int a = s2() % 7 + 3;
  const int h = s1() % 7 + 7;
  clear_screen();
  NO0(place_.r, level_, q_, count_);
  heading(22, 1, "底面積は");
  set_fill_pattern(kCrossed);
  const Point apex = draw_pyramid(a, h, 24, 12);
  draw_line(apex, at(240 + 12 * a / 2.0, 350 - 12 * a / 2.0), 9, kStyleDotted);
  set_colour(4);
  locate_cursor(3, 1);
  print_text("側面の高さ", h, "cm", kSemi);
  set_fill_pattern(0);
  base_marks(a, a, 24, 12, false);
  const double base = a * a;
  const double side = 4.0 * a * h / 2;
  if (!ask({27, 10, echo_number(31, 1), exactly, base})) return false;
  next_step(22, 3, "側面積は");
  if (!ask({27, 10, echo_number(30, 3), exactly, side})) return false;
  next_step(22, 5, "表面積は");
  return ask({27, 10, echo_number(30, 5), exactly, base + side});
}

// The base seen from above, hatched cyan and edged white, labelled "(真上から)".
void SolidsRun::view_from_above(const Prism& p, bool rhombus) const {
  set_fill_pattern(kHatch);
  const int a = p.a, b = p.b;
  if (rhombus) {
    draw_polygon(at(348, 270),
                 {at(348 + 16 * a, 270 + 8 * a), at(348 + 32 * a, 270),
                  at(348 + 16 * a, 270 - 8 * a), at(348, 270)},
                 15, true, 11);
    line_by(340, 270 + 8 * a, 0, -16 * a, 15);
    for (double tick : {-3.0, 3.0}) {
      line_by(340, 270 - 8 * a, tick, 3, 15);
      line_by(340, 270 + 8 * a, tick, -3, 15);
      line_by(348, 366, 3, tick, 15);
      line_by(348 + 32 * a, 366, -3, tick, 15);
    }
    line_by(348, 366, 32 * a, 0, 15);
    set_colour(7);
    locate_cursor(19 + a, 10);
    print_text(2 * a, "cm ", kSemi);
    locate_cursor(20, 5);
    print_using("##cm", a, kSemi);
  } else if (p.triangular) {
    draw_polygon(at(460, 382),
                 {at(460 + 16 * a, 382), at(460 + 16 * a, 382 - 16 * b), at(460, 382)}, 15, true,
                 11);
  } else {
    fill_box(at(460, 350), at(460 + 16 * a, 350 - 16 * b), 15, 11);
  }
  set_colour(5);
  print_at(28, 12, "(真上から)");
  set_fill_pattern(0);
}

// Rows 5 and 6: prisms seen from above, and the cylinder.
bool SolidsRun::prism_volume() {
  clear_screen();
  heading(22, 1, "体積は      cm");
  raised_three(13);
  set_fill_pattern(kHatch);
  const int h = s1() % 7 + 7;
  const auto volume_echo = [](int column, int row, int colour, const std::string& tmpl) {
    return [=](double t) {
      locate_cursor(column, row);
      BOX0(10, 0);
      set_colour(colour);
      // " cm" and the raised 3 after a number, the raised 3 after a template.
      const std::string shown =
          tmpl.empty() ? fitted(to_text(t), echo_cells(column) - 4) : within_template(tmpl, t);
      if (shown.empty()) return;
      print_text(shown, tmpl.empty() ? " cm" : "", kSemi);
      raised_three(15);
    };
  };
  if (row_ == 6 && level_ >= 3) {
    int r = triangle(s2()).a;
    if (r == 5) r = 5 + level_;
    heading(22, 4, "体積は");
    draw_cylinder(r, h, 8, place_, q_, count_);
    const double v = r * r * 3.14 * h;
    const auto nearest_hundredth = [](double x) { return floor((x + 0.005) * 100); };
    return ask({24, 8, volume_echo(30, 4, 7, "####.##cm"), exactly, v,
                [=](double t) { return nearest_hundredth(t) == nearest_hundredth(v); }});
  }
  Prism p;
  p.s = 16;
  p.d = 8;
  p.h = h;
  const bool rhombus = row_ == 6;
  if (row_ == 5 && level_ >= 3) {
    const Triangle t = triangle(s2());
    p.a = t.a;
    p.b = t.b;
    p.c = t.c;
    p.triangular = true;
  } else {
    p.a = s2() % 7 + 3;
    p.b = rhombus ? p.a : s3() % 7 + 3;
  }
  draw_prism(p, place_, q_, count_);
  view_from_above(p, rhombus);
  const double v = p.triangular ? p.a * p.b * p.h / 2.0 : static_cast<double>(p.a) * p.b * p.h;
  return ask({27, 4, volume_echo(30, 1, 5, ""), exactly, v,
              [v](double t) { return floor(t * 1000) == floor(v * 1000); }});
}

// Rows 7 and 8: the square pyramid and the cone, in hundredths.
bool SolidsRun::pointed_volume() {
  clear_screen();
  heading(22, 3, "体積は");
  NO0(place_.r, level_, q_, count_);
  set_fill_pattern(kHatch);
  double v;
  int h;
  if (row_ == 7) {
    const int a = s2(1) % 7 + 3;
    h = s1() % 7 + 7;
    const Point apex = draw_pyramid(a, h, 16, 8);
    line_by(apex.x, apex.y, 0, 12 * h + a, 9, kStyleDotted);
    base_marks(a, a, 16, 8, false);
    v = a * a * h / 3.0;
  } else {
    const int r = triangle(s2()).a;
    h = r * (s3() % 2 + 1) * 2;
    const Point apex = draw_cone(r, h, 8);
    draw_line(at(120, 350), apex, 4, kStyleDotted);
    v = r * r * 3.14 * h / 3;
  }
  set_colour(4);
  locate_cursor(22, 1);
  print_text("高さ", h, "cm", kSemi);
  set_fill_pattern(0);
  const auto echo = [](double t) {
    locate_cursor(28, 3);
    BOX0(12, 0);
    BOX0(10, 0);
    set_colour(4);
    const std::string shown = within_template("####.##cm", t);
    if (shown.empty()) return;
    print_text(shown, kSemi);
    raised_three(15);
  };
  return ask({24, 7, echo, hundredths, floor(v * 100)});
}

bool SolidsRun::question() {
  switch (row_) {
    case 1:
      return prism_surface();
    case 2:
    case 4:
      return round_surface();
    case 3:
      return pyramid_surface();
    case 5:
    case 6:
      return prism_volume();
    default:
      return pointed_volume();
  }
}

void SolidsRun::run() {
  kTriangles.set_read_position();
  for (Triangle& t : triangles_) kTriangles.read_fields(t.a, t.b, t.c);
  count_ = table_cell(kCounts, place_.sel);
  for (q_ = 1; q_ <= count_; ++q_) {
    // The question head.
    shared.MissCount = 0;
    shared.AnswerColour = 5;
    if (run_ends_at_head({.failure_ends = false})) return;
    locate_cursor(20, 0);
    BOX0(16, 0);
    CLE0();
    set_colour(shared.AnswerColour, 0);
    if (!question()) {
      // Esc, or the question given up: the run is broken off.
      shared.EndStatus = kEscText;
      return;
    }
    TIMER0(1);
    locate_cursor(30, 0);
    BOX0(16, 0);
  }
}

}  // namespace

void RITTAI6T() {
  shared.UnitTitle = " 立体の表面積と体積";
  shared.MenuLines[1] = "[1] 角 柱 の 表面積 --";
  shared.MenuLines[2] = "[2] 円 柱 の 表面積 --";
  shared.MenuLines[3] = "[3] 四角すい 表面積 --";
  shared.MenuLines[4] = "[4] 円すいの 表面積 --";
  shared.MenuLines[5] = "[5] 角 柱 の 体  積 --";
  shared.MenuLines[6] = "[6] 角柱,円柱の体積 --";
  shared.MenuLines[7] = "[7] 四角すいの 体積 --";
  shared.MenuLines[8] = "[8] 円すいの 体  積 --";
  shared.ChallengeMark = "";
  shared.HelpKey = "立体の表面積と体積";
}

void RITTAI6M() {
  shared.RetryPrompt = 1;
  shared.SessionMode = "";
  SolidsRun run(set_place(shared.Selection));
  shared.RunStart = static_cast<float>(timer_seconds());
  RND0(9);
  run.run();
  set_fill_pattern(0);
  set_colour(7);
}

}  // namespace pk
