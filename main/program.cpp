#include "main/program.h"

#include "main/catalogue.h"
#include "main/dispatch.h"
#include "main/settings.h"
#include "platform/errors.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "platform/start_phases.h"
#include "platform/text.h"
#include "records/record_paths.h"
#include "records/record_screens.h"
#include "records/teacher/teacher_screens.h"
#include "records/waiting_runs.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {

namespace {

// Rewrites, copies and lock files cut short by a kill leave files behind, which pile up on a
// share: this computer's whose program has ended go at every start, other computers' once an
// hour old.
void RemoveStaleTemporaryFiles() {
  for (const std::string& folder : {shared.ProgramFolder, shared.ProgramFolder + "\\box",
                                    shared.RecordFolder, unit_records_folder(), backup_folder()})
    remove_stale_temporary_files(folder, kLeftoverAgeSeconds);
}

void StartUp() {
  set_window_size(639, 479);
  set_ime_mode(2);
  set_coordinate_mode(1);
  set_font_size(32);
  main_state.GridTimes.fill(0);
  on_key_trap(1, HelpKeyHandler);
  key_trap_switch(1, 1);
  shared.HelpKey.clear();
  set_colour(1);
  LoadCatalogue();
  mark_phase("catalogue");
  ReadSettings();
  set_print_folder(shared.RecordFolder);  // a sheet no printer takes is kept with the records
  RemoveStaleTemporaryFiles();
  // Runs whose saves could not be made earlier wait on this computer for their record folder.
  write_waiting_runs();
  set_auxiliary_menu(RunAuxiliaryMenu);
  mark_phase("settings search");
  CheckSound();
  mark_phase("test sound");
  clear_screen();
  EnterGradeAndClass();
}

}  // namespace

void ChooseUnit(ContentsStart start) {
  MainState& m = main_state;
  bool from_fixed_slot = start == ContentsStart::kFixedSlot;
  for (;;) {
    if (!from_fixed_slot) {
      shared.HelpKey.clear();
      ShowContentsMenu();
      m.CurrentSlotText = catalogue.Number[m.CurrentSlot];
    }
    from_fixed_slot = false;
    // A slot outside the catalogue (a hand-edited settings file) is refused like an empty one,
    // and so is a slot whose unit is not built: its runs would do nothing and leave the preset
    // pass standing, which would land in a record file.
    const bool in_catalogue = m.CurrentSlot >= 1 && m.CurrentSlot <= 120;
    m.CurrentTitle = in_catalogue ? catalogue.Title[m.CurrentSlot] : std::string();
    m.SlotCode = in_catalogue ? catalogue.Code[m.CurrentSlot] : std::string("-");
    if (IsEmptySlotCode(m.SlotCode) || FindUnit(m.SlotCode) == nullptr) {
      if (in_catalogue) {
        locate_cursor(4 + 20 * int_mod(int_div(m.CurrentSlot - 1, 10), 2),
                      int_mod(m.CurrentSlot - 1, 10) + 1);
        print_text("ありません", m.CurrentSlot);
        wait_ticks(70);  // long enough to read before the menu comes back
      }
      continue;
    }
    m.CurrentCode = m.SlotCode;
    // The drawing colour white: the drill screens fill the polygons they draw without a fill
    // colour of their own with it (the clock units' markers: white inside a coloured edge).
    set_colour(7, 0, 15, 4);
    shared.ChallengeMark.clear();
    PrepareUnit();
    LearningLoop();  // returns when the learner goes back to the contents
  }
}

int program_main() {
  try {
    StartUp();
    if (main_state.ContentsMode == "目次無") {
      main_state.CurrentSlot = static_cast<int>(round_whole(to_number(main_state.CurrentSlotText)));
      ChooseUnit(ContentsStart::kFixedSlot);
    } else {
      clear_screen();
      ChooseUnit(ContentsStart::kMenu);
    }
  } catch (const ProgramEnd&) {
    close_file();
    throw;
  } catch (...) {
    // The window closed or an error nothing caught: nothing is saved, and a file being
    // rewritten at that moment keeps its old contents.
    discard_open_files();
    throw;
  }
  return 0;
}

}  // namespace pk
