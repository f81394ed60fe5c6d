// METER6 "メートル法のしくみ": how the metric units of length, area, volume and weight are built
// from one another, grade 6.
//
// Every question shows a table of four units of one quantity (rows 1-2 length, 3-4 area, 5-6
// volume, 7-8 weight), puts n (1 at the first question, 2 to 9 after) under one of them, and asks
// the same amount in the others step by step, each step adding a picture of the size relation of
// the two units it crosses: brackets for lengths, grid squares for areas, cuboids of cells for
// volumes and weights. Answers in a smaller unit are whole numbers; in a larger one decimals,
// judged as text from their point on (.005, 0.005 and 00.005 alike).
//
// Departures from the template:
// - RetryPrompt 0 at the start; no CLE0: the fields show in the text colour in force;
// - one miss count over the steps of a question; the fourth try of a question is replaced by
//   X0LMT, after which the run ends with EndStatus the Esc character (the learning loop counts the
//   failure as a run broken off);
// - the head ends the run only on the time limit;
// - 10 ticks and TIMER0(3) after a question; text colour 7 at the end.
#include <string>
#include <vector>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk {

namespace {

const std::string kCounts = " 2 3 2 3 4 5 6 7 2 3 4 5 3 4 5 6 2 3 4 5 3 4 5 6 2 3 4 5 3 4 5 6";

// --- The pictures of the size relations -----------------------------------------------------

enum class Picture {
  MetreKilometre,
  MetreCentimetre,
  CentimetreMillimetre,
  SquareMetreAreSmall,  // ㎡-a, small squares (row 4)
  AreHectare,
  HectareSquareKilometre,
  SquareCentimetreSquareMetre,
  SquareMetreAreLarge,  // ㎡-a, large squares (row 3)
  SquareMetreAreLargeLabelled,
  TonneKilogram,
  KilogramGram,
  GramMilligram,
  BigUnitLitre,  // kL or m³ and L
  DecilitreLitre,
  SmallUnit,  // mL or cm³
};

// One step of a question: the unit asked for, as its answer cell, its field length, the right
// answer n x 10^power (a whole number when power > 0, else the decimal 0.0…0n), the column of its
// "？" mark (0: none) and its picture.
struct ConversionStep {
  int column;
  int length;
  int power;
  int mark;
  Picture picture;
};

// A level's line: the column n stands in, and its steps.
struct LevelLine {
  int n_column;
  std::vector<ConversionStep> steps;
};

using P = Picture;

const LevelLine kLength[4] = {
    {15,
     {{23, 6, 2, 24, P::MetreCentimetre},
      {33, 6, 3, 34, P::CentimetreMillimetre},
      {4, 6, -3, 6, P::MetreKilometre}}},
    {5,
     {{14, 6, 3, 15, P::MetreKilometre},
      {21, 8, 5, 24, P::MetreCentimetre},
      {31, 8, 6, 34, P::CentimetreMillimetre}}},
    {24,
     {{33, 6, 1, 34, P::CentimetreMillimetre},
      {14, 6, -2, 15, P::MetreCentimetre},
      {2, 8, -5, 6, P::MetreKilometre}}},
    {32,
     {{23, 6, -1, 24, P::CentimetreMillimetre},
      {14, 6, -3, 15, P::MetreCentimetre},
      {2, 8, -6, 6, P::MetreKilometre}}},
};

const LevelLine kAreaSmall[4] = {
    {15, {{32, 6, 4, 34, P::SquareCentimetreSquareMetre}, {4, 6, -2, 6, P::SquareMetreAreLarge}}},
    {6,
     {{13, 6, 2, 13, P::SquareMetreAreLargeLabelled},
      {31, 8, 6, 38, P::SquareCentimetreSquareMetre}}},
    {15, {{32, 6, 4, 34, P::SquareCentimetreSquareMetre}, {4, 6, -2, 6, P::SquareMetreAreLarge}}},
    {34, {{12, 8, -4, 13, P::SquareCentimetreSquareMetre}, {2, 8, -6, 5, P::SquareMetreAreLarge}}},
};

const LevelLine kAreaLarge[4] = {
    {5,
     {{14, 6, 2, 13, P::HectareSquareKilometre},
      {23, 6, 4, 24, P::AreHectare},
      {31, 8, 6, 37, P::SquareMetreAreSmall}}},
    {15,
     {{23, 6, 2, 24, P::AreHectare},
      {32, 6, 4, 34, P::SquareMetreAreSmall},
      {4, 6, -2, 6, P::HectareSquareKilometre}}},
    {24,
     {{32, 6, 2, 33, P::SquareMetreAreSmall},
      {14, 6, -2, 14, P::AreHectare},
      {3, 6, -4, 5, P::HectareSquareKilometre}}},
    {34,
     {{22, 6, -2, 24, P::SquareMetreAreSmall},
      {12, 8, -4, 12, P::AreHectare},
      {2, 8, -6, 6, P::HectareSquareKilometre}}},
};

// kL (row 5) or m³ (row 6), L, dL, and mL or cm³.
const LevelLine kVolume[4] = {
    {5,
     {{13, 6, 3, 0, P::BigUnitLitre},
      {22, 6, 4, 0, P::DecilitreLitre},
      {31, 8, 6, 0, P::SmallUnit}}},
    {15,
     {{23, 6, 1, 0, P::DecilitreLitre},
      {32, 6, 3, 0, P::SmallUnit},
      {4, 6, -3, 0, P::BigUnitLitre}}},
    {24,
     {{32, 6, 2, 0, P::SmallUnit},
      {14, 6, -1, 0, P::DecilitreLitre},
      {3, 6, -4, 0, P::BigUnitLitre}}},
    {34,
     {{23, 6, -2, 0, P::SmallUnit},
      {13, 6, -3, 0, P::DecilitreLitre},
      {2, 8, -6, 0, P::BigUnitLitre}}},
};

const LevelLine kWeight[4] = {
    {5, {{14, 8, 3, 0, P::TonneKilogram}, {22, 8, 6, 0, P::KilogramGram}}},
    {15,
     {{23, 8, 3, 0, P::KilogramGram},
      {30, 8, 6, 0, P::GramMilligram},
      {4, 8, -3, 0, P::TonneKilogram}}},
    {24,
     {{32, 8, 3, 0, P::GramMilligram},
      {14, 8, -3, 0, P::KilogramGram},
      {3, 8, -6, 0, P::TonneKilogram}}},
    {32, {{23, 9, -3, 0, P::GramMilligram}, {12, 9, -6, 0, P::KilogramGram}}},
};

// The quantity's name, printed at (14, 0) and (17, 0), and the column of "基本単位" on row 1.
struct RowHeader {
  const char* first;
  const char* second;
  int base_column;
};

// One item of a unit row: a text, or a drawn sign.
enum class Sign { None, Litre, Decilitre, Three };
struct UnitItem {
  Sign sign;
  const char* text;
};
UnitItem words(const char* t) { return {Sign::None, t}; }
constexpr UnitItem kLitre{Sign::Litre, ""};
constexpr UnitItem kDecilitre{Sign::Decilitre, ""};
constexpr UnitItem kThree{Sign::Three, ""};

// Everything a menu row shows: its header, its unit row and its table of steps.
struct QuantityRow {
  RowHeader header;
  std::vector<UnitItem> units;
  const LevelLine* lines;
};

const std::vector<UnitItem> kLengthUnits = {words("km        m       cm       mm")};
const std::vector<UnitItem> kWeightUnits = {words("t        kg        g       mg")};

const QuantityRow kRows[8] = {
    {{"長", "さ", 12}, kLengthUnits, kLength},
    {{"長", "さ", 12}, kLengthUnits, kLength},
    {{"面", "積", 12}, {words("a        ㎡"), words("       -        c㎡")}, kAreaSmall},
    {{"面", "積", 30}, {words("k㎡"), words("     ha        a        ㎡")}, kAreaLarge},
    {{"体", "積", 12},
     {words("k"), kLitre, words("      "), kLitre, words("      "), kDecilitre, words("        m"),
      kLitre},
     kVolume},
    {{"体", "積", 2},
     {words("m"), kThree, words("      "), kLitre, words("      "), kDecilitre, words("        cm"),
      kThree},
     kVolume},
    {{"重", "さ", 22}, kWeightUnits, kWeight},
    {{"重", "さ", 22}, kWeightUnits, kWeight},
};

// A sign at the cursor in white; the text goes on where it leaves the point.
void sign(Sign s) {
  shared.AnswerColour = 15;
  PT0();
  if (s == Sign::Litre) LL0();
  if (s == Sign::Decilitre) DL0();
  if (s == Sign::Three) K03();
}
void sign_at(int column, int row, Sign s) {
  locate_cursor(column, row);
  sign(s);
}

// --- Brackets for lengths ---

// An open path down 8 px, right by its length, up 8 px.
void bracket(double x, double y, double length, int colour) {
  draw_polygon(at(x, y), {step(0, 8), step(length, 0), step(0, -8)}, colour);
}
void dotted(Point a, Point b) { draw_line(a, b, 14, kStyleDotted); }

void metre_bracket() {
  set_colour(5);
  print_at(1, 10, "1 m");
  bracket(80, 347, 200, 11);
}
void centimetre_bracket() {
  set_colour(1);
  print_at(1, 9, "1cm");
  bracket(80, 315, 40, 3);
}

void metre_kilometre() {
  metre_bracket();
  dotted(at(80, 357), at(80, 377));
  dotted(at(280, 357), at(84, 377));
  set_colour(1);
  print_at(1, 11, "1km");
  bracket(80, 380, 420, 3);
}

void metre_centimetre() {
  metre_bracket();
  for (int i = 1; i <= 9; ++i) draw_line(at(80 + 20 * i, 349), at(80 + 20 * i, 353), 11);
  dotted(at(80, 325), at(80, 345));
  dotted(at(120, 325), at(84, 345));
  centimetre_bracket();
  draw_line(at(100, 320), at(100, 324), 3);
}

void centimetre_millimetre() {
  centimetre_bracket();
  for (int i = 1; i <= 9; ++i) draw_line(at(80 + 4 * i, 319), at(80 + 4 * i, 323), 3);
  dotted(at(80, 295), at(80, 315));
  dotted(at(100, 295), at(82, 315));
  set_colour(1);
  print_at(1, 8, "1mm");
  bracket(80, 283, 20, 3);
}

// --- Grid squares for areas, standing on y 390 ---

// The square with its bottom right corner at (right, 390): the smallest silver-bordered and
// plain, the others white-bordered with a silver grid of 10 x 10 cells 1 px in from the border.
void grid_square(int right, int side) {
  const int left = right - side, top = 390 - side;
  const bool plain = side == 16;
  fill_box(at(left, top), at(right, 390), plain ? 14 : 15, 3);
  if (plain) return;
  for (int j = 1; j <= 9; ++j) {
    const double x = left + side * j / 10.0, y = top + side * j / 10.0;
    draw_line(at(x, top + 1), at(x, 389), 14);
    draw_line(at(left + 1, y), at(right - 1, y), 14);
  }
}
void square16() { grid_square(80, 16); }
void square80() { grid_square(200, 80); }
void square120() { grid_square(360, 120); }
void square160() { grid_square(560, 160); }
void link_16_80() {
  dotted(at(84, 390), at(117, 390));
  dotted(at(84, 376), at(117, 383));
}
void link_80_120() {
  dotted(at(204, 390), at(237, 390));
  dotted(at(204, 314), at(237, 377));
}
void link_120_160() {
  dotted(at(364, 390), at(397, 390));
  dotted(at(364, 276), at(397, 372));
}
void large_squares() {
  square120();
  link_120_160();
  square160();
}

// --- Cuboids of cells for volumes and weights, standing on y 400 ---

// Fill f, cell size s, depth d, width w and height h in cells, the front face's bottom right at
// (x, 400); the depth runs up and to the right at half a cell a cell.
struct Cuboid {
  int fill;
  double s;
  int d, w, h;
  double x;
};
void cuboid(const Cuboid& c) {
  const double y = 400, s = c.s, half = c.s / 2;
  const double sw = s * c.w, sh = s * c.h;
  const Point back = step(half * c.d, -half * c.d);
  fill_box(at(c.x + 1, y), at(c.x - sw, y - sh - 1), 15, c.fill);
  draw_polygon(at(c.x, y), {step(0, -sh), step(-sw, 0), back, step(sw, 0), step(0, sh), at(c.x, y)},
               15, true, c.fill);
  draw_line(at(c.x, y - sh), back, 15);
  for (int i = 1; i < c.w; ++i) {
    draw_line(at(c.x - s * i, y - sh), back, 0);
    draw_line(at(c.x - s * i, y - sh), step(0, sh), 0);
  }
  for (int i = 1; i < c.d; ++i) {
    const Point start = at(c.x + half * i, y - sh - half * i);
    draw_line(start, step(-sw, 0), 0);
    draw_line(start, step(0, sh), 0);
  }
  for (int i = 1; i < c.h; ++i) {
    draw_line(at(c.x, y - s * i), step(-sw, 0), 0);
    draw_line(at(c.x, y - s * i), back, 0);
  }
}
const Cuboid kC10{3, 10, 10, 10, 10, 350};
const Cuboid kC14{3, 14, 10, 10, 10, 560};
const Cuboid kC6{3, 6, 10, 10, 10, 180};
const Cuboid kCell6{3, 6, 1, 1, 1, 80};
const Cuboid kCell10{3, 10, 1, 1, 1, 50};
const Cuboid kB100{0, 100, 1, 1, 1, 180};
const Cuboid kSlab10{3, 10, 10, 10, 1, 180};

void big_cuboids() {
  cuboid(kC10);
  cuboid(kC14);
  dotted(at(357, 305), at(417, 381));
  dotted(at(357, 400), at(417, 400));
}
void litre_box() {
  cuboid(kB100);
  cuboid(kSlab10);
}

void draw_picture(Picture p, int row, int level) {
  set_colour(7);
  switch (p) {
    case P::MetreKilometre:
      return metre_kilometre();
    case P::MetreCentimetre:
      return metre_centimetre();
    case P::CentimetreMillimetre:
      return centimetre_millimetre();
    case P::SquareMetreAreSmall:
      square16();
      link_16_80();
      square80();
      print_at(4, 12, "㎡");
      print_at(9, 12, "a");
      return;
    case P::AreHectare:
      square80();
      link_80_120();
      square120();
      print_at(9, 12, "a");
      print_at(18, 12, "ha");
      return;
    case P::HectareSquareKilometre:
      large_squares();
      print_at(18, 12, "ha");
      print_at(30, 12, "k㎡");
      return;
    case P::SquareCentimetreSquareMetre:
      square16();
      link_16_80();
      square80();
      link_80_120();
      square120();
      print_at(3, 12, "c㎡");
      print_at(18, 12, "㎡");
      return;
    case P::SquareMetreAreLarge:
      large_squares();
      print_at(29, 12, "a");
      return;
    case P::SquareMetreAreLargeLabelled:
      large_squares();
      print_at(18, 12, "㎡");
      print_at(30, 12, "a");
      return;
    case P::TonneKilogram:
      print_at(27, 6, "t");
      print_at(20, 6, "kg");
      return big_cuboids();
    case P::KilogramGram:
      print_at(10, 6, "g");
      print_at(20, 6, "kg");
      cuboid(kC10);
      cuboid(kC6);
      dotted(at(187, 345), at(247, 387));
      dotted(at(187, 400), at(247, 400));
      return;
    case P::GramMilligram:
      cuboid(kC6);
      cuboid(kCell6);
      dotted(at(87, 400), at(117, 400));
      dotted(at(87, 394), at(117, 394));
      print_at(4, 6, "mg");
      print_at(10, 6, "g");
      return;
    case P::BigUnitLitre:
      print_at(26, 6, row == 5 ? "k" : "m");
      sign(row == 5 ? Sign::Litre : Sign::Three);
      sign_at(20, 6, Sign::Litre);
      return big_cuboids();
    case P::DecilitreLitre:
      sign_at(10, 6, Sign::Decilitre);
      sign_at(20, 6, Sign::Litre);
      cuboid(kC10);
      litre_box();
      draw_line(at(180, 400), at(180, 300), 14);
      draw_line(at(130, 340), at(130, 250), 14);
      dotted(at(187, 400), at(247, 400));
      dotted(at(187, 300), at(247, 300));
      dotted(at(237, 250), at(297, 250));
      return;
    case P::SmallUnit:
      if (level >= 3) litre_box();
      cuboid(kCell10);
      dotted(at(57, 400), at(77, 400));
      dotted(at(57, 390), at(77, 390));
      print_at(2, 6, "m");
      sign(Sign::Litre);
      return;
  }
}

// --- A question ------------------------------------------------------------------------------

// The right answer of a step for n: its value, and its text as a typed answer must read it.
struct RightAnswer {
  double value;
  std::string text;
  // What X0LMT shows: a decimal with the 0 before its point.
  std::string shown() const { return value < 1 ? "0" + text : text; }
};
RightAnswer right_answer(int n, int power) {
  if (power > 0) {
    double value = n;  // in double: 9 x 1000000 stays seven digits
    for (int i = 0; i < power; ++i) value = value * 10;
    const std::string digits = to_text(value);
    return {value, digits.substr(1)};
  }
  double value = n;
  for (int i = 0; i < -power; ++i) value = value / 10;
  return {value, "." + std::string(-power - 1, '0') + right_text(to_text(n), 1)};
}

// The typed answer as it is compared: a value between 0 and 1 from its first point on, any
// other the whole typed text. A value of 0 or less is never right.
bool judged_right(const std::string& typed, const RightAnswer& right) {
  const double v = to_number(typed);
  if (v <= 0) return false;
  const std::string compared = v < 1 ? substring(typed, find_text(typed, ".")) : typed;
  return compared == right.text;
}

struct Run {
  SetPlace place;
  int count = 0;
  int q = 1;
};

// One question, step by step; false when the run is to end (Esc, or the question given up).
bool question(const Run& run) {
  const QuantityRow& quantity = kRows[run.place.row - 1];
  const LevelLine& line = quantity.lines[run.place.level - 1];
  const int answer_row = run.place.row <= 4 ? 5 : 4;
  const bool marks = run.place.row <= 4;
  const int n = run.q == 1 ? 1 : shared.Shuffle1[run.q + 1] % 8 + 2;

  clear_screen();
  int count = run.count;
  NO0(run.place.r, run.place.level, run.q, count);
  set_colour(6);
  print_at(14, 0, quantity.header.first);
  print_at(17, 0, quantity.header.second);
  // The unit row, the signs in white.
  set_colour(7);
  locate_cursor(6, 3);
  for (const UnitItem& item : quantity.units) {
    if (item.sign == Sign::None) {
      print_text(item.text, kSemi);
    } else {
      sign(item.sign);
    }
  }
  // The table's frame.
  if (run.place.row <= 4) {
    for (int i = 0; i < 4; ++i) outline_box(20 + 152 * i, 82, 160, 132, 14);
    draw_line(at(20, 148), at(636, 148), 14);
  } else {
    const int x0 = run.place.row <= 6 ? 20 : 36;
    for (int i = 0; i < 4; ++i) outline_box(x0 + 142 * i, 92, 150, 38, 14);
  }
  set_colour(7);
  print_at(quantity.header.base_column, 1, "基本単位");

  for (const ConversionStep& st : line.steps) {
    blank_cells(20, 0, 20);
    set_colour(7);
    print_at(line.n_column, answer_row, n);
    draw_picture(st.picture, run.place.row, run.place.level);
    set_colour(6);
    if (marks) print_at(st.mark, 7, "？");
    const RightAnswer right = right_answer(n, st.power);
    for (;;) {
      if (shared.MissCount > 2) {
        X0LMT(right.shown());
        TIMER0(8);
        return false;
      }
      IN0(st.column, answer_row, st.length, "");
      if (shared.TypedText == kEscText) return false;
      if (judged_right(shared.TypedText, right)) {
        OK0();
        if (marks) blank_cells(st.mark, 7, 2);
        break;
      }
      NG0(to_number(shared.TypedText), right.value);
    }
  }
  return true;
}

}  // namespace

