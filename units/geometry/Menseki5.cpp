// MENSEKI5 "図形の面積": the areas of figures, grade 5.
//
// Every question draws one figure of the unit's table (squares, rectangles, parallelograms,
// triangles, trapezoids, rhombuses, figures found by a method, composite figures) filled on a grid
// of 1-cm squares; the pupil works out its area on the on-screen calculator (in double
// precision). After the first answer, right or wrong, the figure's method lines (the rectangle or
// parallelogram that shows how the area is found) are drawn in white. Rows 1 to 6 take their group
// in order or shuffled, row 5 at levels 3 and 4 mixes rhombuses and rectangles, rows 7 and 8 take
// the first, third or fifth record of shuffled groups.
//
// Departures from the template:
// - the tries are answer_tries' (a miss: the buzzer, then "大きい" or "小さい"); NG0 is not used
//   and RetryPrompt is left as it stands, so X0LMT words the answer as the unit before left it;
// - the hint place is blanked after every accepted answer, together with the calculator's
//   refusal of a division by 0 that stands two cells before it; TIMER0(2) after each question, then
//   the top-left quarter of the window is blanked; the run ends in text colour 7 on background 0.
#include <string>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/screen.h"
#include "platform/tables.h"
#include "state/shared_state.h"
#include "units/geometry/area_grid.h"
#include "units/geometry/figure_records.h"

