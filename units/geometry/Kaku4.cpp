// KAKU4 "角": angles, grade 4.
//
// Rows: 1 and 2 read an angle drawn on a half and on a full protractor; 3 and 4 turn a pointer on
// the protractor to a given angle with the Up and Down keys; 5 turns a number of right angles,
// drawn as a spiral of corner marks, into degrees; 6 and 7 the angles between two crossing lines
// (sets 27 and 28 ask all three around them); 8 the angles of one set square in three steps
// (set 29) and of two set squares laid together (sets 30 to 32). Every typed answer is drawn back
// into the figure: as a sector, as turns round the centre, as an arc against the known ray.
//
// Departures from the template:
// - answers agree to a tenth: floor((answer + 0.01) x 10) against the same of the right value;
//   text that is no number counts as 0;
// - a miss has the unit's own hint (the buzzer, then "大きい" or "小さい"); NG0 is not used and
//   RetryPrompt is left as it stands;
// - the three steps of sets 27, 28 and 29 share one question's misses; the step head blanks the
//   right half of row 0, and the field shows the typed text in the colour of the last message;
// - one second (wait_ticks(100)) after each question and no TIMER0; the run ends in text colour 7
//   on background 0 with the pen width back at 1, since set 29 draws with a 3-pixel pen.
//
// Typed values with no figure of their own (a negative number of degrees in row 5) draw nothing;
// what the painter gets otherwise it takes within one turn.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "drill_common/cells.h"
#include "drill_common/keys.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/geometry/area_grid.h"
#include "units/geometry/protractor.h"
#include "units/geometry/set_squares.h"

