#include "records/record_paths.h"

#include "platform/clock.h"
#include "state/shared_state.h"

namespace pk {

namespace {

std::string in_record_folder(const std::string& name) { return shared.RecordFolder + "\\" + name; }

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

}  // namespace pk