void METER6T() {
  shared.UnitTitle = "  メートル法のしくみ";
  shared.MenuLines[1] = "[1] 長さの単位 (1) ---";
  shared.MenuLines[2] = "[2]     〃     (2) ---";
  shared.MenuLines[3] = "[3] 面積の単位 (1) ---";
  shared.MenuLines[4] = "[4]     〃     (2) ---";
  shared.MenuLines[5] = "[5] 体積の単位 (1) ---";
  shared.MenuLines[6] = "[6]     〃     (2) ---";
  shared.MenuLines[7] = "[7] 重さの単位 (1) ---";
  shared.MenuLines[8] = "[8]     〃     (2) ---";
  shared.ChallengeMark = "";
  shared.HelpKey = "メートル法のしくみ";
}

void METER6M() {
  // 1. Start.
  shared.RetryPrompt = 0;
  shared.SessionMode = "";
  Run run;
  run.place = set_place(shared.Selection);
  run.count = table_cell(kCounts, run.place.sel);
  int left = run.count;
  shared.RunStart = static_cast<float>(timer_seconds());
  RND0(9);

  for (;;) {
    // 2. The question head: only the time limit ends the run here.
    shared.MissCount = 0;
    shared.AnswerColour = 5;
    if (run_ends_at_head({.failure_ends = false})) break;
    blank_cells(20, 0, 20);
    // 3, 4. The question; Esc, or a question given up, breaks the run off.
    if (!question(run)) {
      shared.EndStatus = kEscText;
      break;
    }
    // 5. The next question.
    wait_ticks(10);
    ++run.q;
    --left;
    TIMER0(3);
    blank_cells(30, 0, 16);
    if (left <= 0) break;
  }
  // 6. The end of every run.
  set_colour(7);
}

}  // namespace pk
