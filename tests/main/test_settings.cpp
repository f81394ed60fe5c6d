#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "main/catalogue.h"
#include "main/settings.h"
#include "platform/dos_path.h"
#include "platform/files.h"
#include "platform/text.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace pk {
namespace {

namespace fs = std::filesystem;

class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("pk-settings-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "pk");
    clear_drive_map();
    set_drive('c', dir_.string());
    reset_main_state();
    reset_shared_state();
    LoadCatalogue();
  }
  void TearDown() override {
    close_file();
    fs::remove_all(dir_);
  }
  void WriteFile(const std::string& bytes) {
    std::ofstream(dir_ / "pk" / "menu.ini", std::ios::binary) << bytes;
  }
  std::string ReadFile() {
    std::ifstream in(dir_ / "pk" / "menu.ini", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void Parse(const std::string& bytes) {
    WriteFile(bytes);
    open_file("c:\\pk\\menu.ini", 1, 1);
    ParseSettings();
  }
  fs::path dir_;
};

TEST_F(Settings, FirstStartValuesWriteTheTwentyTwoLines) {
  MainState& m = main_state;
  m.BaseSettings[1] = m.BaseSettings[2] = "c:\\pk";
  m.BaseSettings[3] = "1";
  m.BaseSettings[4] = "1";
  m.BaseSettings[5] = "20";
  const char* defaults[] = {
      "るぴなさん", "1", "1  1  21 41 61 81 101", "", "", "", "目次有", "名前無", "", "", "年組有"};
  for (int k = 1; k <= 11; ++k) m.OperationSettings[k] = defaults[k - 1];
  ApplySettings();
  shared.ProgramFolder = "c:\\pk";
  WriteSettingsFile();
  const std::string expected =
      "[基本設定]\r\n01記録=c:\\pk\r\n02問題=c:\\pk\r\n03年=1\r\n04組=1\r\n05組mx=20\r\n06番=\r\n"
      "[動作設定]\r\n01個人名=るぴなさん\r\n02[学習年]=1\r\n03単元No=1  1  21 41 61 81 101\r\n"
      "04[表題]=\r\n05[ファイル]=SU7\r\n06[モード]=0\r\n07目次[有,無,選]=目次有\r\n"
      "08名前[有,無]=名前無\r\n09表示[M,W, ]=\r\n10=\r\n11年組[有,無]表示=年組有\r\n"
      "-\r\n-\r\n-\r\n-\r\n";
  EXPECT_EQ(ReadFile(), expected);
}

TEST_F(Settings, ParseTakesTheGradesFieldAndItsCode) {
  Parse("[基本設定]\r\n03年=3\r\n[動作設定]\r\n03単元No=1  1  21 41 61 81 101\r\n07x=目次無\r\n");
  EXPECT_EQ(main_state.CurrentSlotText, "41");
  EXPECT_EQ(main_state.SlotCode, "JYOU31");
  EXPECT_EQ(main_state.ContentsMode, "目次無");
}

TEST_F(Settings, KeyLinesAndHeaders) {
  // A second "=" stays in the value, a line without "=" is its own value, the last line wins,
  // a header with a trailing blank is no header, LF line ends are read too.
  Parse("junk before\n[基本設定]\n01a=x=y\n04nothing\n04組=2\n[動作設定] \n05組mx=9\n");
  EXPECT_EQ(main_state.BaseSettings[1], "x=y");
  EXPECT_EQ(main_state.BaseSettings[4], "2");
  EXPECT_EQ(main_state.BaseSettings[5], "9");
  EXPECT_EQ(main_state.OperationSettings[5], "");
}

TEST_F(Settings, HandEditedFilesDoNotEndTheProgram) {
  // Unknown key numbers are dropped; a value ending in ゾ (second byte "]") is not a header.
  Parse(
      "[基本設定]\r\n99x=1\r\n-5=2\r\n03年=7\r\n[動作設定]\r\n01個人名=ゾ\r\n02=4\r\n"
      "03単元No=1\r\n");
  EXPECT_EQ(main_state.PersonalName, "ゾ");
  EXPECT_EQ(main_state.LearningGrade, "4");
  EXPECT_EQ(main_state.CurrentSlotText, "");
  // A field list too short for the grade is padded when written.
  main_state.BaseSettings[3] = "3";
  main_state.CurrentSlotText = "45";
  shared.ProgramFolder = "c:\\pk";
  WriteSettingsFile();
  EXPECT_EQ(main_state.SlotFields, "45       45 ");
}

TEST_F(Settings, RewritingTheSlotFieldsKeepsTheirLength) {
  MainState& m = main_state;
  m.BaseSettings[3] = "3";
  shared.ProgramFolder = "c:\\pk";
  m.SlotFields = "1  1  21 41 61 81 101";
  m.CurrentSlotText = "45";
  WriteSettingsFile();
  EXPECT_EQ(m.SlotFields, "45 1  21 45 61 81 101");
  m.CurrentSlotText = "101";
  WriteSettingsFile();
  EXPECT_EQ(m.SlotFields, "1011  21 10161 81 101");
}

// A settings file saved by a Linux editor (UTF-8, with or without the byte-order mark) is read
// as the settings it spells; what the program writes back is cp932, as the file has always been.
TEST_F(Settings, AUtf8FileIsReadAndWrittenBackAsCp932) {
  const std::string settings =
      "[基本設定]\r\n01記録=c:\\pk\r\n03年=3\r\n04組=2\r\n[動作設定]\r\n01個人名=はなこ\r\n";
  for (const std::string& text :
       {cp932_to_utf8(settings), "\xEF\xBB\xBF" + cp932_to_utf8(settings)}) {
    SCOPED_TRACE(text.substr(0, 3));
    Parse(text);
    EXPECT_EQ(main_state.BaseSettings[1], "c:\\pk");
    EXPECT_EQ(main_state.BaseSettings[3], "3");
    EXPECT_EQ(main_state.BaseSettings[4], "2");
    EXPECT_EQ(main_state.PersonalName, "はなこ");
    WriteSettingsFile();
    EXPECT_EQ(ReadFile().substr(0, 33), "[基本設定]\r\n01記録=c:\\pk\r\n02問題=");
  }
}

TEST(CutAfterPk, CutsAtTheFirstSeparatorOnACharacterBoundary) {
  EXPECT_EQ(CutAfterPk("c:\\pk\\rec"), "c:\\pk");
  EXPECT_EQ(CutAfterPk("c:\\pkdata"), "c:\\pk");
  EXPECT_EQ(CutAfterPk("d:\\wex\\pk"), "d:\\wex\\pk");
  EXPECT_EQ(CutAfterPk("e:\\data"), "e:");
  EXPECT_EQ(CutAfterPk(""), "");
  // "ソ" is 0x83 0x5C: its second byte is no separator.
  EXPECT_EQ(CutAfterPk("c:\\ソpk\\pk\\x"), "c:\\ソpk\\pk");
}

}  // namespace
}  // namespace pk
