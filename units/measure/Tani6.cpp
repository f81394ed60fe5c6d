// TANI6 "単位量当たりの考え": quantities per unit, grades 5 and 6.
//
// Rows: 1 the total and mean of drawn bars on the calculator; 2 eight typed values whose mean must
// lie in a band; 3 the population density of two dotted areas (two formulas, then which is
// denser); 4 and 5 a quantity per metre or per litre on a line graph that keeps every question's
// point; 6 to 8 speed, distance and time on a race track with the cars "正答号" and "挑戦号".
// Formulas are typed with "*" and "/" and judged as text ("288/12" reads "288÷12"); the means of
// row 1 are judged in hundredths.
//
// Departures from the template:
// - RetryPrompt is set to 1 only in rows 3 to 5; the other rows word their hints and failures by
//   what the unit before left;
// - rows 1 and 2 read and judge their answers themselves (the calculator, eight entries); one
//   wrong set of eight values fails a row-2 run;
// - questions in parts (rows 1 and 3) whose misses add up;
// - TIMER0(10) after a question of rows 1 and 2, TIMER0(3) after the others; text colour 7 at the
//   end and the cars freed on every way out;
// - rows 7 and 8 lay out the race track as row 6 does (base line 250, the time box at x 128 round
//   the time), their fills and lines measured from that base line, so that the time box and the
//   fill of a new run stay off the question and car B runs inside the track; the track's time and
//   row 3's density are printed on blanked cells;
// - row 5's graph label "100(ﾘｯﾄﾙ)" stands at column 31, one left of "100(m)", inside the window.
#include <algorithm>
#include <functional>
#include <string>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/measure/density_map.h"
#include "units/measure/measure_kit.h"

namespace pk {

namespace measure {

void draw_density_area(const DensityArea& area) {
  const bool first = area.index == 1;
  const int x0 = first ? 20 : 280;
  const int counter = first ? 12 : 34;
  set_colour(first ? 3 : 4);
  locate_cursor(first ? 2 : 24, 2);
  print_using(first ? "(1)##k㎡に###人" : "(2)##k㎡に###人", area.width * area.height, kSemi);
  outline_box(x0 - 1, 159, 60 * area.width + 2, 60 * area.height + 2, first ? 7 : 9, kStyleDotted);
  for (int p = 1; p <= area.population; ++p) {
    blank_cells(counter, 2, 3);
    print_using("###人", p, kSemi);
    const double x = x0 + random_below(60 * area.width) - 1;
    const double y = 160 + random_below(60 * area.height) - 1;
    fill_box(at(x, y), at(x + 3, y + 3), p % 14 + 2);
  }
  locate_cursor(counter, 2);
  print_using("###人", area.population, kSemi);
}

}  // namespace measure

namespace {

// 63 characters: cell 32 is the single "6".
const std::string kCounts = " 2 2 2 2 2 2 2 2 1 2 3 3 6 7 8 9 6 7 8 9 2 3 4 5 2 3 4 5 34 5 6";
const std::string kJudged = "JP1";  // the exercise has judged its answer itself
const std::string kNextQuestion = "TUGI";

// An answer field: IN0's cell, length and unit text.
struct Field {
  int column = 0;
  int row = 0;
  int length = 0;
  std::string unit = {};
};

// What a part head leaves for the run's loop: a step word (the exercise judged, or the question
// is over), or a field with its judgement.
struct Setup {
  bool escaped = false;  // Esc in the exercise's own entries
  std::string step_word = {};
  bool right = false;  // with kJudged: the verdict
  double given = 0;    // NG0's values after a wrong verdict
  double expected = 0;
  Field field = {};
  std::string answer_text = {};  // for X0LMT
  std::function<bool(double typed)> judge = {};
};

// The last digits of a whole number, as a formula is typed.
std::string digits(long v) {
  const std::string t = to_text(v);
  return t[0] == ' ' ? t.substr(1) : t;
}

// A car: 80 x 50 pixels on black, drawn straight into its bitmap.
void car_picture(Bitmap& car, int colour) {
  new_bitmap(car);
  make_blank_bitmap(car, 80, 50);
  fill_box(car, at(0, 0), at(79, 49), 0);
  fill_box(car, at(0, 20), at(80, 40), colour);
  draw_line(car, at(1, 20), at(5, 14), colour);
  draw_polygon(car, here(),
               {step(6, -6), step(12, -4), step(32, 0), step(6, 22), step(-28, 0), step(0, -20)},
               colour);
  draw_circle(car, at(20, 40), 8, 1, 1, 0, 0, true, 1);
  draw_circle(car, at(60, 40), 8, 1, 1, 0, 0, true, 1);
}

class PerUnit {
 public:
  PerUnit() {
    keep_screen_image(0, 1);
    window_ = &screen_surface(0);
    car_picture(car_a_, 11);
    car_picture(car_b_, 5);
  }
  ~PerUnit() {
    delete_bitmap(car_a_);
    delete_bitmap(car_b_);
    release_surface(*window_);
  }
  PerUnit(const PerUnit&) = delete;
  PerUnit& operator=(const PerUnit&) = delete;

