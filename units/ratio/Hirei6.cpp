// HIREI6 "比例と反比例" (direct and inverse proportion), grade 6.
//
// [1] fills a table of wire weights by length (levels 1, 2) or rectangle areas by width (levels
// 3, 4) column by column; [2] and [3] a rectangle 2 to 5 times as wide, or a half to a quarter,
// asking its width and then its area; [4] y = a x as formula lines and a graph that grows a
// point a question; [5] the factor a of a drawn graph; [6] the heights of rectangles of one area
// in a table; [7] y = A ÷ x as formula lines and points; [8] the constant A of a drawn curve.
// No challenge set.
//
// Departures from the template:
// - RetryPrompt 1 for the whole run; rows 1 to 4, 6 and 7 keep their screen, operands and table
//   for the run and add a column, a line or a point a question; rows 5 and 8 draw a new screen
//   every question, point by point with a click each;
// - the question routines run their own tries; every typed answer is drawn (a bar, a rectangle,
//   a line, a point or a curve) before it is judged; the misses of a question's two steps (rows
//   2 and 3) count together;
// - row 4 stops asking once the next point would leave its graph, and the set then ends as
//   finished;
// - the hint at (20, 0) is blanked at every question head; a 0.7 s pause after each question.
#include <functional>
#include <optional>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/run_click.h"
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

const std::string kCounts = " 5 5 6 6 4 4 4 4 3 3 3 3 8 8 8 8 3 4 5 7 4 4 4 4 4 4 4 4 3 4 5 6";
constexpr int kRetryLimit = 2;
constexpr int kSilver = 14;
constexpr int kCyan = 11;
constexpr int kWhite = 15;

enum class Outcome { Done, Escaped, GivenUp, GraphFull };

// A drawn letter x or y at a cell, in the colour given.
void letter_x(double column, double row, int colour) {
  shared.AnswerColour = static_cast<float>(colour);
  locate_cursor(column, row);
  PT0();
  X0();
}
void letter_y(double column, double row, int colour) {
  shared.AnswerColour = static_cast<float>(colour);
  locate_cursor(column, row);
  PT0();
  Y0();
}
// The same at the text cursor, after what was printed.
void letter_x_here() {
  PT0();
  X0();
}
void letter_y_here() {
  PT0();
  Y0();
}

// A graph point: a grey disc of radius 6 outlined in the colour.
void point(double x, double y, int colour) { draw_circle(at(x, y), 6, colour, 1, 0, 0, true, 1); }

void dotted(Point from, Point to) { draw_line(from, to, kSilver, kStyleDotted); }

// The drawn letter x of a formula line blanked (a 33 x 33 box) before its value is printed.
void blank_letter(double x, double y) { fill_box(at(x, y), step(32, 32), 0); }

class ProportionRun {
 public:
  ProportionRun() : place_(set_place(shared.Selection)) {}
  void run();

 private:
  int row() const { return place_.row; }
  int level() const { return place_.level; }
  Outcome question();

  // The tries of one answer step: `before` opens every try, then the misses check, `after_check`,
  // the field, the typed value drawn by `mark`, and its judgement against `right`.
  Outcome tries(double right, const std::function<void()>& field,
                const std::function<void(double)>& mark, const std::function<void()>& before = {},
                const std::function<void()>& after_check = {});
  // The click of rows 5 and 8 while their points are drawn.
  void open_click() { click_.emplace(ClickSound{.alias = "wave0", .from = 6, .to = 8}); }
  void click() { click_->click(); }
  void close_click() { click_.reset(); }

  Outcome wire_table();
  Outcome area_table();
  void rectangle_operands();
  Outcome multiplied_rectangle();
  Outcome divided_rectangle();
  Outcome direct_formula();
  Outcome direct_graph();
  Outcome fixed_area_table();
  void inverse_operands();
  Outcome inverse_formula();
  Outcome inverse_curve();

  const SetPlace place_;
  std::optional<RunClick> click_;
  int q_ = 1;
  int n_ = 0;
  // Operands set at the first question and kept for the run.
  int weight_ = 0;  // row 1: grams a metre
  int height_ = 0;  // rows 1 to 3, 6 to 8
  int width_ = 0;
  int factor_ = 0;  // rows 4 and 5: a of y = a x
  int area_ = 0;    // rows 6 to 8: A
};

