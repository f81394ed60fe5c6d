// [3](2) 記録消去: the record file of the header's unit, or of every unit of the catalogue, moved
// into RecordFolder\RFnBack; the next opening makes the file again with empty records, so every
// learner of the school starts that unit afresh.
//
// No erasure loses a record for good, however often it is repeated: the file moves by a rename
// (one step), or across file systems by a copy put in place before the original goes, under the
// same lock; the newest backup of each file stands in RFnBack as before, and the
// backup it displaces moves into a folder of its own named by the moment of the erasure,
// RFnBack\<yyyymmdd-hhmmss>, which the program never removes. A file whose records are all empty
// displaces no backup: it is deleted (set aside as "<name>.empty" where the lock is a lock file),
// so a second erasure never puts an empty file in front of the records the first one kept.
//
// Pupils may be saving into the file meanwhile. The move and the emptiness test happen under a
// lock of the whole file, so no save is halfway through it; a save that waited for the lock finds
// the file gone from its place and is made again in the file its place holds now (records.h,
// update_record_in_place), never in the backup. Another teacher's erasure that waited likewise
// takes the file the path holds now.
#include <functional>

#include "drill_common/pkw.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/record_paths.h"
#include "records/record_screens.h"
#include "records/records.h"
#include "records/teacher/teacher_screens.h"
#include "state/catalogue.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {

namespace {

constexpr int kMovedFile = 3;  // the file being moved, open so that its lock can be held

std::string leaf_of(const std::string& path) { return path.substr(path.rfind('\\') + 1); }

}  // namespace

