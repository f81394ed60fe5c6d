// [1](3) グラフ: the header's unit for the class, one bar per learner number 1 to 50 as high as
// the learner's passed runs, in two framed graphs, with the class's runs and time beside them.
#include "drill_common/cells.h"
#include "platform/painter.h"
#include "platform/screen.h"
#include "records/records.h"
#include "records/teacher/teacher_screens.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {

namespace {

constexpr int kBarWidth = 6;
constexpr int kPixelsPerPass = 6;  // 32 passes, the most a record holds, fill the frame's 192

struct Graph {
  int first_learner;
  int last_learner;
  int top;     // the frame's top edge; its baseline is 192 pixels lower
  int width;   // 400 for 20 learners, 600 for 30
  int shift;   // the bar of learner n stands at x = 30 + 20n - shift
  int colour;  // of the bars
};

constexpr Graph kGraphs[] = {{1, 20, 20, 400, 12, 2}, {21, 50, 240, 600, 412, 5}};

void draw_frame(const Graph& g) {
  const int bottom = g.top + 192;
  draw_box(at(30, g.top), at(30 + g.width, bottom), 0);
  for (int x = 130; x < 30 + g.width; x += 100) draw_line(at(x, g.top), at(x, bottom), 0);
  for (int y = bottom - 30; y > g.top; y -= 30) draw_line(at(30, y), at(30 + g.width, y), 0);
}

}  // namespace

void ShowClassPassGraph() {
  const int slot = main_state.CurrentSlot;
  long total_seconds = 0;
  long total_runs = 0;
  set_colour(-1, 1);
  clear_screen();
  set_colour(4);
  locate_cursor(6, 0);
  print_text("[", SlotTitle(slot), "]", slot);
  for (const Graph& g : kGraphs) draw_frame(g);
  const RecordBlock units = ReadUnitBlock();
  for (const Graph& g : kGraphs) {
    const int baseline = g.top + 192;
    for (int n = g.first_learner; n <= g.last_learner; ++n) {
      shared.UserNumber = static_cast<int16_t>(n);
      DecodeCounts(units.record(record_number(n)));
      total_seconds += teacher.RecordSeconds;
      total_runs += teacher.RecordPasses + teacher.RecordFailures;
      const int x = 30 + 20 * n - g.shift;
      // Passes are held to 0-32, so a bar never leaves its frame.
      fill_box(at(x, baseline), at(x + kBarWidth, baseline - kPixelsPerPass * teacher.RecordPasses),
               g.colour);
    }
  }
  set_colour(6);
  print_using_at(60, 9, "#### 回", total_runs);
  print_using_at(60, 2, "#### 分", total_seconds / 60.0);
  print_using_at(60, 4, "##.# 時間", total_seconds / 3600.0);
  const struct {
    const char* text;
    int row;
    int colour;
  } labels[] = {{"前", 3, 1}, {"半", 6, 1}, {"後", 15, 2}, {"半", 18, 2}};
  for (const auto& label : labels) {
    set_colour(label.colour);
    locate_cursor(0, label.row);
    print_text(label.text);
  }
  WaitMenuKey();
  clear_screen();
  set_colour(7, 0);
}

}  // namespace pk
