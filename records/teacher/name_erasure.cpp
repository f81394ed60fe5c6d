// [3](3) 名前記録, "3" 名前消去: the name file moved to RecordFolder\nameBack.RF (the backup it
// displaces into RFnBack\<yyyymmdd-hhmmss>, as the record erasure does); the next opening makes
// it again with blank names (and no extra seconds) for the whole school.
#include "drill_common/pkw.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/record_paths.h"
#include "records/records.h"
#include "records/teacher/teacher_screens.h"
#include "state/shared_state.h"

namespace pk {

namespace {

void EraseTheNames() {
  const std::string names = name_record_path();
  locate_cursor(2, 12);
  print_text("名前 消去");
  locate_cursor(2, 14);
  BOX0(28, 1);
  print_using("  &                 &", fit_text(names, 19));
  locate_cursor(2, 16);
  print_text(name_backup_path() + " に バックアップします");
  SayEveryClassGoes("名前");
  const bool go = ConfirmErasure();
  locate_cursor(2, 14);
  BOX0(28, 1);
  if (!go) return;
  if (file_exists(names)) PrepareBackupFolder();
  if (file_exists(names) && MoveToBackup(names, name_backup_path(), empty_name_record())) {
    LogErasure("名前");
  } else {
    locate_cursor(2, 14);
    print_text(names + "なし");
    wait_ticks(400);
  }
  wait_ticks(100);
}

}  // namespace

void EraseNames() { ShareReached(EraseTheNames, AfterShareAway::kWaitForKey); }

}  // namespace pk
