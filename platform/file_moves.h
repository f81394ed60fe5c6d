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
// what other programs write through theirs, go with it). Across file systems (a backup folder on
// another disk or share) no rename serves: the file is copied, with its mode, to a temporary file
// in the destination's folder, put in place, and then deleted, while the descriptors open on it
// keep the old file. kKeepDestination: error 58 when the destination exists, never a file
// replaced. move_file: error 63 for a missing source, 55 for a file the program has open;
// move_open_file and kill_open_file rename or delete the file open as `number`, which stays open
// until close_file (its copy is read through that number's descriptor, so its locks hold).
enum class MoveMode { kKeepDestination, kReplaceDestination };
void move_file(const std::string& source, const std::string& destination, MoveMode mode);
void move_open_file(int number, const std::string& destination, MoveMode mode);
void kill_open_file(int number);
// What stands at a name, the name itself looked at (a symbolic link is kOther, wherever it
// points): nothing (or a folder of the path missing), a regular file, a folder, or anything else
// (a link, a FIFO, a device).
enum class EntryKind { kNone, kFile, kFolder, kOther };
EntryKind entry_kind(const std::string& name);
// Renames whatever stands at source (a link as the link itself) to destination, never over
// anything there (error 58). Error 63 when nothing stands at source. Across file systems a
// regular file is moved by a copy as move_file does; anything else is error 57, with the source
// named.
void move_entry(const std::string& source, const std::string& destination);
// Removes from a folder what this program's rewrites, copies and lock files leave behind when a
// program is killed halfway: temporary files whose name gives this computer (computer_label) and a
// process that has ended; and, once their last change is more than `older_than_seconds` before
// the share's own time (that of a file just made there), other computers' temporary files (only
// that computer could tell whether its program still runs), those of earlier versions
// (".<name>.<process>.<count>.pk-tmp", no computer named), and the lock files set aside by a
// release or a take-over ("<name>.pk-lock.<id>.gone", ".stale"). This computer's clock is never
// asked, since a workstation's clock may be hours off. A folder that is missing or out of reach
// is no error. Gives how many went.
int remove_stale_temporary_files(const std::string& folder, int older_than_seconds);
// How old another's leftovers must be for the sweep: an hour by the share's clock.
constexpr int kLeftoverAgeSeconds = 3600;

// Makes an existing file readable and writable by its owner alone (mode 600), for a file of one
// account's that the group's folder holds (the teacher's name list); returns its host path (UTF-8).
// Errors as resolve_dos_path, 53 for a missing file, and the system's for a refused change.
std::string keep_to_owner(const std::string& dos_path);

// Whether an account other than this one may rename or remove what a folder holds although this
// account does not own the folder: the folder is writable by its group or by everyone and has no
// sticky bit. False for a folder this account owns, and for one it cannot reach.
bool others_may_remove_in(const std::string& dos_folder);

// The name this computer goes by in the file layer's temporary files and lock files: its host name
// (letters, digits and '-'), then '-' and an id made at random once and kept on drive C
// (kComputerIdFile), so that computers cloned from one image, which share a host name, keep
// their own.
constexpr char kComputerIdFile[] = "c:\\pk-computer-id";
std::string computer_label();
// Test hook: a host name standing in for this computer's; an empty name restores that.
void set_host_name_for_tests(const std::string& name);

}  // namespace pk
