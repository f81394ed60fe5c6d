// Files and folders as wholes: whether they exist, making folders, copying, moving and deleting
// files, and tidying what a killed rewrite left. Names are DOS paths (platform/dos_path.h).
#pragma once
#include <string>

namespace pk {

bool file_exists(const std::string& name);   // never true for a folder
int folder_exists(const std::string& name);  // -1 yes, 0 no
// Error 64 when the folder exists, 58 when a file has its name, 63 when its parent is missing.
void make_folder(const std::string& name);
// Makes the folder when it is missing. Another workstation making the same shared folder at
// the same moment is no error.
void ensure_folder(const std::string& name);
// Replaces the destination, through a temporary file renamed over it. Error 63 for a missing
// source; 55 when the program has the source or the destination open; 70 for a read-only
// destination.
void copy_file(const std::string& source, const std::string& destination);
// Error 63 for a missing file (or a folder); 55 for a file the program has open.
void kill_file(const std::string& name);
// A file given another name on its drive in one step (a rename: the descriptors open on it, and
// what other programs write through theirs, go with it). kKeepDestination: error 58 when the
// destination exists. move_file: error 63 for a missing source, 55 for a file the program has
// open; move_open_file and kill_open_file rename or delete the file open as `number`, which stays
// open until close_file.
enum class MoveMode { kKeepDestination, kReplaceDestination };
void move_file(const std::string& source, const std::string& destination, MoveMode mode);
void move_open_file(int number, const std::string& destination, MoveMode mode);
void kill_open_file(int number);
// Removes from a folder the temporary files of this program's rewrites and copies
// (".<name>.<process>.<count>.pk-tmp", left by a program killed halfway) whose last change is
// more than `older_than_seconds` ago; a folder that is missing or out of reach is no error. Gives
// how many went.
int remove_stale_temporary_files(const std::string& folder, int older_than_seconds);

}  // namespace pk
