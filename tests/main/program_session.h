// A whole program run in-process on the headless backend, for the main program's scenarios:
// fresh drives, state back to start, keys queued, the run until the program ends.
#pragma once
#include <ftw.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <deque>
#include <memory>
#include <string>

#include "main/main_state.h"
#include "main/program.h"
#include "main/shared_state.h"
#include "platform/dos_path.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/program_end.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/records.h"

namespace pk {

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/pk-program-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    clear_drive_map();
    drive('c');
    reset_shared_state();
    reset_main_state();
    reset_record_state();
    reset_random();
    session_ = std::make_unique<HeadlessSession>(9, 0, 0);
    batches_.clear();
  }
  void TearDown() override {
    session_.reset();
    discard_open_files();
    nftw(
        root_.c_str(), [](const char* p, const struct stat*, int, FTW*) { return remove(p); }, 16,
        FTW_DEPTH | FTW_PHYS);
    reset_drive_map();
  }
  // Maps a drive letter to a fresh folder of its own and returns that folder.
  std::string drive(char letter) {
    const std::string dir = root_ + "/" + letter;
    mkdir(dir.c_str(), 0777);
    set_drive(letter, dir);
    return dir;
  }
  void mkdirs(const std::string& rel) {
    std::string path = root_;
    size_t start = 0;
    while (start < rel.size()) {
      const size_t slash = rel.find('/', start + 1);
      path = root_ + rel.substr(0, slash);
      mkdir(path.c_str(), 0777);
      if (slash == std::string::npos) break;
      start = slash;
    }
  }
  void put(const std::string& rel, const std::string& bytes) {
    FILE* f = fopen((root_ + rel).c_str(), "wb");
    ASSERT_NE(f, nullptr) << rel;
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }
  std::string bytes_of(const std::string& rel) {
    std::string out;
    FILE* f = fopen((root_ + rel).c_str(), "rb");
    if (!f) return "(missing)";
    for (int c; (c = fgetc(f)) != EOF;) out += static_cast<char>(c);
    fclose(f);
    return out;
  }
  bool exists(const std::string& rel) {
    struct stat st;
    return stat((root_ + rel).c_str(), &st) == 0;
  }
  // Keys as a replay script writes them ("12<Enter>", a cp932 literal here); each call is one
  // batch, typed when the program waits for input with the batch before it used up.
  void keys(const std::string& cp932) { batches_.push_back(script_keys(cp932_to_utf8(cp932))); }
  // A batch of other input (pointer events), typed the same way.
  void events(std::vector<InputEvent> batch) { batches_.push_back(std::move(batch)); }
  // Runs the program; when the batches run out, the run stops with the screen as it is.
  int run() {
    session_->backend.on_idle = [this] {
      if (batches_.empty()) throw IdleStop{};
      for (const InputEvent& e : batches_.front()) session_->backend.queue(e);
      batches_.pop_front();
    };
    try {
      return run_program(program_main);
    } catch (const IdleStop&) {
      return -1;
    }
  }
  std::string row(int r) { return cp932_to_utf8(window_text_row(r)); }
  const std::vector<std::string>& requests() { return session_->backend.requests; }

  struct IdleStop {};
  std::deque<std::vector<InputEvent>> batches_;
  std::string root_;
  std::unique_ptr<HeadlessSession> session_;
};

}  // namespace pk