Outcome ProportionRun::tries(double right, const std::function<void()>& field,
                             const std::function<void(double)>& mark,
                             const std::function<void()>& before,
                             const std::function<void()>& after_check) {
  for (;;) {
    if (before) before();
    if (shared.MissCount > kRetryLimit) {
      X0LMT("");
      return Outcome::GivenUp;
    }
    if (after_check) after_check();
    field();
    if (shared.TypedText == kEscText) return Outcome::Escaped;
    const double v = to_number(shared.TypedText);
    mark(v);
    if (v == right) {
      OK0();
      return Outcome::Done;
    }
    NG0(v, right);
  }
}

void answer_colour_text() {
  CLE0();
  set_colour(shared.AnswerColour);
}

// --- Row 1: the wire and the rectangle tables ----------------------------------------------------

void table_grid() {
  draw_box(at(20, 280), at(628, 412), kSilver);
  for (int x = 148; x <= 548; x += 80) draw_line(at(x, 280), step(0, 132), kSilver, kStyleSolid);
  draw_line(at(20, 346), at(628, 346), kSilver, kStyleSolid);
}

Outcome ProportionRun::wire_table() {
  const int q = q_;
  if (q == 1) {
    clear_screen();
    weight_ = (shared.Shuffle1[1] % 9 + 1) * 10;
    set_colour(1);
    print_at(2, 9, "長さ(m)  1    2    3    4    5    6");
    set_colour(7);
    print_at(10, 11, weight_);
    print_at(2, 11, "重さ(g)");
    table_grid();
    filled_box(160, 279, weight_ / 3.0, -30, 3);  // the bar of 1 m
  }
  const double bar_x = 80 + 80 * (q + 1);
  filled_box(bar_x, 279, weight_ / 3.0, -30 * (q + 1), 3);
  set_colour(6);
  print_at(4, 1, "1 mが", weight_, "gの針金");
  blank_cells(21, 1, 3);
  print_text(q + 1, "mの重さは", kSemi);
  NO0(place_.r, place_.level, q_, n_);
  set_colour(shared.AnswerColour);
  return tries(
      weight_ * (q + 1), [q] { IN0G(12 + 5 * q, 11, 3, "", "押上"); },
      [&](double v) {
        table_grid();  // the field's blanking cut its lines
        CLE0();
        outline_box(bar_x, 279, weight_ / 3.0, -30 * v / weight_, attempt_colour(), kStyleDotted);
      });
}

Outcome ProportionRun::area_table() {
  const int q = q_;
  if (q == 1) {
    clear_screen();
    height_ = shared.Shuffle1[1] % 6 + 3;
    print_at(2, 9, "長さ ｍ  1    2    3    4    5    6");
    set_colour(7);
    print_at(2, 11, "面積 ㎡");
    table_grid();
  }
  NO0(place_.r, place_.level, q_, n_);
  outline_box(148, 270, 80 * q, -16 * height_, 3);
  return tries(
      height_ * q, [q] { IN0G(7 + 5 * q, 11, 3, "", "押上"); },
      [&](double v) {
        const double drawn = std::min(16 * v / q, 120.0);
        CLE0();
        outline_box(148, 270, 80 * q, -drawn, attempt_colour(), kStyleDotted);
      },
      [&] {
        set_colour(6);
        blank_cells(1, 1, 30);
        print_text("たてが", height_, "m,横が", q, "m の長方形の面積は", kSemi);
      },
      [] { set_colour(shared.AnswerColour); });
}

// --- Rows 2 and 3: rectangles multiplied and divided ---------------------------------------------

void ProportionRun::rectangle_operands() {
  height_ = shared.Shuffle1[2] % 6 + 4;
  width_ = shared.Shuffle2[2] % 3 + 2;
}

