// The set roulette of code 44: a star steps through the open sets and stops on the chosen one.
#include "drill_common/pkw.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/record_screens.h"
#include "records/records.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {

namespace {

bool is_open_set(int set) {
  return shared.UserNumber == kEveryone || substring(record_state.PassMarks, set, 1) != "1";
}

void locate_set_cell(int set) { locate_cursor(27 + 3 * ((set - 1) % 4), 2 + (set - 1) / 4); }

}  // namespace

void choose_random_set() {
  int open = 0;
  for (int s = 1; s <= 32; ++s) open += is_open_set(s);
  // Every set passed never reaches the set prompt; should it, Selection stays as typed.
  if (open == 0) return;
  const int steps = main_state.PassedSetCount == 31 ? 1 : random_below(32) + 1;
  int set = 0;
  for (int taken = 0;;) {
    set = set % 32 + 1;
    if (!is_open_set(set)) continue;
    ++taken;
    locate_set_cell(set);
    BOX0(2, 0);
    set_colour(6);
    print_text("★", kSemi);
    PI0();
    wait_ticks(2);
    if (taken == steps) break;
    locate_set_cell(set);
    BOX0(2, 0);
    set_colour(3);
    print_using("##", set, kSemi);
  }
  shared.Selection = static_cast<int16_t>(set);
  TIMER0(5);
  locate_cursor(31, 11);
  BOX0(2, 0);
  set_colour(6);
  print_using("##", shared.Selection, kSemi);
  TIMER0(5);
}

}  // namespace pk
