// The printer's PDF (rendered with pdftoppm and looked at), where a sheet goes with and without
// a print queue, and that help pages and print jobs are handed over without a shell.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/dos_path.h"
#include "platform/headless.h"
#include "platform/help_opener.h"
#include "platform/printer.h"
#include "platform/text.h"

namespace pk {
namespace {

std::string make_temp_dir() {
  std::string t = ::testing::TempDir() + "pk-print-XXXXXX";
  EXPECT_NE(::mkdtemp(t.data()), nullptr);
  return t;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// A page rendered by pdftoppm: width, height and RGB bytes.
struct Page {
  int width = 0, height = 0;
  std::string rgb;
  const unsigned char* at(int x, int y) const {
    return reinterpret_cast<const unsigned char*>(rgb.data()) +
           (static_cast<size_t>(y) * width + x) * 3;
  }
};

Page render_page(const std::string& pdf, const std::string& dir) {
  Page p;
  const pid_t pid = spawn_program(
      {"pdftoppm", "-r", "50", "-f", "1", "-l", "1", "-singlefile", pdf, dir + "/page"});
  if (wait_program(pid, 60000) != 0) return p;
  const std::string ppm = read_file(dir + "/page.ppm");
  int maxval = 0;
  char magic[3] = {};
  int consumed = 0;
  if (std::sscanf(ppm.c_str(), "%2s %d %d %d%n", magic, &p.width, &p.height, &maxval, &consumed) !=
          4 ||
      std::string(magic) != "P6")
    return {};
  p.rgb = ppm.substr(static_cast<size_t>(consumed) + 1);
  return p;
}

// The sheet as the diagnosis print draws it: Mincho 24, tenths of a millimetre, coloured digits.
void draw_sheet(Printer& p) {
  set_coordinate_mode(p, 2);
  set_colour(p, 0, 15, 0);
  clear_screen(p);
  set_font_face(p, "ＭＳ 明朝");
  set_font_size(p, 24);
  set_colour(p, 1);
  locate_cursor(p, 7, 0);
  print_text(p, "=== かけ算九九(しんだん) ===");
  set_colour(p, 0);
  for (int t = 2; t <= 9; ++t) {
    locate_cursor(p, 4, t);
    print_using(p, "#の段 ", t, kSemi);
    set_colour(p, 2);
    print_text(p, "9  ", kSemi);
    set_colour(p, 0);
  }
}

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = make_temp_dir();
    set_print_folder(dir);
    set_print_notice([this](const std::string& path) { notices.push_back(path); });
  }
  void TearDown() override {
    set_print_notice(nullptr);
    set_print_folder("c:\\pk");
  }
  std::string dir;
  std::vector<std::string> notices;
};

TEST_F(PrinterTest, WithoutAQueueTheSheetIsKeptAsAPdfInMinchoAndShown) {
  HeadlessSession session;
  Printer p;
  new_printer(p);
  select_printer(p, "LPT1:");
  start_print_job(p, "Sample");
  start_page(p);
  draw_sheet(p);
  // A green box 50 mm square, 100 mm below the printable area's top edge (y up).
  fill_box(p, at(0, -1000), step(500, -500), 8);
  end_page(p);
  end_print_job(p);
  release_printer(p);

  ASSERT_EQ(session.backend.requests.size(), 1u);
  EXPECT_NE(session.backend.requests[0].find("\"Sample\""), std::string::npos);
  EXPECT_EQ(printer_status(p), kPrinterNoQueue);
  ASSERT_EQ(notices.size(), 1u);
  const std::string pdf = notices[0];
  EXPECT_EQ(pdf.rfind(dir + "/Sample-", 0), 0u) << pdf;
  EXPECT_EQ(read_file(pdf).substr(0, 5), "%PDF-");
  EXPECT_NE(read_file(pdf).find("IPAMincho"), std::string::npos);  // the embedded face

  const Page page = render_page(pdf, dir);
  ASSERT_GT(page.width, 0) << "pdftoppm could not render " << pdf;
  EXPECT_NEAR(page.width, 413, 2);  // A4 at 50 dpi
  EXPECT_NEAR(page.height, 585, 2);
  int dark = 0, blue = 0, red = 0, dark_low = 0;
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      const unsigned char* c = page.at(x, y);
      if (c[0] < 100 && c[1] < 100 && c[2] < 100) {
        ++dark;
        if (y > page.height / 2) ++dark_low;
      }
      if (c[2] > 150 && c[0] < 100 && c[1] < 100) ++blue;
      if (c[0] > 150 && c[1] < 100 && c[2] < 100) ++red;
    }
  }
  EXPECT_GT(dark, 200);    // the table labels
  EXPECT_GT(blue, 50);     // the title
  EXPECT_GT(red, 20);      // the digits
  EXPECT_EQ(dark_low, 0);  // rows 0 to 9 stay in the upper half of the page
  const auto px_of_mm = [](double mm) { return static_cast<int>(mm / 25.4 * 50); };
  const unsigned char* inside = page.at(px_of_mm(35), px_of_mm(135));
  EXPECT_TRUE(inside[0] < 60 && inside[1] > 100 && inside[2] < 60) << "no box at its place";
  const unsigned char* outside = page.at(px_of_mm(65), px_of_mm(135));
  EXPECT_GT(outside[0], 200);
  // The title's first cell (column 7 of 12-point cells) starts 10 mm + 84 pt from the left.
  int title_left = page.width;
  for (int y = 0; y < page.height / 4; ++y)
    for (int x = 0; x < page.width; ++x)
      if (page.at(x, y)[2] > 150 && page.at(x, y)[0] < 100) title_left = std::min(title_left, x);
  EXPECT_NEAR(title_left, (10 / 25.4 * 72 + 84) * 50 / 72, 3);
}