  const SetPlace place = set_place(shared.Selection);
  const int count = table_cell(kCounts, place.sel);
  int q = 1;
  int part = 0;             // 0 at a question's head; the exercises move it on
  bool last_right = false;  // the verdict of the last judged answer

  Setup ask() {
    switch (place.row) {
      case 1:
        return mean_of_bars();
      case 2:
        return eight_values();
      case 3:
        return density();
      case 4:
      case 5:
        return rate();
      default:
        return race();
    }
  }

 private:
  Surface* window_ = nullptr;
  Bitmap car_a_, car_b_;
  // Row 1.
  int scale_ = 1, bars_ = 0, sum_ = 0;
  double typed_total_ = 0, typed_mean_ = 0;
  // Row 3.
  int area1_ = 0, area2_ = 0, population1_ = 0, population2_ = 0, denser_ = 1;
  // Rows 4 and 5: the rate, drawn at question 1, and the step of the lengths.
  int rate_ = 0;
  double step_ = 10;
  // Rows 6 to 8.
  int hours_ = 0, speed_ = 0, distance_ = 0;
  // The race track's base line and its time box, one layout for the three rows.
  const int base_ = 250, time_box_x_ = 128;

  int level() const { return place.level; }
  void header() { NO0(place.r, place.level, q, count); }

  // --- Row 1: the mean of the bars, on the calculator ---

  enum class Entry { Right, GivenUp, Escaped };
  static long hundredths(double v) { return int_div(v * 1000 + 5, 10); }
  // The calculator at (24, 2) until the value agrees with `right` in hundredths, the question is
  // given up, or Esc. With a mean line, CLE0 follows the entry and the typed mean is drawn across
  // the bars in the hue of the try.
  Entry calculator(double right, double& typed, bool mean_line) {
    for (;;) {
      if (shared.MissCount > 2) {
        X0LMT(to_text(right));
        return Entry::GivenUp;
      }
      if (!mean_line) CLE0();
      set_colour(shared.AnswerColour);
      IN0C(24, 2);
      if (shared.TypedText == kEscText) return Entry::Escaped;
      typed = std::min(to_number(shared.TypedText), 1000.0);
      if (mean_line) {
        CLE0();
        draw_line(at(60, 360 - 20 * typed / scale_), step(64 * bars_, 0),
                  2 * static_cast<int>(shared.AnswerColour) + 1, kStyleDotted);
      }
      if (hundredths(typed) == hundredths(right)) return Entry::Right;
      NG0(static_cast<double>(hundredths(typed)), static_cast<double>(hundredths(right)));
    }
  }
  Setup judged_by_calculator(Entry e, int next_part) {
    if (e == Entry::Escaped) return {.escaped = true};
    if (e == Entry::GivenUp) return {.step_word = kNextQuestion};
    part = next_part;
    return {.step_word = kJudged, .right = true};
  }

