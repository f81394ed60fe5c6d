#include "platform/dos_path.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/errors.h"
#include "platform/text.h"

namespace pk {

namespace {

struct DriveMap {
  bool loaded = false;
  std::array<std::string, 26> folder;
  // The default drive C is made when missing, so that a first start on a fresh account can
  // create its folders; a folder named by the environment or by set_drive is taken as it is.
  std::array<bool, 26> make_when_missing{};
};

DriveMap& drive_map() {
  static DriveMap map;
  return map;
}

int drive_index(char letter) {
  if (letter >= 'a' && letter <= 'z') return letter - 'a';
  if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  return -1;
}

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string default_drive_c() {
  std::string data = env("XDG_DATA_HOME");
  if (data.empty() || data[0] != '/') {
    std::string home = env("HOME");
    if (home.empty()) {
      const passwd* pw = getpwuid(getuid());
      if (pw && pw->pw_dir) home = pw->pw_dir;
    }
    if (home.empty()) return {};
    data = home + "/.local/share";
  }
  return data + "/pomorika/c";
}

void load_environment(DriveMap& map) {
  map = DriveMap{};
  map.loaded = true;
  map.folder[2] = default_drive_c();
  map.make_when_missing[2] = !map.folder[2].empty();
  for (int i = 0; i < 26; ++i) {
    const std::string name = std::string("PK_DRIVE_") + static_cast<char>('A' + i);
    const std::string v = env(name.c_str());
    if (v.empty()) continue;
    map.folder[i] = v;
    map.make_when_missing[i] = false;
  }
}

DriveMap& loaded_map() {
  DriveMap& map = drive_map();
  if (!map.loaded) load_environment(map);
  return map;
}

bool is_folder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void make_folders(const std::string& path) {
  for (size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
    ::mkdir(path.substr(0, at).c_str(), 0777);  // failures show in the test that follows
    if (at == std::string::npos) break;
  }
}

std::string ascii_lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The drive's folder for a path's drive letter (drive c when the path names none).
std::string drive_root(char letter, const std::string& dos_path) {
  DriveMap& map = loaded_map();
  const int i = drive_index(letter);
  const std::string& folder = map.folder[i];
  if (folder.empty())
    raise_error(kErrDriveNotReady, "drive not mapped: " + cp932_to_utf8(dos_path));
  if (map.make_when_missing[i] && !is_folder(folder)) make_folders(folder);
  if (!is_folder(folder)) raise_error(kErrDriveNotReady, "drive folder missing: " + folder);
  return folder;
}

// The names of a path, "." and ".." applied. A 0x5C that is the second byte of a double-byte
// character ("ソ", "表") belongs to its name and separates nothing.
std::vector<std::string> path_names(const std::string& rest, const std::string& dos_path) {
  std::vector<std::string> names;
  std::string name;
  auto finish = [&] {
    if (name == "..") {
      if (names.empty())
        raise_error(kErrBadFileNumber, "path leaves its drive: " + cp932_to_utf8(dos_path));
      names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
    name.clear();
  };
  for (size_t i = 0; i < rest.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(rest[i]);
    if (b == '\\' || b == '/') {
      finish();
    } else if (b < 0x20 || b == 0x7F) {
      raise_error(kErrBadFileNumber, "control character in a path");
    } else if (is_lead_byte(b) && i + 1 < rest.size()) {
      name += rest.substr(i, 2);
      ++i;
    } else {
      name += static_cast<char>(b);
    }
  }
  finish();
  return names;
}

// The entry of folder whose name is utf8_name, exactly or else without regard to ASCII case
// (the first such entry in byte order, so that the choice is the same every time); "" for none.
std::string find_entry(const std::string& folder, const std::string& utf8_name) {
  const std::string exact = folder + "/" + utf8_name;
  struct stat st;
  if (::stat(exact.c_str(), &st) == 0) return utf8_name;
  if (errno != ENOENT) raise_os_error(errno, exact);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) raise_os_error(errno, folder);
  const std::string wanted = ascii_lower(utf8_name);
  std::string best;
  while (const dirent* e = ::readdir(dir)) {
    const std::string n = e->d_name;
    if (ascii_lower(n) == wanted && (best.empty() || n < best)) best = n;
  }
  ::closedir(dir);
  return best;
}

}  // namespace

void set_drive(char letter, const std::string& folder) {
  const int i = drive_index(letter);
  if (i < 0) raise_error(kErrIllegalCall, "drive letter");
  DriveMap& map = loaded_map();
  map.folder[i] = folder;
  map.make_when_missing[i] = false;
}

void clear_drive_map() {
  DriveMap& map = drive_map();
  map = DriveMap{};
  map.loaded = true;
}

void reset_drive_map() { load_environment(drive_map()); }

std::string drive_folder(char letter) {
  const int i = drive_index(letter);
  return i < 0 ? std::string() : loaded_map().folder[i];
}

namespace {

std::string& installed_data_override() {
  static std::string folder;
  return folder;
}

std::string installed_data_folder() {
  if (!installed_data_override().empty()) return installed_data_override();
  char exe[4096];
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return {};
  std::string dir(exe, static_cast<size_t>(n));
  dir.erase(dir.rfind('/') == std::string::npos ? 0 : dir.rfind('/'));
  const std::string folder = dir + "/../share/pomorika";
  return is_folder(folder) ? folder : std::string();
}

}  // namespace

void set_installed_data_folder(const std::string& folder) { installed_data_override() = folder; }

std::string installed_copy(const std::string& dos_path) {
  const size_t leaf_start = dos_path.find_last_of("\\/");
  if (leaf_start == std::string::npos || leaf_start == 0) return {};
  const size_t folder_start = dos_path.find_last_of("\\/:", leaf_start - 1);
  std::string part = dos_path.substr(folder_start + 1, leaf_start - folder_start - 1);
  std::string leaf = dos_path.substr(leaf_start + 1);
  for (std::string* name : {&part, &leaf})
    for (char& c : *name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  if ((part != "box" && part != "help") || leaf.empty() || leaf[0] == '.') return {};
  const std::string data = installed_data_folder();
  if (data.empty()) return {};
  const std::string path = data + "/" + part + "/" + leaf;
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? path : std::string();
}

DriveReach drive_reach(char letter) {
  const int i = drive_index(letter);
  if (i < 0) return DriveReach::kUnmapped;
  const DriveMap& map = loaded_map();
  const std::string& folder = map.folder[i];
  if (folder.empty()) return DriveReach::kUnmapped;
  if (map.make_when_missing[i]) return DriveReach::kReachable;
  struct stat st;
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return DriveReach::kFolderMissing;
  struct stat parent;
  if (stat((folder + "/..").c_str(), &parent) == 0 && parent.st_dev != st.st_dev) {
    return DriveReach::kReachable;  // a mount point with something mounted, empty or not
  }
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return DriveReach::kReachable;  // there, though this account may not look
  bool empty = true;
  while (const dirent* entry = readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      empty = false;
      break;
    }
  }
  closedir(dir);
  return empty ? DriveReach::kNotMounted : DriveReach::kReachable;
}

HostPath resolve_dos_path(const std::string& dos_path) {
  char letter = 'c';
  std::string rest = dos_path;
  if (dos_path.size() >= 2 && dos_path[1] == ':') {
    letter = dos_path[0];
    if (drive_index(letter) < 0)
      raise_error(kErrBadFileNumber, "bad drive: " + cp932_to_utf8(dos_path));
    rest = dos_path.substr(2);
  }
  const std::vector<std::string> names = path_names(rest, dos_path);
  HostPath p;
  p.folder = drive_root(letter, dos_path);
  p.path = p.folder;
  p.found = true;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string spelled = cp932_to_utf8(names[i]);
    const std::string entry = find_entry(p.path, spelled);
    const bool last = i + 1 == names.size();
    if (!last) {
      if (entry.empty() || !is_folder(p.path + "/" + entry))
        raise_error(kErrPathNotFound, "folder missing: " + p.path + "/" + spelled);
      p.path += "/" + entry;
      continue;
    }
    p.folder = p.path;
    p.leaf = entry.empty() ? spelled : entry;
    p.found = !entry.empty();
    p.path += "/" + p.leaf;
  }
  return p;
}

int error_number_for_errno(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return kErrPathNotFound;
    case EEXIST:
      return kErrFileExists;
    case EROFS:
      return kErrWriteProtected;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EBUSY:
    case ETXTBSY:
    case ENOTEMPTY:
      return kErrPermission;
    case ENOTCONN:
    case ESTALE:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ETIMEDOUT:
    case ENOMEDIUM:
    case ENODEV:
    case ENXIO:
      return kErrDriveNotReady;
    case ENOSPC:
    case EDQUOT:
      return kErrDiskFull;
    case ENAMETOOLONG:
    case EILSEQ:
    case EINVAL:
      return kErrBadFileNumber;
    default:
      return kErrDeviceIO;
  }
}

void raise_os_error(int err, const std::string& detail) {
  raise_error(error_number_for_errno(err), detail + ": " + std::strerror(err));
}

}  // namespace pk
