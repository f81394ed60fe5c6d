// The learner's name change of code 88, typed through the input method.
#include "platform/events.h"
#include "platform/input_box.h"
#include "platform/text.h"
#include "records/record_screens.h"
#include "records/records.h"
#include "state/shared_state.h"

namespace pk {

void change_learner_name() {
  set_ime_mode(4);
  const std::string typed = to_half_width(
      input_box("名前をかえます", "８字まで「○○くん,さん」", trim_text(record_state.LearnerName)));
  if (typed == kEscText) return;
  if (shared.UserNumber == kEveryone) return;
  // A "+" from byte 5 on starts the extra seconds ("たろうくん+30"); save_name_record splits it.
  save_name_record(typed);
}

}  // namespace pk
