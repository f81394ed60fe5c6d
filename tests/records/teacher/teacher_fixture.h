// What the tests of the teacher's screens share: the record tests' drive and state, the catalogue,
// the header on slot 6 (たしざん(1), KA11) of grade 1 class 1, the pupils' window as the class
// record screen leaves it, and a script of steps: at each wait for a key the next step looks at the
// screen, then its keys are typed; when the steps run out, the run stops where it is.
#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "main/catalogue.h"
#include "records/teacher/teacher_screens.h"
#include "tests/records/record_screens_fixture.h"

namespace pk {

class TeacherTest : public RecordScreensTest {
 protected:
  void SetUp() override {
    RecordScreensTest::SetUp();
    reset_teacher_state();
    LoadCatalogue();
    main_state.LearningGrade = "1";
    main_state.CurrentSlot = 6;
    main_state.CurrentSlotText = "6";
    set_colour(6);
    session.backend.on_idle = [this] { next_step(); };
  }
  void TearDown() override {
    session.backend.on_idle = nullptr;
    mode_.reset();
    RecordScreensTest::TearDown();
  }

  // At the next wait for a key: `look` first, then `keys` (as a replay script names them).
  void then(const std::string& keys, std::function<void()> look = {}) {
    steps_.push_back({keys, std::move(look)});
  }
  // Runs f; true when it returned by itself, false when the steps ran out first.
  bool run(const std::function<void()>& f) {
    try {
      f();
      return true;
    } catch (const StepsDone&) {
      return false;
    }
  }
  // The teacher's screen with the header initialised, as the menu sets it up for its screens.
  void teacher_screen() {
    mode_.emplace();
    InitRangeHeader();
  }
  void leave_teacher_screen() { mode_.reset(); }

  // Record n of class 1, grade 1 (learner n) in a unit record file image of 50 records.
  static void set_learner(std::string& file, int n, const std::string& record) {
    if (file.size() < 500) file.resize(500, '\0');
    file.replace(static_cast<size_t>(n - 1) * 10, 10, record);
  }
  // A name record: extra seconds 0, the name blank-padded to 18 bytes.
  static std::string name_record(const std::string& name) {
    std::string r = std::string(2, '\0') + name;
    r.resize(20, ' ');
    return r;
  }
  static std::string names_file(const std::vector<std::pair<int, std::string>>& names) {
    std::string file;
    for (int k = 1; k <= 50; ++k) file += name_record("");
    for (const auto& [n, name] : names) file.replace((n - 1) * 20, 20, name_record(name));
    return file;
  }
  std::string cell(int column, int row) { return utf8(window_text_cell(column, row).text); }
  // Row r from a column on, as UTF-8, trailing blanks dropped.
  static std::string row_from(int row, int column) {
    const std::string r = window_text_row(row);
    return utf8(r.size() > static_cast<size_t>(column) ? r.substr(static_cast<size_t>(column))
                                                       : "");
  }

 private:
  struct StepsDone {};
  struct Step {
    std::string keys;
    std::function<void()> look;
  };
  void next_step() {
    if (steps_.empty()) throw StepsDone{};
    Step s = std::move(steps_.front());
    steps_.pop_front();
    if (s.look) s.look();
    type(s.keys);
  }
  std::deque<Step> steps_;
  std::optional<TeacherMode> mode_;
};

}  // namespace pk
