// Where the records lie under RecordFolder, each name spelled once here. The file layer finds
// names without regard to case, so a folder that an older copy made as "Rfn" is the same folder.
//
//   RFn\<code>.RF         a unit's learner records (records.h)
//   RFn\JYOU31.RF2        the times-table diagnosis
//   RFn\<code>.RF3        a grid unit's times
//   RFnBack\<code>.RF     the newest backup of each erased file; the older ones in dated folders
//                         RFnBack\<yyyymmdd-hhmmss>\ (teacher/teacher_screens.h), where the
//                         grid record erase and the name list's import also keep their copies
//                         (record_backups.h)
//   name.RF, nameBack.RF  the learner names and the newest backup of their erasure
//   REC\                  the learning logs, one per grade and class
#pragma once
#include <functional>
#include <string>

namespace pk {

inline constexpr const char* kUnitRecordExtension = ".RF";
inline constexpr const char* kTimesTableExtension = ".RF2";
inline constexpr const char* kGridTimeExtension = ".RF3";

std::string unit_records_folder();  // RecordFolder\RFn
// RecordFolder\RFn\<code><extension>
std::string unit_records_path(const std::string& code, const std::string& extension);
std::string backup_folder();  // RecordFolder\RFnBack
// RecordFolder\RFnBack\<code><extension>
std::string backup_path(const std::string& code, const std::string& extension);
// "yyyymmdd-hhmmss" of now, the name of a dated backup folder.
std::string backup_stamp();
// RecordFolder\RFnBack\<stamp>, with "-<n>" after it for n above 1 (a second folder of the same
// second).
std::string dated_backup_folder(const std::string& stamp, int n);
std::string name_record_path();     // RecordFolder\name.RF
std::string name_backup_path();     // RecordFolder\nameBack.RF
std::string learning_log_folder();  // RecordFolder\REC

// Whether the drive a folder lies on is a mapped share that is not there now (drive_reach: its
// folder missing, or empty with nothing mounted): a share that went away while the program runs.
// Drive C, this computer's own disk, always is.
bool share_is_away(const std::string& dos_folder);
// The drive of such a share as a pupil and a teacher read it, "D: に つながりません。", and on a
// line of its own the folder it is mapped to, "(/mnt/school/drill)".
std::string share_away_line(const std::string& dos_folder);
std::string share_folder_line(const std::string& dos_folder);
// Runs `work` on the record files; false when it failed for the record folder's share being away
// (a drive error, or the share's folder gone), every file then closed. Other errors go on.
bool share_stayed(const std::function<void()>& work);

}  // namespace pk
