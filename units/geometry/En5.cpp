// EN5 "円と正多角形": circles, sectors and regular polygons, grade 5.
//
// Rows: 1 the circumference from the diameter or radius; 2 the diameter or radius from the
// circumference; 3 the area from the radius or diameter; 4 the area from the circumference; 5 the
// central angle of a sector, or the number of parts it is of the circle; 6 the arc and 7 the area
// of a sector; 8 the three angles of a regular polygon, in three steps. Every answer is worked out
// on the on-screen calculator (in double precision, pi as 3.14), and the figure the typed value
// would give is drawn over the right one in the colour of the try, on a grid of 24-pixel squares
// around (180, 220).
//
// Departures from the template:
// - rows 1 to 7 compare in hundredths or tenths by their own rules, row 5 and row 8 exactly;
//   X0LMT is given no answer text, so the third miss shows " まちがい ";
// - row 8's three steps share one question's misses; TIMER0(5) after each question.
//
// Typed values with no figure (a negative size, fewer than one part of the circle) draw nothing,
// and values too large for the window are drawn at the row's cap; the verdicts are unchanged.
#include <cmath>
#include <string>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk {

namespace {

const std::string kCounts = " 3 4 5 6 2 4 3 5 3 4 5 6 1 2 2 3 3 4 5 6 1 2 3 4 2 3 3 4 1 2 2 3";
constexpr int kRetryLimit = 2;
constexpr double kX = 180, kY = 220;  // the centre of every figure

// The typed value echoed at (column, row) over `cells` blanked cells through its template, in the
// colour of the try (or in white); a value wider than its template is not written, so that it
// runs past neither its cells nor the window.
void echo(int column, int row, int cells, const std::string& tmpl, double t,
          const std::string& after = "", bool white = false) {
  set_colour(white ? 7 : shared.AnswerColour);
  locate_cursor(column, row);
  BOX0(cells, 0);
  const std::string shown = within_template(tmpl, t);
  if (shown.empty()) return;
  print_text(shown, after, kSemi);
}

Point on_circle(double radians) {
  return at(kX + 120 * std::cos(radians), kY - 120 * std::sin(radians));
}

// A sector of the 120-pixel circle: the radius at `radians`, the arc from 1 - f round to 3
// o'clock, and the radius there.
void sector_lines(double radians, double f, int colour, int style) {
  draw_line(at(kX, kY), on_circle(radians), colour, style);
  draw_circle(at(kX, kY), 120, colour, 1, 1 - f, 0);
  draw_line(at(kX, kY), at(kX + 120, kY), colour, style);
}

// The grid of 12 x 12 squares of 24 pixels around the centre, dashed silver.
void grid() {
  set_colour(7, 0);
  for (int k = 0; k <= 12; ++k) {
    draw_line(at(36, 76 + 24 * k), at(324, 76 + 24 * k), 14, kStyleDotted);
    draw_line(at(36 + 24 * k, 76), at(36 + 24 * k, 364), 14, kStyleDotted);
  }
}

// A verdict and the two values NG0 compares for its hint.
struct Verdict {
  bool right = false;
  double given = 0;
  double expected = 0;
};

class CircleRun {
 public:
  explicit CircleRun(const SetPlace& place) : place_(place), row_(place.row), level_(place.level) {}

  void run();

 private:
  void question();
  Verdict answer(double t);
  // Where the calculator stands for the row (and step).
  int calculator_column() const;
  int calculator_row() const;

  void regular_polygon();
  Point vertex(int k) const;
  void trace_polygon(int colour) const;
  void polygon_label(const std::string& label, int column, int row, int text_colour,
                     int stroke_colour, bool first) const;

