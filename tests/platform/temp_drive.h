// A fresh host folder per test, mapped as drive C and holding the folder "pk", for the tests of
// the file layer.
#pragma once
#include <ftw.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <string>

#include "platform/dos_path.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "tests/host_files.h"

namespace pk {

class TempDriveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/pk-drive-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    clear_drive_map();
    set_drive('c', root_);
    mkdir((root_ + "/pk").c_str(), 0777);
  }
  void TearDown() override {
    discard_open_files();
    nftw(
        root_.c_str(), [](const char* p, const struct stat*, int, FTW*) { return remove(p); }, 16,
        FTW_DEPTH | FTW_PHYS);
    reset_drive_map();
  }
  // Writes a host file below the drive's folder.
  void put(const std::string& rel, const std::string& bytes) {
    ASSERT_TRUE(write_host_file(root_ + rel, bytes));
  }
  std::string bytes_of(const std::string& rel) { return read_host_file(root_ + rel); }
  // The error number f raises, 0 for none.
  static int error_of(const std::function<void()>& f) {
    try {
      f();
    } catch (const PkError& e) {
      return e.number();
    }
    return 0;
  }
  std::string root_;
};

}  // namespace pk
