// Start-up as a pupil and a teacher meet it: the settings search, the first start, the sound
// check, the help key, the contents step.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>

#include "main/dispatch.h"
#include "platform/help_opener.h"
#include "records/record_screens.h"
#include "tests/main/program_session.h"
#include "tests/records/waiting_lines.h"

namespace pk {
namespace {

const char* kFirstStartFile =
    "[基本設定]\r\n01記録=c:\\pk\r\n02問題=c:\\pk\r\n03年=1\r\n04組=1\r\n05組mx=20\r\n06番=\r\n"
    "[動作設定]\r\n01個人名=るぴなさん\r\n02[学習年]=1\r\n03単元No=1  1  21 41 61 81 101\r\n"
    "04[表題]=\r\n05[ファイル]=SU7\r\n06[モード]=0\r\n07目次[有,無,選]=目次有\r\n"
    "08名前[有,無]=名前無\r\n09表示[M,W, ]=\r\n10=\r\n11年組[有,無]表示=年組有\r\n"
    "-\r\n-\r\n-\r\n-\r\n";

std::string U(const std::string& cp932) { return cp932_to_utf8(cp932); }

std::string SettingsWith(const std::string& grade, const std::string& klass) {
  std::string s = kFirstStartFile;
  s.replace(s.find("03年=1"), 6, "03年=" + grade);
  s.replace(s.find("04組=1"), 6, "04組=" + klass);
  return s;
}

TEST_F(ProgramTest, FirstStartWritesTheSettingsFileAndReachesTheGradeEntry) {
  keys("<Enter>");  // the dialog's default "c:\pk"
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(bytes_of("/c/pk/menu.ini"), kFirstStartFile);
  EXPECT_TRUE(exists("/c/pk/box"));
  EXPECT_EQ(row(3), U("       い ま は  1 年 1 組"));
  EXPECT_EQ(row(12), U("wav=c:\\pk"));
  EXPECT_EQ(shared.RecordFolder, "c:\\pk");
}

// The share mounted as drive D with its drill folder, no settings anywhere: the first start
// offers d:\pk, so that one Enter sends this computer's runs where the teacher reads them; c:\pk
// is still this computer's own settings folder.
TEST_F(ProgramTest, AFirstStartOffersTheSharesDrillFolder) {
  const std::string share = drive('d');
  mkdirs("/d/pk");
  drive('e');
  mkdirs("/e/pk");  // a later letter's drill folder is not the one offered
  keys("<Enter>");
  std::vector<std::string> shown;  // rows 3 and 10 as the dialog opens
  EXPECT_EQ(run_entry(program_main,
                      [&] {
                        if (shown.empty()) shown = {row(3), row(4), row(10)};
                        if (batches_.empty()) throw IdleStop{};
                        type_next_batch();
                      }),
            -1);
  EXPECT_EQ(main_state.BaseSettings[1], "d:\\pk");
  EXPECT_EQ(shared.RecordFolder, "d:\\pk");
  EXPECT_EQ(main_state.SettingsPath, "c:\\pk\\menu.ini");
  EXPECT_NE(bytes_of("/c/pk/menu.ini").find("01記録=d:\\pk\r\n"), std::string::npos);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], U("共有 D: に d:\\pk が あります。"));
  EXPECT_EQ(shown[1], "  (" + share + ")");
  EXPECT_EQ(shown[2], U("この コンピュータだけ なら c:\\pk。"));
}

TEST_F(ProgramTest, CancelAtTheFirstStartCreatesNothing) {
  keys("<Esc>");
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(exists("/c/pk"));
}

TEST_F(ProgramTest, AnAnswerWithoutTheDrillFolderIsAskedAgain) {
  drive('d');
  mkdirs("/d/other");  // a share mounted (an empty folder is a share not mounted)
  keys("<BS><BS><BS><BS><BS>x:\\data<Enter>");
  keys("<BS><BS><BS><BS><BS>ｄ：＼ＰＫ＼ＤＡＴＡ<Enter>");  // full-width capitals are accepted
  EXPECT_EQ(run(), -1);
  EXPECT_TRUE(exists("/d/pk"));  // made, as the first start makes c:\pk
  EXPECT_EQ(main_state.BaseSettings[1], "d:\\pk");
  EXPECT_EQ(shared.RecordFolder, "d:\\pk");
  // No wave files under c:\pk\box: the sounds come from the record folder.
  EXPECT_EQ(shared.ProgramFolder, "d:\\pk");
}

