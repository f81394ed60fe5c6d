// The pie graph of WARIAI6's row 8: its counts, grid, circle and sectors.
#include "units/ratio/pie_graph.h"

#include <cstdint>

#include "drill_common/cells.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"

namespace pk::ratio {

namespace {

constexpr double kTop = 0.75;  // 12 o'clock, where the pie starts
const Point kPieCentre = at(144, 300);

// An end on the pie given in turns from 3 o'clock: past a whole turn it goes round once more.
double turned(double end) { return end > 1 ? end - 1 : end; }

void count_grid() {
  for (int k = 0; k <= 3; ++k) draw_line(at(364, 210 + 66 * k), step(256, 0), 1, kStyleSolid);
  for (int k = 0; k <= 4; ++k) draw_line(at(364 + 64 * k, 210), step(0, 198), 1, kStyleSolid);
  set_colour(2);
  print_at(28, 7, "車");
  set_colour(5);
  print_at(31, 7, "2輪");
  set_colour(4);
  print_at(36, 7, "人");
  set_colour(6);
  print_at(24, 9, "数");
  print_at(24, 11, "％");
}

void sector(double start, double end, int colour) {
  draw_circle(kPieCentre, 120, colour, 1, start, end, true);
}

}  // namespace

double whole_percent(double a) { return floor(a + 0.5); }

void PieGraph::draw_counts() {
  seed_random(static_cast<int32_t>(timer_seconds()));
  cars_ = random_below(99) + 1;
  wheels_ = random_below(99, 2) + 1;
  people_ = random_below(99, 3) + 1;
  total_ = cars_ + wheels_ + people_;
  accepted_ = 0;
  set_colour(6);
  count_grid();
  set_colour(2);
  print_using_at(kCarColumn, 9, "##", cars_);
  set_colour(5);
  print_using_at(kWheelColumn, 9, "##", wheels_);
  set_colour(4);
  print_using_at(kPeopleColumn, 9, "##", people_);
  set_colour(6);
  print_at(4, 1, "合計は →");
  count_grid();
}

void PieGraph::draw_rim() const { draw_circle(kPieCentre, 121, 1); }

void PieGraph::answer_arc(double percent) const {
  if (percent < 0) return;
  const double start = accepted_ == 0 ? kTop : accepted_ == 1 ? car_end_ : wheel_end_;
  draw_circle(kPieCentre, 120, attempt_colour(), 1, start, turned(start + percent / 100));
}

void PieGraph::accept_cars(double percent) {
  car_share_ = percent;
  car_end_ = kTop + percent / 100;
  if (car_end_ >= 1) car_end_ -= 1;
  accepted_ = 1;
}

void PieGraph::accept_wheels(double percent) {
  wheel_share_ = percent;
  wheel_end_ = turned(car_end_ + percent / 100);
  accepted_ = 2;
}

void PieGraph::fill_car_sector() const { sector(kTop, car_end_, 5); }

void PieGraph::fill_wheel_sector() const { sector(car_end_, wheel_end_, 3); }

void PieGraph::fill_people_sector() const {
  if (car_share_ + wheel_share_ < 100) sector(wheel_end_, kTop, 9);
}

void percent_in_grid(int column, double percent) {
  blank_cells(column, 11, 2);
  print_using("##", percent, kSemi);
}

void accepted_percent(int column, int row, int colour, double percent) {
  set_colour(colour);
  blank_cells(column, row, 8);
  print_using("  ## ％", percent, kSemi);
}

}  // namespace pk::ratio
