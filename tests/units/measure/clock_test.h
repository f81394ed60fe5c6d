// What the clock units' tests share: the clock read off the screen as a pupil reads it (the
// hands by their colours along true directions, not through the units' table), the strip's
// markers found by their pixels, and a pupil who answers every field and sets the hands.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "tests/units/unit_test.h"

namespace pk {

constexpr double kFaceX = 440, kFaceY = 180;

// The point at radius r from the face's centre in the direction of minute position p.
inline int face_x(double p, double r) {
  return static_cast<int>(std::lround(kFaceX + r * std::sin(p * M_PI / 30)));
}
inline int face_y(double p, double r) {
  return static_cast<int>(std::lround(kFaceY - r * std::cos(p * M_PI / 30)));
}

// Whether `colour` shows within a pixel of that point.
inline bool shows_near(double p, double r, int colour) {
  return has_colour(face_x(p, r) - 1, face_y(p, r) - 1, 3, 3, colour);
}

// The position 0 to 59 of the hand drawn in `colour` between radii r1 and r2 (-1 when none): the
// direction along which that colour shows most often.
inline int hand_at(int colour, double r1, double r2) {
  int best = -1, best_hits = 0;
  for (int p = 0; p < 60; ++p) {
    int hits = 0;
    for (double r = r1; r <= r2; r += 2) {
      if (shows_near(p, r, colour)) ++hits;
    }
    if (hits > best_hits) {
      best_hits = hits;
      best = p;
    }
  }
  return best;
}

// The time the yellow hour hand (scale 0.8) and a minute hand in `minute_colour` show, as
// minutes after twelve o'clock (0 to 719).
inline int clock_time(int minute_colour = 9) {
  const int m = hand_at(minute_colour, 70, 115);
  const int hour_p = hand_at(13, 30, 70);
  if (m < 0 || hour_p < 0) return -1;
  const int h = ((hour_p - m / 12) % 60 + 60) % 60 / 5;
  return 60 * h + m;
}

// The x of a marker's apex: the column where `colour` shows on row y, between x0 and x1 (the
// middle of the first run), -1 when none.
inline int marker_x(int colour, int y, int x0 = 0, int x1 = 639) {
  for (int x = x0; x <= x1; ++x) {
    if (pixel(x, y) != colour) continue;
    int end = x;
    while (end < x1 && pixel(end + 1, y) == colour) ++end;
    return (x + end) / 2;
  }
  return -1;
}

// Keys that move hands set to `from` minutes to `to` with steps of `small` (Right, Left) and
// `large` (Down, Up), then Enter.
inline std::string hand_keys(int from, int to, int small, int large) {
  std::string keys;
  for (; to - from >= large; from += large) keys += "<Down>";
  for (; from - to >= large; from -= large) keys += "<Up>";
  for (; to - from >= small; from += small) keys += "<Right>";
  for (; from - to >= small; from -= small) keys += "<Left>";
  return keys + "<Enter>";
}

// Whether a stretch of a row holds a text (cp932).
inline bool row_has(int row, int column, int cells, const std::string& text) {
  return seen(row, column, cells).find(text) != std::string::npos;
}

// A time of day as the morning and afternoon questions write it ("ごご 3時", "ごぜん 12時"),
// at (column, row): the hour on the 24-hour clock.
inline int day_hour_at(int column, int row) {
  const std::vector<int> n = numbers_in(row, column, 16);
  if (n.empty()) return -1;
  return n[0] + (row_has(row, column, 6, "ごご") ? 12 : 0);
}

// A start time written "H 時 mm分の" (the minutes left out on the hour) at (1, 2), in minutes.
inline int start_time_on_row_two() {
  const std::vector<int> n = numbers_in(2, 1, 16);
  if (n.empty()) return -1;
  return 60 * n[0] + (n.size() > 1 ? n[1] : 0);
}

// The headless backend that also notes what the message area (cells 24 to 39 of row 0) showed
// at every frame presented, for the messages a unit blanks before its run returns.
class MessageWatch : public HeadlessBackend {
 public:
  void present(const Canvas& canvas, const std::array<Rgb, 16>& palette, int width,
               int height) override {
    HeadlessBackend::present(canvas, palette, width, height);
    const std::string m = seen(0, 24, 16);
    if (!m.empty() && (shown.empty() || shown.back() != m)) shown.push_back(m);
  }
  // Whether some frame showed `text` (cp932) in the message area.
  bool showed(const std::string& text) const {
    for (const std::string& m : shown)
      if (m.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> shown;
};

// What the pupil is asked: an open field, or the hands (the setting keys shown, no field).
struct Try {
  int q = 0;
  int misses = 0;
  bool hands = false;
  int column = -1, row = -1;
};

class ClockTest : public UnitTest {
 protected:
  // Whether the hands wait for keys: a setting question's "あわせて" or "合わせて" shows and no
  // field is open.
  static bool setting_shown() {
    for (int r = 5; r <= 7; ++r) {
      const std::string line = seen(r, 1, 10);
      if (line.find("あわせて") != std::string::npos || line.find("合わせて") != std::string::npos)
        return true;
    }
    return false;
  }

  // Plays a set, asking `answer` once at every try: at each open field, and at each hand setting
  // (once per question and miss, so that the pauses that read keys pass).
  void play(int selection, const std::function<std::string(const Try&)>& answer, Play p = {}) {
    p.every_wait = true;
    tries.clear();
    std::tuple<int, int> last{-1, -1};
    run_set(
        selection,
        [&, answer](int column, int row) -> std::string {
          Try t;
          t.q = header_question();
          t.misses = static_cast<int>(shared.MissCount);
          t.column = column;
          t.row = row;
          if (column < 0) {
            if (!setting_shown() || t.misses > 2 || std::tuple{t.q, t.misses} == last) return "";
            last = {t.q, t.misses};
            t.hands = true;
          }
          tries.push_back(t);
          return answer(t);
        },
        p);
  }

  // Plays a set with `answer` at every try: passed, not broken off, `questions` questions asked.
  void expect_passed(int selection, int questions,
                     const std::function<std::string(const Try&)>& answer) {
    play(selection, answer);
    EXPECT_TEXT(shared.RunResult, kPassed);
    EXPECT_EQ(shared.EndStatus, "");
    EXPECT_EQ(header_question(), questions);
  }

  // Plays a set on a backend that watches the message area, the pupil typing `answer`'s keys at
  // every open field (the hands are not asked).
  void play_watched(int selection, MessageWatch& watch,
                    const std::function<std::string(int column, int row)>& answer) {
    preset_run(selection, 900);
    int idle = 0;
    watch.on_idle = [&watch, answer, idle]() mutable {
      if (watch.has_scripted_input()) return;
      if (++idle > 100000) throw ScriptRanDry();
      int column = -1, row = -1;
      if (!open_field(column, row)) return;
      for (InputEvent& e : script_keys(cp932_to_utf8(answer(column, row))))
        watch.queue(std::move(e));
    };
    struct InForce {
      Backend* back;
      ~InForce() { set_backend(back); }
    } restore{&session.backend};
    set_backend(&watch);
    RunUnit();
  }

  std::vector<Try> tries;
};

}  // namespace pk