  void bar_chart() {
    scale_ = level() <= 2 ? 1 : 10;
    bars_ = 4 + shared.Shuffle2[q] % 5;
    int values[9] = {};
    sum_ = 0;
    for (int i = 1; i <= bars_; ++i) {
      values[i] = random_below(10 * scale_) + 2 * scale_;
      sum_ += values[i];
    }
    // A sum that the count divides, so the mean is whole.
    const int r = sum_ % bars_;
    if (values[bars_] - r > 0) {
      values[bars_] -= r;
      sum_ -= r;
    } else {
      values[bars_] += bars_ - r;
      sum_ += bars_ - r;
    }
    blank_corners(0, 0, 639, 479);
    for (int i = 0; i <= 12; ++i) {
      draw_line(at(60, 360 - 20 * i), step(512, 0), 1, i % 5 == 0 ? kStyleSolid : kStyleDotted);
    }
    draw_line(at(60, 120), step(512, 0), 1, kStyleSolid);
    for (int i = 0; i <= 8; ++i) draw_line(at(60 + 64 * i, 120), at(60 + 64 * i, 360), 1);
    for (int i = 0; i <= 2; ++i) {
      draw_text(right_text(to_text(5 * i * scale_), 3), 0, 346 - 100 * i, 1, 1, 11);
    }
    set_colour(7);
    for (int i = 1; i <= bars_; ++i) {
      fill_box(at(16 + 64 * i, 359), at(40 + 64 * i, 360 - 20.0 * values[i] / scale_), 11, 3);
      print_using_at(4 * i, 11, "###", values[i]);
    }
    header();
  }

  Setup mean_of_bars() {
    set_colour(7);
    const bool total_first = level() == 1 || level() == 3;
    if (part == 0) {
      bar_chart();
      if (total_first) {
        set_colour(4);
        print_at(4, 1, "合計は");
        return judged_by_calculator(calculator(sum_, typed_total_, false), 1);
      }
    }
    if (part < 2) {
      if (total_first) {
        set_colour(4);
        print_using_at(14, 1, "###", typed_total_);
      }
      set_colour(6);
      print_at(4, 2, "平均は");
      return judged_by_calculator(calculator(sum_ / bars_, typed_mean_, true), 2);
    }
    set_colour(6);
    print_using_at(14, 2, "###", typed_mean_);
    part = 0;
    return {.step_word = kNextQuestion};
  }

  // --- Row 2: eight values whose mean lies in a band ---

  Setup eight_values() {
    clear_screen();
    const int s = level() <= 2 ? 1 : 10;
    const int centre = random_below(5 * s) + 4 * s;
    double values[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};  // untyped: -1
    header();
    band_and_grid(centre, s);
    double sum = 0, v = 0;
    for (int i = 1; i <= 8; ++i) {
      blank_cells(30, 0, 10);
      if (i >= 2) beep();
      if (!typed_value(i, s, values, v)) return {.escaped = true};
      values[i] = v;
      sum += v;
      mean_so_far(i, s, v, sum);
    }
    const double mean = sum / 8.0;
    blank_cells(30, 0, 10);
    set_colour(6);
    print_using("平均##.#", mean, kSemi);
    shared.MissCount = 3;  // a wrong set goes straight to X0LMT
    return {.step_word = kJudged,
            .right = centre - s <= mean && mean <= centre + s,
            .given = v,
            .expected = 0};
  }
  // The band of the means asked for, the task, and the grid of the bars (s: 1, or 10 at levels 3
  // and 4).
  void band_and_grid(int centre, int s) {
    if (s == 1) {
      filled_box(61, 390 - 20 * (centre + 1) + 1, 511, 38, 1);
    } else {
      fill_box(at(61, 390 - 2 * (centre + 10)), at(571, 390 - 2 * (centre - 10)), 1);
    }
    set_colour(6);
    print_at(4, 1, "平均を", to_text(centre - s), "と", to_text(centre + s), "の間に (", to_text(8),
             "回で)");
    for (int i = 0; i <= 15; ++i) {
      draw_line(at(60, 90 + 20 * i), step(512, 0), 14, i % 5 == 0 ? kStyleSolid : kStyleDotted);
    }
    for (int i = 0; i <= 8; ++i) draw_line(at(60 + 64 * i, 390), at(60 + 64 * i, 90), 14);
    for (int i = 0; i <= 3; ++i) {
      draw_text(right_text(to_text(5 * i * s), 3), 0, 380 - 100 * i, 1, 1, 11);
    }
  }
  // Value i, asked again (no miss) while it is above the limit or a value already typed; false
  // on Esc.
  static bool typed_value(int i, int s, const double (&values)[9], double& v) {
    const int limit = 15 * s;
    for (;;) {
      set_colour(6);
      IN0(4 * i + 1, 12, s == 1 ? 2 : 3, "");
      if (shared.TypedText == kEscText) return false;
      v = to_number(shared.TypedText);
      blank_cells(30, 0, 10);
      if (v > limit) {
        print_text(s == 1 ? " １５以下 " : " 150 以下 ", kSemi);
      } else if (std::find(values + 1, values + 9, v) != values + 9) {
        print_text("ちがう数を", kSemi);
      } else {
        return true;
      }
    }
  }
  // The formula of the mean of the first i values, the bar of value i and the mean's line.
  static void mean_so_far(int i, int s, double v, double sum) {
    set_colour(4);
    if (i == 1) {
      locate_cursor(4, 2);
      BOX0(5, 10);
      print_using("(## )", v, kSemi);
    }
    draw_text(to_text(v), 32 * i, 450, 1, 1, 4);
    if (i >= 2 && s == 1) {
      locate_cursor(1 + 3 * i, 2);
      BOX0(13, 10);
      print_using("+##)÷#=##.#", v, i, sum / i, kSemi);
    } else if (i >= 2) {
      locate_cursor(4, 2);
      BOX0(26, 10);
      print_using("(#### + ### ) ÷ #=###.#", sum - v, v, i, sum / i, kSemi);
    }
    fill_box(at(8 + 64 * i, 390), at(40 + 64 * i, 389 - 20 * v / s), 11, 3);
    draw_line(at(62, 390 - 20 * sum / i / s), at(60 + 64 * i, 390 - 20 * sum / i / s), 9);
  }

