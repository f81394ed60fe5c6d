// The record screens as a pupil and a teacher reach them from the learning loop: the whole
// program headless, keys typed at its prompts (pk-replay itself for the class record screen).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>

#include "main/catalogue.h"
#include "main/dispatch.h"
#include "main/learning_loop.h"
#include "platform/events.h"
#include "platform/printer.h"
#include "records/record_screens.h"
#include "tests/main/program_session.h"
#include "tests/records/test_grid_unit.h"

extern char** environ;

namespace pk {

void TESTUT();
void TESTUM();

namespace {

std::string U(const std::string& cp932) { return cp932_to_utf8(cp932); }

// A unit record with these pass marks (character k "1": set k passed) and nothing else.
std::string passed_sets_record(const std::string& marks) {
  uint16_t low = 0, high = 0;
  for (int i = 0; i < 16; ++i) {
    if (marks[i] == '1') low |= static_cast<uint16_t>(1u << (15 - i));
    if (marks[16 + i] == '1') high |= static_cast<uint16_t>(1u << (15 - i));
  }
  std::string r(10, '\0');
  r[6] = static_cast<char>(high >> 8);
  r[7] = static_cast<char>(high & 0xFF);
  r[8] = static_cast<char>(low >> 8);
  r[9] = static_cast<char>(low & 0xFF);
  return r;
}

class Scenario : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ClearTestUnits();
    AddTestUnit({"TESTU", TESTUT, TESTUM});
    AddTestUnit({"M_TESTG", M_TESTGT, M_TESTGM});
    test_grid_run = TestGridRun{};
    mkdirs("/c/pk/RFn");
    main_state.ClassGrade = "1";
    main_state.ClassNumber = "1";
    main_state.LearningGrade = "3";
    main_state.NameMode = "名前無";
    set_print_notice([this](const std::string& pdf) { kept_pdf_ = pdf; });
  }
  void TearDown() override {
    set_print_notice(nullptr);
    record_folder_ = "c:\\pk";
    ClearTestUnits();
    ProgramTest::TearDown();
  }
  // The loop as start-up and the contents leave it, in unit `code`.
  int RunLoop(const std::string& code) {
    code_ = code;
    session_->backend.on_idle = [this] { Idle(); };
    try {
      return run_program([] {
        LoadCatalogue();
        set_window_size(639, 479);
        set_font_size(32);
        shared.RecordFolder = record_folder_;
        shared.ProgramFolder = "c:\\pk";
        main_state.CurrentCode = code_;
        main_state.CurrentTitle = "ためしのたんげん";
        set_colour(7, 0, 7, 4);
        PrepareUnit();
        LearningLoop();
        return 0;
      });
    } catch (const IdleStop&) {
      return -1;
    }
  }
  // TESTU's questions are answered right; at a prompt, or in the name dialog, the next batch is
  // typed; pauses are waited out.
  void Idle() {
    HeadlessBackend& b = session_->backend;
    if (b.has_scripted_input()) return;
    const std::string q = window_text_row(2);
    const size_t plus = q.find("＋");
    if (plus != std::string::npos && q.find("＝") != std::string::npos) {
      if (at_question_) std::exchange(at_question_, nullptr)();
      const int sum = std::atoi(q.substr(0, plus).c_str()) + std::atoi(q.substr(plus + 2).c_str());
      for (const InputEvent& e : script_keys(std::to_string(sum) + "<Enter>")) b.queue(e);
      return;
    }
    const bool at_prompt = window_text_cell(31, 10).text == "_" ||
                           window_text_cell(31, 11).text == "_" || ime_mode() == 4 ||
                           window_text_cell(30, 10).text == "_";
    if (!at_prompt) {
      if (at_pause_) at_pause_();
      if (++idles_ > 100000) throw IdleStop{};
      return;
    }
    if (batches_.empty()) throw IdleStop{};
    for (const InputEvent& e : batches_.front()) b.queue(e);
    batches_.pop_front();
  }
  void png(const std::string& name) {
    const char* dir = std::getenv("PK_TEST_PNG_DIR");
    if (!dir) return;
    EXPECT_TRUE(write_window_png(std::string(dir) + "/records-scenario-" + name + ".png"));
  }
  static inline std::string code_;
  static inline std::string record_folder_ = "c:\\pk";
  std::function<void()> at_question_;  // once, at the next question of TESTU
  std::function<void()> at_pause_;     // at every wait that is no prompt (the pauses)
  std::string kept_pdf_;
  int idles_ = 0;
};

