#include "state/shared_state.h"

namespace pk {

SharedState shared;

void reset_shared_state() { shared = SharedState{}; }

}  // namespace pk