  // --- Row 3: population density ---

  // "288÷12": the population and the area of one of the two, as the formula is typed.
  static std::string density_formula(int population, int area) {
    return digits(population) + "÷" + digits(area);
  }
  Setup density_formula_field(int population, int area) {
    const std::string formula = density_formula(population, area);
    const double density = static_cast<double>(population) / area;
    return {
        .field = {22, 0, 7, ""}, .answer_text = formula, .judge = [this, formula, density](double) {
          blank_cells(30, 0, 10);  // the hint of the try before
          print_using("=##.#", density, kSemi);
          if (shared.TypedText != formula) return false;
          part = part + 1;
          return true;
        }};
  }

  Setup density() {
    if (part == 0) {
      int w1, h1, w2, h2, base;
      if (place.sel == 9 && q == 1) {
        w1 = 3, h1 = 4, w2 = 2, h2 = 4, base = 20, denser_ = 1;
      } else {
        w1 = random_below(3) + 1;
        h1 = random_below(3) + 2;
        w2 = random_below(2) + 2;
        h2 = random_below(4) + 1;
        base = random_below(level() * 15) + 5;
        denser_ = random_below(2) + 1;
      }
      area1_ = w1 * h1;
      area2_ = w2 * h2;
      // The denser area has 1.2 times the density, rounded down.
      population1_ = static_cast<int>(int_div(area1_ * base * (denser_ == 1 ? 12 : 10), 10));
      population2_ = static_cast<int>(int_div(area2_ * base * (denser_ == 2 ? 12 : 10), 10));
      clear_screen();
      print_at(0, 0, "[" + right_text(to_text(q), 1) + "]");
      measure::draw_density_area({1, w1, h1, population1_});
      measure::draw_density_area({2, w2, h2, population2_});
      shared.RetryPrompt = 1;
      outline_box(19, 159, 62, 62, 15);
      set_colour(3);
      print_at(3, 0, " (1)の人口密度の式=");
      set_colour(1);
      print_at(4, 1, "(「×」は    ｷｰ，「÷」は    ｷｰ)");
      set_colour(9);
      print_at(14, 1, "＊");
      print_at(30, 1, "／");
      return density_formula_field(population1_, area1_);
    }
    if (part == 1) {
      print_using_at(4, 3, "##.# 人", static_cast<double>(population1_) / area1_);
      set_colour(7);
      print_text(" (1k㎡当たり)", kSemi);
      outline_box(279, 159, 62, 62, 15);
      blank_cells(3, 0, 37);
      set_colour(4);
      print_text(" (2)の人口密度の式=", kSemi);
      return density_formula_field(population2_, area2_);
    }
    print_using_at(25, 3, "##.# 人", static_cast<double>(population2_) / area2_);
    blank_cells(3, 0, 37);
    set_colour(7);
    print_text(" 人口密度の高いのは何番", kSemi);
    return {.field = {30, 0, 2, ""},
            .answer_text = density_formula(population2_, area2_),
            .judge = [this](double typed) {
              if (typed != denser_) return false;
              part = 0;
              return true;
            }};
  }