TEST_F(Scenario, CodeEightyEightRenamesThroughTheInputMethodAndPlusThirtyRaisesTheLimit) {
  keys("4<Enter>");
  keys("88<Enter>");
  events({text_event(U("たろうくん＋３０")), key_event("\r")});  // full-width, as the IME gives it
  EXPECT_EQ(RunLoop("TESTU"), -1);
  png("renamed");
  // The start screen is drawn anew: the new name, and (120 + 30) x 1 seconds.
  EXPECT_NE(row(0).find(U("[ たろうくん ]")), std::string::npos) << row(0);
  EXPECT_NE(row(0).find(U("150 秒")), std::string::npos) << row(0);
  std::string want = std::string("\0\x1e", 2) + "たろうくん";
  want.resize(20, ' ');
  EXPECT_EQ(bytes_of("/c/pk/name.RF").substr(3 * 20, 20), want);
}

TEST_F(Scenario, CodeFortyFourPicksOnlyAnUnpassedSet) {
  std::string marks(32, '1');
  marks[2] = '0';   // set 3
  marks[29] = '0';  // set 30
  std::string file(50 * 10, '\0');
  file.replace(5 * 10, 10, passed_sets_record(marks));  // learner 6
  put("/c/pk/RFn/TESTU.RF", file);
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    put("/c/pk/RFn/TESTU.RF", file);
    reset_random(seed);
    keys("6<Enter>");
    keys("44<Enter>");
    EXPECT_EQ(RunLoop("TESTU"), -1);
    EXPECT_TRUE(shared.Selection == 3 || shared.Selection == 30) << shared.Selection;
    batches_.clear();
    // The run passed the chosen set: now only the other one is open.
    std::string rec = bytes_of("/c/pk/RFn/TESTU.RF").substr(5 * 10, 10);
    std::string now = marks;
    now[shared.Selection - 1] = '1';
    EXPECT_EQ(rec.substr(6), passed_sets_record(now).substr(6));
  }
}

TEST_F(Scenario, AGridUnitsTimesAreSavedAndGraphedAndTheEraseStartsAgain) {
  keys("5<Enter>");  // learner 5
  keys("<Enter>");   // any key: the first set not passed, set 1
  keys("5<Enter>");  // learner 5 again: the graph shows set 1's time
  EXPECT_EQ(RunLoop("M_TESTG"), -1);
  png("grid-graph");
  // 16 right cells in 61 s: 40 x 61 / 16 = 152.5, stored as 153.
  const std::string times = bytes_of("/c/pk/RFn/M_TESTG.RF3");
  ASSERT_EQ(times.size(), 50u * 32);
  EXPECT_EQ(static_cast<unsigned char>(times[4 * 32]), 153);
  EXPECT_EQ(main_state.GridTimes[1], 153);
  const Canvas& c = window().canvas;
  EXPECT_EQ(c.get(30, 320 - 153), 11);
  EXPECT_NE(c.get(30, 320 - 154), 11);
  EXPECT_EQ(c.get(42, 320), 11);  // set 2: no time yet

  // The erase code at the set prompt, the keys, the password and "5": the run of set 1 follows,
  // and its time is the only one.
  batches_.clear();
  test_grid_run = TestGridRun{150, 40};
  keys("5<Enter>");
  keys("<Enter>");  // set 2 this time
  keys("5<Enter>");
  keys("+<Enter>*/975");  // the erase reads its keys straight after the code
  keys("5<Enter>");
  EXPECT_EQ(RunLoop("M_TESTG"), -1);
  EXPECT_EQ(test_grid_run.runs, 2);
  EXPECT_EQ(test_grid_run.last_set, 1);
  const std::string after = bytes_of("/c/pk/RFn/M_TESTG.RF3").substr(4 * 32, 32);
  EXPECT_EQ(static_cast<unsigned char>(after[0]), 150);
  EXPECT_EQ(after.substr(1), std::string(31, '\0'));
  EXPECT_EQ(record_state.PassMarks, "1" + std::string(31, '0'));
}