Outcome ProportionRun::multiplied_rectangle() {
  const int q = q_;
  if (q == 1) {
    clear_screen();
    rectangle_operands();
    set_colour(6);
    print_at(2, 4, "横   ｍ ", width_);
    set_colour(7);
    print_at(2, 6, "面積 ㎡");
    print_using_at(10, 6, "##", height_ * width_);
    outline_box(20, 115, 208, 132, kSilver);
    for (int x : {148, 228}) draw_line(at(x, 115), step(0, 132), kSilver, kStyleSolid);
    draw_line(at(20, 181), step(208, 0), kSilver, kStyleSolid);
    set_colour(7);
  }
  const int h = height_, w = width_, times = q + 1;
  NO0(place_.r, place_.level, q_, n_);
  set_colour(6);
  blank_cells(1, 1, 30);
  print_using("たてが##mの四角形  横#mの#倍は", h, w, times, kSemi);
  set_colour(3);
  print_using_at(10 + 5 * q, 2, "#倍", times);
  outline_box(68 + 80 * times, 115, 80, 132, kSilver);
  draw_line(at(68 + 80 * times, 181), step(80, 0), kSilver, kStyleSolid);
  for (int j = 1; j <= times; ++j) outline_box(80, 400, 20 * w * j, -14 * h, 13);
  set_colour(shared.AnswerColour);
  // Every mark of this row is cyan: AnswerColour stays 5 through both steps.
  const Outcome width = tries(
      w * times, [q] { IN0G(12 + 5 * q, 4, 2, "", "押上"); },
      [](double v) {
        draw_line(at(80, 400 + 2 * shared.MissCount), step(20 * v, 0), attempt_colour(),
                  kStyleDotted);
      });
  if (width != Outcome::Done) return width;
  blank_cells(20, 1, 20);
  print_text("  面積は   ", kSemi);
  return tries(
      h * w * times, [q] { IN0G(12 + 5 * q, 6, 3, "", "押上"); },
      [h](double v) { outline_box(80, 400, 20 * v / h, -14 * h, attempt_colour(), kStyleDotted); },
      [] { set_colour(shared.AnswerColour); });
}

Outcome ProportionRun::divided_rectangle() {
  const int q = q_;
  if (q == 1) {
    clear_screen();
    rectangle_operands();
    print_at(2, 4, "横  (ｍ)   ");
    print_at(29, 4, 12 * width_);
    outline_box(20, 115, 512, 132, kSilver);
    for (int x : {164, 260, 356, 452}) draw_line(at(x, 115), step(0, 132), kSilver, kStyleSolid);
    draw_line(at(20, 181), step(512, 0), kSilver, kStyleSolid);
    set_colour(7);
    print_at(2, 6, "面積(㎡)");
    print_using_at(29, 6, "###", 12 * height_ * width_);
  }
  const int h = height_, whole = 12 * width_, parts = q + 1;
  NO0(place_.r, place_.level, q_, n_);
  set_colour(6);
  blank_cells(1, 1, 30);
  print_using("たてが##mの四角形  横##mの#分の1倍は", h, whole, parts, kSemi);
  set_colour(5);
  blank_cells(28 - 6 * q, 2, 14);
  print_using("#分の1倍      ", parts, kSemi);
  fill_box(at(0, 260), at(639, 420), 0);
  outline_box(20, 400, 12 * whole, -12 * h, 12);  // 12 pixels a metre
  fill_box(at(21, 399), at(20 + 12.0 * whole / parts, 401 - 12 * h), 3);
  set_colour(6);
  const Outcome width = tries(
      whole / parts, [q] { IN0G(31 - 6 * q, 4, 2, "", "押上"); },
      [](double v) {
        CLE0();
        draw_line(at(20, 408 + 2 * shared.MissCount), step(12 * v, 0), attempt_colour(),
                  kStyleSolid);
      },
      {}, answer_colour_text);
  if (width != Outcome::Done) return width;
  blank_cells(20, 1, 20);
  print_text("  面積は", kSemi);
  return tries(
      h * whole / parts, [q] { IN0G(31 - 6 * q, 6, 3, "", "押上"); },
      [h](double v) {
        CLE0();
        outline_box(20, 400, 12 * v / h, -12 * h, attempt_colour(), kStyleDotted);
      },
      {}, [] { set_colour(shared.AnswerColour); });
}

// --- Rows 4 and 5: y = a x -----------------------------------------------------------------------