  // --- Rows 4 and 5: a quantity per metre or per litre on the graph ---

  Setup rate() {
    const bool wire = place.row == 4;
    const bool fixed = place.sel == 13 || place.sel == 17;
    if (q == 1) rate_graph(wire, fixed);
    header();
    const int x = fixed ? 10 * q + 5 : static_cast<int>(floor(q * step_ + shared.Shuffle2[q]));
    draw_box(at(360, 100), at(600, 400), 3);
    blank_cells(30, 0, 8);
    print_at(2, 12, "[×は  ,÷は   ]");
    set_colour(13);
    print_at(7, 12, "＊");
    print_at(14, 12, "／");
    return level() <= 2 ? weight_of_length(wire, x) : length_of_weight(wire, x);
  }
  // The rate, drawn at question 1, and the graph's labels.
  void rate_graph(bool wire, bool fixed) {
    rate_ = random_below(15) + 5;
    if (fixed) rate_ = 10;
    step_ = rate_ >= 10 ? 100.0 / rate_ : 10;
    clear_screen();
    header();
    set_colour(6);
    locate_cursor(0, 1);
    print_using(wire ? "１mの重さ##gのはり金" : "1ﾘｯﾄﾙ当たり##km走る車", rate_, kSemi);
    set_colour(7);
    print_at(22, 2, wire ? "1000(g)" : "1000(km)");
    print_at(20, 11, "0");
    // "100(ﾘｯﾄﾙ)" one column further left than "100(m)", so that its ")" stands inside the window.
    print_at(wire ? 32 : 31, 11, wire ? "100(m)" : "100(ﾘｯﾄﾙ)");
  }
  std::string formula_label() const { return "(" + right_text(to_text(q), 1) + ")式="; }
  // Levels 1 and 2, find y: up from the length, then across to the weight or distance.
  Setup weight_of_length(bool wire, int x) {
    const int y = rate_ * x;
    const double px = 360 + 2 * x, py = 400 - 0.24 * y;
    blank_cells(22, 1, 2);
    set_colour(4);
    print_using(wire ? "## mの重さは ?" : "##ﾘｯﾄﾙで走る距離 ?", x, kSemi);
    set_colour(5);
    print_at(0, q + 1, formula_label());
    // White and silver, and cyan again after the right answer.
    const auto lines = [=](bool answered) {
      draw_line(at(px, 399), at(px, py), answered ? 11 : 15);
      draw_line(at(px, py), at(361, py), answered ? 11 : 14);
      draw_line(at(361, py), step(6, -6), answered ? 11 : 15);
      draw_line(at(361, py), step(6, 6), answered ? 11 : 15);
    };
    lines(false);
    draw_circle(at(px, py), 4, 15, 1, 0, 0, true, 15);
    const std::string by_rate = digits(rate_) + "x" + digits(x);
    const std::string by_length = digits(x) + "x" + digits(rate_);
    return {.field = {7, q + 1, 7, ""}, .judge = [=, this](double) {
              shared.RetryPrompt = 1;
              if (shared.TypedText != by_rate && shared.TypedText != by_length) return false;
              lines(true);
              print_using_at(13, q + 1, "= ###", y);
              return true;
            }};
  }
  // Levels 3 and 4, find x: across from the weight or distance, then down to the length.
  Setup length_of_weight(bool wire, int x) {
    const int y = rate_ * x;
    const double px = 360 + 2 * x, py = 400 - 0.24 * y;
    blank_cells(21, 1, 4);
    set_colour(4);
    print_using(wire ? "####gの長さは?" : "####km走るｶﾞｿﾘﾝは?", y, kSemi);
    set_colour(5);
    print_at(0, q + 1, formula_label());
    const auto lines = [=](bool answered) {
      draw_line(at(361, py), at(px, py), answered ? 11 : 14);
      draw_line(at(px, py), at(px, 399), answered ? 11 : 15);
      draw_line(at(px, 399), step(6, -6), answered ? 11 : 15);
      draw_line(at(px, 399), step(-6, -6), answered ? 11 : 15);
    };
    lines(false);
    draw_circle(at(px, py), 5, 15, 1, 0, 0, true, 15);
    const std::string quotient = digits(y) + "÷" + digits(rate_);
    return {.field = {7, q + 1, 8, ""}, .judge = [=, this](double) {
              shared.RetryPrompt = 1;
              if (shared.TypedText != quotient) return false;
              lines(true);
              print_using_at(15, q + 1, "=###", static_cast<double>(int_div(y, rate_)));
              return true;
            }};
  }

