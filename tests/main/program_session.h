// A whole program run in-process on the headless backend, for the main program's scenarios:
// fresh drives, state back to start, keys queued, the run until the program ends.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "main/program.h"
#include "platform/dos_path.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/program_end.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/records.h"
#include "state/main_state.h"
#include "state/shared_state.h"
#include "tests/drill_common/overprint_list.h"
#include "tests/host_files.h"

namespace pk {

// A settings file for class 1 of `grade` whose slot list remembers `slot` for that grade.
inline std::string settings_file(int grade, int slot, const std::string& contents_mode = "目次有") {
  std::string fields = "1  1  21 41 61 81 101";
  std::string s = std::to_string(slot);
  s.resize(3, ' ');
  fields.replace(3 * grade, 3, s);
  return "[基本設定]\r\n01記録=c:\\pk\r\n02問題=c:\\pk\r\n03年=" + std::to_string(grade) +
         "\r\n04組=1\r\n05組mx=20\r\n06番=\r\n[動作設定]\r\n01個人名=るぴなさん\r\n"
         "02[学習年]=1\r\n03単元No=" +
         fields + "\r\n07目次[有,無,選]=" + contents_mode + "\r\n";
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = make_temp_folder("pk-program");
    ASSERT_FALSE(root_.empty());
    clear_drive_map();
    drive('c');
    reset_shared_state();
    reset_main_state();
    reset_record_state();
    reset_random();
    session_ = std::make_unique<HeadlessSession>(9, 0, 0);
    batches_.clear();
    overprints_.start([] { return main_state.CurrentCode; }, [] { return shared.Selection; });
  }
  void TearDown() override {
    overprints_.stop();
    session_.reset();
    discard_open_files();
    remove_tree(root_);
    reset_drive_map();
  }
  // For one case of a table: the test starts afresh, with c:\pk\menu.ini holding `settings`.
  void restart_with_settings(const std::string& settings) {
    TearDown();
    SetUp();
    mkdirs("/c/pk");
    put("/c/pk/menu.ini", settings);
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
    ASSERT_TRUE(write_host_file(root_ + rel, bytes)) << rel;
  }
  std::string bytes_of(const std::string& rel) { return read_host_file(root_ + rel); }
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
    return run_entry(program_main, [this] {
      if (batches_.empty()) throw IdleStop{};
      type_next_batch();
    });
  }
  // Runs an entry with its own idle hook (which throws IdleStop to end the run); -1 when stopped.
  int run_entry(ProgramEntry entry, std::function<void()> on_idle) {
    session_->backend.on_idle = std::move(on_idle);
    try {
      return run_program(entry);
    } catch (const IdleStop&) {
      return -1;
    }
  }
  // Runs the program with row r noted each time it waits for input (as each dialog opens).
  int run_noting_row(int r, std::vector<std::string>& rows) {
    return run_entry(program_main, [this, r, &rows] {
      rows.push_back(row(r));
      if (batches_.empty()) throw IdleStop{};
      type_next_batch();
    });
  }
  void type_next_batch() {
    for (const InputEvent& e : batches_.front()) session_->backend.queue(e);
    batches_.pop_front();
  }
  std::string row(int r) { return cp932_to_utf8(window_text_row(r)); }
  const std::vector<std::string>& requests() { return session_->backend.requests; }

  struct IdleStop {};
  std::deque<std::vector<InputEvent>> batches_;
  std::string root_;
  std::unique_ptr<HeadlessSession> session_;
  OverprintList overprints_;
};

}  // namespace pk
