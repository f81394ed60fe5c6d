// The F1 help key and the start-up sound check.
#include "drill_common/pkw.h"
#include "drill_common/run_click.h"
#include "main/program.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/help.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {

void HelpKeyHandler() {
  const std::string file = shared.RecordFolder + "\\help\\pk.hlp";
  if (!shared.HelpKey.empty()) {
    show_help(file, 2, shared.HelpKey);
  } else {
    show_help(file, 0, "");
  }
}

void CopySoundFiles() {
  if (folder_exists("c:\\pk\\box") == 0) {
    if (folder_exists("c:\\pk") == 0) make_folder("c:\\pk");
    make_folder("c:\\pk\\box");
  }
  const std::string from = main_state.BaseSettings[1] + "\\box\\";
  try {
    for (const char* name : {"bu.wav", "pi.wav", "pinpon.wav"}) {
      copy_file(from + name, std::string("c:\\pk\\box\\") + name);
    }
  } catch (const PkError&) {
    // A missing source stops the copying quietly; the copies made so far stay.
  }
}

void CheckSound() {
  SoundDevice device;
  new_sound_device(device);
  mci_command(device, "open " + shared.ProgramFolder + kClickFile + " alias wave0");
  if (mci_error(device) != 0) {
    mci_command(device, "open " + shared.RecordFolder + kClickFile + " alias wave0");
    shared.ProgramFolder = shared.RecordFolder;
    CopySoundFiles();
  }
  locate_cursor(0, 11);
  BOX0(20, 0);
  print_text("wav=" + shared.ProgramFolder);
  mci_command(device, "play wave0 from 0 to 10 notify wait");
  mci_command(device, "close wave0");
}

}  // namespace pk
