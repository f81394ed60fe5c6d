// Host files for the tests' fixtures: a fresh folder, whole files in and out, the tree removed.
#pragma once
#include <ftw.h>
#include <stdlib.h>

#include <cstdio>
#include <string>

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

inline void remove_tree(const std::string& path) {
  nftw(
      path.c_str(), [](const char* p, const struct stat*, int, FTW*) { return remove(p); }, 16,
      FTW_DEPTH | FTW_PHYS);
}

}  // namespace pk