class QueueBackend : public HeadlessBackend {
 public:
  bool submit_print_job(const std::string& pdf, const std::string& title) override {
    submitted = pdf;
    was_there = exists(pdf);
    submitted_title = title;
    return true;
  }
  std::string submitted, submitted_title;
  bool was_there = false;
};

TEST_F(PrinterTest, AQueueTakesTheJobAndNothingIsKept) {
  HeadlessSession session;
  QueueBackend queue;
  set_backend(&queue);
  Printer p;
  new_printer(p);
  start_print_job(p, "Sample");
  start_page(p);
  draw_sheet(p);
  end_print_job(p);  // ends the page still open
  set_backend(&session.backend);
  EXPECT_TRUE(queue.was_there);
  EXPECT_EQ(queue.submitted_title, "Sample");
  EXPECT_FALSE(exists(queue.submitted));
  EXPECT_TRUE(p.last_job_queued);
  EXPECT_EQ(printer_status(p), kPrinterReady);
  EXPECT_TRUE(notices.empty());
}

TEST_F(PrinterTest, AJobWithoutPagesPrintsNothing) {
  HeadlessSession session;
  Printer p;
  new_printer(p);
  start_print_job(p, "Sample");
  end_print_job(p);
  EXPECT_TRUE(session.backend.requests.empty());
  EXPECT_TRUE(notices.empty());
}

TEST_F(PrinterTest, AnUnreachablePrintFolderFallsBackToDriveC) {
  HeadlessSession session;
  const std::string drive_c = make_temp_dir();
  set_drive('c', drive_c);
  set_print_folder("d:\\pk");  // no drive D
  Printer p;
  new_printer(p);
  start_print_job(p, "a/b");
  print_text(p, "x");
  end_print_job(p);
  reset_drive_map();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].rfind(drive_c + "/a_b-", 0), 0u) << notices[0];
  EXPECT_TRUE(exists(notices[0]));
}

TEST_F(PrinterTest, CellsAndPlacesFollowTheFontAndTheCoordinateMode) {
  Printer p;
  new_printer(p);
  set_font_size(p, 24);
  set_coordinate_mode(p, 2);
  locate_cursor(p, 4, 2);
  EXPECT_NEAR(cursor_position(p, 0), 4 * 12 / 72.0 * 254, 0.01);      // tenths of a millimetre
  EXPECT_NEAR(cursor_position(p, 1), -2 * 24.75 / 72.0 * 254, 0.01);  // y up
  print_text(p, 12, kSemi);  // " 12 " without a job starts one
  EXPECT_EQ(p.column, 8);
  print_text(p, "x", kComma, "y");
  EXPECT_EQ(p.column, 0);
  EXPECT_EQ(p.row, 3);
  release_printer(p);
}

// --- handing over to the desktop ---

