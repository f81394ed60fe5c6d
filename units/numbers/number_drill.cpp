#include "units/numbers/number_drill.h"

#include <algorithm>

#include "main/shared_state.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "units/numbers/number_pictures.h"

namespace pk::numbers {

namespace {

constexpr int kRetryLimit = 2;

void blank_drill_area() { blank_corners(0, 0, 639, 469); }

// The message area's 20 cells from column 20: printed blanks (over a blanked strip, as text
// leaves what stood there).
void blank_message_strip() { print_over(20, 0, 20, spaces(20)); }

}  // namespace

void place_drill(const PlaceDrill& drill, const std::function<void(const SetPlace&, int)>& start,
                 const std::function<PlaceStep(int)>& step) {
  shared.SessionMode = "";
  int q = 1;
  const int sel = shared.Selection;
  const int n = table_cell(drill.counts, sel);
  const int steps = std::max(1, table_cell(drill.steps, sel));
  const SetPlace place = set_place(sel);
  if (drill.order_first) RND0(drill.order_size);
  shared.RunStart = timer_seconds();
  if (!drill.order_first) RND0(drill.order_size);
  blank_drill_area();

  for (int left = n; left > 0; --left) {
    T0LMT();
    if (shared.RunResult == "不" && place.row <= drill.last_failing_row) return;
    shared.RetryPrompt = 0;
    shared.MissCount = 0;
    start(place, q);
    blank_drill_area();
    if (drill.head_once) {
      NO0(place.r, place.level, q, n);
      blank_message_strip();
    }
    for (int k = 1; k <= steps; ++k) {
      if (drill.head_once) {
        blank_message_strip();
      } else {
        NO0(place.r, place.level, q, n);
        blank_cells(20, 0, 20);
      }
      const PlaceStep st = step(k);
      if (st.answer) {
        const Answer answer = answer_cycle(
            kRetryLimit, to_text(st.right),
            [&st] {
              if (st.full_width) {
                IN0Z(st.column, st.row, st.length, "");
              } else {
                IN0(st.column, st.row, st.length, "");
              }
            },
            [&st] {
              const double w = to_number(shared.TypedText);
              st.mark(w);
              return Judgement{w == st.right, w, st.right};
            },
            drill.praise);
        if (answer == Answer::Escaped) return;
        if (answer == Answer::GivenUp) break;
      } else if (!drill.pause_after_nothing) {
        break;
      }
      if (k == steps) wait_ticks(30);
    }
    ++q;
    if (drill.pause_between) TIMER0(3);
  }
}

}  // namespace pk::numbers
