#include "drill_common/run_click.h"

#include "state/shared_state.h"

namespace pk {

RunClick::RunClick(const ClickSound& sound) : sound_(sound) {
  new_sound_device(device_);
  mci_command(device_, "open " + shared.ProgramFolder + kClickFile + " alias " + sound_.alias);
  if (sound_.retry_under_record_folder && mci_error(device_) != 0)
    mci_command(device_, "open " + shared.RecordFolder + kClickFile + " alias " + sound_.alias);
}

RunClick::~RunClick() { close(); }

void RunClick::click() {
  mci_command(device_, "play " + sound_.alias + " from " + std::to_string(sound_.from) + " to " +
                           std::to_string(sound_.to) + " notify wait");
}

void RunClick::close() {
  if (!open_) return;
  open_ = false;
  mci_command(device_, "close " + sound_.alias);
}

}  // namespace pk
