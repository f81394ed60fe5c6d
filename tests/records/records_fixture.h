// What the record tests share: drive C on a fresh temporary folder holding "pk", a headless
// window, fresh program state (class 1, grade 1, unit KA11) and helpers that read the record
// files as bytes.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drill_common/pkw.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "records/records.h"
#include "state/main_state.h"
#include "state/shared_state.h"
#include "tests/platform/temp_drive.h"

namespace pk {

class RecordsTest : public TempDriveTest {
 protected:
  void SetUp() override {
    TempDriveTest::SetUp();
    reset_shared_state();
    reset_main_state();
    reset_record_state();
    shared.RecordFolder = "c:\\pk";
    shared.ProgramFolder = "c:\\pk";
    main_state.ClassNumber = "1";
    main_state.ClassGrade = "1";
    main_state.CurrentCode = "KA11";
    main_state.NameMode = "名前無";
    main_state.NumberWord = " 番 ";
    main_state.SecondsWord = " 秒 ";
    main_state.KanjiWording = true;
  }

  // The unit record file as it lies on disk ("(missing)" when there is none).
  std::string unit_file() { return bytes_of("/pk/RFn/KA11.RF"); }
  std::string name_file() { return bytes_of("/pk/name.RF"); }
  // Record k (from 1) of a file's bytes.
  static std::string record(const std::string& bytes, long k, size_t length = 10) {
    return bytes.substr(static_cast<size_t>(k - 1) * length, length);
  }
  // Bytes written out, e.g. be({0x13, 0x88}).
  static std::string be(std::vector<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
  }
  // The five fields of a unit record, high byte first.
  static std::string unit_record(int level_and_best, int pass_and_fail, int study, int high,
                                 int low) {
    std::string s;
    for (int v : {level_and_best, pass_and_fail, study, high, low}) {
      s += static_cast<char>((v >> 8) & 0xFF);
      s += static_cast<char>(v & 0xFF);
    }
    return s;
  }
  // record_state (and the shared BestScore) as decode_unit_record leaves them.
  struct Decoded {
    int level, best, passes, fails, seconds;
    std::string marks;
    int passed_sets;
  };
  static void expect_decoded(const Decoded& d) {
    const RecordState& r = record_state;
    EXPECT_EQ(r.TimeLevel, d.level);
    EXPECT_EQ(shared.BestScore, d.best);
    EXPECT_EQ(r.PassCount, d.passes);
    EXPECT_EQ(r.FailCount, d.fails);
    EXPECT_EQ(r.StudySeconds, d.seconds);
    EXPECT_EQ(r.PassMarks, d.marks);
    EXPECT_EQ(r.PassedSets, d.passed_sets);
  }
  // Text row as UTF-8, trailing blanks dropped.
  static std::string row_text(int row) { return cp932_to_utf8(window_text_row(row)); }
  static std::string utf8(const std::string& cp932) { return cp932_to_utf8(cp932); }

  HeadlessSession session;
};

}  // namespace pk
