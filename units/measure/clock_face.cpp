#include "units/measure/clock_face.h"

#include "drill_common/keys.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk::measure {

const std::array<int, 60> kHandTable = {
    0,   10,  20,  30,  40,  50,  58,  66,  74,  80,  86,  91,  95,  97,  99,
    100, 99,  97,  95,  91,  86,  80,  74,  66,  58,  50,  40,  30,  20,  10,
    0,   -10, -20, -30, -40, -49, -58, -66, -74, -80, -86, -91, -95, -97, -99,
    -99, -99, -97, -95, -91, -86, -81, -74, -67, -58, -50, -40, -31, -21, -10,
};

namespace {
constexpr double kTurn = 6.28;  // a full turn of the face's rings, as the units take it
constexpr int kErased = 0;
}  // namespace

int hand_index(long p) {
  const long r = p % 60;
  return static_cast<int>(r < 0 ? r + 60 : r);
}

int minute_position(long /*h*/, long m) { return hand_index(m); }

int hour_position(long h, long m) { return hand_index(5 * h + int_div(m, 12)); }

void Clock::face() const {
  draw_circle(at(kCentreX, kCentreY), 142, 1);
  for (int i = 1; i <= 60; ++i) {
    draw_circle(at(kCentreX + 136 * cosine(i * kTurn / 60), kCentreY + 136 * sine(i * kTurn / 60)),
                2, 3);
  }
  for (int i = 1; i <= 12; ++i) {
    draw_circle(at(kCentreX + 136 * cosine(i * kTurn / 12), kCentreY + 136 * sine(i * kTurn / 12)),
                4, 15);
  }
}

void Clock::hand_from(Point from, long p, const Hand& h) const {
  const int i = hand_index(p);
  draw_line(from, step(h.scale * kHandTable[i], h.scale * kHandTable[hand_index(i + 45)]), h.colour,
            kStyleSolid);
}

void Clock::hand(long p, const Hand& h) const { hand_from(at(kCentreX, kCentreY), p, h); }

void Clock::erase(long p, const Hand& h) const { hand(p, {h.scale, kErased}); }

void Clock::show(long h, long m) {
  const long mp = minute_position(h, m), hp = hour_position(h, m);
  const auto minute = [&] {
    if (style_.erasing == HandErasing::Neighbours) {
      erase(mp - 1, style_.minute);
      erase(mp + 1, style_.minute);
    }
    hand(mp, style_.minute);
  };
  const auto hour = [&] {
    if (style_.erasing == HandErasing::Neighbours) erase(hp - 1, style_.hour);
    hand(hp, style_.hour);
  };
  if (style_.hour_first) {
    hour();
    minute();
  } else {
    minute();
    hour();
  }
  minute_p_ = mp;
  hour_p_ = hp;
  over_reference_ = false;
}

void Clock::start_setting(long minutes) {
  const long mp = minute_position(0, minutes), hp = hour_position(0, minutes);
  if (style_.erasing == HandErasing::Neighbours) {
    erase(mp - 1, style_.minute);
    erase(mp + 1, style_.minute);
    hand(mp, style_.minute);
    erase(hp - 1, style_.hour);
    hand(hp, style_.hour);
  } else {
    draw_pair(mp, hp);
  }
  over_reference_ = false;
}

void Clock::reference_hands(long minutes) {
  draw_pair(minute_position(0, minutes), hour_position(0, minutes));
  minute_p_ = 0;
  hour_p_ = 0;
  over_reference_ = true;
}

void Clock::draw_pair(long minute_p, long hour_p) {
  hand(minute_p, style_.minute);
  hand(hour_p, style_.hour);
  minute_p_ = minute_p;
  hour_p_ = hour_p;
}

