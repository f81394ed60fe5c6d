// [3](2) 記録消去: the record file of the header's unit, or of every unit of the catalogue, moved
// into RecordFolder\RFnBack; the next opening makes the file again with empty records, so every
// learner of the school starts that unit afresh.
//
// No erasure loses a record for good, however often it is repeated: the file moves by a rename
// (one step, nothing copied), the newest backup of each file stands in RFnBack as before, and the
// backup it displaces moves into a folder of its own named by the moment of the erasure,
// RFnBack\<yyyymmdd-hhmmss>, which the program never removes. A file whose records are all empty
// displaces no backup: it is deleted, so a second erasure never puts an empty file in front of
// the records the first one kept.
//
// Pupils may be saving into the file meanwhile. The move and the emptiness test happen under a
// lock of the whole file, so no save is halfway through it; a save that waited for the lock finds
// the file gone from its place and is made again in the file its place holds now (records.h,
// update_record_in_place), never in the backup.
#include "drill_common/pkw.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/record_paths.h"
#include "records/records.h"
#include "records/teacher/teacher_screens.h"
#include "state/catalogue.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {

namespace {

constexpr int kMovedFile = 3;  // the file being moved, open so that its lock can be held

// "yyyymmdd-hhmmss" of now.
std::string erasure_stamp() {
  const std::string date = date_text();  // yy/mm/dd
  const std::string time = time_text();  // hh:mm:ss
  return "20" + date.substr(0, 2) + date.substr(3, 2) + date.substr(6, 2) + "-" +
         time.substr(0, 2) + time.substr(3, 2) + time.substr(6, 2);
}

std::string leaf_of(const std::string& path) { return path.substr(path.rfind('\\') + 1); }

}  // namespace

void PrepareBackupFolder() {
  ensure_folder(backup_folder());
  // What copies and rewrites cut short by a kill left there (none is as old while it is made).
  constexpr int kHour = 3600;
  remove_stale_temporary_files(backup_folder(), kHour);
  remove_stale_temporary_files(shared.RecordFolder, kHour);
}

bool HoldsNoRecord(int number, const std::string& empty_record) {
  bool empty = true;
  // Zero bytes stand for what a file cut short lacks, and for what a sparse file never stored.
  scan_stored_bytes(number, [&](long long offset, const std::string& bytes) {
    const size_t length = empty_record.size();
    size_t at = static_cast<size_t>(offset % static_cast<long long>(length));
    for (const char b : bytes) {
      if (b != '\0' && b != empty_record[at]) {
        empty = false;
        return false;
      }
      if (++at == length) at = 0;
    }
    return true;
  });
  return empty;
}

void RetireBackup(const std::string& backup) {
  const std::string stamp = erasure_stamp();
  ensure_folder(backup_folder());
  for (int n = 1;; ++n) {
    const std::string folder =
        backup_folder() + "\\" + stamp + (n == 1 ? std::string() : "-" + std::to_string(n));
    ensure_folder(folder);
    try {
      move_file(backup, folder + "\\" + leaf_of(backup), MoveMode::kKeepDestination);
      return;
    } catch (const PkError& e) {
      if (e.number() != kErrFileExists) throw;  // the same second's erasure of the same file
    }
  }
}

void MoveToBackup(const std::string& source, const std::string& backup,
                  const std::string& empty_record) {
  open_file(record_file_name(source, static_cast<int>(empty_record.size())), kModeRandom,
            kMovedFile);
  with_file_locked(kMovedFile, [&] {
    for (;;) {
      if (file_exists(backup)) {
        if (HoldsNoRecord(kMovedFile, empty_record)) {
          kill_open_file(kMovedFile);
          return;
        }
        RetireBackup(backup);
      }
      try {
        move_open_file(kMovedFile, backup, MoveMode::kKeepDestination);
        return;
      } catch (const PkError& e) {
        if (e.number() != kErrFileExists) throw;  // another erasure's backup came meanwhile
      }
    }
  });
  close_file(kMovedFile);
}

bool ConfirmErasure() {
  set_colour(6);
  locate_cursor(6, 20);
  print_text("( 5:消去(初期化)go!  0:中 止 )        ");
  WaitMenuKey();
  return teacher.MenuKey == "5";
}

void ShowErasureTarget() {
  locate_cursor(2, 12);
  print_text(teacher.EraseScope + " 消去");
  locate_cursor(2, 14);
  BOX0(28, 1);
  print_using("  &              & &                 &", fit_text(teacher.HeaderUnitTitle, 16),
              fit_text(unit_records_path(main_state.CurrentCode, kUnitRecordExtension), 19));
  locate_cursor(2, 16);
  print_text(backup_folder() + " に バックアップします");
}

void MoveUnitFilesToBackup() {
  const std::string& code = main_state.CurrentCode;
  const std::string source = unit_records_path(code, kUnitRecordExtension);
  const std::string times_table = unit_records_path(code, kTimesTableExtension);
  locate_cursor(2, 14);
  BOX0(28, 1);
  // While the header names no unit there is no file of it ("-.RF" is never made).
  if (NamesUnit(code) && file_exists(source)) {
    MoveToBackup(source, backup_path(code, kUnitRecordExtension),
                 std::string(kUnitRecordLength, '\0'));
  } else {
    locate_cursor(2, 14);
    print_text(source + "なし");
  }
  if (code == "JYOU31" && file_exists(times_table))
    MoveToBackup(times_table, backup_path(code, kTimesTableExtension),
                 std::string(4, '\0') + std::string(96, '0'));
}

void EraseCurrentUnit() {
  TeacherState& t = teacher;
  // The opening makes the unit's file when it is missing, so there is one to move (and shows
  // its path); none is made while the header names no unit.
  if (NamesUnit(main_state.CurrentCode)) {
    open_unit_record_file();
    close_file(kUnitRecordFile);
  }
  t.EraseScope = "単元";
  locate_cursor(2, 13);
  print_using("消去 !年 ##組 &  & ", main_state.ClassGrade, t.HeaderClass, t.EraseScope, kSemi);
  print_text("「", t.HeaderUnitTitle, "」");
  print_text("  ", record_state.RecordPathTail, main_state.CurrentCode);
  if (!ConfirmErasure()) return;
  PrepareBackupFolder();
  MoveUnitFilesToBackup();
}

void EraseUnitRecords() {
  ShowErasureTarget();
  if (!ConfirmErasure()) return;
  PrepareBackupFolder();
  if (teacher.EraseScope == "単元") {
    MoveUnitFilesToBackup();
    return;
  }
  const std::string kept = main_state.CurrentCode;
  for (int slot = 1; slot <= 120; ++slot) {
    if (IsEmptySlotCode(SlotCode(slot))) continue;
    main_state.CurrentCode = SlotCode(slot);
    ShowErasureTarget();
    MoveUnitFilesToBackup();
  }
  main_state.CurrentCode = kept;
  wait_ticks(100);
}

}  // namespace pk