TEST_F(Scenario, CodeNinetyEightShowsTheDiagnosisAndPrintsOnePage) {
  std::string file;
  for (int k = 1; k <= 50; ++k) file += std::string(4, '\0') + std::string(96, '0');
  file.replace(8 * 100, 100, std::string("\0\0\0\x0c", 4) + std::string(96, '0'));
  file[8 * 100 + 4 + 22] = '7';  // learner 9, 4 x 3 wrong seven times
  put("/c/pk/RFn/JYOU31.RF2", file);
  keys("98<Enter>");
  keys("9<Enter>");
  keys("+<Enter>");
  keys("0<Enter>");
  EXPECT_EQ(RunLoop("JYOU31"), -1);
  png("after-98");
  // Back at the learner prompt, with the unit's hint.
  EXPECT_EQ(row(11), U("       (きろく じぶん:98 みんな:99)"));
  EXPECT_EQ(shared.TimesTableDiagnosis.substr(22, 1), "7");
  EXPECT_EQ(record_state.TimesTablePasses, 12);
  ASSERT_FALSE(kept_pdf_.empty());
  const std::string out = root_ + "/pdfinfo.txt";
  ASSERT_EQ(run_tool({"pdfinfo", kept_pdf_}, out), 0);
  std::ifstream in(out);
  std::string pages;
  for (std::string l; std::getline(in, l);)
    if (l.rfind("Pages:", 0) == 0) pages = l.substr(l.find_last_of(' ') + 1);
  EXPECT_EQ(pages, "1");
}

TEST_F(Scenario, ARunOfTheTimesTableUnitSavesItsDiagnosis) {
  // The after-run step of JYOU31 as the loop reaches it, without the unit itself.
  main_state.CurrentCode = "JYOU31";
  shared.RecordFolder = "c:\\pk";
  shared.UserNumber = 9;
  read_unit_record();
  load_times_table_record();
  shared.TimesTableDiagnosis[0] = '3';
  shared.EndStatus.clear();
  shared.RunResult = "不";
  shared.Selection = main_state.RunSelection = 4;
  HandleRunResult();
  EXPECT_EQ(bytes_of("/c/pk/RFn/JYOU31.RF2").substr(8 * 100 + 4, 2), "30");
  // Broken off with Esc: nothing is saved.
  shared.UserNumber = 9;
  shared.TimesTableDiagnosis[0] = '9';
  shared.EndStatus = "\x1b";
  HandleRunResult();
  EXPECT_EQ(bytes_of("/c/pk/RFn/JYOU31.RF2").substr(8 * 100 + 4, 1), "3");
}

