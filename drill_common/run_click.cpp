#include "drill_common/run_click.h"

#include "state/shared_state.h"

namespace pk {

RunClick::RunClick() {
  new_sound_device(device_);
  mci_command(device_, "open " + shared.ProgramFolder + "\\box\\pi.wav alias wave1");
}

RunClick::~RunClick() { close(); }

void RunClick::click() { mci_command(device_, "play wave1 from 0 to 10 notify wait"); }

void RunClick::close() {
  if (!open_) return;
  open_ = false;
  mci_command(device_, "close wave1");
}

}  // namespace pk
