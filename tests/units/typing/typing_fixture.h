// What the tests of the typing units share: a unit prepared through the dispatch, a set run as the
// learning loop runs it, a scripted pupil asked at every wait for a key, and what a pupil reads
// off the screen: the arrow of the hint, the input mark, the header, a kana drawn large, the
// colour of a frame or a mark on the keyboard, the car of the tests.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "tests/units/unit_test.h"
#include "units/typing/keyboard_picture.h"

namespace pk {

class TypingTest : public UnitTest {
 protected:
  // The pupil's keys at one wait (cp932, as type() takes them: "<BS>", "<Esc>", "<Up>" ...); ""
  // types nothing now, so time passes.
  using KeyPupil = std::function<std::string()>;

  // Plays set `selection` of `code` for `learner` with the learning loop's presets. The pupil is
  // asked whenever the unit waits for a key with none typed (the typing units read their keys in
  // loops of their own, with no answer field); at the weak-key chart of the tests a key ends the
  // wait unless the pupil says otherwise first. The pupil may let up to 15 minutes pass.
  void play(const char* code, int selection, const KeyPupil& pupil, int time_limit = 600,
            int learner = 5) {
    prepare(code);
    shared.UserNumber = static_cast<int16_t>(learner);
    preset_run(selection, time_limit);
    const int64_t deadline = session.clock.local_ms() + 900 * 1000LL;
    session.backend.on_idle = [this, pupil, deadline] {
      if (session.backend.has_scripted_input()) return;
      if (session.clock.local_ms() > deadline) throw ScriptRanDry();
      const std::string keys = pupil();
      if (!keys.empty()) {
        type(keys);
      } else if (on_chart()) {
        type("0");
      }
    };
    RunUnit();
  }

  // What a challenge leaves for the learning loop: BestScore, EndStatus, and RunResult emptied.
  static void expect_challenge_result(int best, const std::string& end_status) {
    EXPECT_EQ(shared.BestScore, best);
    EXPECT_EQ(shared.EndStatus, end_status);
    EXPECT_EQ(shared.RunResult, "");
  }

  // "［苦手を練習！］": the weak-key chart after a run of the tests.
  static bool on_chart() { return seen(0).find("［苦手を練習！］") != std::string::npos; }
  // The column of the first `mark` on the row as the pupil sees it; -1 when there is none.
  static int column_of(int row, const std::string& mark) {
    const size_t p = seen(row).find(mark);
    return p == std::string::npos ? -1 : static_cast<int>(p);
  }
  static int arrow_column() { return column_of(3, "↓"); }
  // The car's left edge in the one-minute tests: the first column of the strip over the track
  // with a picture in it.
  static int car_x() {
    for (int x = 40; x < 520; ++x)
      for (int y = 148; y < 180; ++y)
        if (pixel(x, y) != 0) return x;
    return -1;
  }

  // Whether the upper cell over key `key`'s cap is reversed in its finger's colour: the key to
  // press is marked there.
  static bool key_marked(const std::string& key) {
    for (const typing::KeyFinger& k : typing::KeyFingerTable) {
      if (key != k.key) continue;
      return pixel(16 * k.cell_column + 1, 33 * (k.cell_row - 1) + 1) == 2 * k.finger_colour + 1;
    }
    return false;
  }

  // Which of the candidates is drawn large (twice the window font) in white from (x, 33), x =
  // 16 (12 - its bytes), as the tests show their items; "" when none is. Each candidate is drawn
  // again over a grey place in the window's own font and the white pixels compared.
  static std::string large_kana(const std::vector<std::string>& candidates) {
    Canvas& canvas = window().canvas;
    for (const std::string& c : candidates) {
      const int bytes = text_length(c);
      const int x = 16 * (12 - bytes), width = 32 * bytes;
      std::vector<uint8_t> shown;
      for (int y = 33; y < 99; ++y)
        for (int px = x; px < x + width; ++px) shown.push_back(canvas.get(px, y));
      fill_box(at(x, 33), step(width - 1, 65), 1);
      draw_text(c, x, 33, 2, 2, 15);
      bool same = true;
      size_t i = 0;
      for (int y = 33; y < 99; ++y) {
        for (int px = x; px < x + width; ++px, ++i) {
          same = same && (canvas.get(px, y) == 15) == (shown[i] == 15);
          canvas.put(px, y, shown[i]);
        }
      }
      if (same) return c;
    }
    return "";
  }
};

}  // namespace pk