namespace pk {

namespace geometry {

// Set 29's figures: P1, the two steps, the three arcs and the three angles.
const std::array<SetSquareFigure, 9> kSetSquareFigures = {{
    {240, 260, 260, 0, 0, -150, {{0.9167, 0}, {0.5, 0.75}, {0.25, 0.4167}}, {30, 90, 60}},
    {240, 260, 170, 0, 0, -170, {{0.875, 0}, {0.5, 0.75}, {0.25, 0.375}}, {45, 90, 45}},
    {300, 300, 150, 0, -150, -260, {{0.75, 0}, {0.5, 0.666}, {0.1666, 0.25}}, {90, 60, 30}},
    {300, 260, 170, -170, -170, 0, {{0.75, 0.875}, {0.375, 0.5}, {0, 0.25}}, {45, 45, 90}},
    {240, 260, 300, 0, -225, -130, {{0.833, 0}, {0.5, 0.5833}, {0.0833, 0.3333}}, {60, 30, 90}},
    {240, 260, 240, 0, -120, -120, {{0.875, 0}, {0.5, 0.625}, {0.125, 0.375}}, {45, 45, 90}},
    {440, 260, 75, -130, -300, 0, {{0.5833, 0.8333}, {0.333, 0.5}, {0, 0.0833}}, {90, 60, 30}},
    {420, 260, 120, -120, -240, 0, {{0.625, 0.875}, {0.375, 0.5}, {0, 0.125}}, {90, 45, 45}},
    {460, 360, 0, -260, -150, 0, {{0.666, 0.75}, {0.25, 0.5}, {0, 0.1666}}, {30, 90, 60}},
}};

// The drawings of two set squares laid together, A to E.
const SetSquareCorners kSetSquareBases[5][2] = {
    {{{300, 540, 420}, {300, 300, 180}}, {{540, 440, 563}, {300, 200, 77}}},
    {{{300, 540, 420}, {300, 300, 180}}, {{300, 540, 540}, {300, 300, 161}}},
    {{{300, 540, 420}, {240, 240, 360}}, {{300, 540, 540}, {240, 240, 101}}},
    {{{300, 470, 300}, {300, 300, 130}}, {{300, 540, 540}, {300, 300, 161}}},
    {{{470, 300, 470}, {300, 300, 130}}, {{470, 331, 470}, {300, 300, 60}}},
};

// The 22 angles of sets 30 to 32.
const std::array<SetSquarePair, 22> kSetSquarePairs = {{
    {0, 540, 300, 40, 13, 0.5, 0.77, 105},    {0, 440, 200, 20, 13, 0.625, 0.875, 90},
    {1, 300, 300, 40, 13, 0.875, 0.917, 15},  {1, 540, 300, 40, 13, 0.625, 0.75, 45},
    {1, 452, 212, 20, 13, 0.625, 0.916, 105}, {1, 452, 212, 20, 11, 0.916, 0.125, 75},
    {1, 452, 212, 20, 13, 0.125, 0.417, 105}, {1, 452, 212, 20, 11, 0.417, 0.625, 75},
    {2, 300, 240, 40, 13, 0.917, 0.125, 75},  {2, 540, 240, 40, 13, 0.375, 0.75, 135},
    {3, 300, 300, 40, 13, 0.75, 0.917, 60},   {3, 470, 300, 40, 13, 0.625, 0, 135},
    {3, 408, 238, 40, 13, 0.125, 0.417, 105}, {3, 408, 238, 40, 11, 0.417, 0.625, 75},
    {3, 408, 238, 40, 13, 0.625, 0.917, 105}, {3, 408, 238, 40, 11, 0.917, 0.125, 75},
    {4, 331, 300, 16, 13, 0.5, 0.833, 120},   {4, 470, 130, 16, 13, 0.375, 0.75, 135},
    {4, 374, 226, 40, 13, 0.833, 0.875, 15},  {4, 374, 226, 40, 11, 0.875, 0.333, 165},
    {4, 374, 226, 40, 13, 0.333, 0.375, 15},  {4, 374, 226, 40, 11, 0.375, 0.833, 165},
}};

}  // namespace geometry

namespace {

using geometry::SetSquareCorners;
using geometry::SetSquarePair;

using geometry::Protractor;

const std::string kCounts = " 4 5 6 7 4 5 6 7 4 5 6 7 4 5 6 7 4 5 6 7 4 5 6 7 3 4 3 4 4 4 5 6 ";
constexpr int kRetryLimit = 2;
constexpr double kCentreX = 420, kCentreY = 230;

// --- Rows 6 and 7: two crossing lines ---------------------------------------------------------

// The ends of the arcs of rows 6 and 7: the drawn ray's fraction g, 0 (the right ray) or 0.5 (the
// left one).
enum class End { G, Zero, Half };
struct Arc {
  int radius;
  End from, to;
  int width, colour;
};
struct TwoLines {
  int span, first;
  int label_column, label_row;  // the given angle's text
  int mark_column, mark_row;    // "(ア)"
  int kk_base, kk_sign;         // kk = base + sign x k
  int right_base, right_sign;   // the right value base + sign x 10k
  int lines;                    // 0 the whole horizontal line, 1 the right ray, -1 the left one
  Arc a, b;
  End asked_from, asked_to;  // the asked angle's arc after a right answer
  bool hint_before_g;        // the hint arc runs from g - v/360 to g, else from g to g + v/360
};
// Sets 21 to 27; set 28 is set 27's twin.
// clang-format off
const TwoLines kTwoLines[7] = {
    {14, 2, 31, 6, 18, 6,  0,  1, 180, -1,  0, {40, End::G, End::Zero, 1, 13}, {40, End::Half, End::G, 3, 15}, End::Half, End::G,    true},
    {14, 2, 17, 6, 31, 6, 18, -1, 180, -1,  0, {40, End::G, End::Zero, 3, 15}, {40, End::Half, End::G, 1, 13}, End::G,    End::Zero, false},
    { 7, 1, 31, 7, 22, 4, 36, -1, 180,  1,  0, {60, End::Zero, End::G, 1, 13}, {40, End::Half, End::G, 3, 15}, End::Half, End::G,    true},
    { 7, 1, 18, 7, 28, 4, 18,  1, 180,  1,  0, {40, End::G, End::Zero, 3, 15}, {60, End::G, End::Half, 1, 13}, End::G,    End::Zero, false},
    {14, 2, 31, 6, 18, 6,  0,  1, 360, -1,  1, {40, End::G, End::Zero, 1, 13}, {40, End::Zero, End::G, 3, 15}, End::Zero, End::G,    true},
    {14, 2, 17, 6, 31, 6, 18, -1, 360, -1, -1, {40, End::G, End::Half, 3, 15}, {40, End::Half, End::G, 1, 13}, End::G,    End::Half, false},
    { 7, 1, 31, 6, 18, 6,  0,  1, 180, -1,  0, {40, End::G, End::Zero, 1, 13}, {40, End::Half, End::G, 3, 15}, End::Half, End::G,    true},
};
// clang-format on

// A fraction brought back within a turn once from either side.
double wrapped(double e) {
  if (e <= 0) e = e + 1;
  if (e >= 1) e = e - 1;
  return e;
}

// "[大きすぎ]" for a typed angle above a whole turn, in the colour of the try.
void too_large() {
  set_colour(shared.AnswerColour);
  print_at(8, 2, "[大きすぎ]");
}

// Where the typed answer is entered.
struct Entry {
  int column = 3, row = 4;
  std::string unit = "";
  bool keys = false;  // rows 3 and 4 set a pointer instead
};

class AngleRun {
 public:
  explicit AngleRun(const SetPlace& place) : place_(place), row_(place.row), level_(place.level) {
    pro_.build();
  }

