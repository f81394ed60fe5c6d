// The pie graph of WARIAI6's row 8: three counts (cars, two-wheelers, people) drawn from the clock
// and shown in a grid, and the circle their shares are entered into, sector by sector clockwise
// from 12 o'clock. WARIAI6's steps ask the total and the three shares; the graph draws what they
// show and keeps what they accepted.
//
// Arcs and sectors are given in turns clockwise from 3 o'clock (12 o'clock is 0.75); an end past
// a whole turn goes round once more.
#pragma once

namespace pk::ratio {

// A share rounded to a whole percent, halves up.
double whole_percent(double a);

class PieGraph {
 public:
  // The grid's columns of the cars', the two-wheelers' and the people's counts and percentages.
  static constexpr int kCarColumn = 28;
  static constexpr int kWheelColumn = 32;
  static constexpr int kPeopleColumn = 36;

  // A question's new counts from the clock (1 to 99 each) in their grid, under the total's
  // question "合計は →"; no share accepted yet.
  void draw_counts();
  int total() const { return total_; }
  // The right shares: the cars' and the two-wheelers' rounded, the people's as it is.
  double car_percent() const { return whole_percent(100.0 * cars_ / total_); }
  double wheel_percent() const { return whole_percent(100.0 * wheels_ / total_); }
  double people_share() const { return 100.0 * people_ / total_; }

  // The circle, outlined before the cars' share is entered.
  void draw_rim() const;
  // A typed share as an arc of the rim from where the shares accepted so far end; a negative
  // share draws none.
  void answer_arc(double percent) const;

  // The shares accepted, each filled as its sector when the next one is asked.
  void accept_cars(double percent);
  void accept_wheels(double percent);
  double car_share() const { return car_share_; }
  double wheel_share() const { return wheel_share_; }
  void fill_car_sector() const;
  void fill_wheel_sector() const;
  // The people's sector: what the first two shares left of the circle (nothing when they took
  // all of it).
  void fill_people_sector() const;

 private:
  int cars_ = 0, wheels_ = 0, people_ = 0, total_ = 0;
  double car_share_ = 0, wheel_share_ = 0;
  int accepted_ = 0;  // the shares of the question accepted so far
  double car_end_ = 0, wheel_end_ = 0;
};

// A typed percentage in its column of the grid's row 11, over the one there before.
void percent_in_grid(int column, double percent);
// The accepted percentage of a step in place of its "何％?", in the step's colour, from the
// column after the kind's name.
void accepted_percent(int column, int row, int colour, double percent);

}  // namespace pk::ratio
