// Linked into every test program: the process's own scratch folder, made with mkdtemp before any
// test runs and removed when the process ends. ::testing::TempDir() (TEST_TMPDIR) and the user
// cache (XDG_CACHE_HOME) point into it, so another account's or a concurrent run's leftovers in
// /tmp never stand in a test's way, and no test writes under the user's ~/.cache. A TEST_TMPDIR
// given by the caller (to keep a test's screenshots) stays the caller's: the process's folder,
// with the cache, is made inside it and only that folder is removed.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/host_files.h"

namespace pk {
namespace {

class ScratchFolder {
 public:
  ScratchFolder() {
    // A program a test starts (itself again as the window program) runs in the folders the test
    // gave it and makes none: it may be killed, and it may be another user.
    if (getenv("PK_TEST_SCRATCH") != nullptr) return;
    // A TEST_TMPDIR that this user cannot write in is passed over for the next base.
    const char* given = getenv("TEST_TMPDIR");
    const char* tmpdir = getenv("TMPDIR");
    std::string base;
    for (const char* b : {given, tmpdir, "/tmp"}) {
      if (b == nullptr || b[0] == '\0') continue;
      std::string folder = std::string(b) + "/pk-test-XXXXXX";
      if (mkdtemp(folder.data()) == nullptr) continue;
      own_ = folder;
      base = b;
      break;
    }
    if (own_.empty()) {
      std::perror("no scratch folder for the tests");
      std::_Exit(1);
    }
    setenv("PK_TEST_SCRATCH", own_.c_str(), 1);
    if (given == nullptr || base != given) setenv("TEST_TMPDIR", (own_ + "/").c_str(), 1);
    const std::string cache = own_ + "/cache";
    mkdir(cache.c_str(), 0700);
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  }
  ~ScratchFolder() {
    if (!own_.empty() && getpid() == owner_) remove_tree(own_);  // not in a forked child
  }

 private:
  const pid_t owner_ = getpid();
  std::string own_;
};

const ScratchFolder scratch;

}  // namespace
}  // namespace pk