  void run();

 private:
  // --- the frame's hooks, by row
  void draw_step();
  void after_answer(double v);
  void after_right(double v);
  void after_miss(double v);

  // --- the question types
  void reading();
  void setting();
  void right_angles();
  void right_angle_marks(int count) const;
  void turn_circles(double v) const;
  void two_lines();
  double two_lines_end(End e) const;
  void two_lines_miss(double v);
  void set_square();
  void set_square_pair();
  void set_squares_miss(double v, double start, double radius);

  int draw_value(int span, int first);
  void ask(int colour, int row, int blank, const std::string& question, int label_column,
           const std::string& label, const Entry& entry);
  void blank_picture(int right) const;
  bool upright() const { return level_ <= 2; }
  geometry::Facing facing() const {
    return upright() ? geometry::Facing::Upright : geometry::Facing::Mirrored;
  }
  // The protractor whole in `row`, else its upper half.
  Protractor::Extent whole_in(int row) const {
    return row_ == row ? Protractor::Extent::Full : Protractor::Extent::Half;
  }
  bool half() const { return row_ % 2 == 1; }  // rows 1, 3 (and 5's question sets)
  int miss_count() const { return static_cast<int>(shared.MissCount); }

  SetPlace place_;
  int row_, level_;
  int q_ = 1, n_ = 0;
  int k_ = 0, previous_k_ = 0;
  float right_ = 0;
  int steps_left_ = 0;
  int step_ = 0;  // 0 (ア), 1 (イ), 2 (ウ)
  Entry entry_;
  Protractor pro_;
  geometry::PointerSetting pointer_{pro_, geometry::Facing::Upright, 180};
  // Rows 6 and 7.
  const TwoLines* lines_ = nullptr;
  int kk_ = 0;
  double g_ = 0;
  // Row 8: the figure and the vertex of the current step, or the pair and its hint start.
  const geometry::SetSquareFigure* figure_ = nullptr;
  double vx_[3] = {}, vy_[3] = {};
  const SetSquarePair* pair_ = nullptr;
};

// k = random_below(span) + first, drawn again while it equals the previous question's,
// with every draw mixed back into the generator.
int AngleRun::draw_value(int span, int first) {
  int k;
  do {
    k = random_below(span) + first;
    seed_random(k);
  } while (k == previous_k_);
  previous_k_ = k;
  return k;
}

// The question at column 1 of `row` over `blank` blanked cells and the field's text at
// (label_column, row + 2), in text colour `colour`; the field then types in cyan.
void AngleRun::ask(int colour, int row, int blank, const std::string& question, int label_column,
                   const std::string& label, const Entry& entry) {
  set_colour(colour);
  locate_cursor(1, row);
  BOX0(blank, 0);
  print_text(question, kSemi);
  print_at(label_column, row + 2, label);
  set_colour(5);
  entry_ = entry;
}

// The black picture area: around the protractor, or (right 610) the two-line and set-square one.
void AngleRun::blank_picture(int right) const {
  if (right == 0) {
    blank_corners(230, 40, 610, 420);
  } else {
    blank_corners(0, 40, 610, 460);
  }
}

// The unit's own shuffle of 1 to n into Shuffle1, after mixing the clock into the generator.
void own_shuffle(int n) {
  seed_random(timer_seconds());
  for (int i = 1; i <= n; ++i) shared.Shuffle1[i] = static_cast<int16_t>(i);
  for (int i = 1; i <= n; ++i) {
    const int j = random_below(n) + 1;
    std::swap(shared.Shuffle1[j], shared.Shuffle1[i]);
  }
}

// --- Rows 1 and 2: reading an angle ------------------------------------------------------------

void AngleRun::reading() {
  blank_picture(0);
  pro_.draw(whole_in(2));
  if (row_ == 1) draw_line(at(237, 232), at(603, 232), 3, kStyleSolid);
  NO0(place_.r, level_, q_, n_);
  const bool narrow = level_ % 2 == 1;
  k_ = row_ == 1 ? random_below(narrow ? 17 : 24) + (narrow ? 1 : 12)
                 : random_below(narrow ? 30 : 40) + (narrow ? 24 : 32);
  right_ = static_cast<float>(5 * k_);
  ask(6, 2, 8, "角度は", 1, "=     °", {3, 4, ""});

  const float a = static_cast<float>(k_) * 3.14159f / 36;
  const double side = upright() ? 1 : -1;
  draw_line(at(kCentreX + side * 190 * std::cos(a), kCentreY - 190 * std::sin(a)),
            at(kCentreX, kCentreY), 13, kStyleSolid);
  pro_.level_ray(side * 190, 13);
  beep();
  set_pen_width(3);
  const double turn = right_ / 360;
  if (upright()) {
    draw_circle(at(kCentreX, kCentreY), 140, 13, 1, 1 - turn, 0);
  } else {
    draw_circle(at(kCentreX, kCentreY), 140, 13, 1, 0.5, wrapped(0.5 + turn));
  }
  set_pen_width(1);
}

// --- Rows 3 and 4: setting an angle -----------------------------------------------------------

void AngleRun::setting() {
  blank_picture(0);
  pro_.draw(whole_in(4));
  if (row_ == 3) draw_line(at(237, 232), at(603, 232), 3, kStyleSolid);
  NO0(place_.r, level_, q_, n_);
  const bool narrow = place_.sel % 2 == 1;
  const int span = row_ == 3 ? (narrow ? 17 : 24) : (narrow ? 30 : 40);
  const int first = row_ == 3 ? (narrow ? 1 : 12) : (narrow ? 24 : 32);
  // The rotation arrow, pointing the way the angle opens.
  if (upright()) {
    draw_polygon(at(570, 100), {at(540, 70), at(550, 70), at(540, 70), at(540, 80), at(540, 70)},
                 12);
  } else {
    draw_polygon(at(270, 100), {at(300, 70), at(290, 70), at(300, 70), at(300, 80), at(300, 70)},
                 12);
  }
  pro_.level_ray(upright() ? 160 : -160, 13);
  k_ = draw_value(span, first);
  right_ = static_cast<float>(5 * k_);
  set_colour(6);
  locate_cursor(1, 2);
  BOX0(16, 0);
  print_text("角度を" + to_text(right_) + "°に", kSemi);
  shared.AnswerColour = 9;
  locate_cursor(2, 4);
  PT0();
  UY0();
  locate_cursor(5, 4);
  PT0();
  DY0();
  set_colour(7);
  print_at(7, 4, "で");
  print_at(1, 6, "合わせて ");
  shared.AnswerColour = 13;
  PT0();
  RK0();
  pointer_ = geometry::PointerSetting(pro_, facing(), row_ == 3 ? 180 : 360);
  pointer_.reset();
  entry_ = {.keys = true};
}

// --- Row 5: right angles ---------------------------------------------------------------------

void AngleRun::right_angles() {
  blank_picture(0);
  pro_.draw(Protractor::Extent::Full, Protractor::Stop::Rim);
  for (int j : {0, 18, 36, 54}) pro_.ray(pro_.pointer_right[j], 13);
  NO0(place_.r, level_, q_, n_);
  k_ = shared.Shuffle1[q_];
  right_ = static_cast<float>(90 * k_);
  ask(6, 2, 16, to_text(k_) + " 直角は何度？", 1, "=     °", {3, 4, ""});
  right_angle_marks(k_);
  PI0();
}

// A spiral of corner marks in lime, one per right angle, four to a ring, the second ring larger.
void AngleRun::right_angle_marks(int count) const {
  struct Stroke {
    double dx1, dy1, dx2, dy2;  // in sizes s
  };
  static const Stroke kStrokes[4] = {{0, -1, -1, 0}, {-1, 0, 0, 1}, {0, 1, 1, 0}, {1.5, 0, 0, -1}};
  double s = 30;
  set_pixel(at(kCentreX + 30, kCentreY), 9);
  for (int i = 0; i < count; ++i) {
    if (i == 4) {
      s = 45;
      set_pixel(at(kCentreX + 45, kCentreY), 9);
    }
    const Stroke& m = kStrokes[i % 4];
    draw_polygon(here(), {step(m.dx1 * s, m.dy1 * s), step(m.dx2 * s, m.dy2 * s)}, 9);
  }
}

// The typed angle as turns round the centre: a whole circle for each full turn above 360, then
// the arc of what remains and its ray.
void AngleRun::turn_circles(double v) const {
  if (v < 0) return;  // no turn has a negative size
  const int m = miss_count();
  const int colour = m == 0 ? 11 : m == 1 ? 7 : 5;
  const double r = 100 + 20 * m;
  double e = 0;
  for (int turn = 0; turn < 2 && v > 360; ++turn) {
    draw_circle(at(kCentreX, kCentreY), r + e, colour);
    v = v - 360;
    e = e + 4;
  }
  draw_circle(at(kCentreX, kCentreY), r + e, colour, 1, 1 - v / 360, 0);
  const long entry = std::lrint(v / 5);  // halves to even
  if (entry >= 0 && entry <= 72) pro_.ray(pro_.pointer_right[entry], colour);
  pro_.level_ray(162, colour);
}

// --- Rows 6 and 7: two crossing lines ---------------------------------------------------------

double AngleRun::two_lines_end(End e) const {
  switch (e) {
    case End::G:
      return g_;
    case End::Zero:
      return 0;
    case End::Half:
      break;
  }
  return 0.5;
}

void AngleRun::two_lines() {
  const TwoLines& t = *lines_;
  if (step_ == 0) {
    blank_picture(610);
    NO0(place_.r, level_, q_, n_);
    k_ = draw_value(t.span, t.first);
    kk_ = t.kk_base + t.kk_sign * k_;
    g_ = 1 - kk_ / 36.0;
    right_ = static_cast<float>(t.right_base + t.right_sign * 10 * k_);
    set_colour(6);
    print_at(t.label_column, t.label_row, to_text(10 * k_) + "°");
    set_colour(7);
    print_at(t.mark_column, t.mark_row, "(ア)");
    ask(7, 2, 16, "何度？", 0, "(ア)=", {5, 4, "°"});
    if (t.lines == 0) {
      draw_line(at(258, 230), at(582, 230), 13, kStyleSolid);
    } else {
      pro_.level_ray(162 * t.lines, 13);
    }
    pro_.ray(pro_.pointer_right[2 * kk_], 13);
    if (steps_left_ > 0) pro_.ray(pro_.pointer_right[2 * kk_ + 36], 13);
    for (const Arc& arc : {t.a, t.b}) {
      set_pen_width(arc.width);
      draw_circle(at(kCentreX, kCentreY), arc.radius, arc.colour, 1, two_lines_end(arc.from),
                  two_lines_end(arc.to));
    }
    set_pen_width(1);
    return;
  }
  // Steps (イ) and (ウ) of sets 27 and 28, over the figure.
  const bool second = step_ == 1;
  set_colour(second ? 4 : 1);
  print_at(second ? 18 : 31, 7, second ? "(イ)" : "(ウ)");
  print_at(0, second ? 6 : 8, second ? "(イ)=" : "(ウ)=");
  set_pen_width(3);
  if (second) {
    draw_circle(at(kCentreX, kCentreY), 40, 9, 1, g_ - 0.5, 0.5);
    right_ = static_cast<float>(10 * k_);
  } else {
    draw_circle(at(kCentreX, kCentreY), 40, 3, 1, 0, g_ - 0.5);
    right_ = static_cast<float>(180 - 10 * k_);
  }
  set_pen_width(1);
  set_colour(5);
  entry_ = {5, second ? 6 : 8, "°"};
}

void AngleRun::two_lines_miss(double v) {
  const int m = miss_count();
  if (m == 2) pro_.draw(whole_in(7), Protractor::Stop::Ticks, 14);
  if (v > 360) {
    too_large();
    return;
  }
  const int colour = m == 2 ? 5 : 7;
  const double radius = 40 + 4 * m;
  double from, to;
  if (step_ == 1) {
    from = wrapped(0.5 - v / 360);
    to = 0.5;
  } else if (step_ == 2) {
    from = wrapped((g_ - 0.5) - v / 360);
    to = g_ - 0.5;
  } else if (lines_->hint_before_g) {
    from = wrapped(g_ - v / 360);
    to = g_;
  } else {
    from = g_;
    to = wrapped(g_ + v / 360);
  }
  draw_circle(at(kCentreX, kCentreY), radius, colour, 1, from, to);
}

// --- Row 8: set squares ----------------------------------------------------------------------

void AngleRun::set_square() {
  if (step_ == 0) {
    blank_picture(610);
    NO0(place_.r, level_, q_, n_);
    own_shuffle(9);
    figure_ = &geometry::kSetSquareFigures[shared.Shuffle1[q_] - 1];
    vx_[0] = figure_->x;
    vy_[0] = figure_->y;
    vx_[1] = vx_[0] + figure_->step1_x;
    vy_[1] = vy_[0] + figure_->step1_y;
    vx_[2] = vx_[1] + figure_->step2_x;
    vy_[2] = vy_[1] + figure_->step2_y;
    ask(7, 2, 16, "何度？", 0, "(ア)=", {5, 4, "°"});
  } else {
    set_colour(step_ == 1 ? 4 : 1);
    print_at(0, 4 + 2 * step_, step_ == 1 ? "(イ)=" : "(ウ)=");
    entry_ = {5, 4 + 2 * step_, "°"};
  }
  // The set square, covering what was drawn inside it before.
  draw_polygon(at(vx_[0], vy_[0]), {at(vx_[1], vy_[1]), at(vx_[2], vy_[2]), at(vx_[0], vy_[0])}, 15,
               true, 1);
  if (step_ == 0) set_pen_width(3);  // and so it stays for the rest of the run
  static const int kArcColours[3] = {15, 9, 3};
  draw_circle(at(vx_[step_], vy_[step_]), 40, kArcColours[step_], 1, figure_->arcs[step_][0],
              figure_->arcs[step_][1]);
  right_ = static_cast<float>(figure_->angles[step_]);
}

void AngleRun::set_square_pair() {
  blank_picture(610);
  NO0(place_.r, level_, q_, n_);
  k_ = draw_value(22, 1);
  ask(7, 1, 16, "三角じょうぎの角", 0, "何度=", {5, 3, "°"});
  pair_ = &geometry::kSetSquarePairs[k_ - 1];
  for (const SetSquareCorners& c : geometry::kSetSquareBases[pair_->base]) {
    draw_polygon(at(c.x[0], c.y[0]), {at(c.x[1], c.y[1]), at(c.x[2], c.y[2]), at(c.x[0], c.y[0])},
                 15);
  }
  pro_.cx = pair_->x;
  pro_.cy = pair_->y;
  draw_circle(at(pro_.cx, pro_.cy), pair_->radius, pair_->colour, 1, pair_->start, pair_->end);
  right_ = static_cast<float>(pair_->right);
}

// The hint arc of row 8: the typed size from the marked angle's first ray.
void AngleRun::set_squares_miss(double v, double start, double radius) {
  const int colour = miss_count() == 2 ? 5 : 7;
  if (v > 360) {
    too_large();
    return;
  }
  draw_circle(at(pro_.cx, pro_.cy), radius, colour, 1, start, wrapped(start + v / 360));
}

// --- The frame's hooks -----------------------------------------------------------------------

void AngleRun::draw_step() {
  switch (row_) {
    case 1:
    case 2:
      reading();
      break;
    case 3:
    case 4:
      setting();
      break;
    case 5:
      right_angles();
      break;
    case 6:
    case 7:
      two_lines();
      break;
    default:
      if (place_.sel == 29) {
        set_square();
      } else {
        set_square_pair();
      }
  }
}

void AngleRun::after_answer(double v) {
  const int m = miss_count();
  if (row_ <= 2) pro_.answer_sector(v, facing(), m == 0 ? 11 : m == 1 ? 13 : 5, 80 - 6 * m);
  if (row_ == 5) turn_circles(v);
}

void AngleRun::after_right(double v) {
  const int m = miss_count();
  if (row_ == 3 || row_ == 4) pro_.answer_sector(v, facing(), 11, 80 - 6 * m);
  if (row_ == 6 || row_ == 7) {
    locate_cursor(8, 2);
    BOX0(10, 0);
    double from, to;
    if (step_ == 1) {
      from = g_ - 0.5;
      to = 0.5;
    } else if (step_ == 2) {
      from = 0;
      to = g_ - 0.5;
    } else {
      from = two_lines_end(lines_->asked_from);
      to = two_lines_end(lines_->asked_to);
    }
    draw_circle(at(kCentreX, kCentreY), 44 + 4 * m, 11, 1, from, to);
  }
  if (row_ == 8 && place_.sel != 29) {
    draw_circle(at(pro_.cx, pro_.cy), 24 + 4 * m, 15, 1, pair_->start,
                wrapped(pair_->start + v / 360));
  }
}

void AngleRun::after_miss(double v) {
  switch (row_) {
    case 3:
    case 4:
      pointer_.draw_tries(miss_count());
      break;
    case 6:
    case 7:
      two_lines_miss(v);
      break;
    case 8:
      if (place_.sel == 29) {
        pro_.cx = vx_[step_];
        pro_.cy = vy_[step_];
        set_squares_miss(v, figure_->arcs[step_][0], 44 + 4 * miss_count());
      } else {
        set_squares_miss(v, pair_->start, 24 + 4 * miss_count());
      }
      break;
    default:
      break;
  }
}

void AngleRun::run() {
  n_ = table_cell(kCounts, place_.sel);
  int remaining = n_;
  if (row_ == 5) own_shuffle(place_.sel % 2 == 1 ? 4 : 8);
  if (row_ >= 6 && row_ <= 7) lines_ = &kTwoLines[std::min(place_.sel, 27) - 21];

  while (remaining > 0) {
    // The question head.
    steps_left_ = place_.sel >= 27 && place_.sel <= 29 ? 2 : 0;
    step_ = 0;
    shared.MissCount = 0;
    if (run_ends_at_head()) return;
    for (;;) {
      // The step head.
      locate_cursor(20, 0);
      BOX0(20, 0);
      draw_step();
      bool right = false;
      // Its own tries, not answer_tries: CLE0 and the answer colour come after the field.
      while (!right) {
        if (shared.MissCount > kRetryLimit) {
          X0LMT(to_text(right_));
          break;
        }
        if (entry_.keys) {
          pointer_.take_keys(miss_count());
        } else {
          IN0(entry_.column, entry_.row, 3, entry_.unit);
        }
        if (shared.TypedText == kEscText) {
          shared.EndStatus = kEscText;
          return;
        }
        const float answer = static_cast<float>(to_number(shared.TypedText));
        CLE0();
        set_colour(shared.AnswerColour);
        after_answer(answer);
        right = geometry::agrees_to_a_tenth(answer, right_);
        if (right) {
          OK0();
          after_right(answer);
        } else {
          geometry::size_hint(answer, right_);
          after_miss(answer);
        }
      }
      if (!right || steps_left_ == 0) break;
      steps_left_ = steps_left_ - 1;
      step_ = step_ + 1;
    }
    // After the question.
    ++q_;
    --remaining;
    wait_ticks(100);
  }
}

}  // namespace

void KAKU4T() {
  shared.UnitTitle = "   　　　角";
  shared.MenuLines[1] = "[1] 何度(半円) ---------";
  shared.MenuLines[2] = "[2] 何度(全円) ---------";
  shared.MenuLines[3] = "[3] ○度にして(半円) ---";
  shared.MenuLines[4] = "[4] ○度にして(全円) ---";
  shared.MenuLines[5] = "[5] ○直角=何度 --------";
  shared.MenuLines[6] = "[6] 二直線の角(1) ------";
  shared.MenuLines[7] = "[7] 二直線の角(2) ------";
  shared.MenuLines[8] = "[8] 三角定規 -----------";
  shared.ChallengeMark = "";
  shared.HelpKey = "角";
}

void KAKU4M() {
  shared.SessionMode = "";
  AngleRun run(set_place(shared.Selection));
  shared.RunStart = static_cast<float>(timer_seconds());
  RND0(9);
  clear_screen();
  run.run();
  set_colour(7, 0);
  set_pen_width(1);
}

}  // namespace pk
