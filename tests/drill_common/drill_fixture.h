// What the drill routine tests share: a fresh headless window, shared state and generator per
// test, scripted keys, and the screen read back as a pupil sees it.
#pragma once
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "drill_common/pkw.h"
#include "platform/dos_path.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "state/shared_state.h"

// Texts are cp932; a failure shows both sides as UTF-8.
#define EXPECT_TEXT(actual, expected) \
  EXPECT_EQ(::pk::cp932_to_utf8(actual), ::pk::cp932_to_utf8(expected))

namespace pk {

// The test waited for a key that its script never gives.
struct ScriptRanDry : std::runtime_error {
  ScriptRanDry() : std::runtime_error("the routine waited for a key the script does not give") {}
};

class DrillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_shared_state();
    reset_SEC0();
    reset_random();
    // The drill folder holds the wave files the build made, so sounds take their time.
    clear_drive_map();
    set_drive('c', PK_SHARE_DIR);
    shared.ProgramFolder = "c:\\pomorika";
    allow_idle_seconds(600);
  }
  void TearDown() override { reset_drive_map(); }

  // Waiting for input with nothing scripted is allowed until this much virtual time has passed.
  void allow_idle_seconds(int seconds) {
    const int64_t deadline = session.clock.local_ms() + seconds * 1000LL;
    session.backend.on_idle = [this, deadline] {
      if (session.clock.local_ms() > deadline) throw ScriptRanDry();
    };
  }

  // Keys written as the replay scripts write them (in cp932 here): "12<Enter>", "<Esc>", "<BS>".
  void type(const std::string& keys) {
    for (InputEvent& e : script_keys(cp932_to_utf8(keys))) session.backend.queue(std::move(e));
  }
  void type_at_second(int seconds_from_now, const std::string& keys) {
    const int64_t at = session.clock.local_ms() + seconds_from_now * 1000LL;
    for (InputEvent& e : script_keys(cp932_to_utf8(keys)))
      session.backend.queue_at(at, std::move(e));
  }

  static std::string typed() { return shared.TypedText; }

  // Whether a pixel rectangle holds only colour c.
  static bool all_colour(int x, int y, int w, int h, int c) {
    for (int py = y; py < y + h; ++py)
      for (int px = x; px < x + w; ++px)
        if (window().canvas.get(px, py) != c) return false;
    return true;
  }
  static std::set<int> colours(int x, int y, int w, int h) {
    std::set<int> s;
    for (int py = y; py < y + h; ++py)
      for (int px = x; px < x + w; ++px) s.insert(window().canvas.get(px, py));
    return s;
  }
  static bool cell_blank(int column, int row, int cells = 1) {
    return all_colour(16 * column, 33 * row, 16 * cells, 33, 0);
  }

  // Row `row` from `column` on as the pupil sees it: the text printed there, where cells erased
  // since are blank; trailing blanks dropped.
  static std::string seen(int row, int column = 0, int cells = 40) {
    std::string out;
    for (int c = column; c < column + cells; ++c) {
      const TextCell& cell = window_text_cell(c, row);
      if (cell.trail) continue;
      const int width = cell.text.size() == 2 ? 2 : 1;
      if (cell.text.empty() || cell_blank(c, row, width)) {
        out += std::string(width, ' ');
      } else {
        out += cell.text;
      }
    }
    out.erase(out.find_last_not_of(' ') + 1);
    return out;
  }
  static int colour_at(int column, int row) { return window_text_cell(column, row).colour; }

  // The sound commands sent so far, as UTF-8 lines.
  static const std::vector<std::string>& sounds() { return sound_log(); }

  HeadlessSession session;
};

}  // namespace pk
