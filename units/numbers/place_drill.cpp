#include "units/numbers/place_drill.h"

#include <algorithm>
#include <array>

#include "drill_common/cells.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk::numbers {

namespace {

constexpr int kRetryLimit = 2;

void blank_drill_area() { blank_corners(0, 0, 639, 469); }

// The message area's 20 cells from column 20: printed blanks (over a blanked strip, as text
// leaves what stood there).
void blank_message_strip() { print_over(20, 0, 20, spaces(20)); }

}  // namespace

void three_on_the_line(const NumberLine& line, int a, int b, int c) {
  std::array<int, 4> order{};  // positions 1 to 3; 0 is free
  for (int x : {a, b, c}) {
    int p = 0;
    do {
      p = random_below(3) + 1;
    } while (order[p] != 0);
    order[p] = x;
  }
  set_colour(6);
  locate_cursor(10, 2);
  print_text(order[1], "  ", order[2], "  ", order[3], kSemi);
  line.draw_labelled();
  for (int x : {a, b, c}) line.value_marker(x);
  set_colour(7);
  print_at(7, 5, "一ばん 大きいのは →");
}

PlaceStep number_line_step(const SetPlace& place, const LineQuestions& questions) {
  const int row = place.row, level = place.level;
  const int scale = questions.scale;
  const bool reading = row == 7 && level <= 2;
  const bool marked = row == 8 && level >= 3;
  const bool by_hundreds = level % 2 == 1;  // multiples of 10 x scale, and 100 more or less
  const int v =
      by_hundreds ? (random_below(80) + 10) * 10 * scale : (random_below(800) + 100) * scale;
  const auto marker = [l = &questions.line](double w) { l->answer_marker(w); };
  WAKU0(34);
  if (questions.colour >= 0) set_colour(questions.colour);
  if (reading) {
    set_colour(questions.reading_colour);
    print_at(10, 2, "□は いくつ");
    questions.zoom(v, level, AnswerBox::Shown);
    return {.right = static_cast<double>(v),
            .column = 25,
            .row = 2,
            .length = questions.length,
            .mark = marker};
  }
  const int d = by_hundreds ? 100 : 10;
  const bool more = random_below(4) + 1 >= 3;
  locate_cursor(4, 2);
  print_text(marked ? std::string("□") : to_text(v), "より", d,
             more ? "大きい数は →" : "小さい数は →", kSemi);
  questions.zoom(v, level, marked ? AnswerBox::Shown : AnswerBox::Hidden);
  return {.right = static_cast<double>(more ? v + d : v - d),
          .column = 31,
          .row = 2,
          .length = questions.length,
          .mark = marker};
}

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
    // Not the kit's head: past last_failing_row neither a failure nor the time limit ends the set.
    T0LMT();
    if (shared.RunResult == kFailed && place.row <= drill.last_failing_row) return;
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
