// [3](2) 記録消去: the record file of the header's unit, or of every unit of the catalogue, moved
// into RecordFolder\RFnBack (one backup per file name); the next opening makes the file again
// with empty records, so every learner of the school starts that unit afresh.
//
// A file is deleted only once its copy is complete and on disk (the copy goes to a temporary file
// renamed over the old backup), so a crash or a full disk leaves the file, or its old backup,
// whole. A file whose records are all empty replaces no backup: it is deleted without a copy
// when a backup of it exists, so a second erasure never puts an empty file over the records the
// first one kept.
#include "drill_common/pkw.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/record_blocks.h"
#include "records/record_paths.h"
#include "records/records.h"
#include "records/teacher/teacher_screens.h"
#include "state/catalogue.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {

namespace {

constexpr int kCheckedFile = 3;  // a file read to see whether it holds any record

}  // namespace

bool HoldsNoRecord(const std::string& path, const std::string& empty_record) {
  const int length = static_cast<int>(empty_record.size());
  open_file(record_file_name(path, length), kModeRandom, kCheckedFile);
  const RecordBlock file = read_whole_file(kCheckedFile);
  close_file(kCheckedFile);
  // Zero bytes stand for what a file cut short lacks.
  for (size_t i = 0; i < file.bytes.size(); ++i) {
    const char b = file.bytes[i];
    if (b != '\0' && b != empty_record[i % empty_record.size()]) return false;
  }
  return true;
}

void MoveToBackup(const std::string& source, const std::string& backup,
                  const std::string& empty_record) {
  if (!HoldsNoRecord(source, empty_record) || !file_exists(backup)) copy_file(source, backup);
  kill_file(source);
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
  ensure_folder(backup_folder());
  MoveUnitFilesToBackup();
}

void EraseUnitRecords() {
  ShowErasureTarget();
  if (!ConfirmErasure()) return;
  ensure_folder(backup_folder());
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
