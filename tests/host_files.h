// Host files for the tests' fixtures: a fresh folder, whole files in and out, the tree removed.
#pragma once
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace pk {

inline std::string make_temp_folder(const char* stem) {
  std::string tmpl = std::string("/tmp/") + stem + "-XXXXXX";
  return mkdtemp(tmpl.data()) ? tmpl : std::string();
}

inline bool write_host_file(const std::string& path, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
  return true;
}

// The whole file, or "(missing)".
inline std::string read_host_file(const std::string& path) {
  std::string out;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return "(missing)";
  for (int c; (c = fgetc(f)) != EOF;) out += static_cast<char>(c);
  fclose(f);
  return out;
}

// A file of `size` bytes that stores only `head` at its start and `tail` at its end: the rest is a
// hole, which reads as zero bytes and takes no room on the disk (a file of 40 GB costs nothing).
inline bool write_sparse_host_file(const std::string& path, const std::string& head, long long size,
                                   const std::string& tail = {}) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return false;
  bool ok = ftruncate(fd, size) == 0 &&
            pwrite(fd, head.data(), head.size(), 0) == static_cast<ssize_t>(head.size()) &&
            pwrite(fd, tail.data(), tail.size(), size - static_cast<long long>(tail.size())) ==
                static_cast<ssize_t>(tail.size());
  return close(fd) == 0 && ok;
}

// The names in a host folder, hidden ones (temporary files) included, sorted.
inline std::vector<std::string> names_in_folder(const std::string& folder) {
  std::vector<std::string> names;
  DIR* d = opendir(folder.c_str());
  if (d == nullptr) return names;
  while (const dirent* e = readdir(d))
    if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
  closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

inline void remove_tree(const std::string& path) {
  nftw(
      path.c_str(), [](const char* p, const struct stat*, int, FTW*) { return remove(p); }, 16,
      FTW_DEPTH | FTW_PHYS);
}

}  // namespace pk
