// Record maintenance: the correction of pass marks and best scores, and the erasures of record and
// name files with their backups.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "platform/errors.h"
#include "platform/events.h"
#include "platform/files.h"
#include "tests/records/teacher/teacher_fixture.h"

namespace pk {
namespace {

class Maintenance : public TeacherTest {
 protected:
  void SetUp() override {
    TeacherTest::SetUp();
    mkdir((root_ + "/pk/RFn").c_str(), 0777);
    teacher_screen();
  }
  // KA11 with learner 1: level 5, best 7, 2 passes and 1 failure, 100 s, sets 1 and 17 passed;
  // learner 2: sets 1 to 3.
  std::string fixture() {
    std::string file;
    set_learner(file, 1, unit_record(5007, 2001, 100, 0x8000, static_cast<int16_t>(0x8000)));
    set_learner(file, 2, unit_record(1003, 3000, 50, 0, static_cast<int16_t>(0xE000)));
    put("/pk/RFn/KA11.RF", file);
    return file;
  }
  static std::string be16(int v) { return be({(v >> 8) & 0xFF, v & 0xFF}); }
  std::string backup(const std::string& name) { return bytes_of("/pk/RFnBack/" + name); }
  bool exists(const std::string& rel) {
    struct stat st;
    return stat((root_ + rel).c_str(), &st) == 0;
  }
  // The backups put aside in dated folders of RFnBack: folder name -> the file's bytes.
  std::map<std::string, std::string> dated_backups(const std::string& name) {
    std::map<std::string, std::string> found;
    if (DIR* dir = opendir((root_ + "/pk/RFnBack").c_str())) {
      while (const dirent* e = readdir(dir)) {
        const std::string folder = e->d_name;
        if (folder == "." || folder == ".." || folder.find('.') != std::string::npos) continue;
        found[folder] = backup(folder + "/" + name);
      }
      closedir(dir);
    }
    return found;
  }
  long writes_of(const std::string& rel) {
    const auto it = file_use().find(root_ + rel);
    return it == file_use().end() ? 0 : it->second.writes;
  }
};

TEST_F(Maintenance, TheCorrectionScreenShowsTheLegendTheTraceAndOneLearner) {
  fixture();
  put("/pk/name.RF", names_file({{1, "ながいなまえです"}}));
  record_state.RecordPathTail = "\\pk\\RFn\\KA11.RF";
  then("0", [&] {
    save_png("record-correction");
    const char* legend[] = {"/:全て ｢0｣", "*:全て ｢1｣", "-:０に変更", "+:１に変更",
                            ".:挑戦→０",  "5:記録 go!", "0:中    止"};
    for (int n = 0; n < 7; ++n) EXPECT_EQ(row_from(4 + n, 29), utf8(legend[n]));
    EXPECT_EQ(row_text(12), utf8("1年1組\\pk\\RFn\\KA11.RFKA11<RFN1$"));
    EXPECT_EQ(row_text(15), utf8("( 1)↓↑/ 1 / 2 / 3 / 4 / 5 / 6 / 7 / 8 try"));
    EXPECT_EQ(window_text_cell(0, 15).colour, 9);
    EXPECT_EQ(row_text(16),
              utf8("ながいな1" + std::string(15, '0') + "1" + std::string(15, '0') + "  7"));
    EXPECT_EQ(window_text_cell(8, 16).colour, 5);
    EXPECT_EQ(cell(8, 17), "^");
    EXPECT_EQ(cell(8, 18), utf8("→"));
    EXPECT_EQ(cell(38, 18), utf8("←"));
    EXPECT_EQ(row_text(0), " " + std::string(39, '*'));
  });
  reset_file_use();
  EXPECT_TRUE(run(CorrectRecords));
  EXPECT_EQ(writes_of("/pk/RFn/KA11.RF"), 0);  // "0" drops the edits and writes nothing
  EXPECT_EQ(window().text_colour, 7);
}

TEST_F(Maintenance, EditsAreWrittenOnFiveAndOnlyWhereTheTeacherChangedSomething) {
  struct Case {
    const char* keys;
    int learner;         // whose record changes; 0 none
    std::string record;  // learner's record afterwards
  };
  const Case cases[] = {
      // "." zeroes the best score; level, runs and seconds stay.
      {".5", 1, unit_record(5000, 2001, 100, 0x8000, static_cast<int16_t>(0x8000))},
      {"/5", 1, unit_record(5007, 2001, 100, 0, 0)},
      {"*5", 1, unit_record(5007, 2001, 100, -1, -1)},
      // "-" clears mark 1 and moves on; "+" sets mark 2 and 3.
      {"-++5", 1, unit_record(5007, 2001, 100, 0x8000, 0x6000)},
      // The caret stays where it was when the learner changes.
      {"\x1c\x1c\x1c\x1f+5", 2, unit_record(1003, 3000, 50, 0, static_cast<int16_t>(0xF000))},
      // Limits: Up at learner 1, Left at mark 1 change nothing.
      {"\x1e\x1d-5", 1, unit_record(5007, 2001, 100, 0x8000, 0)},
      // "+" at mark 32 sets it and the caret stays at 32.
      {"\x1c\x1c\x1c\x1c\x1c\x1c\x1c\x1c\x1c\x1c\x1c\x1c\x1c\x1c\x1c\x1c\x1c\x1c\x1c\x1c\x1c\x1c"
       "\x1c"
       "\x1c\x1c\x1c\x1c\x1c\x1c\x1c\x1c\x1c\x1c++5",
       1, unit_record(5007, 2001, 100, static_cast<int16_t>(0x8001), static_cast<int16_t>(0x8000))},
      // Other keys change nothing; "5" without a change writes nothing.
      {"xa9 \r\x1b"
       "5",
       0, ""},
      {"+0", 0, ""},  // "0" drops the edit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const std::string before = fixture();
    reset_file_use();
    record_state.PreviousSaver = 0;
    session.backend.queue_keys(c.keys);
    EXPECT_TRUE(run(CorrectRecords));
    std::string want = before;
    if (c.learner > 0) want.replace(static_cast<size_t>(c.learner - 1) * 10, 10, c.record);
    EXPECT_EQ(unit_file(), want);
    EXPECT_EQ(writes_of("/pk/RFn/KA11.RF"), c.learner > 0 ? 1 : 0);
    const bool written = std::string(c.keys).back() == '5';
    EXPECT_EQ(record_state.PreviousSaver, written ? 49 : 0);
  }
}

TEST_F(Maintenance, APassSavedMeanwhileStaysWhileTheTeachersEditLands) {
  fixture();
  then("\x1c+5", [&] {
    // Another workstation saves learner 1 meanwhile: set 5 passed, a lower level, a run more.
    std::string file = unit_file();
    file.replace(0, 10, unit_record(4007, 3001, 160, 0x8000, static_cast<int16_t>(0x8800)));
    put("/pk/RFn/KA11.RF", file);
  });
  EXPECT_TRUE(run(CorrectRecords));
  // The teacher's mark 2 lands beside the pupil's set 5, with the pupil's level, runs and time.
  EXPECT_EQ(record(unit_file(), 1),
            unit_record(4007, 3001, 160, 0x8000, static_cast<int16_t>(0xC800)));
  // The best score cleared while a pupil's save raised the runs again.
  then("\x1c\x1c+.5", [&] {
    std::string file = unit_file();
    file.replace(0, 10, unit_record(4009, 4001, 200, 0x8000, static_cast<int16_t>(0xCC00)));
    put("/pk/RFn/KA11.RF", file);
  });
  EXPECT_TRUE(run(CorrectRecords));
  EXPECT_EQ(record(unit_file(), 1),
            unit_record(4000, 4001, 200, 0x8000, static_cast<int16_t>(0xEC00)));
}

TEST_F(Maintenance, WithoutAUnitTheCorrectionShowsZerosAndWritesNothing) {
  main_state.CurrentCode = "-";
  then("*5", [&] { EXPECT_EQ(row_from(16, 8), std::string(32, '0') + "  0"); });
  EXPECT_TRUE(run(CorrectRecords));
  EXPECT_FALSE(exists("/pk/RFn/-.RF"));
}

TEST_F(Maintenance, TheOneUnitErasureMovesTheFileIntoTheBackupFolder) {
  const std::string data = fixture();
  put("/pk/RFn/KA11.RF3", "grid");
  then("5", [&] {
    save_png("erasure-one-unit");
    EXPECT_EQ(row_from(13, 2), utf8("消去 1年  1組 単元 「たしざん(1)」"));
    EXPECT_EQ(row_text(14), utf8("  \\pk\\RFn\\KA11.RFKA11"));
    EXPECT_EQ(row_from(20, 6), utf8("( 5:消去(初期化)go!  0:中 止 )"));
  });
  EXPECT_TRUE(run(EraseCurrentUnit));
  EXPECT_EQ(backup("KA11.RF"), data);
  EXPECT_FALSE(exists("/pk/RFn/KA11.RF"));
  EXPECT_EQ(bytes_of("/pk/RFn/KA11.RF3"), "grid");  // the grid times survive every erasure
  EXPECT_EQ(teacher.EraseScope, "単元");
  // A second erasure of the unit finds the file its opening made: empty, it replaces no backup.
  then("5");
  EXPECT_TRUE(run(EraseCurrentUnit));
  EXPECT_EQ(backup("KA11.RF"), data);
  EXPECT_FALSE(exists("/pk/RFn/KA11.RF"));
  // A file with records in it replaces the backup.
  std::string newer(500, '\0');
  newer[3] = 1;
  put("/pk/RFn/KA11.RF", newer);
  then("5");
  EXPECT_TRUE(run(EraseCurrentUnit));
  EXPECT_EQ(backup("KA11.RF"), newer);
}

// A pupil who found the codes erases every unit, runs one set and erases again; a teacher erases
// twice in the same second. The newest backup stands in RFnBack, each one it displaced in a folder
// named by the moment of the erasure: no sequence of erasures loses a record for good.
TEST_F(Maintenance, EveryErasuresBackupIsKept) {
  const std::string school = fixture();
  teacher.EraseScope = "全部";
  then("5");
  EXPECT_TRUE(run(EraseUnitRecords));
  EXPECT_EQ(backup("KA11.RF"), school);
  shared.UserNumber = 5;  // the pupil's run
  read_unit_record();
  shared.Selection = 1;
  main_state.ElapsedSeconds = 30;
  record_pass();
  const std::string one_run = unit_file();
  then("5");
  EXPECT_TRUE(run(EraseUnitRecords));
  EXPECT_EQ(backup("KA11.RF"), one_run);
  std::map<std::string, std::string> dated = dated_backups("KA11.RF");
  ASSERT_EQ(dated.size(), 1u);
  const std::string stamp = dated.begin()->first;
  EXPECT_EQ(stamp.size(), 15u);
  EXPECT_EQ(stamp.substr(0, 9), "20260410-");  // yyyymmdd-hhmmss of the erasure
  EXPECT_EQ(dated.begin()->second, school);

  // Two more in one second: the second folder of that second is "-2".
  put("/pk/RFn/KA11.RF", school);
  then("5");
  EXPECT_TRUE(run(EraseCurrentUnit));
  put("/pk/RFn/KA11.RF", one_run + "\x01");
  then("5");
  EXPECT_TRUE(run(EraseCurrentUnit));
  EXPECT_EQ(backup("KA11.RF"), one_run + "\x01");
  dated = dated_backups("KA11.RF");
  ASSERT_EQ(dated.size(), 3u);
  const std::string last = std::prev(dated.end())->first;
  EXPECT_EQ(last.substr(last.size() - 2), "-2");
  EXPECT_EQ(dated[last], school);
  EXPECT_EQ(dated[last.substr(0, 15)], one_run);

  // The file the next opening makes holds no record: it displaces nothing.
  then("5");
  EXPECT_TRUE(run(EraseCurrentUnit));
  EXPECT_EQ(backup("KA11.RF"), one_run + "\x01");
  EXPECT_EQ(dated_backups("KA11.RF").size(), 3u);

  // The names likewise: nameBack.RF is the newest, the one it displaced in a dated folder.
  const std::string first_names = names_file({{1, "さくら"}});
  put("/pk/name.RF", first_names);
  then("5");
  EXPECT_TRUE(run(EraseNames));
  put("/pk/name.RF", names_file({{2, "ひかる"}}));
  then("5");
  EXPECT_TRUE(run(EraseNames));
  EXPECT_EQ(bytes_of("/pk/nameBack.RF"), names_file({{2, "ひかる"}}));
  bool kept = false;
  for (const auto& [folder, bytes] : dated_backups("nameBack.RF")) kept |= bytes == first_names;
  EXPECT_TRUE(kept);
}

TEST_F(Maintenance, AnyKeyButFiveErasesNothing) {
  const std::string data = fixture();
  const struct {
    const char* typed;
    const char* key;
  } keys[] = {{"0", "0"}, {"<Esc>", "\x1b"}, {"<Down>", "\x1f"}, {"4", "4"}};
  for (const auto& k : keys) {
    then(k.typed);
    EXPECT_TRUE(run(EraseCurrentUnit));
    EXPECT_EQ(teacher.MenuKey, k.key);  // for the header's editor once the menu is back
    teacher.EraseScope = "全部";
    then(k.typed);
    EXPECT_TRUE(run(EraseUnitRecords));
    then(k.typed);
    EXPECT_TRUE(run(EraseNames));
  }
  EXPECT_EQ(unit_file(), data);
  EXPECT_FALSE(exists("/pk/RFnBack"));
}

TEST_F(Maintenance, JYOU31MovesItsDiagnosisFileToo) {
  main_state.CurrentSlot = 41;
  main_state.CurrentSlotText = "41";
  InitRangeHeader();
  put("/pk/RFn/JYOU31.RF", std::string(9, '\0') + "\x01");
  put("/pk/RFn/JYOU31.RF2", std::string(100, '7'));
  teacher.EraseScope = "単元";
  then("5");
  EXPECT_TRUE(run(EraseUnitRecords));
  EXPECT_EQ(backup("JYOU31.RF2"), std::string(100, '7'));
  EXPECT_FALSE(exists("/pk/RFn/JYOU31.RF2"));
  EXPECT_FALSE(exists("/pk/RFn/JYOU31.RF"));
}

TEST_F(Maintenance, EveryUnitsErasureSkipsEmptySlotsAndGoesOnPastMissingFiles) {
  fixture();
  put("/pk/RFn/SU7.RF", std::string(9, '\0') + "\x02");
  put("/pk/RFn/-.RF", "stray");
  teacher.EraseScope = "全部";
  then("5");
  EXPECT_TRUE(run(EraseUnitRecords));
  EXPECT_EQ(backup("SU7.RF"), std::string(9, '\0') + "\x02");
  EXPECT_NE(backup("KA11.RF"), "(missing)");
  EXPECT_FALSE(exists("/pk/RFn/KA11.RF"));
  EXPECT_EQ(bytes_of("/pk/RFn/-.RF"), "stray");  // no slot names it
  EXPECT_EQ(backup("KA12.RF"), "(missing)");
  // The last unit had no file: its path and "なし".
  EXPECT_EQ(row_from(14, 2), utf8("c:\\pk\\RFn\\ROME63.RFなし"));
  EXPECT_EQ(main_state.CurrentCode, "KA11");
}

TEST_F(Maintenance, AMoveThatFailsLeavesTheFileTheUnitsAfterItAndTheOldBackup) {
  fixture();
  put("/pk/RFn/SU7.RF", std::string(9, '\0') + "\x02");
  put("/pk/RFn/SU10.RF", std::string(9, '\0') + "\x03");
  mkdir((root_ + "/pk/RFnBack").c_str(), 0777);
  mkdir((root_ + "/pk/RFnBack/SU10.RF").c_str(), 0777);  // no file can take the backup's name
  teacher.EraseScope = "全部";
  then("5");
  EXPECT_NE(error_of([&] { run(EraseUnitRecords); }), 0);
  EXPECT_EQ(backup("SU7.RF"), std::string(9, '\0') + "\x02");  // the units before it are moved
  EXPECT_FALSE(exists("/pk/RFn/SU7.RF"));
  EXPECT_EQ(bytes_of("/pk/RFn/SU10.RF"), std::string(9, '\0') + "\x03");  // it stays
  EXPECT_NE(unit_file(), "(missing)");  // the units after it are untouched
}

TEST_F(Maintenance, AReadOnlyBackupFolderLeavesTheFileAndItsOldBackup) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  const std::string data = fixture();
  mkdir((root_ + "/pk/RFnBack").c_str(), 0777);
  put("/pk/RFnBack/KA11.RF", "older");
  chmod((root_ + "/pk/RFnBack").c_str(), 0555);
  then("5");
  EXPECT_NE(error_of([&] { run(EraseCurrentUnit); }), 0);
  chmod((root_ + "/pk/RFnBack").c_str(), 0777);
  EXPECT_EQ(unit_file(), data);
  EXPECT_EQ(backup("KA11.RF"), "older");
}

TEST_F(Maintenance, WithoutAUnitTheOneUnitErasuresFindNoFile) {
  main_state.CurrentCode = "-";
  then("5");
  EXPECT_TRUE(run(EraseCurrentUnit));
  EXPECT_EQ(row_from(14, 2), utf8("c:\\pk\\RFn\\-.RFなし"));
  EXPECT_FALSE(exists("/pk/RFn/-.RF"));
}

TEST_F(Maintenance, TheNameErasure) {
  const std::string names = names_file({{1, "さくら"}});
  put("/pk/name.RF", names);
  then("5", [&] {
    save_png("erasure-names");
    EXPECT_EQ(row_from(12, 2), utf8("名前 消去"));
    EXPECT_EQ(row_from(14, 2), utf8("  c:\\pk\\name.RF"));
    EXPECT_EQ(row_from(16, 2), utf8("c:\\pk\\nameBack.RF に バックアップします"));
  });
  EXPECT_TRUE(run(EraseNames));
  EXPECT_EQ(bytes_of("/pk/nameBack.RF"), names);
  EXPECT_FALSE(exists("/pk/name.RF"));
  EXPECT_EQ(teacher.EraseScope, "");  // the scope of the record erasures is not the name's
  // Without a name.RF: its path and "なし".
  then("5");
  EXPECT_TRUE(run(EraseNames));
  EXPECT_EQ(row_from(14, 2), utf8("c:\\pk\\name.RFなし"));
  // A name file of blank names only replaces no backup.
  put("/pk/name.RF", names_file({}));
  then("5");
  EXPECT_TRUE(run(EraseNames));
  EXPECT_EQ(bytes_of("/pk/nameBack.RF"), names);
  EXPECT_FALSE(exists("/pk/name.RF"));
}

// The share goes away while the teacher's menu is open (before a screen, or at its confirmation):
// the erasures and the correction name the drive and its folder as the start does, and end
// nothing; the menu goes on. A correction whose "5" met the share away keeps its edits on the
// screen, for a "5" once the share is back.
TEST_F(Maintenance, AShareGoneAwayEndsNoErasureNorCorrection) {
  const std::string share = root_ + "/share";
  mkdir(share.c_str(), 0777);
  mkdir((share + "/pk").c_str(), 0777);
  mkdir((share + "/pk/RFn").c_str(), 0777);
  set_drive('d', share);
  shared.RecordFolder = "d:\\pk";
  std::string file;
  set_learner(file, 1, unit_record(5007, 2001, 100, 0, static_cast<int16_t>(0x8000)));
  ASSERT_TRUE(write_host_file(share + "/pk/RFn/KA11.RF", file));
  const auto away = [&] { ASSERT_EQ(rename(share.c_str(), (share + "-away").c_str()), 0); };
  const auto back = [&] { ASSERT_EQ(rename((share + "-away").c_str(), share.c_str()), 0); };
  const std::string said = utf8("D: に つながりません。 (" + utf8_to_cp932(share) + ")");
  const auto says_share_away = [&] {
    EXPECT_EQ(row_from(22, 2), said);
    EXPECT_EQ(row_from(23, 2), utf8("(何かキーを 押してください)"));
  };
  struct Case {
    const char* name;
    void (*screen)();
    bool away_at_confirmation;  // else before the screen opens
  } cases[] = {
      {"one unit", EraseCurrentUnit, true},          {"one unit, before", EraseCurrentUnit, false},
      {"every unit", EraseUnitRecords, true},        {"names", EraseNames, true},
      {"correction, before", CorrectRecords, false},
  };
  teacher.EraseScope = "全部";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.away_at_confirmation) {
      then("5", away);
    } else {
      away();
    }
    then(" ", [&] {
      says_share_away();
      save_png("share-away");
    });
    EXPECT_TRUE(run(c.screen));
    back();
    EXPECT_EQ(read_host_file(share + "/pk/RFn/KA11.RF"), file);
    EXPECT_EQ(main_state.CurrentCode, "KA11");
  }
  then("\x1c+5", away);  // mark 2 set
  then("5", [&] {
    EXPECT_EQ(row_from(22, 2), said);
    EXPECT_EQ(row_from(23, 2), utf8("つながってから もう一度 どうぞ"));
    back();
  });
  EXPECT_TRUE(run(CorrectRecords));
  EXPECT_EQ(record(read_host_file(share + "/pk/RFn/KA11.RF"), 1),
            unit_record(5007, 2001, 100, 0, static_cast<int16_t>(0xC000)));
}

}  // namespace
}  // namespace pk
