// What the resource generators in tools/ share: making their output folder and writing a file
// whole. Plain POSIX calls: the generators run in the build, before any of the program exists.
#pragma once
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace pk {

// Makes the folder when it is missing (its parent must exist); false with errno set otherwise.
inline bool make_output_folder(const std::string& path) {
  return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

// Writes the bytes as the whole file; false with errno set when it cannot.
inline bool write_whole_file(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && written;
}

}  // namespace pk
