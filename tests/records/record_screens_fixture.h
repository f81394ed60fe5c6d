// What the tests of the class record, name list, grid and times-table records share: the record
// tests' drive and state, the pupils' window, keys typed ahead, fixture record files and a way
// to keep the frame as PNG for a person to look at.
#pragma once
#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "records/record_screens.h"
#include "tests/records/records_fixture.h"

namespace pk {

class RecordScreensTest : public RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    set_window_size(639, 479);
    set_font_size(32);
    set_colour(7, 0, 7, 4);
    clear_screen();
    main_state.LearningGrade = "3";
    main_state.CurrentTitle = "たしざん(1)";
  }
  // Keys the program finds waiting, as a replay script names them ("5<Enter>").
  void type(const std::string& cp932) {
    for (const InputEvent& e : script_keys(cp932_to_utf8(cp932))) session.backend.queue(e);
  }
  // PassMarks words of a learner who passed sets 1 to k.
  static int low_marks(int k) { return k <= 0 ? 0 : (0xFFFF << (16 - std::min(k, 16))) & 0xFFFF; }
  static int high_marks(int k) { return low_marks(k - 16); }
  // A unit record of `passed` sets (1 to passed), with runs and seconds.
  static std::string passed_record(int passed, int passes, int fails, int seconds,
                                   int level_and_best = 0) {
    return unit_record(level_and_best, passes * 1000 + fails, seconds, high_marks(passed),
                       low_marks(passed));
  }
  // For a person to look at: the frame as PNG when PK_TEST_PNG_DIR names a folder.
  static void save_png(const std::string& name) {
    const char* dir = std::getenv("PK_TEST_PNG_DIR");
    if (!dir) return;
    EXPECT_TRUE(write_window_png(std::string(dir) + "/records-" + name + ".png"));
  }
  static int pixel(int x, int y) { return window().canvas.get(x, y); }
};

}  // namespace pk
