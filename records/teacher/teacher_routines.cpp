// The small routines the teacher's screens share: names, keys, counts, the unit kept around a
// walk of the catalogue, the page prompt, and the class blocks of the record files.
#include <algorithm>

#include "drill_common/pkw.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/record_paths.h"
#include "records/records.h"
#include "records/teacher/teacher_screens.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {

void ReadLearnerName(const std::string& name_record) {
  // A record past the end of the file, or cut short, holds zero bytes: as blank as a name.
  std::string name = name_record.size() > 2 ? name_record.substr(2, 18) : std::string();
  std::replace(name.begin(), name.end(), '\0', ' ');
  name = trim_text(name);
  teacher.DisplayName = name.empty() ? std::to_string(shared.UserNumber) + "番さん" : name;
}

void WaitAnyKey() {
  std::string key;
  while (key.empty()) key = read_key();
  teacher.PageKey = key;
}

bool ShareReached(const std::function<void()>& work, AfterShareAway after) {
  if (share_stayed(work)) return true;
  set_colour(2, 1);
  locate_cursor(2, 22);
  BOX0S(96, 1);
  print_text(share_away_line(shared.RecordFolder), " ", share_folder_line(shared.RecordFolder));
  locate_cursor(2, 23);
  BOX0S(96, 1);
  print_text(after == AfterShareAway::kWaitForKey ? "(何かキーを 押してください)"
                                                  : "つながってから もう一度 どうぞ");
  set_colour(7, 1);
  if (after == AfterShareAway::kWaitForKey) WaitAnyKey();
  return false;
}

void DecodeCounts(const std::string& unit_record) {
  const StoredUnitRecord r(unit_record);
  teacher.RecordSeconds = r.seconds();
  teacher.RecordPasses = r.passes();
  teacher.RecordFailures = r.failures();
}

void SplitPassAndFail(const std::string& unit_record) {
  const StoredUnitRecord r(unit_record);
  teacher.SplitSeconds = static_cast<int16_t>(r.seconds());
  record_state.PassCount = static_cast<int16_t>(r.passes());
  record_state.FailCount = static_cast<int16_t>(r.failures());
}

void SaveCurrentUnit() {
  teacher.SavedSlot = main_state.CurrentSlotText;
  teacher.SavedUnitCode =
      SlotCode(static_cast<int>(round_whole(to_number(main_state.CurrentSlotText))));
}

void RestoreCurrentUnit() {
  MainState& m = main_state;
  m.CurrentCode = teacher.SavedUnitCode;
  m.CurrentSlotText = teacher.SavedSlot;
  m.CurrentSlot = static_cast<int>(round_whole(to_number(teacher.SavedSlot)));
}

void AskNextPage() {
  teacher.PageReply.clear();
  set_colour(5);
  locate_cursor(30, 24);
  print_text("(↓：次，  ０：終わり)");
  WaitAnyKey();
  if (teacher.PageKey == "0") teacher.PageReply = "RETURN";
}

RecordBlock ReadUnitBlock() {
  if (!NamesUnit(main_state.CurrentCode)) return empty_record_block(kUnitRecordLength);
  open_unit_record_file();
  RecordBlock block = read_class_block(kUnitRecordFile);
  close_file(kUnitRecordFile);
  return block;
}

RecordBlock ReadNameBlock() {
  open_name_record_file();
  RecordBlock block = read_class_block(kNameRecordFile);
  close_file(kNameRecordFile);
  return block;
}

}  // namespace pk
