// Files made huge: 40 GB each, all of it a hole but a few bytes (which costs no room on the disk).
// Every screen of the teacher's menu and the class record screen goes on, each showing what it
// shows or a message naming the file; none reads the whole of a file to show a part of it.
#include <sys/stat.h>

#include <functional>

#include "platform/files.h"
#include "records/teacher_settings.h"
#include "tests/records/teacher/teacher_fixture.h"

namespace pk {
namespace {

constexpr long long kHuge = 40LL << 30;

class OversizedFiles : public TeacherTest {
 protected:
  void SetUp() override {
    TeacherTest::SetUp();
    for (const char* folder : {"/pk/RFn", "/pk/RFnBack", "/pk/REC"})
      mkdir((root_ + folder).c_str(), 0777);
    // Learner 1 of KA11 passed sets 1 to 3 in 100 s; SU7 holds no record, but a backup.
    sparse("/pk/RFn/KA11.RF", unit_record(0, 3000, 100, 0, static_cast<int16_t>(0xE000)));
    sparse("/pk/RFn/SU7.RF", "");
    put("/pk/RFnBack/SU7.RF", std::string(9, '\0') + "\x01");
    sparse("/pk/name.RF", std::string(2, '\0') + "さくら" + std::string(12, ' '));
    sparse("/pk/REC/1N1.txt", "26/04/09 08:50 1年  1組    3回   1分 / 1年 たしざん(1)   \r\n");
    sparse("/pk/menu.ini", "[基本設定]\r\n");
  }
  void sparse(const std::string& rel, const std::string& head) {
    ASSERT_TRUE(write_sparse_host_file(root_ + rel, head, kHuge));
  }
  long long size_of(const std::string& rel) {
    struct stat st;
    return stat((root_ + rel).c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
  }
  // A screen run with `keys` typed at its waits, one step each; true when it returned by itself.
  bool screen(const std::function<void()>& f, std::initializer_list<const char*> keys,
              const std::function<void()>& look = {}) {
    bool first = true;
    for (const char* k : keys) {
      then(k, first ? look : std::function<void()>{});
      first = false;
    }
    return run(f);
  }
};

TEST_F(OversizedFiles, EveryTeachersScreenGoesOn) {
  teacher_screen();
  EXPECT_TRUE(screen(ShowClassTimeTable, {"x"}, [&] {
    EXPECT_EQ(row_from(2, 0).find(utf8("さくら")), 0u) << row_from(2, 0);
  }));
  EXPECT_TRUE(screen(ShowClassSetTable, {"x"}));
  EXPECT_TRUE(screen(ShowClassPassGraph, {"x"}));
  EXPECT_TRUE(screen(ShowClassUnitTotals, {"0"}));
  EXPECT_TRUE(screen(ShowLearnerSummary, {"1<Enter>", "0"}));
  EXPECT_TRUE(screen(ShowClassSummary, {"0"}));
  for (const auto summary : {ShowGradeSummary, ShowAllGradesSummary}) {
    // Every page to its end: the units' files are read as far as the summaries add them.
    EXPECT_TRUE(screen(summary, {"x", "x", "x", "x", "x", "x", "x"}));
  }
  EXPECT_TRUE(screen(CorrectRecords, {"0"}, [&] {
    EXPECT_EQ(row_from(16, 8).substr(0, 3), "111");  // learner 1's marks
  }));
  EXPECT_TRUE(screen(ShowLearningLog, {"0"}, [&] {
    EXPECT_EQ(row_from(12, 0).substr(0, 20), utf8("  1 26/04/09 08:50 1"));
  }));
  EXPECT_TRUE(screen(ShowContents, {"0"}));
  teacher.NameDisplayMarker = "NAME";
  EXPECT_TRUE(screen(ShowNames, {"0"}, [&] {
    EXPECT_NE(row_from(13, 8).find(utf8("さくら")), std::string::npos) << row_from(13, 8);
  }));
  EXPECT_TRUE(screen(ShowSettingsFile, {"x"}, [&] {
    EXPECT_EQ(row_from(1, 42), utf8("c:\\pk\\menu.iniは大きすぎます (1 MB まで)"));
  }));
  // The erasures: KA11 moved as it is, SU7's empty file deleted beside its backup.
  EXPECT_TRUE(screen(EraseCurrentUnit, {"5"}));
  EXPECT_EQ(size_of("/pk/RFnBack/KA11.RF"), kHuge);
  teacher.EraseScope = "全部";
  EXPECT_TRUE(screen(EraseUnitRecords, {"5"}));
  EXPECT_EQ(size_of("/pk/RFn/SU7.RF"), -1);
  EXPECT_EQ(bytes_of("/pk/RFnBack/SU7.RF"), std::string(9, '\0') + "\x01");
  EXPECT_TRUE(screen(EraseNames, {"5"}));
  EXPECT_EQ(size_of("/pk/nameBack.RF"), kHuge);
}

// A huge teacher.ini at the class record screen: a message naming it, once a run; the codes are
// unknown, so the entry code opens nothing, and the screen appends to a huge log as ever.
TEST_F(OversizedFiles, TheClassRecordScreenWithAHugeTeacherFileAndLog) {
  sparse("/pk/teacher.ini", "aux_entry=+-\r\n");
  static int menus = 0;
  menus = 0;
  set_auxiliary_menu([] { ++menus; });
  const auto dialog_shown = [] { return pixel(320, 240) == 14; };  // the message's silver body
  then("<Enter>", [&] {
    save_png("class-record-huge-teacher-file");
    EXPECT_TRUE(dialog_shown());
  });
  then("+-<Enter>", [&] { EXPECT_FALSE(dialog_shown()); });
  EXPECT_TRUE(run(show_class_record));
  then("+-<Enter>", [&] { EXPECT_FALSE(dialog_shown()); });  // said once
  EXPECT_TRUE(run(show_class_record));
  set_auxiliary_menu(nullptr);
  EXPECT_EQ(menus, 0);
  EXPECT_FALSE(teacher_settings().Known);
  EXPECT_EQ(size_of("/pk/REC/1N1.txt"), kHuge + 2 * 59);
}

}  // namespace
}  // namespace pk