  // --- Rows 6 to 8: the race track ---

  // A car at x: the strip behind it from x 120 blanked, then the car.
  void show_car(const Bitmap& car, double x, int y, int strip_bottom) {
    fill_box(at(120, y), at(x, strip_bottom), 0);
    copy_bitmap_piece(*window_, x, y, 80, 50, car, 0, 0);
  }
  void car_b(double x) {
    if (place.row == 6) {
      show_car(car_b_, x, 270, 320);
    } else {
      show_car(car_b_, x, 250, 320);
    }
  }
  void race_track() {
    const int b = base_;
    draw_box(at(160, b - 50), step(464, 150), 14, kStyleDotted);
    for (int i = 1; i <= 21; ++i) draw_line(at(180 + 20 * i, b + 80), step(0, i % 2 ? 4 : 2), 14);
    draw_box(at(time_box_x_, b - 130), step(240, 60), 14);
    // The labels in the dim colours, the time over the one a run before left.
    set_colour(7, -1, -1, 0);
    print_over(9, 4, 13, " 0 時間 00 分");
    print_at(3, 11, "距離(km) 0");
    print_at(24, 11, "500        1000");
    set_colour(-1, -1, -1, 4);
    if (place.row == 6) {
      draw_line(at(206 + 0.384 * distance_, b + 70), step(0, -100), 13);
      show_car(car_a_, 120, 210, 260);
    }
    car_b(120);
  }
  // The time run so far, in steps of ten minutes.
  static void time_passed(int steps) {
    blank_cells(9, 4, 10);
    print_using("## 時間 #0 分", int_div(steps, 6), int_mod(steps, 6), kSemi);
  }

  Setup race() {
    hours_ = shared.Shuffle3[q] % 6 + 4;
    speed_ = shared.Shuffle2[q] * 10;
    distance_ = speed_ * hours_;
    clear_screen();
    set_colour(7);
    header();
    Field field{30, 2, 3, "km"};
    if (place.row == 6) {
      print_at(3, 1, hours_, "時間に", distance_, "km走る");
      print_at(5, 2, "自動車の速度は?  時速");
      set_colour(5);
      print_at(1, 7, "正答号");
      set_colour(2);
      print_at(1, 9, "挑戦", "号");
    } else {
      print_at(3, 1, "時速", speed_, "kmで");
      if (place.row == 7) {
        print_text(hours_, "時間走ると", kSemi);
        print_at(5, 2, "何km進むでしょう?");
      } else {
        print_text(distance_, "kmすすむには", kSemi);
        print_at(5, 2, "何時間かかるでしょうか?");
        field = {30, 2, 1, "時間"};
      }
      set_colour(2);
      print_at(1, 8, "挑戦", "号");
    }
    race_track();
    if (place.row == 8) draw_line(at(199 + 0.4 * distance_, base_ - 40), step(0, 100), 13);
    return {.field = field, .judge = [this](double typed) { return run_race(typed); }};
  }