// The share goes away while learner 4 runs set 5: the pass ends nothing, the pass screen says that
// the record waits, and the learner prompt and the class record screen say that the share is not
// there and stay at the prompt. Once it is back, learner 4's next pass writes both runs.
TEST_F(Scenario, AShareThatGoesAwayDuringASetEndsNothingAndLosesNoRun) {
  const std::string share = drive('d');
  mkdirs("/d/pk/RFn");
  record_folder_ = "d:\\pk";
  at_question_ = [&] { ASSERT_EQ(rename(share.c_str(), (share + "-away").c_str()), 0); };
  std::string pass_screen;
  at_pause_ = [&] {
    if (!pass_screen.empty() || row(12).empty()) return;
    pass_screen = row(7) + "|" + row(12);
    png("share-away-pass");
  };
  keys("4<Enter>");  // learner 4
  keys("5<Enter>");  // set 5, passed while the share is away
  keys("4<Enter>");  // learner 4 again: the prompt stays
  keys("99<Enter>");
  EXPECT_EQ(RunLoop("TESTU"), -1);
  EXPECT_EQ(pass_screen, U("               合格 です|       きろくは あとで のこします"));
  png("share-away-prompt");
  EXPECT_EQ(row(10), U("          あなたの 番号は      _"));  // asked again
  EXPECT_EQ(row(12), U("         D: に つながりません。"));
  EXPECT_EQ(row(13), U("         (" + utf8_to_cp932(share) + ")"));
  EXPECT_EQ(bytes_of("/c/pk/waiting-runs.txt").substr(0, 4), "W U ");

  ASSERT_EQ(rename((share + "-away").c_str(), share.c_str()), 0);
  at_pause_ = nullptr;
  keys("4<Enter>");
  keys("6<Enter>");
  keys("4<Enter>");
  EXPECT_EQ(RunLoop("TESTU"), -1);
  const std::string record = bytes_of("/d/pk/RFn/TESTU.RF").substr(3 * 10, 10);
  EXPECT_EQ(record.substr(2, 2), std::string("\x07\xd0", 2));  // 2 passes
  EXPECT_EQ(record.substr(8, 2), std::string("\x0c\x00", 2));  // sets 5 and 6
  EXPECT_EQ(U(window_text_cell(27, 3).text), U("★"));          // set 5 starred on the start screen
  EXPECT_NE(bytes_of("/d/pk/REC/1N1.txt").find("保存待ちから保存 TESTU 1年1組 4番 合格(5)"),
            std::string::npos);
  EXPECT_EQ(bytes_of("/c/pk/waiting-runs.txt"), "(missing)");
}

// A run broken off with Esc shows no screen of its own: the line stands over the unit's last
// screen, with a pause of its own.
TEST_F(Scenario, AfterEscTheLineStandsOverTheUnitsScreen) {
  const std::string share = drive('d');
  mkdirs("/d/pk/RFn");
  main_state.CurrentCode = "TESTU";
  shared.RecordFolder = "d:\\pk";
  shared.UserNumber = 8;
  shared.Selection = main_state.RunSelection = 2;
  set_colour(7);
  locate_cursor(1, 0);
  print_text("第 2 問");
  ASSERT_EQ(rename(share.c_str(), (share + "-away").c_str()), 0);
  shared.EndStatus = "\x1b";
  const int64_t start = session_->clock.local_ms();
  EXPECT_NO_THROW(HandleRunResult());
  EXPECT_GE(session_->clock.local_ms() - start, 2000);
  EXPECT_EQ(row(0), U(" 第 2 問"));
  EXPECT_EQ(row(12), U("       きろくは あとで のこします"));
}

// A fresh folder for a replay, holding drive c's folder with its "pk"; "" when none is made.
std::string replay_folder(const char* stem) {
  const std::string root = make_temp_folder(stem);
  if (root.empty()) return root;
  mkdir((root + "/c").c_str(), 0777);
  mkdir((root + "/c/pk").c_str(), 0777);
  return root;
}

// Runs pk-replay on drive c with a script; its exit status (-1 when it did not end by itself).
int replay(const std::string& c, const std::string& script_path, const std::string& out) {
  std::vector<std::string> args = {PK_REPLAY, "--drive", "c=" + c,  "--script", script_path,
                                   "--out",   out,       "--clock", "10:15:00"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, PK_REPLAY, nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The red, green and blue of a pixel of a PNG file; -1s when it cannot be read.
std::array<int, 3> png_pixel(const std::string& path, int x, int y) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {-1, -1, -1};
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> px(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, px.data(), 0, nullptr)) return {-1, -1, -1};
  const size_t at = (static_cast<size_t>(y) * image.width + static_cast<size_t>(x)) * 3;
  return {px[at], px[at + 1], px[at + 2]};
}

