// The protractor of KAKU4: its offset tables, its drawing, the answer sector and the pointer that
// rows 3 and 4 turn with the Up and Down keys.
#include "units/geometry/protractor.h"

#include <cmath>

#include "drill_common/keys.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk::geometry {

namespace {
constexpr float kPi = 3.14159f;  // the system's pi, in every table of the unit

Offset polar(float radius, int degrees) {
  const float a = static_cast<float>(degrees) * kPi / 180;
  return {radius * std::cos(a), -radius * std::sin(a)};
}

Point offset_point(double cx, double cy, const Offset& o) { return at(cx + o.dx, cy + o.dy); }

}  // namespace

void Protractor::build() {
  for (int j = 0; j <= 360; ++j) degree_ticks[j] = {polar(176, j), polar(169, j)};
  for (int j = 0; j <= 72; ++j) ring_ticks[j] = {polar(168, 5 * j), polar(163, 5 * j)};
  for (int j = 0; j <= 36; ++j) ten_lines[j] = polar(162, 10 * j);
  for (int j = 0; j <= 72; ++j) {
    pointer_right[j] = polar(162, 5 * j);
    pointer_left[j] = {-pointer_right[j].dx, pointer_right[j].dy};
  }
  cx = 420;
  cy = 230;
  colour_state = 0;
}

void Protractor::draw(Extent extent, Stop stop, int colour) {
  const bool full = extent == Extent::Full;
  if (colour < 0) {
    colour = colour_state == 0 ? 15 : 14;
    colour_state = 15;
  }
  const int degrees = full ? 360 : 180;
  for (int j = 0; j <= degrees; ++j) {
    draw_line(offset_point(cx, cy, degree_ticks[j].outer),
              offset_point(cx, cy, degree_ticks[j].inner), colour, kStyleSolid);
  }
  for (int j = 0; j <= degrees / 5; j += 2) {
    draw_line(offset_point(cx, cy, ring_ticks[j].outer), offset_point(cx, cy, ring_ticks[j].inner),
              colour, kStyleSolid);
  }
  if (stop == Stop::Ticks) return;
  draw_circle(at(cx, cy), 182, 3, 1, full ? 1 : 0.5, 0);
  if (stop == Stop::Rim) return;
  for (int j = 0; j <= degrees / 10; ++j) ray(ten_lines[j], colour);
  draw_circle(at(cx, cy), 48, 3, 1, full ? 1 : 0.5, 0);
}

void Protractor::answer_sector(double v, Facing facing, int colour, double radius) const {
  const bool upright = facing == Facing::Upright;
  double f = upright ? 1 - v / 360 : 0.5 + v / 360;
  if (f > 1) f = f - 1;
  if (f < 0.01) return;
  draw_circle(at(cx, cy), radius, colour, 1, upright ? f : 0.5, upright ? 0 : f, true, 0);
}

void Protractor::ray(const Offset& end, int colour) const {
  draw_line(at(cx, cy), offset_point(cx, cy, end), colour, kStyleSolid);
}

void Protractor::level_ray(double length, int colour) const {
  draw_line(at(cx, cy), at(cx + length, cy), colour, kStyleSolid);
}

void PointerSetting::reset() {
  angle = 0;
  tries_ = {};
}

const Offset& PointerSetting::end_at(int degrees) const {
  return (upright_ ? pro_->pointer_right : pro_->pointer_left)[degrees / 5];
}

void PointerSetting::take_keys(int misses) {
  for (;;) {
    const int code = next_key_code();
    if (code == kKeyEnter) {
      shared.TypedText = to_text(angle);
      tries_[misses] = end_at(angle);
      return;
    }
    if (code == kKeyEsc) {
      shared.TypedText = kEscText;
      return;
    }
    const int old_angle = angle;
    if (code == kKeyUp && angle < limit_) {
      angle += 5;
    } else if (code == kKeyDown && angle > 0) {
      angle -= 5;
    } else {
      continue;  // every other key, and a turn past either end
    }
    redraw(old_angle, misses);
  }
}

void PointerSetting::redraw(int old_angle, int misses) {
  // Black over a 5° step; white over a 10° line of the protractor, which that restores.
  pro_->ray(end_at(old_angle), old_angle / 5 % 2 == 1 ? 0 : 15);
  draw_tries(misses);
  base_ray();
  pro_->ray(end_at(angle), 13);
}

void PointerSetting::draw_tries(int misses) const {
  for (int i = 0; i < misses; ++i) pro_->ray(tries_[i], 7 - 2 * i);
}

void PointerSetting::base_ray() const { pro_->level_ray(upright_ ? 160 : -160, 13); }

bool agrees_to_a_tenth(float answer, float right) {
  return floor((answer + 0.01) * 10) == floor((right + 0.01) * 10);
}

}  // namespace pk::geometry