// An answer whose folder could not take the records is asked again, the reason on screen.
TEST_F(ProgramTest, AFirstStartAnswerOutOfReachIsAskedAgain) {
  std::vector<std::string> reasons;               // row 2 as each dialog opens
  keys("<BS><BS><BS><BS><BS>q:\\pk<Enter>");      // drive Q is not mapped
  keys("<BS><BS><BS><BS><BS>c:\\..\\pk<Enter>");  // a folder off its drive
  keys("<BS><BS><BS><BS><BS>c:\\no\\pk<Enter>");  // c:\no is missing: c:\no\pk cannot be made
  keys("<Enter>");                                // c:\pk
  EXPECT_EQ(run_noting_row(2, reasons), -1);
  ASSERT_GE(reasons.size(), 4u);
  EXPECT_EQ(reasons[0], "");
  EXPECT_EQ(reasons[1], U("q:\\pk  Q: は 未割り当て (PK_DRIVE_Q)"));
  EXPECT_EQ(reasons[2], U("c:\\..\\pk  ファイル名または番号が不正です。"));
  EXPECT_EQ(reasons[3], U("c:\\no\\pk  ファイルまたはフォルダが見つかりません。"));
  EXPECT_EQ(bytes_of("/c/pk/menu.ini"), kFirstStartFile);
  EXPECT_FALSE(exists("/no"));
}

// PK_DRIVE_D set, the share not mounted at this start (its mount point empty) and drive E's
// folder gone: the first start says so in a pupil's words and in the session's log, offers no
// local folder to confirm, refuses the unmounted share's folder (made there it would be on this
// disk), and writes nothing.
TEST_F(ProgramTest, AShareNotMountedIsRefusedAtTheFirstStart) {
  const std::string mount_point = drive('d');
  set_drive('e', root_ + "/gone");
  std::vector<std::string> reasons;  // row 2 as each dialog opens
  keys("<Enter>");                   // a bare Enter: nothing typed
  keys("d:\\pk<Enter>");
  keys("<Esc>");
  testing::internal::CaptureStderr();
  EXPECT_EQ(run_noting_row(2, reasons), 0);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(row(3), U("D: E: に つながりません。"));
  EXPECT_EQ(row(4).substr(0, mount_point.size() + 5), "  (" + mount_point + ") ");  // and E's
  EXPECT_EQ(row(10), U("先生に 知らせてください。"));
  ASSERT_EQ(reasons.size(), 3u);
  EXPECT_EQ(reasons[1], "");  // the bare Enter was asked again, with no reason to give
  EXPECT_EQ(reasons[2], U("d:\\pk  D: に つながりません。"));
  EXPECT_NE(log.find(U("pomorika: D: (" + mount_point +
                       ") に つながりません。 (フォルダが空で、マウントされていません)")),
            std::string::npos)
      << log;
  EXPECT_NE(
      log.find(U("pomorika: E: (" + root_ + "/gone) に つながりません。 (フォルダがありません)")),
      std::string::npos);
  EXPECT_FALSE(exists("/c/pk"));
  EXPECT_FALSE(exists("/d/pk"));
}

// A later start whose record folder is on the unmounted share stops, naming the share.
TEST_F(ProgramTest, ARecordFolderOnAShareNotMountedStopsTheStart) {
  std::string s = kFirstStartFile;
  s.replace(s.find("01記録=c:\\pk"), 11, "01記録=d:\\pk");
  restart_with_settings(s);
  const std::string mount_point = drive('d');
  keys("<Enter>");
  testing::internal::CaptureStderr();
  EXPECT_EQ(run(), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find(mount_point), std::string::npos);
  EXPECT_EQ(row(2), U("D: に つながりません。"));
  EXPECT_EQ(bytes_of("/c/pk/menu.ini"), s);
}

