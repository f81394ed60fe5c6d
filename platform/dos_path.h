// DOS paths ("c:\pk\menu.ini") over Linux folders: each drive letter maps to a folder, "\" and
// "/" separate names, and names are found without regard to ASCII case, one component at a time.
#pragma once
#include <string>

namespace pk {

// The drive map. By default drive C is "$XDG_DATA_HOME/pomorika/c" (XDG_DATA_HOME defaulting to
// ~/.local/share; the folder is made on first use) and no other drive is mapped; an environment
// variable PK_DRIVE_<LETTER> (PK_DRIVE_D=/mnt/school/pk-share) maps a drive, C included. The
// map is read from the environment on first use and again by reset_drive_map.
void set_drive(char letter, const std::string& folder);  // an empty folder unmaps the drive
void clear_drive_map();                                  // no drive mapped, environment ignored
void reset_drive_map();                                  // the default map and the environment
std::string drive_folder(char letter);                   // "" when unmapped

// Whether a drive mapped to a folder of its own (PK_DRIVE_<LETTER>, set_drive) is there: a share
// that is not mounted leaves its folder missing, or empty on the disk below (no mount point). An
// empty folder that is a mount point is a share with nothing on it yet, and the default drive C
// (made when missing) is always there.
enum class DriveReach { kUnmapped, kReachable, kFolderMissing, kNotMounted };
DriveReach drive_reach(char letter);

// A DOS path resolved to the host. Every folder on the way must exist; the last name is matched
// without regard to case or, when no entry matches, kept as spelled (a name being created).
struct HostPath {
  std::string path;    // the host path (UTF-8)
  std::string folder;  // the host folder that holds it (the drive's folder for the root itself)
  std::string leaf;    // the last name as found on disk or as spelled; empty for the drive's root
  bool found = false;  // the last name exists (file or folder)
};

// Errors: 72 unmapped drive or a missing mapped folder, 63 a missing folder of the path, 52 a
// path that would leave its drive ("c:\..\x") or holds a control character.
HostPath resolve_dos_path(const std::string& dos_path);

// The installed copy of a drill folder's sound or help page ("<folder>\box\bu.wav",
// "<folder>\help\pk.html"): PREFIX/share/pomorika/box/bu.wav beside the installed program
// (PREFIX/bin/pomorika); "" when there is none. A build folder's share/ is not taken: a program
// run from there (pk-replay and the replays' tests) plays only what its drill folder holds. A
// drill folder another account or a share holds has none of its own until someone copies them in.
std::string installed_copy(const std::string& dos_path);
// Where installed_copy looks (tests); an empty folder restores the default.
void set_installed_data_folder(const std::string& folder);

// The system's error number for a failed call of the operating system (errno).
int error_number_for_errno(int err);
[[noreturn]] void raise_os_error(int err, const std::string& detail);

}  // namespace pk