namespace pk {

namespace {

using geometry::FigureRecord;
using geometry::GridPoint;
using geometry::RecordPlace;

const std::string kCounts = " 5 6 5 6 5 6 5 6 3 4 5 6 3 4 5 6 3 4 5 6 1 1 2 2 2 3 4 5 2 3 4 5";
constexpr int kRetryLimit = 2;
const geometry::AreaGrid kGrid{40, 140, 12, 7, 128, kStyleDotted};

// The figures, record k of group g in row 10g + k: the area, the vertices in grid points with the
// first repeated to close the outline, the method path, and 0, 0.
UnitTable kFigures{
    // Group 1, squares.
    {11, "1,5,3,5,4,6,4,6,3,5,3,0,0"},
    "4,1,3,1,5,3,5,3,3,1,3,0,0",
    "9,5,2,8,2,8,5,5,5,5,2,0,0",
    "16,4,2,8,2,8,6,4,6,4,2,0,0",
    "25,2,1,7,1,7,6,2,6,2,1,0,0",
    "36,3,0,3,6,9,6,9,0,3,0,0,0",
    "49,2,0,2,7,9,7,9,0,2,0,0,0",
    "9,6,4,6,7,9,7,9,4,6,4,0,0",
    "25,0,1,0,6,5,6,5,1,0,1,0,0",
    // Group 2, rectangles.
    {21, "2,4,3,4,4,6,4,6,3,4,3,0,0"},
    "3,4,3,4,4,7,4,7,3,4,3,0,0",
    "4,4,3,4,4,8,4,8,3,4,3,0,0",
    "6,4,2,4,4,7,4,7,2,4,2,0,0",
    "8,4,2,4,4,8,4,8,2,4,2,0,0",
    "24,3,1,3,5,9,5,9,1,3,1,0,0",
    "10,5,1,5,6,7,6,7,1,5,1,0,0",
    "20,4,1,4,6,8,6,8,1,4,1,0,0",
    "16,1,3,1,5,9,5,9,3,1,3,0,0",
    // Group 3, parallelograms (1).
    {31, "2,4,3,3,4,5,4,6,3,4,3,4,4,6,4,6,3,4,3,0,0"},
    "6,4,2,3,4,6,4,7,2,4,2,3,2,3,4,6,4,6,2,4,2,0,0",
    "10,2,2,3,4,8,4,7,2,2,2,2,4,7,4,7,2,2,2,0,0",
    "18,1,2,3,5,9,5,7,2,1,2,1,5,7,5,7,2,1,2,0,0",
    "40,2,1,0,6,8,6,10,1,2,1,2,6,10,6,10,1,2,1,0,0",
    "10,5,1,3,1,5,6,7,6,5,1,5,6,7,6,7,1,5,1,0,0",
    "21,2,0,6,7,9,7,5,0,2,0,2,7,5,7,5,0,2,0,0,0",
    "15,1,6,4,6,10,1,7,1,1,6,1,1,4,1,4,6,1,6,0,0",
    "7,8,0,0,7,1,7,9,0,8,0,8,7,9,7,9,0,8,0,0,0",
    // Group 4, parallelograms (2).
    {41, "10,8,6,8,4,3,1,3,3,8,6,3,6,3,4,8,4,8,6,0,0"},
    "18,3,3,3,6,9,3,9,0,3,3,9,3,9,6,3,6,3,3,0,0",
    "18,1,1,1,3,10,6,10,4,1,1,10,1,10,3,1,3,0,0",
    "3,7,1,4,5,4,6,7,2,7,1,4,1,4,2,7,2,7,1,0,0",
    "12,5,0,5,6,7,7,7,1,5,0,5,6,7,6,7,0,5,0,0,0",
    "42,2,1,2,7,9,6,9,0,2,1,2,7,9,7,9,1,2,1,0,0",
    "22,0,3,0,5,11,4,11,2,0,3,0,5,11,5,11,3,0,3,0,0",
    "3,5,0,5,3,6,7,6,4,5,0,5,3,6,3,6,0,5,0,0,0",
    "20,8,7,8,2,4,0,4,5,8,7,8,2,4,2,4,7,8,7,0,0",
    // Group 5, triangles (1).
    {51, "6,5,2,3,5,7,5,5,2,8,2,7,5,0,0"},
    "8,2,2,2,6,6,6,2,2,6,2,6,6,0,0",
    "5,9,3,4,5,9,5,9,3,4,3,4,5,0,0",
    "7.5,2,2,3,5,8,5,2,2,7,2,8,5,0,0",
    "10,9,1,3,6,7,6,9,1,5,1,3,6,0,0",
    "12,3,7,7,1,3,1,3,7,7,7,7,1,0,0",
    "10.5,2,1,9,1,9,4,2,1,2,4,9,4,0,0",
    "8,4,2,5,6,8,2,4,2,1,6,5,6,0,0",
    "6,10,6,8,3,4,3,10,6,6,6,4,3,0,0",
    // Group 6, triangles (2).
    {61, "4.5,3,2,3,5,6,4,3,2,6,1,6,4,0,0"},
    "10,2,1,2,6,6,6,2,1,6,1,6,6,0,0",
    "6,5,1,2,3,2,7,5,1,5,5,2,7,0,0",
    "9,1,0,1,3,7,6,1,0,7,3,7,6,0,0",
    "12,9,2,1,2,1,5,9,2,9,5,1,5,0,0",
    "17.5,8,1,8,6,1,5,8,1,1,0,1,5,0,0",
    "7,4,0,6,0,6,7,4,0,4,7,6,7,0,0",
    "8,9,2,9,4,1,6,9,2,1,4,1,6,0,0",
    "3,5,0,7,4,7,7,5,0,5,3,7,7,0,0",
    // Group 7, trapezoids.
    {71, "16,4,6,9,6,9,2,6,2,4,6,1,6,1,2,6,2,0,0"},
    "15,4,1,2,1,3,6,7,6,4,1,8,1,9,6,7,6,0,0",
    "14,4,5,8,5,10,1,7,1,4,5,1,5,3,1,7,1,0,0",
    "17.5,8,0,6,5,11,5,10,0,8,0,3,0,4,5,6,5,0,0",
    "18,4,1,0,1,3,7,5,7,4,1,6,1,9,7,5,7,0,0",
    "8,7,2,7,1,3,1,3,4,7,2,7,5,3,5,3,4,0,0",
    "12,2,2,8,5,8,6,2,5,2,2,2,1,8,2,8,5,0,0",
    "24,1,4,1,0,9,1,9,3,1,4,1,6,9,7,9,3,0,0",
    "5,4,3,4,7,6,5,6,4,4,3,4,3,4,2,6,0,6,4,0,0",
    // Group 8, rhombuses.
    {81, "8,5,1,3,3,5,5,7,3,5,1,3,1,3,5,7,5,7,1,5,1,0,0"},
    "4,4,1,3,3,4,5,5,3,4,1,3,1,3,5,5,5,5,1,4,1,0,0",
    "6,5,3,2,4,5,5,8,4,5,3,2,3,2,5,8,5,8,3,5,3,0,0",
    "12,5,0,3,3,5,6,7,3,5,0,3,0,3,6,7,6,7,0,5,0,0,0",
    "16,5,1,1,3,5,5,9,3,5,1,1,1,1,5,9,5,9,1,5,1,0,0",
    "30,6,0,1,3,6,6,11,3,6,0,1,0,1,6,11,6,11,0,6,0,0,0",
    "2,5,1,4,2,5,3,6,2,5,1,4,1,4,3,6,3,6,1,5,1,0,0",
    "20,6,1,1,3,6,5,11,3,6,1,1,1,1,5,11,5,11,1,6,1,0,0",
    "8,5,2,1,3,5,4,9,3,5,2,1,2,1,4,9,4,9,2,5,2,0,0",
    // Group 9, figures found by a method (kites, darts, quadrilaterals in a rectangle).
    {91, "10,4,2,2,4,4,6,7,4,4,2,2,2,2,6,7,6,7,2,4,2,0,0"},
    "12,5,1,3,3,5,7,7,5,5,1,3,1,3,7,7,7,7,1,5,1,0,0",
    "15,3,2,1,5,4,7,7,5,3,2,1,2,1,7,7,7,7,2,3,2,0,0",
    "21,4,0,2,4,4,7,8,2,4,0,2,0,2,7,8,7,8,0,4,0,0,0",
    "12,3,6,5,5,9,6,5,1,3,6,9,6,0,0",
    "10.5,3,2,5,6,10,2,6,3,3,2,10,2,0,0",
    "12.5,2,1,9,3,2,6,4,4,2,1,2,6,0,0",
    "15,9,1,2,4,9,7,7,4,9,1,9,7,0,0",
    "15.5,1,3,1,6,5,6,6,2,1,3,1,2,6,2,6,6,5,6,0,0",
    // Group 10, composite figures.
    {101, "26.5,2,1,2,4,4,6,7,6,9,4,6,1,2,1,2,6,9,6,9,1,2,1,0,0"},
    "14,6,1,2,5,5,6,7,4,9,6,6,1,2,1,2,6,9,6,9,1,6,1,0,0",
    "20,2,2,8,2,8,6,2,6,4,4,2,2,2,6,0,0",
    "19,1,1,4,6,8,4,5,1,1,1,1,6,8,6,8,1,1,1,0,0",
    "25.5,1,6,8,6,8,3,6,1,4,1,1,6,1,1,8,1,8,6,1,6,0,0",
    "16,2,1,8,3,6,6,2,6,4,5,2,1,8,1,8,6,2,6,2,1,0,0",
    "16,3,6,4,2,6,1,8,2,6,6,3,6,3,2,8,2,8,6,3,6,0,0",
    "34,2,3,4,1,7,1,9,3,9,5,7,7,4,7,2,5,2,3,2,1,9,1,9,7,2,7,2,3,0,0",
    "17.5,2,5,4,1,7,2,9,5,2,5,2,1,7,1,7,5,2,5,0,0",
};

// Which records a set asks: a group in order (record q) or shuffled (record Shuffle1(q)), the
// rhombuses and rectangles mixed by Shuffle1(q) (odd and even), or record k of group Shuffle1(q).
enum class Pick { InOrder, Shuffled, Mixed, OfEachGroup };
struct SetFigures {
  Pick pick;
  int group_or_k;  // the group; for OfEachGroup the record k
};
// By Selection - 1.
const SetFigures kSetFigures[32] = {
    {Pick::InOrder, 1},     {Pick::Shuffled, 1},    {Pick::InOrder, 2},     {Pick::Shuffled, 2},
    {Pick::InOrder, 3},     {Pick::Shuffled, 3},    {Pick::InOrder, 4},     {Pick::Shuffled, 4},
    {Pick::InOrder, 5},     {Pick::Shuffled, 5},    {Pick::InOrder, 6},     {Pick::Shuffled, 6},
    {Pick::InOrder, 7},     {Pick::Shuffled, 7},    {Pick::Shuffled, 7},    {Pick::Shuffled, 7},
    {Pick::Shuffled, 8},    {Pick::Shuffled, 8},    {Pick::Mixed, 0},       {Pick::Mixed, 0},
    {Pick::Shuffled, 9},    {Pick::Shuffled, 9},    {Pick::Shuffled, 10},   {Pick::Shuffled, 10},
    {Pick::OfEachGroup, 1}, {Pick::OfEachGroup, 1}, {Pick::OfEachGroup, 3}, {Pick::OfEachGroup, 3},
    {Pick::OfEachGroup, 5}, {Pick::OfEachGroup, 5}, {Pick::OfEachGroup, 5}, {Pick::OfEachGroup, 5},
};

Point pixel_of(const GridPoint& p) { return at(40 * p.x + 40, 40 * p.y + 140); }

GridPoint read_point() {
  GridPoint p;
  kFigures.read_fields(p.x, p.y);
  return p;
}

// The question screen: the rules and the header around "面積は", the grid and the figure.
void question_screen(const SetPlace& place, int q, int count, const FigureRecord& figure) {
  blank_corners(0, 0, 639, 479);
  const std::string rule = "       " + std::string(22, '=');
  set_colour(7);
  locate_cursor(0, 1);
  print_text(rule, kSemi);
  NO0(place.r, place.level, q, count);
  locate_cursor(9, 2);
  print_text("面積は", kSemi);
  set_colour(7);
  locate_cursor(0, 3);
  print_text(rule, kSemi);
  geometry::draw_area_grid(kGrid);
  std::vector<Point> rest;
  for (size_t i = 1; i < figure.vertices.size(); ++i) rest.push_back(pixel_of(figure.vertices[i]));
  draw_polygon(pixel_of(figure.vertices.front()), rest, 11, true, 2);
}

// The method lines in white, from the first vertex through the path.
void method_lines(const FigureRecord& figure) {
  set_pixel(pixel_of(figure.vertices.front()), 15);
  for (const GridPoint& p : figure.path) draw_line(here(), pixel_of(p), 15, kStyleSolid);
}

}  // namespace

namespace geometry {

FigureRecord figure_record(int group, int k) {
  FigureRecord r;
  kFigures.set_read_position(10 * group + k);
  kFigures.read_fields(r.area);
  const GridPoint first = read_point();
  r.vertices.push_back(first);
  for (int i = 1; i <= 9; ++i) {  // the outline closes at the first vertex again
    const GridPoint p = read_point();
    if (p == first) break;
    r.vertices.push_back(p);
  }
  for (int i = 1; i <= 10; ++i) {  // the path ends at 0, 0
    const GridPoint p = read_point();
    if (p == GridPoint{0, 0}) break;
    r.path.push_back(p);
  }
  return r;
}

RecordPlace record_asked(int selection, int q) {
  const SetFigures& s = kSetFigures[selection - 1];
  const int k = shared.Shuffle1[q];
  switch (s.pick) {
    case Pick::InOrder:
      return {s.group_or_k, q};
    case Pick::Shuffled:
      return {s.group_or_k, k};
    case Pick::Mixed:
      return {k % 2 == 1 ? 8 : 2, k};
    case Pick::OfEachGroup:
      break;
  }
  return {k, s.group_or_k};
}

}  // namespace geometry

void MENSEKI5T() {
  shared.UnitTitle = "      図形の面積";
  shared.MenuLines[1] = "[1] 正方形,長方形 -----";
  shared.MenuLines[2] = "[2] 平行四辺形 --------";
  shared.MenuLines[3] = "[3] 三  角  形 --------";
  shared.MenuLines[4] = "[4] 台      形 --------";
  shared.MenuLines[5] = "[5] ひ  し  形 --------";
  shared.MenuLines[6] = "[6] 求  め  方 --------";
  shared.MenuLines[7] = "[7] 練  習 (1) --------";
  shared.MenuLines[8] = "[8] 練  習 (2) --------";
  shared.ChallengeMark = "";
  shared.HelpKey = "図形の面積";
}

void MENSEKI5M() {
  shared.SessionMode = "";
  const SetPlace place = set_place(shared.Selection);
  int count = table_cell(kCounts, place.sel);
  shared.RunStart = static_cast<float>(timer_seconds());
  RND0(9);

  for (int q = 1; q <= count; ++q) {
    // The question head.
    if (run_ends_at_head()) break;
    shared.MissCount = 0;
    const RecordPlace asked = geometry::record_asked(place.sel, q);
    const FigureRecord figure = geometry::figure_record(asked.group, asked.k);
    question_screen(place, q, count, figure);

    bool lines_drawn = false;
    double typed = 0;
    const Answer answer = answer_tries({
        .limit = kRetryLimit,
        .answer_text = to_text(static_cast<float>(figure.area)),
        .field =
            [] {
              locate_cursor(33, 2);
              print_text(" c㎡     ", kSemi);
              IN0C_double(22, 2);
            },
        .after_input =
            [&] {
              typed = to_number(shared.TypedText);
              // The hint place, and the calculator's "できません" two cells before it.
              blank_cells(28, 0, 10);
              if (!lines_drawn) method_lines(figure);
              lines_drawn = true;
            },
        .right = [&] { return typed == figure.area; },
        .miss_word = [&] { return std::string(typed > figure.area ? "大きい" : "小さい"); },
    });
    if (answer == Answer::Escaped) {
      set_colour(7, 0);
      return;
    }

    // The question's end.
    TIMER0(2);
    locate_cursor(30, 0);
    BOX0(16, 0);
    locate_cursor(20, 2);
    BOX0(10, 0);
    blank_corners(0, 0, 319, 239);
  }
  set_colour(7, 0);
}

}  // namespace pk
