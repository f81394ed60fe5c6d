#include "records/record_paths.h"

#include "platform/clock.h"
#include "platform/dos_path.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/text.h"
#include "state/shared_state.h"

namespace pk {

namespace {

std::string in_record_folder(const std::string& name) { return shared.RecordFolder + "\\" + name; }

char drive_letter_of(const std::string& dos_folder) {
  const char letter = dos_folder.size() >= 2 && dos_folder[1] == ':' ? dos_folder[0] : 'c';
  return static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter);
}

}  // namespace

std::string unit_records_folder() { return in_record_folder("RFn"); }

std::string unit_records_path(const std::string& code, const std::string& extension) {
  return unit_records_folder() + "\\" + code + extension;
}

std::string backup_folder() { return in_record_folder("RFnBack"); }

std::string backup_path(const std::string& code, const std::string& extension) {
  return backup_folder() + "\\" + code + extension;
}

std::string backup_stamp() {
  const std::string date = date_text();  // yy/mm/dd
  const std::string time = time_text();  // hh:mm:ss
  return "20" + date.substr(0, 2) + date.substr(3, 2) + date.substr(6, 2) + "-" +
         time.substr(0, 2) + time.substr(3, 2) + time.substr(6, 2);
}

std::string dated_backup_folder(const std::string& stamp, int n) {
  return backup_folder() + "\\" + stamp + (n == 1 ? std::string() : "-" + std::to_string(n));
}

std::string name_record_path() { return in_record_folder("name.RF"); }

std::string name_backup_path() { return in_record_folder("nameBack.RF"); }

std::string learning_log_folder() { return in_record_folder("REC"); }

bool share_is_away(const std::string& dos_folder) {
  const char letter = drive_letter_of(dos_folder);
  if (letter == 'C') return false;
  const DriveReach reach = drive_reach(letter);
  return reach == DriveReach::kFolderMissing || reach == DriveReach::kNotMounted;
}

std::string share_away_line(const std::string& dos_folder) {
  return std::string(1, drive_letter_of(dos_folder)) + ": に つながりません。";
}

std::string share_folder_line(const std::string& dos_folder) {
  return "(" + utf8_to_cp932(drive_folder(drive_letter_of(dos_folder))) + ")";
}

bool share_stayed(const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const PkError& e) {
    close_file();
    if (e.number() != kErrDriveNotReady && !share_is_away(shared.RecordFolder)) throw;
  }
  return false;
}

}  // namespace pk
