// The protractor of KAKU4: its offset tables, its drawing, the answer sector and the pointer that
// rows 3 and 4 turn with the Up and Down keys (its benchmark and tests use it too).
//
// Angles count counter-clockwise on the screen from the +x direction; arcs are drawn by fractions
// of a turn clockwise from 3 o'clock, so an angle a upright lies at 1 - a/360 and mirrored (counted
// clockwise from -x, over the top) at 0.5 + a/360.
#pragma once
#include <array>
#include <string>

namespace pk::geometry {

// How an angle lies: counted counter-clockwise from the base ray to the right (upright), or
// clockwise from the base ray to the left (mirrored).
enum class Facing { Upright, Mirrored };

// An offset from the protractor's centre, y growing downward.
struct Offset {
  float dx = 0;
  float dy = 0;
};

// A tick or line of the protractor: from the centre plus `outer` to the centre plus `inner`.
struct Tick {
  Offset outer;
  Offset inner;
};

// Whether a typed angle agrees with the right one to a tenth: floor((answer + 0.01) x 10) equal
// for both, the typed value taken in single precision as the unit reads it.
bool agrees_to_a_tenth(float answer, float right);

class Protractor {
 public:
  // The tables, with pi taken as 3.14159 as the system does; the centre back to (420, 230) and the
  // colour state to the first protractor's white.
  void build();

  // How far a drawing goes: the ticks only (rows 6 and 7), up to the rim (row 5), or all of it.
  enum class Stop { Ticks, Rim, All };
  // Half (the upper half) or full, white the first time in a run and silver after, or in
  // `colour` when one is given.
  enum class Extent { Half, Full };
  void draw(Extent extent, Stop stop = Stop::All, int colour = -1);

  // The typed or set angle v as a black sector outlined in `colour`, radius `radius`, between the
  // base ray and v's direction; none when v's fraction falls below 0.01.
  void answer_sector(double v, Facing facing, int colour, double radius) const;

  // A line from the centre to the centre plus `end`.
  void ray(const Offset& end, int colour) const;
  // A line from the centre `length` pixels to the right (or, when negative, to the left).
  void level_ray(double length, int colour) const;

  double cx = 420;  // the current centre; the set squares move it
  double cy = 230;
  int colour_state = 0;

  std::array<Tick, 361> degree_ticks{};    // every 1°, radius 176 to 169
  std::array<Tick, 73> ring_ticks{};       // every 5°, radius 168 to 163
  std::array<Offset, 37> ten_lines{};      // every 10°, radius 162 to the centre
  std::array<Offset, 73> pointer_right{};  // every 5°, radius 162, from +x counter-clockwise
  std::array<Offset, 73> pointer_left{};   // the same mirrored: from -x clockwise, over the top
};

// The pointer that rows 3 and 4 set with the Up and Down keys, and the pupil's tries so far.
class PointerSetting {
 public:
  PointerSetting(Protractor& protractor, Facing facing, int limit)
      : pro_(&protractor), upright_(facing == Facing::Upright), limit_(limit) {}

  // A question's start: the pointer at 0, no tries.
  void reset();
  // Reads keys until Enter (TypedText = the angle, the try stored in slot `misses`) or Esc
  // (TypedText = the Esc character). Up and Down turn the pointer by 5° within 0 to the limit;
  // every other key is ignored.
  void take_keys(int misses);
  // One turn of the pointer from `old_angle` to the angle now set: the old pointer drawn over, the
  // tries of the question so far (`misses` of them), the base ray and the new pointer.
  void redraw(int old_angle, int misses);
  // The tries so far: slot i in colour 7 - 2i.
  void draw_tries(int misses) const;
  // The base ray, 160 pixels to the right (upright) or to the left (mirrored).
  void base_ray() const;

  int angle = 0;  // degrees, a multiple of 5

 private:
  const Offset& end_at(int degrees) const;

  Protractor* pro_;
  bool upright_;
  int limit_;
  std::array<Offset, 3> tries_{};
};

}  // namespace pk::geometry