Outcome ProportionRun::direct_formula() {
  const int q = q_;
  const bool water = level() <= 2;
  if (q == 1) {
    factor_ = random_below(8) + 2;
    clear_screen();
    NO0(place_.r, place_.level, q_, n_);
    set_colour(7);
    print_using_at(
        1, 1,
        water ? "１分間に##cmためると  分後の深さ  は" : "１mの重さ##gの はり金  m の重さ   は",
        factor_);
    print_at(36, 11, water ? "(分)" : "(m)");
    print_at(19, 3, water ? "(cm)" : "(g)");
    letter_y(33, 1, kWhite);
    letter_x(water ? 21 : 22, 1, kWhite);
  }
  const int a = factor_;
  NO0(place_.r, place_.level, q_, n_);
  set_colour(6);
  blank_cells(22, 2, 10);
  print_using(water ? "## 分後   =" : "## mでは  =", q + 1, kSemi);
  letter_y(30, 2, 13);
  set_colour(6);
  print_using_at(0, q + 1, "(#)  =## x ", q, a);
  letter_x_here();
  letter_y(3, q + 1, 13);
  if (8 * a * q > 260) return Outcome::GraphFull;  // the next point would leave the graph

  outline_box(380, 400, 200, -289, kSilver);
  dotted(at(380, 400 - 8 * a * q), step(200, 0));
  point(390, 400 - 8 * a, kCyan);
  draw_line(at(380, 400), at(390, 400 - 8 * a), kCyan, kStyleSolid);
  filled_box(360, 400, water ? 6 : 2, -8 * a * (q + 1), kCyan);  // the water or the wire
  dotted(at(380, 400 - 8 * a * (q + 1)), step(200, 0));
  const Outcome o = tries(
      a * (q + 1), [water] { IN0(34, 2, 3, water ? " cm " : " g "); },
      [q](double v) { point(380 + 10 * (q + 1), 400 - 8 * v, attempt_colour()); },
      answer_colour_text);
  if (o != Outcome::Done) return o;
  // The graph line grows to the new point; the formula line gets its value.
  draw_line(at(380 + 10 * (q + 1), 400 - 8 * a * (q + 1)), at(390, 400 - 8 * a), kCyan,
            kStyleSolid);
  set_colour(shared.AnswerColour);
  blank_letter(176, 33 * (q + 1));
  print_using_at(10, q + 1, "## = ##", q + 1, a * (q + 1));
  return o;
}

Outcome ProportionRun::direct_graph() {
  const int q = q_;
  const bool time = level() <= 2;
  factor_ = random_below(8) + 2;
  const int a = factor_;
  clear_screen();
  NO0(place_.r, place_.level, q_, n_);
  set_colour(6);
  print_at(0, 1, time ? "時間と距離" : "針金の長さと重さ");
  set_colour(7);
  print_at(16, 1, "式に表そう");
  print_at(34, 11, time ? "(時間)" : "(m)");
  print_at(21, 3, time ? "(km)" : " (g)");
  print_at(22, 11, "0");
  print_at(2, 2, time ? "時間  ⇒距離" : "長さ    重さ");
  letter_x(6, 2, kWhite);
  letter_y(14, 2, kWhite);
  letter_y(27, 1, kWhite);
  set_colour(6);
  print_at(29, 1, "=   ×   ");
  letter_x(36, 1, kWhite);

  outline_box(400, 408, 200, -328, kSilver);
  dotted(at(400, 408 - 8 * a * q), step(200, 0));
  point(412, 408 - 8 * a, kWhite);
  dotted(at(400, 408 - 8 * a), step(200, 0));
  dotted(at(400, 408), at(412, 408 - 8 * a));
  open_click();
  for (int j = 1; j <= 14; ++j) {
    if (8 * a * j > 260) break;
    set_colour(5);
    if (j >= 2 && j <= 10) print_using_at(5, j + 1, "##  →  ##", j, a * j);
    dotted(at(400, 408 - 8 * a * (j + 1)), step(200, 0));
    point(400 + 12 * (j + 1), 408 - 8 * a * (j + 1), kWhite);
    dotted(at(400 + 12 * j, 408 - 8 * a * j), at(400 + 12 * (j + 1), 408 - 8 * a * (j + 1)));
    click();
  }
  close_click();
  return tries(
      a, [] { IN0(31, 1, 2, ""); },
      [](double v) {
        // Lines of the slope of y = v x on this graph's scales, to its top or its right edge.
        if (v > 2) draw_line(at(400, 408), step(490 / v, -327), attempt_colour(), kStyleSolid);
        if (v < 3) draw_line(at(400, 408), step(200, -134 * v), attempt_colour(), kStyleSolid);
      },
      {}, answer_colour_text);
}

