// What the tests of a whole unit share: the unit prepared as the main program prepares a chosen
// one, the presets of the learning loop before a run, and the header's question number.
#pragma once
#include <cstdlib>
#include <string>

#include "main/dispatch.h"
#include "platform/clock.h"
#include "platform/screen.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {

// Prepares unit `code` for pupil 5 as the main program does when it is chosen.
inline void prepare_unit(const char* code) {
  main_state.CurrentCode = code;
  PrepareUnit();
  shared.UserNumber = 5;
}

// The learning loop's presets for a run of set `selection`, on a cleared screen.
inline void preset_run(int selection, int time_limit) {
  shared.Selection = static_cast<int16_t>(selection);
  shared.EndStatus = "";
  shared.RunResult = "合";
  shared.RunStart = static_cast<float>(timer_seconds());
  shared.RunTimeLimit = static_cast<int16_t>(time_limit);
  clear_screen();
}

// The question number of a header's text ("[5]2/7" gives 2; 0 with no header).
inline int question_number(const std::string& header) {
  const size_t bracket = header.find(']');
  return bracket == std::string::npos ? 0 : std::atoi(header.c_str() + bracket + 1);
}

}  // namespace pk
