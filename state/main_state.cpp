#include "state/main_state.h"

namespace pk {

MainState main_state;
void reset_main_state() { main_state = MainState{}; }

}  // namespace pk