  // The cars run for the typed value; the verdict, and the typed answer cleared after a wrong one.
  bool run_race(double typed) {
    bool right = false;
    if (place.row == 6) {
      if (!last_right) {
        filled_box(161, 200, 508, 120, 0);
        race_track();
      }
      set_colour(6);
      const double speed = typed > 250 ? 250 : typed;
      for (int j = 1; j <= 6 * hours_; ++j) {
        wait_ticks(2);
        time_passed(j);
        car_b(128 + j * 0.064 * speed);
        show_car(car_a_, 128 + j * 0.064 * distance_ / hours_, 210, 260);
      }
      right = typed == speed_;
    } else {
      if (!last_right) filled_box(161, base_ - 49, 460, 120, 0);
      if (place.row == 7) {
        draw_line(at(199 + 0.4 * typed, base_ - 40), step(0, 100), 13);
        for (int j = 1; j <= 6 * hours_; ++j) {
          wait_ticks(2);
          time_passed(j);
          car_b(120 + j * speed_ / 15.0);
        }
        right = typed == distance_;
      } else {
        draw_line(at(199 + 0.4 * distance_, base_ - 40), step(0, 100), 13);
        for (int j = 1; j <= 6 * typed; ++j) {
          wait_ticks(5);
          time_passed(j);
          const double x = 120 + j * speed_ / 15.0;
          if (x > 330) {  // long trips stop here, with a black mark in the track above car B
            filled_box(316, base_ - 48, 30, 24, 0);
            break;
          }
          car_b(x);
        }
        right = typed == hours_;
      }
    }
    if (!right) blank_cells(30, 2, place.row == 8 ? 30 : 10);
    last_right = right;
    return right;
  }

 public:
  // NG0's right value of rows 6 to 8.
  double race_right() const {
    return place.row == 6 ? speed_ : place.row == 7 ? distance_ : hours_;
  }
};

// 5 to 8 of a part: the verdict of an exercise that judged itself, then the field until the
// answer is right or the question given up.
Answer answer_part(PerUnit& run, const Setup& setup) {
  constexpr int kRetryLimit = 2;
  bool right = setup.right;
  double given = setup.given, expected = setup.expected;
  bool judged = setup.step_word == kJudged;
  for (;;) {
    if (judged) {
      // 8. The verdict.
      if (right) {
        OK0();
        return Answer::Right;
      }
      NG0(given, expected);
    }
    // 5. Past the limit the question is given up.
    if (shared.MissCount > kRetryLimit) {
      X0LMT(setup.answer_text);
      return Answer::GivenUp;
    }
    // 6, 7. The field and its judgement.
    CLE0();
    set_colour(shared.AnswerColour);
    IN0(setup.field.column, setup.field.row, setup.field.length, setup.field.unit);
    if (shared.TypedText == kEscText) {
      shared.EndStatus = kEscText;
      return Answer::Escaped;
    }
    given = to_number(shared.TypedText);
    right = setup.judge(given);
    expected = run.place.row >= 6 ? run.race_right() : 0;
    judged = true;
  }
}

}  // namespace

void TANI6T() {
  shared.UnitTitle = "  単位量当たりの考え";
  shared.MenuLines[1] = "[1] 平  均 (1) --------";
  shared.MenuLines[2] = "[2] 平  均 (2) --------";
  shared.MenuLines[3] = "[3] 人 口 密 度 -------";
  shared.MenuLines[4] = "[4] 単位当たり(m)------";
  shared.MenuLines[5] = "[5] 単位当たり(ﾘｯﾄﾙ)---";
  shared.MenuLines[6] = "[6] 速      度 --------";
  shared.MenuLines[7] = "[7] 道  の  り --------";
  shared.MenuLines[8] = "[8] 時      間 --------";
  shared.ChallengeMark = "";
  shared.HelpKey = "単位量当たりの考え";
}

void TANI6M() {
  // 1. Start: the cars, the set, the orders.
  shared.SessionMode = "";
  PerUnit run;
  shared.RunStart = static_cast<float>(timer_seconds());
  RND0(9);

  for (; run.q <= run.count; ++run.q) {
    // 2. The question head.
    run.part = 0;
    if (run_ends_at_head()) break;
    shared.MissCount = 0;
    bool next_question = false;
    while (!next_question) {
      // 3. The part head.
      const Setup setup = run.ask();
      // 4. Esc, an exercise that judged itself, or the question over.
      if (setup.escaped) {
        shared.EndStatus = kEscText;
        set_colour(7);
        return;
      }
      if (setup.step_word == kNextQuestion) break;
      const Answer answer = answer_part(run, setup);
      if (answer == Answer::Escaped) {
        set_colour(7);
        return;
      }
      next_question = answer == Answer::GivenUp || run.part == 0;
    }
    // 9. The next question.
    TIMER0(run.place.row <= 2 ? 10 : 3);
    blank_cells(30, 0, 16);
  }
  // 10. The end of every run (the cars are freed with the run's object).
  set_colour(7);
}

}  // namespace pk