// The grade and class chosen at a first start on the share are what the next start shows, and
// two computers of different classes on one share keep their own: each writes the settings
// file it reads, c:\pk\menu.ini, never the share's (where its sounds come from, none being on C).
TEST_F(ProgramTest, TheFirstStartsClassHoldsAtTheNextStartOnEachComputer) {
  drive('d');
  mkdirs("/d/pk/RFn");
  struct Computer {
    std::string drive_c;
    const char* grade;
    const char* klass;
  };
  const Computer computers[] = {{root_ + "/c", "3", "2"}, {root_ + "/c2", "4", "1"}};
  const auto restart = [this](const std::string& drive_c) {
    discard_open_files();
    reset_shared_state();
    reset_main_state();
    reset_record_state();
    session_.reset();  // the old session unhooks its backend as it goes
    session_ = std::make_unique<HeadlessSession>(9, 0, 0);
    mkdir(drive_c.c_str(), 0777);
    set_drive('c', drive_c);
  };
  for (const Computer& computer : computers) {
    restart(computer.drive_c);
    keys("<BS><BS><BS><BS><BS>d:\\pk<Enter>");
    keys(std::string(computer.grade) + computer.klass + "<Enter>");
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(shared.ProgramFolder, "d:\\pk");  // the sounds' folder
  }
  EXPECT_FALSE(exists("/d/pk/menu.ini"));
  for (const Computer& computer : computers) {
    restart(computer.drive_c);
    EXPECT_EQ(run(), -1);  // stopped at the grade entry
    EXPECT_EQ(main_state.SettingsPath, "c:\\pk\\menu.ini");
    EXPECT_EQ(row(3), U("       い ま は  " + std::string(computer.grade) + " 年 " +
                        computer.klass + " 組"));
    EXPECT_EQ(shared.RecordFolder, "d:\\pk");
  }
}

TEST_F(ProgramTest, SecondStartReadsTheFileAndFindsOneOnDriveD) {
  mkdirs("/c/pk");  // the record folder; the settings are on drive D
  mkdirs("/d/pk");
  drive('d');
  put("/d/pk/menu.ini", SettingsWith("3", "2"));
  keys("0");  // leave the grade entry as it is
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(main_state.SettingsPath, "d:\\pk\\menu.ini");
  EXPECT_EQ(main_state.ClassGrade, "3");
  // The contents open on the grade-3 page with slot 41 highlighted.
  EXPECT_EQ(row(1), U(" かけ算 ３年生       2けたのかけ算1"));
  EXPECT_EQ(window_text_cell(1, 1).colour, 14);
}

TEST_F(ProgramTest, BadSettingsFilesStartWithDefaults) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"LF line ends", "[基本設定]\n01記録=c:\\pk\n03年=2\n04組=1\n05組mx=20\n"},
      {"CR line ends", "[基本設定]\r01記録=c:\\pk\r03年=2\r04組=1\r05組mx=20\r"},
      {"garbage", "[基本設定]\r\n01記録=c:\\pk\r\n\x81\x81\x81\n==\n]]\n-9999=\n\xff\xfe\n"},
      {"grade 7 and a short slot list",
       "[基本設定]\r\n01記録=c:\\pk\r\n03年=7\r\n04組=0\r\n[動作設定]\r\n03単元No=9\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart_with_settings(c.bytes);
    keys("0");
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(shared.RecordFolder, "c:\\pk");
    const double grade = to_number(main_state.ClassGrade);
    EXPECT_GE(grade, 1);
    EXPECT_LE(grade, 6);
    EXPECT_GE(to_number(main_state.ClassNumber), 1);
    EXPECT_NE(window_text_row(0).find("もくじ"), std::string::npos) << row(0);
  }
}