// --- Rows 6 to 8: y = A ÷ x ----------------------------------------------------------------------

void ProportionRun::inverse_operands() {
  width_ = shared.Shuffle1[2] % 6 + 4;
  height_ = shared.Shuffle2[2] % 7 + 2;
  area_ = 12 * width_ * height_;
}

Outcome ProportionRun::fixed_area_table() {
  const int q = q_;
  if (q == 1) {
    inverse_operands();
    clear_screen();
    NO0(place_.r, place_.level, q_, n_);
    set_colour(6);
    shared.AnswerColour = kWhite;
    print_at(5, 3, " 横 ");
    letter_x_here();
    print_at(13, 3, "たて");
    letter_y_here();
    set_colour(7);
    print_using_at(1, 1, "###㎡の長方形の", area_);
    print_text("たて", kSemi);
    letter_y(20, 1, kWhite);
    move_pen(at(340, 33));
    print_text("は?", kSemi);
    outline_box(68, 82, 240, 330, kSilver);
    for (int y : {148, 214, 280, 346}) draw_line(at(68, y), step(240, 0), kSilver, kStyleSolid);
    draw_line(at(188, 82), step(0, 330), kSilver, kStyleSolid);
  }
  const int wide = width_ * q;
  const double tall = 12.0 * height_ / q;
  NO0(place_.r, place_.level, q_, n_);
  outline_box(428, 412, 4 * wide, -60.0 * height_ / q, kWhite);  // 4 pixels a metre across
  set_colour(5);
  print_using_at(6, 3 + 2 * q, "##m", wide);
  if (q >= 2) {
    set_colour(2);
    print_using_at(1, 3 + 2 * q, "#倍", q);
  }
  const Outcome o = tries(
      tall, [q] { IN0G(15, 3 + 2 * q, 2, "m", "押上"); },
      [](double v) {
        draw_line(at(408 + 4 * shared.MissCount, 412), step(0, -std::min(5 * v, 460.0)),
                  attempt_colour(), kStyleDotted);
      },
      {}, answer_colour_text);
  if (o != Outcome::Done) return o;
  outline_box(428, 412, 4 * wide, -60.0 * height_ / q, 3);
  fill_box(at(408, 415), step(16, -460), 0);  // the strip of the answer lines
  return o;
}

Outcome ProportionRun::inverse_formula() {
  const int q = q_;
  if (q == 1) {
    inverse_operands();
    clear_screen();
    NO0(place_.r, place_.level, q_, n_);
    shared.AnswerColour = kWhite;
    set_colour(7);
    print_at(2, 1, "たて  ");
    print_text("m,横", kSemi);
    letter_x_here();
    letter_y(6, 1, kWhite);
    print_at(14, 1, "m,");
    print_using(" 面積が###㎡の長方形で", area_, kSemi);
  }
  const int wide = width_ * q;
  NO0(place_.r, place_.level, q_, n_);
  set_colour(6);
  shared.AnswerColour = 13;
  blank_cells(1, 2, 10);
  print_using("横が##mの時 ", wide, kSemi);
  set_colour(5);
  print_at(15, 2, "=");
  letter_y(13, 2, kCyan);
  print_at(21, 3, "(m)");
  print_at(22, 11, "0", spaces(13), "(m)");
  outline_box(380, 400, 240, -330, 1);
  print_using_at(0, 2 * q + 1, "(#) ", q);
  letter_y_here();
  print_using_at(6, 2 * q + 1, "=###÷", area_);
  letter_x_here();
  const double tall = static_cast<double>(area_) / wide;
  const Outcome o = tries(
      tall, [] { IN0(17, 2, 3, " m "); },
      [wide](double v) {
        CLE0();
        draw_circle(at(380 + 4 * wide, 400 - 4 * v), 7, attempt_colour());
      },
      [] { set_colour(7); });
  if (o != Outcome::Done) return o;
  if (q >= 2) {
    const int before = width_ * (q - 1);
    draw_line(at(380 + 4 * before, 400 - 4.0 * area_ / before), at(380 + 4 * wide, 400 - 4 * tall),
              kCyan, kStyleSolid);
  }
  blank_letter(192, 33 * (2 * q + 1));
  print_using_at(12, 2 * q + 1, "## = ##", wide, tall);
  return o;
}