void Clock::move_to(long minutes) {
  const long mp = minute_position(0, minutes), hp = hour_position(0, minutes);
  if (style_.erasing == HandErasing::Neighbours) {
    // One key step moves the minute hand side_step positions and the hour hand at most one.
    erase(mp - style_.side_step, style_.minute);
    erase(mp + style_.side_step, style_.minute);
    hand(mp, style_.minute);
    erase(hp - 1, style_.hour);
    erase(hp + 1, style_.hour);
    hand(hp, style_.hour);
    return;
  }
  const Point from = over_reference_ ? style_.first_step_from : at(kCentreX, kCentreY);
  const Hand minute_eraser{style_.minute.scale, kErased}, hour_eraser{style_.hour.scale, kErased};
  hand_from(from, 0, minute_eraser);
  hand_from(from, 0, hour_eraser);
  hand_from(from, minute_p_, minute_eraser);
  hand_from(from, hour_p_, hour_eraser);
  draw_pair(mp, hp);
  over_reference_ = false;
}

Setting Clock::take_keys(int& minutes, int top) {
  for (;;) {
    int step = 0;
    switch (next_key_code()) {
      case kKeyEnter:
        return Setting::Entered;
      case kKeyEsc:
        return Setting::Escaped;
      case kKeyRight:
        step = style_.side_step;
        break;
      case kKeyLeft:
        step = -style_.side_step;
        break;
      case kKeyDown:
        step = style_.up_down_step;
        break;
      case kKeyUp:
        step = -style_.up_down_step;
        break;
      default:
        continue;  // every other key, double-byte keys included
    }
    if (minutes + step < 0 || minutes + step > top) continue;
    minutes += step;
    move_to(minutes);
  }
}

ClockPart typed_part(int right, int column, int row, int length, const std::string& unit,
                     Marker marker) {
  ClockPart p;
  p.right = right;
  p.ask.column = column;
  p.ask.row = row;
  p.ask.length = length;
  p.ask.unit = unit;
  p.marker = std::move(marker);
  return p;
}

ClockPart hands_part(int right, int top, Marker marker) {
  ClockPart p;
  p.right = right;
  p.ask.hands = true;
  p.ask.top = top;
  p.marker = std::move(marker);
  return p;
}

ClockPart no_input() {
  ClockPart p;
  p.skip = true;
  return p;
}

Given Clock::take_answer(const Ask& ask, int& minutes) {
  if (ask.hands) {
    const bool escaped = take_keys(minutes, ask.top) == Setting::Escaped;
    return {static_cast<double>(minutes), escaped};
  }
  IN0(ask.column, ask.row, ask.length, ask.unit);
  if (shared.TypedText == kEscText) return {0, true};
  return {to_number(shared.TypedText), false};
}

DayHour day_hour(float t) {
  const int hour = static_cast<int>(int_div(round_whole(t), 60));
  if (t < 720) return {"ごぜん", hour, hour};
  return {"ごご", hour - 12, hour};
}

std::string minutes_text(int s) { return s % 60 == 0 ? "" : to_text(s % 60) + "分"; }

void Clock::clear_strip() const {
  blank_corners(0, style_.strip.clear_top, style_.strip.clear_right, style_.strip.clear_bottom);
}

void Clock::draw_strip() const {
  const StripStyle& s = style_.strip;
  draw_box(at(s.left, 360), at(s.right, 400), 1, kStyleSolid);
  for (int k = 1; k <= s.ticks; ++k) {
    const double x = s.origin + s.unit * k;
    draw_line(at(x, 361), at(x, 399), 3, s.tick_style);
  }
}

void Clock::strip_labels(int step) const {
  for (int k = 1; k <= style_.strip.ticks; ++k) {
    locate_cursor(3 * k + style_.strip.label_shift, 11);
    print_text(step * k, kSemi);
  }
}

double Clock::strip_x(double v) const { return style_.strip.origin + style_.strip.unit * v; }

namespace {
void marker(const MarkerStyle& m, double x, int colour) {
  const double depth = m.base_y - m.apex_y;
  draw_polygon(at(x, m.apex_y),
               {step(m.half_base, depth), step(-2 * m.half_base, 0), step(m.half_base, -depth)},
               colour, m.filled);
}
}  // namespace

void Clock::target_marker(double v) const { marker(style_.target, strip_x(v), 13); }

void Clock::answer_marker(double v) const { marker(style_.answer, strip_x(v), attempt_colour()); }

}  // namespace pk::measure
