#include "records/record_backups.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "records/record_paths.h"

namespace pk {

namespace {

// Each file that exists copied as it is into `folder`; false when a name there is taken already
// (an erasure of the same second retired a backup into the folder meanwhile).
bool copy_into(const std::string& folder, const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    const std::string copy = folder + "\\" + file.substr(file.rfind('\\') + 1);
    if (file_exists(copy)) return false;
    try {
      copy_file(file, copy);
    } catch (const PkError& e) {
      // Missing, or moved away by an erasure meanwhile, which keeps it in RFnBack.
      if (e.number() != kErrPathNotFound) throw;
    }
  }
  return true;
}

}  // namespace

std::string copy_into_dated_backup(const std::vector<std::string>& files) {
  ensure_folder(backup_folder());
  const std::string stamp = backup_stamp();
  for (int n = 1;; ++n) {
    const std::string folder = dated_backup_folder(stamp, n);
    try {
      make_folder(folder);
    } catch (const PkError& e) {
      if (e.number() != kErrFolderExists) throw;  // another backup of the same second
      continue;
    }
    if (copy_into(folder, files)) return folder;
  }
}

}  // namespace pk