// Values no number can be made of, or that name no class, fall back to their first-start
// values; a class with more than digits keeps only its number.
TEST_F(ProgramTest, UnusableNumbersInTheSettingsFallBack) {
  struct Case {
    const char* line;
    const char* grade;
    const char* klass;
    const char* most_classes;
  };
  const Case cases[] = {
      {"04組=1E999", "1", "1", "20"},       {"05組mx=1E999", "1", "1", "20"},
      {"05組mx=abc", "1", "1", "20"},       {"05組mx=0", "1", "1", "20"},
      {"05組mx=-5", "1", "1", "20"},        {"04組=1\\..\\..\\evil", "1", "1", "20"},
      {"04組=07", "1", "07", "20"},         {"03年=1E999", "1", "1", "20"},
      {"02[学習年]=1E999", "1", "1", "20"}, {"05組mx=30", "1", "1", "30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string bytes = kFirstStartFile;
    const std::string line = c.line;
    const std::string key = line.substr(0, line.find('=') + 1);
    const size_t at = bytes.find(key);
    bytes.replace(at, bytes.find("\r\n", at) - at, line);
    restart_with_settings(bytes);
    keys("0");
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(main_state.ClassGrade, c.grade);
    EXPECT_EQ(main_state.ClassNumber, c.klass);
    EXPECT_EQ(main_state.BaseSettings[5], c.most_classes);
    EXPECT_EQ(to_number(main_state.LearningGrade), 1);
    EXPECT_EQ(learning_log_path(), "c:\\pk\\REC\\" + std::string(c.grade) + "N" + c.klass + ".txt");
  }
}

// A record folder that cannot take the records stops the start, naming the setting and the
// folder, before anything is written: the settings file stays as it was.
TEST_F(ProgramTest, AnUnusableRecordFolderStopsTheStart) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string folder;
    const char* fault;
  };
  const std::string head = "[基本設定]\r\n01記録=";
  const std::string tail = "\r\n03年=1\r\n04組=1\r\n";
  const Case cases[] = {
      {"NUL bytes", std::string(300, '\0'), "", "01記録= が空です。"},
      {"empty", head + tail, "", "01記録= が空です。"},
      {"missing folder", head + "c:\\none\\pk" + tail, "c:\\none\\pk",
       "ファイルまたはフォルダが見つかりません。"},
      {"not a folder", head + "d:\\pk" + tail, "d:\\pk", "フォルダではありません。"},
      {"a NUL byte", head + std::string("c:\\p\0\\pk", 9) + tail, std::string("c:\\p\0\\pk", 9),
       "ファイル名または番号が不正です。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart_with_settings(c.bytes);
    drive('d');
    put("/d/pk", "a file where the folder should be");
    keys("<Enter>");  // the stop message's key
    keys("0");        // would leave the grade entry, were the start to go on
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(row(0), U("記録フォルダ(01記録=)が使えません。"));
    // (a NUL byte shows as a blank cell)
    const std::string shown = c.folder.substr(0, c.folder.find('\0'));
    EXPECT_EQ(window_text_row(1).substr(0, 7 + shown.size()), "01記録=" + shown);
    EXPECT_EQ(row(2), U(c.fault));
    EXPECT_EQ(row(3), U("c:\\pk\\menu.ini"));
    EXPECT_EQ(bytes_of("/c/pk/menu.ini"), c.bytes);
  }
}

