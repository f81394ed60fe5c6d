// Host files for the tests' fixtures: a fresh folder, whole files in and out, the tree removed.
#pragma once
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

extern "C" char** environ;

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

// Runs a tool found on PATH with these arguments, no shell between, its standard output and error
// into the file `output` (none when empty); its exit status, -1 when it could not run.
inline int run_tool(const std::vector<std::string>& args, const std::string& output = {}) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!output.empty()) {
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A whole file copied, bytes as they are.
inline bool copy_host_file(const std::string& from, const std::string& to) {
  return write_host_file(to, read_host_file(from));
}

inline void remove_tree(const std::string& path) {
  nftw(
      path.c_str(), [](const char* p, const struct stat*, int, FTW*) { return remove(p); }, 16,
      FTW_DEPTH | FTW_PHYS);
}

}  // namespace pk
