// What the drill routine and unit tests share: the screen read back as a pupil sees it, and a fresh
// headless window, shared state and generator per test with scripted keys.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>

#include "drill_common/pkw.h"
#include "platform/canvas.h"
#include "platform/dos_path.h"
#include "platform/font.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "tests/drill_common/overprint_list.h"

// Texts are cp932; a failure shows both sides as UTF-8.
#define EXPECT_TEXT(actual, expected) \
  EXPECT_EQ(::pk::cp932_to_utf8(actual), ::pk::cp932_to_utf8(expected))

namespace pk {

// The test waited for a key that its script never gives.
struct ScriptRanDry : std::runtime_error {
  ScriptRanDry() : std::runtime_error("the routine waited for a key the script does not give") {}
};

// --- The screen as a pupil sees it -----------------------------------------------------------

// The colour of a pixel of the window (0 outside it).
inline int pixel(int x, int y) { return window().canvas.get(x, y); }
// Whether a pixel rectangle holds only colour c; the colours in it; whether colour c shows in it.
inline bool all_colour(int x, int y, int w, int h, int c) {
  for (int py = y; py < y + h; ++py)
    for (int px = x; px < x + w; ++px)
      if (pixel(px, py) != c) return false;
  return true;
}
inline std::set<int> colours(int x, int y, int w, int h) {
  std::set<int> s;
  for (int py = y; py < y + h; ++py)
    for (int px = x; px < x + w; ++px) s.insert(pixel(px, py));
  return s;
}
inline bool has_colour(int x, int y, int w, int h, int c) {
  for (int py = y; py < y + h; ++py)
    for (int px = x; px < x + w; ++px)
      if (pixel(px, py) == c) return true;
  return false;
}
// The text colour a cell's character was printed in.
inline int colour_at(int column, int row) { return window_text_cell(column, row).colour; }

// Row `row` from `column` on as the pupil sees it (cp932), trailing blanks dropped: a cell shows
// the character printed there only while that character's ink still shows in its cells, so a cell
// a box has painted over, or one erased and crossed by a figure since, reads blank.
inline std::string seen(int row, int column = 0, int cells = 40) {
  std::string out;
  for (int c = column; c < column + cells; ++c) {
    const TextCell& cell = window_text_cell(c, row);
    if (cell.trail) continue;
    const int width = cell.text.size() == 2 ? 2 : 1;
    const int ink = text_graphics_colour(cell.colour, window().palette_mode);
    const bool inked =
        !cell.text.empty() && cell.text != " " && has_colour(16 * c, 33 * row, 16 * width, 33, ink);
    out += inked ? cell.text : std::string(width, ' ');
  }
  out.erase(out.find_last_not_of(' ') + 1);
  return out;
}

// Whether the cells from (column, row) that `text` takes show it and nothing else: the text grid
// holds it, and their pixels are its glyphs alone on black, each in the colour the grid says it
// was printed in (a glyph printed over another leaves the other's strokes beside its own).
inline ::testing::AssertionResult reads_only(int column, int row, const std::string& text) {
  const int cells = static_cast<int>(text_length(text));
  const std::string shown = seen(row, column, cells);
  if (shown != text.substr(0, text.find_last_not_of(' ') + 1))
    return ::testing::AssertionFailure() << "the cells read \"" << cp932_to_utf8(shown) << "\"";
  Canvas alone(kCanvasWidth, kCanvasHeight, 0);
  int c = column;
  for (size_t i = 0; i < text.size();) {
    const Cp932Char ch = next_cp932_char(text, i);
    const int ink = text_graphics_colour(colour_at(c, row), window().palette_mode);
    draw_glyph(alone, ch, 16 * c, 33 * row, 32, 1, 1, static_cast<uint8_t>(ink));
    c += ch.cells;
    i += static_cast<size_t>(ch.bytes);
  }
  for (int y = 33 * row; y < 33 * row + 33; ++y)
    for (int x = 16 * column; x < 16 * c; ++x)
      if (pixel(x, y) != alone.get(x, y))
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << pixel(x, y) << ", not "
               << static_cast<int>(alone.get(x, y));
  return ::testing::AssertionSuccess();
}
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
    overprints.start([this] { return unit_code(); }, [] { return shared.Selection; });
  }
  void TearDown() override {
    overprints.stop();
    reset_drive_map();
  }
  // The unit a test plays, for the overprint list.
  virtual std::string unit_code() const { return ""; }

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

  // The sound commands sent so far, as UTF-8 lines.
  static const std::vector<std::string>& sounds() { return sound_log(); }

  HeadlessSession session;
  OverprintList overprints;
};

}  // namespace pk