void PrepareBackupFolder() {
  ensure_folder(backup_folder());
  // What copies, rewrites and lock files cut short by a kill left there: this computer's of ended
  // programs, and others' an hour old by the share's clock.
  for (const std::string& folder : {backup_folder(), shared.RecordFolder, unit_records_folder()})
    remove_stale_temporary_files(folder, kLeftoverAgeSeconds);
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

namespace {

// Puts an entry into the dated folder of this erasure under `leaf`: RFnBack\<yyyymmdd-hhmmss>,
// or "-2", "-3" ... after it when that folder holds the name already (the same second's erasure).
void MoveIntoDatedFolder(const std::function<void(const std::string&)>& move,
                         const std::string& leaf) {
  const std::string stamp = backup_stamp();
  ensure_folder(backup_folder());
  for (int n = 1;; ++n) {
    const std::string folder = dated_backup_folder(stamp, n);
    ensure_folder(folder);
    try {
      move(folder + "\\" + leaf);
      return;
    } catch (const PkError& e) {
      if (e.number() != kErrFileExists || n == 100) throw;
    }
  }
}

[[noreturn]] void RaiseFolderAtBackup(const std::string& backup) {
  throw PkError(kErrFileExists, "a folder stands at the backup's name",
                {backup, "このフォルダの 名前を 変えてください。(先生・管理者)"});
}

// The erasure of the file the lock holds (open as kMovedFile), its lock held: only that file is
// tested, moved or deleted. Where the lock may be lost before the erasure ends (a lock file, which
// another workstation takes over from a holder stalled too long, as wherever the folder's saves
// take lock files), an empty file is moved aside rather than deleted, so that a save made
// meanwhile is never deleted with it.
void MoveHeldFile(const std::string& source, const std::string& backup,
                  const std::string& empty_record) {
  for (int tries = 1;; ++tries) {
    switch (entry_kind(backup)) {
      case EntryKind::kFolder:
        RaiseFolderAtBackup(backup);
      case EntryKind::kOther:
        // A link or a FIFO at the backup's name goes into the dated folder as it is.
        MoveIntoDatedFolder([&](const std::string& to) { move_entry(backup, to); },
                            leaf_of(backup));
        break;
      case EntryKind::kFile:
        if (HoldsNoRecord(kMovedFile, empty_record)) {
          if (!lock_may_be_lost(kMovedFile)) {
            kill_open_file(kMovedFile);
          } else {
            MoveIntoDatedFolder(
                [&](const std::string& to) {
                  move_open_file(kMovedFile, to, MoveMode::kKeepDestination);
                },
                leaf_of(source) + ".empty");
          }
          return;
        }
        RetireBackup(backup);
        break;
      case EntryKind::kNone:
        break;
    }
    try {
      move_open_file(kMovedFile, backup, MoveMode::kKeepDestination);
      return;
    } catch (const PkError& e) {
      // Another erasure's backup came meanwhile: retired in turn. Never without end.
      if (e.number() != kErrFileExists || tries == 100) throw;
    }
  }
}

}  // namespace

void RetireBackup(const std::string& backup) {
  MoveIntoDatedFolder(
      [&](const std::string& to) { move_file(backup, to, MoveMode::kKeepDestination); },
      leaf_of(backup));
}

bool MoveToBackup(const std::string& source, const std::string& backup,
                  const std::string& empty_record) {
  const int length = static_cast<int>(empty_record.size());
  bool moved = false;
  repeat_until_done(
      source,
      [&] {
        // Another erasure may have moved the file since it was looked for: then there is none.
        if (!file_exists(source)) return true;
        open_file(record_file_name(source, length), kModeRandom, kMovedFile);
        try {
          moved = with_file_locked(kMovedFile, [&] { MoveHeldFile(source, backup, empty_record); });
        } catch (...) {
          close_file(kMovedFile);
          throw;
        }
        close_file(kMovedFile);
        // Not moved: the path held another file by the time the lock was held (another erasure
        // moved this one, and a pupil's save made a new one), or the lock was lost: that one is
        // taken now.
        return moved;
      },
      [] {});
  return moved;
}

void SayEveryClassGoes(const std::string& what) {
  // One record file holds every grade's and class's records: the header's class is only where
  // the erasure was asked from.
  locate_cursor(2, 18);
  BOX0(46, 0);  // over the line of an erasure before
  set_colour(2);
  print_text("全学年・全組の ", what, "が バックアップに 移ります");
}

void LogErasure(const std::string& what) {
  const std::string line = date_text() + " " + left_text(time_text(), 5) + " " + what +
                           " 消去 (全学年・全組) → " + backup_folder();
  try {
    ensure_folder(learning_log_folder());
    append_to_text_file(learning_log_path(), line + "\r\n");
  } catch (const PkError&) {
    note_to_log(line);  // a log that cannot be written loses no record: the session's log has it
  }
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

bool MoveUnitFilesToBackup() {
  const std::string& code = main_state.CurrentCode;
  const std::string source = unit_records_path(code, kUnitRecordExtension);
  const std::string times_table = unit_records_path(code, kTimesTableExtension);
  locate_cursor(2, 14);
  BOX0(28, 1);
  // While the header names no unit there is no file of it ("-.RF" is never made).
  const bool moved =
      NamesUnit(code) && MoveToBackup(source, backup_path(code, kUnitRecordExtension),
                                      std::string(kUnitRecordLength, '\0'));
  if (!moved) {
    locate_cursor(2, 14);
    print_text(source + "なし");
  }
  if (code == "JYOU31" && file_exists(times_table))
    MoveToBackup(times_table, backup_path(code, kTimesTableExtension),
                 std::string(4, '\0') + std::string(96, '0'));
  return moved;
}

namespace {

void EraseTheCurrentUnit() {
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
  SayEveryClassGoes("この単元の 記録");
  if (!ConfirmErasure()) return;
  PrepareBackupFolder();
  if (MoveUnitFilesToBackup()) LogErasure("単元 " + main_state.CurrentCode);
}

void EraseTheUnitRecords() {
  ShowErasureTarget();
  SayEveryClassGoes(teacher.EraseScope == "単元" ? "この単元の 記録" : "すべての単元の 記録");
  if (!ConfirmErasure()) return;
  PrepareBackupFolder();
  if (teacher.EraseScope == "単元") {
    if (MoveUnitFilesToBackup()) LogErasure("単元 " + main_state.CurrentCode);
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
  LogErasure("全単元");
  wait_ticks(100);
}

}  // namespace

// A share that went away while the menu is open is named on the screen, and the menu goes on.
void EraseCurrentUnit() { ShareReached(EraseTheCurrentUnit, AfterShareAway::kWaitForKey); }
void EraseUnitRecords() {
  const std::string kept = main_state.CurrentCode;  // the walk of every unit may stop halfway
  if (!ShareReached(EraseTheUnitRecords, AfterShareAway::kWaitForKey))
    main_state.CurrentCode = kept;
}

}  // namespace pk