  SetPlace place_;
  int row_, level_;
  int q_ = 1, count_ = 0;
  int step_ = 0;
  // The question's operands.
  int d_ = 0, r_ = 0, n_ = 0;
  double a_ = 0;  // rows 6 and 7: the central angle in degrees
};

int CircleRun::calculator_column() const {
  if (row_ == 1 || row_ == 5 || row_ == 7 || row_ == 8) return 25;
  return 26;
}

int CircleRun::calculator_row() const {
  switch (row_) {
    case 1:
    case 2:
    case 3:
      return 7;
    case 6:
      return 8;
    case 8:
      return 9;
    default:
      return 6;
  }
}

// --- Drawing the question ----------------------------------------------------------------------

void CircleRun::question() {
  if (row_ == 8 && step_ > 0) {
    regular_polygon();
    return;
  }
  clear_screen();
  NO0(place_.r, level_, q_, count_);
  grid();
  const int s1 = shared.Shuffle1[q_];
  const int s3 = shared.Shuffle3[q_];
  const bool first_levels = level_ <= 2;
  set_colour(6);
  locate_cursor(0, 1);
  switch (row_) {
    case 1:
    case 2: {
      d_ = s1 % 8 + 2;
      if (row_ == 1) {
        print_text("◎", first_levels ? "直径" : "半径",
                   first_levels ? static_cast<float>(d_) : static_cast<float>(d_) / 2,
                   "cmの円の円周は?", kSemi);
      } else {
        const float c = static_cast<float>(d_ * 3.14);
        print_text("◎ 円周が" + to_text(c) + "cmの" + (first_levels ? "直径" : "半径") + "は?",
                   kSemi);
      }
      draw_circle(at(kX, kY), 12 * d_, 15);
      set_pixel(at(kX, kY), 15);
      break;
    }
    case 3:
      r_ = s1 % 6 + 1;
      print_text("◎", first_levels ? "半径" : "直径", first_levels ? r_ : 2 * r_, "cmの円の面積は?",
                 kSemi);
      draw_circle(at(kX, kY), 12 * r_, 3, 1, 0, 0, true, 3);
      break;
    case 4:
      r_ = s1 % 6 + 1;
      d_ = 2 * r_;
      print_text("◎円周が", static_cast<float>(d_ * 3.14), "cmの円の面積は?", kSemi);
      break;
    case 5:
      n_ = s1 % 8 + 2;
      if (n_ == 7) n_ = 5;
      if (first_levels) {
        print_text("◎円を", n_, "等分したおうぎ形の中心角は？", kSemi);
      } else {
        print_using("◎中心角### 度のおうぎ形は,円の 何等分？", 360.0 / n_, kSemi);
      }
      sector_lines(6.28 / n_, 1.0 / n_, 15, kStyleSolid);
      break;
    case 6:
    case 7: {
      r_ = first_levels ? 5 : s3 % 5 + 2;
      // Row 7 restarts the generator from the shuffle entry: each entry always gives one angle.
      a_ = (random_below(36, row_ == 6 ? 1.0f : static_cast<float>(-s1 * 1000)) + 1) * 10;
      if (row_ == 6) {
        print_using("◎半径##cm中心角###度の扇形の曲線は", r_, a_, kSemi);
        print_at(31, 3, "何cm？");
        sector_lines(a_ / 180 * 3.15, a_ / 360, 15, kStyleSolid);
      } else {
        print_text("◎半径", r_, "cm中心角", a_, "度の扇形の面積は？", kSemi);
        draw_circle(at(kX, kY), 120, 15, 1, 1 - a_ / 360, 0, true, 3);
      }
      break;
    }
    default:
      n_ = s1 % 7 + 4;
      if (n_ == 7) n_ = 5;
      regular_polygon();
  }
}

// --- Row 8: the regular polygon --------------------------------------------------------------

// Vertex k of the regular n-gon, counter-clockwise on the screen from the top (k = 0 and n).
Point CircleRun::vertex(int k) const {
  const double angle = -k * 6.28 / n_ - 1.57;
  return at(kX + 120 * std::cos(angle), kY + 120 * std::sin(angle));
}

// The outline again, dashed, from the top vertex round.
void CircleRun::trace_polygon(int colour) const {
  move_pen(at(kX, kY - 120));
  for (int k = 1; k <= n_; ++k) draw_line(here(), vertex(k), colour, kStyleDotted);
}

// A step's label and its angle mark; `first` strokes of the three steps differ.
void CircleRun::polygon_label(const std::string& label, int column, int row, int text_colour,
                              int stroke_colour, bool first) const {
  set_colour(text_colour, first ? 4 : 0);
  print_at(column, row, label);
  set_colour(-1, 0);
  if (label == "ｱ") {
    draw_polygon(at(188, 212), {at(188, 198), at(200, 184), at(198, 204)}, stroke_colour);
  } else if (label == "ｲ") {
    draw_polygon(at(188, 112), {at(188, 126), at(200, 140), at(198, 120)}, stroke_colour);
  } else {
    draw_polygon(at(180, 112), {at(180, 136), at(186, 122), at(174, 122)}, stroke_colour);
  }
}

void CircleRun::regular_polygon() {
  const auto heading = [this](const std::string& rest) {
    locate_cursor(0, 1);
    BOX0(30, 0);
    set_colour(7);
    print_text("◎ 正", n_, rest, kSemi);
    locate_cursor(0, 2);
    BOX0(20, 0);
  };
  if (step_ == 0) {
    set_colour(7);
    locate_cursor(0, 1);
    print_text("◎ 正", n_, "角形の中心の角アは", kSemi);
    draw_circle(at(kX, kY), 120, 3, 1, 0, 0, true, 3);
    move_pen(at(kX, kY - 120));  // the top vertex
    for (int k = 1; k <= n_; ++k) {
      const Point v = vertex(k);
      draw_line(here(), v, 15, kStyleSolid);
      draw_line(at(kX, kY), v, 5, kStyleSolid);
      move_pen(v);
    }
    polygon_label("ｱ", 13, 5, 6, 13, true);
  } else if (step_ == 1) {
    heading("角形のイの角は    ");
    polygon_label("ｱ", 13, 5, 1, 3, false);  // blue on the blue disc: hidden
    polygon_label("ｲ", 12, 4, 7, 15, false);
  } else {
    locate_cursor(13, 5);
    BOX0(1, 3);
    polygon_label("ｲ", 12, 4, 1, 3, false);
    heading("角形の一つの角ウは");
    polygon_label("ｳ", 11, 5, 6, 13, false);
  }
}

// --- Judging the typed value t, and its figure ------------------------------------------------

Verdict CircleRun::answer(double t) {
  const bool first_levels = level_ <= 2;
  Verdict v;
  switch (row_) {
    case 1:
      echo(23, 3, 12, "#########.## cm", t);
      v = {false, floor(t * 100 + 0.1), floor(d_ * 3.14 * 100 + 0.1)};
      break;
    case 2: {
      echo(23, 3, 12, "#########.## cm", t, "", true);
      double length = first_levels ? t : 2 * t;
      if (length > 20) length = 20;
      if (length >= 0) draw_circle(at(kX, kY), 12 * length, attempt_colour());
      v = {false, static_cast<double>(int_div(length * 1000 + 5, 10)), d_ * 100.0};
      break;
    }
    case 3: {
      echo(23, 3, 12, "#########.## ", t, "c㎡");
      const float a = static_cast<float>(r_ * r_ * 3.14);
      if (t >= 0) {
        double s = square_root(t / 3.14);
        if (s > 20) s = 20;
        draw_circle(at(kX, kY), 12 * s, attempt_colour());
      }
      v = {false, floor(t * 100), static_cast<double>(int_div(a * 1000 + 5, 10))};
      break;
    }
    case 4: {
      echo(23, 3, 12, "#########.## ", t, "c㎡");
      const float a = static_cast<float>(r_ * r_ * 3.14);
      double s = t >= 0 ? square_root(t / 3.14) : -1;
      const double capped = t > 200 ? 200 : t;
      v = {false, static_cast<double>(int_div(capped * 10000 + 5, 10)),
           static_cast<double>(int_div(a * 10000 + 5, 10))};
      v.right = v.given == v.expected;
      if (!v.right) draw_circle(at(kX, kY), 12 * d_, 14);
      if (s > 7) s = 7;
      if (s >= 0)
        draw_circle(at(kX, kY), 24 * s, attempt_colour(), 1, 0, 0, true, attempt_colour());
      return v;
    }
    case 5:
      if (first_levels) {
        echo(23, 3, 12, "#########.## 度", t);
        v.right = t == 360.0 / n_;
        const double angle = t > 360 ? 360 : t;
        v.given = angle;
        v.expected = 360.0 / n_;
        if (angle >= 0)
          sector_lines(angle / 180 * 3.14, angle / 360, attempt_colour(), kStyleDotted);
      } else {
        echo(31, 3, 8, "## 等分", t);
        v = {t == n_, t, static_cast<double>(n_)};
        if (t >= 1) sector_lines(2 / t * 3.15, 1 / t, attempt_colour(), kStyleDotted);
      }
      return v;
    case 6: {
      echo(23, 5, 12, "#########.##cm", t, "", true);
      const double length = t > 360 ? 360 : t;
      v = {false, static_cast<double>(int_div(length * 1000 + 5, 100)), floor(6.28 * r_ * a_ / 36)};
      const double circumference = 6.28 * r_;
      if (length >= 0 && length <= circumference) {
        draw_circle(at(kX, kY), 120, attempt_colour(), 1, 1 - length / circumference, 0);
      }
      break;
    }
    case 7: {
      echo(27, 3, 12, "####.## ", t, "c㎡");
      v = {false, floor(t * 100 + 0.1), floor(0.1 + 31.4 * r_ * r_ * a_ / 36)};
      const double whole = r_ * r_ * 3.14;
      const double area = t > whole ? whole : t;
      if (area >= 0) {
        sector_lines(2 * area / (3.14 * r_ * r_) * 3.15, area / whole, attempt_colour(),
                     kStyleDotted);
      }
      break;
    }
    default: {
      static const char* const kTemplates[3] = {"ｱ ###.#度", "ｲ ###.#度", "ｳ ###.#度"};
      const double expected = step_ == 0   ? 360.0 / n_
                              : step_ == 1 ? (180 - 360.0 / n_) / 2
                                           : 180 - 360.0 / n_;
      echo(26, 2 + 2 * step_, step_ == 1 ? 30 : 12, kTemplates[step_], t);
      v = {t == expected, t, expected};
      static const int kTraceColours[3] = {5, 13, 1};
      if (v.right) trace_polygon(kTraceColours[step_]);
      return v;
    }
  }
  v.right = v.given == v.expected;
  return v;
}

void CircleRun::run() {
  count_ = table_cell(kCounts, place_.sel);
  for (q_ = 1; q_ <= count_; ++q_) {
    // The question head.
    if (run_ends_at_head()) break;
    shared.MissCount = 0;
    step_ = 0;
    for (;;) {
      // The step head.
      set_colour(7, 0, 0);
      question();
      bool right = false;
      while (!right) {
        if (shared.MissCount > kRetryLimit) {
          X0LMT("");
          break;
        }
        CLE0();
        set_colour(shared.AnswerColour, 0, 0);
        IN0C_double(calculator_column(), calculator_row());
        if (shared.TypedText == kEscText) {
          shared.EndStatus = kEscText;
          return;
        }
        const Verdict v = answer(to_number(shared.TypedText));
        right = v.right;
        if (right) {
          OK0();
        } else {
          NG0(v.given, v.expected);
        }
      }
      if (!right || row_ != 8 || step_ == 2) break;
      step_ = step_ + 1;
    }
    // The question's end.
    TIMER0(5);
    locate_cursor(30, 0);
    BOX0(16, 0);
  }
}

}  // namespace

void EN5T() {
  shared.UnitTitle = "     円と正多角形";
  shared.MenuLines[1] = "[1] 円  周  は ? ------";
  shared.MenuLines[2] = "[2] 直径は?,半径は? ---";
  shared.MenuLines[3] = "[3] 半径,直径→円の面積";
  shared.MenuLines[4] = "[4] 円周→円の面積 ----";
  shared.MenuLines[5] = "[5] おうぎ形と中心角 --";
  shared.MenuLines[6] = "[6] おうぎ形と曲線 ----";
  shared.MenuLines[7] = "[7] おうぎ形と面積 ----";
  shared.MenuLines[8] = "[8] 正 多 角 形 -------";
  shared.ChallengeMark = "";
  shared.HelpKey = "円と正多角形";
}

void EN5M() {
  shared.SessionMode = "";
  CircleRun run(set_place(shared.Selection));
  shared.RunStart = static_cast<float>(timer_seconds());
  RND0(9);
  run.run();
  set_colour(7);
}

}  // namespace pk