// The faults an IT person meets at a start, each named with what to do: a settings file saved as
// UTF-16 (a Windows editor's "Unicode"), a drive that no PK_DRIVE_ variable maps, a Linux path.
// The start stops before any write, and the settings file stays as it was.
TEST_F(ProgramTest, ASettingsFaultSaysWhatToDo) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> rows;
  };
  const std::string head = "[基本設定]\r\n01記録=";
  const std::string tail = "\r\n03年=1\r\n04組=1\r\n";
  const std::string text = cp932_to_utf8(kFirstStartFile);
  const auto utf16 = [&text](bool little_end) {
    std::string out = little_end ? "\xFF\xFE" : "\xFE\xFF";
    for (size_t i = 0; i < text.size();) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      char32_t code = c;
      size_t bytes = 1;
      if (c >= 0xE0) {
        code = ((c & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F);
        bytes = 3;
      } else if (c >= 0xC0) {
        code = ((c & 0x1F) << 6) | (text[i + 1] & 0x3F);
        bytes = 2;
      }
      const char high = static_cast<char>(code >> 8), low = static_cast<char>(code & 0xFF);
      out += little_end ? std::string{low, high} : std::string{high, low};
      i += bytes;
    }
    return out;
  };
  const std::vector<std::string> utf16_rows = {"設定ファイルが UTF-16 です。",
                                               "シフトJIS か UTF-8 で 保存してください。",
                                               "c:\\pk\\menu.ini"};
  const Case cases[] = {
      {"UTF-16, little end first", utf16(true), utf16_rows},
      {"UTF-16, big end first", utf16(false), utf16_rows},
      {"UTF-16 without its mark", utf16(true).substr(2), utf16_rows},
      {"a drive no variable maps",
       head + "z:\\pk" + tail,
       {"記録フォルダ(01記録=)が使えません。", "01記録=z:\\pk", "Z: は 未割り当て (PK_DRIVE_Z)",
        "PK_DRIVE_Z=フォルダ で 割り当てます。", "c:\\pk\\menu.ini"}},
      {"a Linux path",
       head + "/srv/pk" + tail,
       {"記録フォルダ(01記録=)が使えません。", "01記録=/srv/pk", "ドライブ名で 書きます (d:\\pk)。",
        "PK_DRIVE_D=/srv で d:\\pk に なります。", "c:\\pk\\menu.ini"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart_with_settings(c.bytes);
    keys("<Enter>");  // the stop message's key
    keys("0");        // would leave the grade entry, were the start to go on
    EXPECT_EQ(run(), 0);
    for (size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(row(static_cast<int>(r)), U(c.rows[r]));
    EXPECT_EQ(bytes_of("/c/pk/menu.ini"), c.bytes);
  }
}

// At the first start, the same faults of an answer are said beside it.
TEST_F(ProgramTest, AFirstStartAnswerWithoutADriveIsAskedAgainSayingWhy) {
  std::vector<std::string> reasons;  // row 2 as each dialog opens
  keys("<BS><BS><BS><BS><BS>/srv/pk<Enter>");
  keys("<BS><BS><BS><BS><BS><BS><BS>z:\\pk<Enter>");
  keys("<Esc>");
  EXPECT_EQ(run_noting_row(2, reasons), 0);
  ASSERT_EQ(reasons.size(), 3u);
  EXPECT_EQ(reasons[1], U("/srv/pk  ドライブ名で 書きます (d:\\pk)。"));
  EXPECT_EQ(reasons[2], U("z:\\pk  Z: は 未割り当て (PK_DRIVE_Z)"));
}

// A settings file larger than any editor makes (40 GB, nearly all of it a hole): the start stops
// with a message naming it instead of reading it whole, and the file stays as it was.
TEST_F(ProgramTest, AHugeSettingsFileStopsTheStartWithAMessage) {
  mkdirs("/c/pk");
  ASSERT_TRUE(write_sparse_host_file(root_ + "/c/pk/menu.ini", kFirstStartFile, 40LL << 30));
  bool message = false;
  EXPECT_EQ(run_entry(program_main,
                      [&] {
                        message = window().canvas.get(320, 240) == 14;  // a message's silver body
                        if (const char* dir = std::getenv("PK_TEST_PNG_DIR"))
                          write_window_png(std::string(dir) + "/program-huge-settings.png");
                        session_->backend.queue(script_keys("<Enter>").front());
                      }),
            0);
  EXPECT_TRUE(message);
  struct stat st;
  ASSERT_EQ(stat((root_ + "/c/pk/menu.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 40LL << 30);
}

// What rewrites and copies cut short by a kill left behind goes at the start once it is an hour
// old; a rewrite of another workstation that is under way stays.
TEST_F(ProgramTest, TheStartRemovesStaleTemporaryFiles) {
  mkdirs("/c/pk/RFnBack");
  put("/c/pk/menu.ini", kFirstStartFile);
  const char* stale[] = {"/c/pk/.menu.ini.4242.1.pk-tmp", "/c/pk/RFnBack/.KA11.RF.77.2.pk-tmp"};
  for (const char* rel : stale) {
    put(rel, std::string(1000, 'x'));
    const time_t old = time(nullptr) - 2 * 3600;
    const timespec times[2] = {{old, 0}, {old, 0}};
    utimensat(AT_FDCWD, (root_ + rel).c_str(), times, 0);
  }
  put("/c/pk/.name.txt.4243.1.pk-tmp", "under way");
  keys("0");
  EXPECT_EQ(run(), -1);
  for (const char* rel : stale) EXPECT_FALSE(exists(rel)) << rel;
  EXPECT_TRUE(exists("/c/pk/.name.txt.4243.1.pk-tmp"));
}

// Runs whose saves could not be made wait on this computer, c:\pk\waiting-runs.txt: the next start
// that reaches their record folder writes them into their records, each with a line in its
// class's learning log; the runs of another record folder wait on.
TEST_F(ProgramTest, TheStartWritesTheRunsWaitingForItsRecordFolder) {
  mkdirs("/c/pk");
  mkdirs("/d/pk/RFn");
  drive('d');
  std::string settings = kFirstStartFile;
  settings.replace(settings.find("01記録=c:\\pk"), 12, "01記録=d:\\pk");
  put("/c/pk/menu.ini", settings);
  put("/c/pk/waiting-runs.txt",
      waiting_run_line("W U 26/04/09 14:02:11 KA11     1    2    05 P 03 000030 000", "d:\\pk") +
          waiting_run_line("W U 26/04/09 14:05:40 KA11     1    1    05 F 00 000012 000",
                           "e:\\pk"));
  keys("0");
  EXPECT_EQ(run(), -1);
  // Learner 5 of class 2, grade 1: record 305, set 3 passed in 30 s.
  const std::string file = bytes_of("/d/pk/RFn/KA11.RF");
  ASSERT_GE(file.size(), 3050u);
  EXPECT_EQ(file.substr(3040, 10), std::string("\0\0\x03\xe8\0\x1e\0\0\x20\0", 10));
  EXPECT_NE(bytes_of("/d/pk/REC/1N2.txt").find("保存待ちから保存 KA11 1年2組 5番 合格(3) 30秒"),
            std::string::npos);
  const std::string waiting = bytes_of("/c/pk/waiting-runs.txt");
  EXPECT_EQ(waiting.substr(0, 512), std::string(510, ' ') + "\r\n");
  EXPECT_EQ(waiting.substr(512, 4), "W U ");
  // The start goes on as ever, with its own class.
  EXPECT_EQ(main_state.ClassNumber, "1");
  EXPECT_EQ(main_state.CurrentCode, "");
}

TEST_F(ProgramTest, SoundFallsBackToTheRecordFolderAndCopiesTheWaves) {
  std::string s = kFirstStartFile;
  const std::string from = "01記録=c:\\pk";
  s.replace(s.find(from), from.size(), "01記録=E:\\PK\\REC");
  mkdirs("/c/pk");
  put("/c/pk/menu.ini", s);
  drive('e');
  mkdirs("/e/pk/box");
  const std::string wave = bytes_of("/../../" + std::string(PK_WAVE_DIR) + "/pi.wav");
  for (const char* name : {"bu.wav", "pi.wav", "pinpon.wav"})
    put(std::string("/e/pk/box/") + name, wave);
  keys("0");
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(shared.RecordFolder, "e:\\pk");
  EXPECT_EQ(shared.ProgramFolder, "e:\\pk");
  for (const char* name : {"bu.wav", "pi.wav", "pinpon.wav"}) {
    EXPECT_TRUE(exists(std::string("/c/pk/box/") + name)) << name;
  }
}

// Another account's drill folder, or a share's, has no sounds or help pages of its own: the
// installed ones play and show, and the sounds stay this drill folder's (no fallback, no copy).
TEST_F(ProgramTest, ADrillFolderWithoutSoundsOrHelpTakesTheInstalledCopies) {
  set_installed_data_folder(std::string(PK_WAVE_DIR) + "/..");
  std::string s = kFirstStartFile;
  s.replace(s.find("01記録=c:\\pk"), 11, "01記録=d:\\pk");
  mkdirs("/c/pk");
  put("/c/pk/menu.ini", s);
  drive('d');
  mkdirs("/d/pk");  // the record folder, without box\ (were it taken, the sounds would be its)
  keys("0");
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(shared.ProgramFolder, "c:\\pk");
  EXPECT_FALSE(exists("/c/pk/box/pi.wav"));
  const std::string page = help_page_for("c:\\pk\\help\\pk.hlp");
  EXPECT_EQ(page.substr(page.size() - std::string("/help/pk.html").size()), "/help/pk.html");
  set_installed_data_folder("");
  EXPECT_EQ(help_page_for("c:\\pk\\help\\pk.hlp"), "");
}

// A FIFO where the test sound should be: the start goes on (the sounds then come from the
// record folder), it does not wait for a writer.
TEST_F(ProgramTest, AFifoInTheSoundFolderDoesNotHangTheStart) {
  mkdirs("/c/pk/box");
  put("/c/pk/menu.ini", kFirstStartFile);
  for (const char* name : {"pi.wav", "bu.wav"})
    ASSERT_EQ(mkfifo((root_ + "/c/pk/box/" + name).c_str(), 0666), 0);
  keys("0");
  EXPECT_EQ(run(), -1);
  EXPECT_NE(window_text_row(0).find("もくじ"), std::string::npos) << row(0);
}

// A settings file made read-only: a new unit choice is not remembered, which a message says
// once; the pupil goes on to the unit, and the file stays as it was.
TEST_F(ProgramTest, AReadOnlySettingsFileIsLeftAsItWasAndTheRunGoesOn) {
  mkdirs("/c/pk");
  put("/c/pk/menu.ini", kFirstStartFile);
  chmod((root_ + "/c/pk/menu.ini").c_str(), 0444);
  keys("0<Down><Enter>");  // slot 2: a changed choice, the write is refused
  keys("<Enter>");         // the message read
  keys("0<Enter>");        // back from the learner prompt to the contents
  keys("<Down><Enter>");   // slot 3: refused again, without a message
  int messages = 0;
  EXPECT_EQ(run_entry(program_main,
                      [&] {
                        // The message's silver body, right of the grade entry's silver panel.
                        messages += window().canvas.get(580, 195) == 14;
                        if (batches_.empty()) throw IdleStop{};
                        type_next_batch();
                      }),
            -1);
  EXPECT_EQ(messages, 1);
  EXPECT_EQ(main_state.CurrentCode, "BAN1");  // slot 3's unit: the run went on
  EXPECT_EQ(row(10).find(U("あなたの")), 10u) << row(10);
  EXPECT_EQ(bytes_of("/c/pk/menu.ini"), kFirstStartFile);
  struct stat st;
  ASSERT_EQ(stat((root_ + "/c/pk/menu.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
}

TEST_F(ProgramTest, HelpKeyOpensTheContentsBeforeAnyUnit) {
  mkdirs("/c/pk");
  put("/c/pk/menu.ini", kFirstStartFile);
  keys("<F1>0<F1>");
  EXPECT_EQ(run(), -1);
  ASSERT_EQ(requests().size(), 2u);
  EXPECT_NE(requests()[0].find("show_help"), std::string::npos);
  EXPECT_NE(requests()[0].find(" 0 "), std::string::npos);
}

TEST_F(ProgramTest, EmptySlotIsRefusedAndCodeFiftyFiveEnds) {
  mkdirs("/c/pk");
  put("/c/pk/menu.ini", kFirstStartFile);
  // Slot 17 (empty): Right to 11, then Down six times, Enter; then slot 1 and code 55.
  keys("0<Right><Down><Down><Down><Down><Down><Down><Enter>");
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(main_state.CurrentSlot, 17);
  EXPECT_EQ(main_state.CurrentCode, "");
}

TEST_F(ProgramTest, SlotWhoseUnitIsNotBuiltIsRefusedBeforeAnyRecord) {
  // Slot 14 with its unit withheld, as if not built yet: chosen from the menu, and fixed by
  // "目次無".
  for (const char* mode : {"目次有", "目次無"}) {
    SCOPED_TRACE(mode);
    TearDown();
    SetUp();
    ClearTestUnits();
    WithholdUnitForTest("M_TOBI5");
    mkdirs("/c/pk");
    put("/c/pk/menu.ini", settings_file(1, 14, mode));
    keys("0<Enter>");  // the menu on slot 14, chosen; then the learner 1 and set 1 a pupil types
    keys("1<Enter>");
    keys("1<Enter>");
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(main_state.CurrentSlot, 14);
    EXPECT_EQ(main_state.CurrentCode, "");  // nothing was prepared
    EXPECT_NE(window_text_row(0).find("もくじ"), std::string::npos) << row(0);  // the menu again
    EXPECT_FALSE(exists("/c/pk/RFn"));  // no record file opened or made
  }
  ClearTestUnits();
}

}  // namespace
}  // namespace pk