Outcome ProportionRun::inverse_curve() {
  const int q = q_;
  width_ = shared.Shuffle1[q + 1] % 6 + 4;
  height_ = shared.Shuffle2[q + 1] % 7 + 2;
  area_ = 2 * width_ * height_;
  const double area = area_;
  clear_screen();
  NO0(place_.r, place_.level, q_, n_);
  set_colour(6);
  print_at(1, 1, "長方形のたてと横");
  set_colour(7);
  print_at(20, 2, "(m)");
  print_at(36, 11, "(m)");
  print_at(21, 12, "0");
  draw_line(at(362, 420), step(270, 0), kSilver, kStyleSolid);
  draw_line(at(362, 420), step(0, -340), kSilver, kStyleSolid);
  shared.AnswerColour = 13;
  print_at(3, 2, "たて");
  letter_x_here();
  print_at(13, 2, "横 ");
  letter_y_here();
  letter_y(19, 1, kWhite);
  print_at(22, 1, "=    ÷");
  letter_x_here();

  open_click();
  set_colour(5);
  const auto height_at = [](double constant, double j) { return 420 - 4 * constant / j; };
  for (int j = 1; j <= 14; ++j) {
    if (j >= 2 && j <= 9) print_using_at(3, j + 1, "## m    ###.# m", j, area / j);
    point(362 + 16 * j, height_at(area, j), kWhite);
    dotted(at(362 + 16 * j, height_at(area, j)), at(362 + 16 * (j + 1), height_at(area, j + 1)));
    click();
  }
  close_click();
  return tries(
      area, [] { IN0(24, 1, 3, ""); },
      [&](double v) {
        CLE0();
        for (int j = 1; j <= 14; ++j) {
          draw_line(at(362 + 16 * j, height_at(v, j)), at(362 + 16 * (j + 1), height_at(v, j + 1)),
                    attempt_colour(), kStyleSolid);
        }
      },
      [] { set_colour(7); });
}

// --- The run -------------------------------------------------------------------------------------

Outcome ProportionRun::question() {
  switch (row()) {
    case 1:
      return level() <= 2 ? wire_table() : area_table();
    case 2:
      return multiplied_rectangle();
    case 3:
      return divided_rectangle();
    case 4:
      return direct_formula();
    case 5:
      return direct_graph();
    case 6:
      return fixed_area_table();
    case 7:
      return inverse_formula();
    default:
      return inverse_curve();
  }
}

void ProportionRun::run() {
  shared.RetryPrompt = 1;
  shared.SessionMode = "";
  n_ = table_cell(kCounts, place_.sel);
  shared.RunStart = timer_seconds();
  RND0(9);

  while (q_ <= n_) {
    shared.MissCount = 0;
    shared.AnswerColour = 5;
    if (run_ends_at_head()) break;
    blank_cells(20, 0, 20);
    const Outcome o = question();
    // A full graph ends the set as finished: every question asked was answered.
    if (o == Outcome::GraphFull) break;
    if (o != Outcome::GivenUp) {
      CLE0();
      set_colour(shared.AnswerColour);
      if (o == Outcome::Escaped) {
        shared.EndStatus = kEscText;
        break;
      }
    }
    ++q_;
    TIMER0(7);
    blank_cells(30, 0, 16);
  }
  set_colour(7, 0);
}

}  // namespace

void HIREI6T() {
  shared.UnitTitle = "    比例と反比例";
  shared.MenuLines[1] = "[1] 針金の重さと長さ --";
  shared.MenuLines[2] = "[2] ２倍は，３倍は ----";
  shared.MenuLines[3] = "[3] 2分の一,3分の一 ---";
  shared.MenuLines[4] = "[4] 比        例 ------";
  shared.MenuLines[5] = "[5] 比例とグラフ ------";
  shared.MenuLines[6] = "[6] 長方形のたてと横 --";
  shared.MenuLines[7] = "[7] 反    比    例 ----";
  shared.MenuLines[8] = "[8] 反比例とグラフ ----";
  shared.ChallengeMark = "";
  shared.HelpKey = "比例と反比例";
}

void HIREI6M() {
  ProportionRun run;
  run.run();
}

}  // namespace pk