// pk-replay runs the program as the desktop does: an error that ends it shows the message a
// pupil sees, and final.png holds it.
TEST(ClassRecordReplay, AnErrorThatEndsTheProgramShowsItsMessage) {
  const std::string root = replay_folder("pk-replay-error");
  ASSERT_FALSE(root.empty());
  const std::string c = root + "/c";
  write_host_file(c + "/pk/menu.ini",
                  "[基本設定]\r\n01記録=c:\\pk\r\n03年=1\r\n04組=1\r\n05組mx=20\r\n"
                  "[動作設定]\r\n03単元No=1  1  21 41 61 81 101\r\n");
  write_host_file(c + "/pk/RFn", "a file where the record folder RFn should be");
  write_host_file(root + "/script.txt", "type 0\ntype <Enter>\ntype 1<Enter>\n");
  EXPECT_EQ(replay(c, root + "/script.txt", root + "/out"), 2);  // error 58 at learner 1
  const std::string shot = root + "/out/final.png";
  const std::array<int, 3> black = png_pixel(shot, 5, 5);
  ASSERT_NE(black[0], -1);
  EXPECT_NE(png_pixel(shot, 580, 230), black);  // the message box's silver body
  if (const char* dir = std::getenv("PK_TEST_PNG_DIR"))
    copy_host_file(shot, std::string(dir) + "/records-replay-error.png");
  remove_tree(root);
}

// pk-replay as a teacher uses it: code 99 in the first unit of the contents shows the class
// table of a record file and writes the learning log line.
TEST(ClassRecordReplay, CodeNinetyNineShowsTheClassAndLogsTheVisit) {
  const std::string root = replay_folder("pk-replay-99");
  ASSERT_FALSE(root.empty());
  const std::string c = root + "/c";
  mkdir((c + "/pk/RFn").c_str(), 0777);
  write_host_file(
      c + "/pk/menu.ini",
      "[基本設定]\r\n01記録=c:\\pk\r\n02問題=c:\\pk\r\n03年=1\r\n04組=2\r\n05組mx=20\r\n"
      "06番=\r\n[動作設定]\r\n01個人名=\r\n02[学習年]=1\r\n03単元No=1  1  21 41 61 81 101"
      "\r\n07目次[有,無,選]=目次有\r\n");
  // Class 2, grade 1 of SU7 (slot 1): learner 3 passed 2 sets in 4 runs and 130 seconds.
  std::string file(350 * 10, '\0');
  file.replace((300 + 2) * 10, 10, std::string("\0\0\x07\xd2\0\x82\0\0\xc0\0", 10));
  write_host_file(c + "/pk/RFn/SU7.RF", file);
  write_host_file(root + "/script.txt",
                  "type 0\ntype <Enter>\ntype 99<Enter>\nshot class\ntype 0<Enter>\n");
  EXPECT_EQ(replay(c, root + "/script.txt", root + "/out"), 0);
  const std::string shot = read_host_file(root + "/out/class.txt");
  EXPECT_NE(shot.find(U("    4回   2分 (0:おわり 補:+-)")), std::string::npos) << shot;
  const std::string log = read_host_file(c + "/pk/REC/1N2.txt");
  ASSERT_EQ(log.size(), 59u) << log;
  EXPECT_EQ(log.substr(8, 31), " 10:15 1年  2組    4回   2分 / ");
  EXPECT_EQ(log.substr(39, 4), "1年 ");
  if (const char* dir = std::getenv("PK_TEST_PNG_DIR"))
    copy_host_file(root + "/out/class.png", std::string(dir) + "/records-replay-class.png");
  remove_tree(root);
}

}  // namespace
}  // namespace pk