// Fake lp and xdg-open on PATH that write their arguments one a line.
class FakeDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = make_temp_dir();
    bin = dir + "/bin";
    ::mkdir(bin.c_str(), 0755);
    for (const char* name : {"lp", "xdg-open"}) {
      const std::string path = bin + "/" + name;
      std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                          << dir << "/" << name << ".args\"\nexit ${PK_FAKE_RC:-0}\n";
      ::chmod(path.c_str(), 0755);
    }
    old_path = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (bin + ":" + old_path).c_str(), 1);
    ::chdir(dir.c_str());
  }
  void TearDown() override {
    setenv("PATH", old_path.c_str(), 1);
    unsetenv("PK_FAKE_RC");
  }
  // The arguments the fake received, waiting for a program that was not waited for.
  std::vector<std::string> args_of(const std::string& name) {
    const std::string file = dir + "/" + name + ".args";
    for (int i = 0; i < 500 && !exists(file); ++i) ::usleep(10000);
    ::usleep(20000);
    std::vector<std::string> lines;
    std::istringstream in(read_file(file));
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  std::string dir, bin, old_path;
};

TEST_F(FakeDesktop, PrintJobsGoToLpAsArgumentsNotThroughAShell) {
  const std::string pdf = dir + "/a sheet.pdf";
  std::ofstream(pdf) << "%PDF-1.5\n";
  const std::string title = "Sample $(touch pwned); `touch pwned2`";
  EXPECT_TRUE(submit_to_print_queue(pdf, title));
  const std::vector<std::string> expected = {"-s", "-t", title, pdf};
  EXPECT_EQ(args_of("lp"), expected);
  EXPECT_FALSE(exists(dir + "/pwned"));
  EXPECT_FALSE(exists(dir + "/pwned2"));

  setenv("PK_FAKE_RC", "1", 1);  // lp: no default destination
  EXPECT_FALSE(submit_to_print_queue(pdf, "Sample"));
  EXPECT_FALSE(submit_to_print_queue(dir + "/missing.pdf", "Sample"));
  EXPECT_FALSE(submit_to_print_queue("a sheet.pdf", "Sample"));  // only absolute paths
  setenv("PATH", (dir + "/nothing").c_str(), 1);                 // no lp at all
  EXPECT_FALSE(submit_to_print_queue(pdf, "Sample"));
}

TEST_F(FakeDesktop, HelpOpensTheHtmlPageAtTheKeywordWithoutAShell) {
  ::mkdir((dir + "/help").c_str(), 0755);
  std::ofstream(dir + "/help/pk.html") << "<html></html>";
  const std::string keyword = "たしざん(1) $(touch pwned)";
  EXPECT_EQ(open_help(dir + "/help/pk.hlp", 2, keyword), HelpOpening::kOpened);
  const std::vector<std::string> args = args_of("xdg-open");
  ASSERT_EQ(args.size(), 1u);
  EXPECT_EQ(args[0], "file://" + dir + "/help/pk.html#" +
                         "%E3%81%9F%E3%81%97%E3%81%96%E3%82%93%281%29%20%24%28touch%20pwned%29");
  EXPECT_FALSE(exists(dir + "/pwned"));
  reap_children();

  // A DOS path found without regard to case; the contents without a topic.
  std::remove((dir + "/xdg-open.args").c_str());
  set_drive('h', dir);
  EXPECT_EQ(open_help("h:\\HELP\\PK.HLP", 0, "たしざん"), HelpOpening::kOpened);
  const std::vector<std::string> contents = args_of("xdg-open");
  ASSERT_EQ(contents.size(), 1u);
  EXPECT_EQ(contents[0], "file://" + dir + "/help/pk.html");
  set_drive('h', "");

  // No page, or no opener: nothing happens, and the log's line says which is missing (the page
  // is there when only xdg-open is not).
  EXPECT_EQ(open_help(dir + "/nothing/pk.hlp", 2, "x"), HelpOpening::kNoPage);
  EXPECT_EQ(help_page_for(dir + "/nothing/pk.hlp"), "");
  EXPECT_EQ(
      cp932_to_utf8(help_not_opened_note(HelpOpening::kNoPage, dir + "/nothing/pk.hlp")),
      cp932_to_utf8("ヘルプを開けません: ヘルプのページがありません: ") + dir + "/nothing/pk.hlp");
  setenv("PATH", (dir + "/nothing").c_str(), 1);
  EXPECT_EQ(open_help(dir + "/help/pk.hlp", 2, "x"), HelpOpening::kNoOpener);
  const std::string note =
      cp932_to_utf8(help_not_opened_note(HelpOpening::kNoOpener, dir + "/help/pk.hlp"));
  EXPECT_NE(note.find(cp932_to_utf8("xdg-open を起動できません")), std::string::npos) << note;
  EXPECT_NE(note.find(dir + "/help/pk.html"), std::string::npos) << note;
  EXPECT_EQ(note.find(cp932_to_utf8("ページがありません")), std::string::npos) << note;
}

}  // namespace
}  // namespace pk
