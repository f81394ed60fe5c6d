// pk-replay as a script author uses it: the real executable, its files and its exit status.
#include <fcntl.h>
#include <ftw.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// pk-replay writes UTF-8; literals here are cp932.
std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> read_lines(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream in(read_file(path));
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

class ReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/pk_replay_XXXXXX";
    root_ = mkdtemp(tmpl);
    mkdir((root_ + "/c").c_str(), 0755);
    out_ = root_ + "/out";
  }
  void TearDown() override {
    nftw(
        root_.c_str(), [](const char* p, const struct stat*, int, FTW*) { return std::remove(p); },
        16, FTW_DEPTH | FTW_PHYS);
  }

  // Runs pk-replay with the script; its exit status, stderr in err_.
  int replay(const std::string& script_path, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {
        PK_REPLAY, "--drive", "c=" + root_ + "/c", "--script", script_path, "--out", out_};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string err_path = root_ + "/stderr.txt";
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, PK_REPLAY, &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    err_ = read_file(err_path);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  std::string script(const std::string& text) {
    const std::string path = root_ + "/script.txt";
    std::ofstream(path) << text;
    return path;
  }

  std::string root_, out_, err_;
};

TEST_F(ReplayTest, TheDemoTypesIntoTheInputBoxAndDrawsBothFontSizes) {
  const std::string data = std::string(PK_REPLAY_DATA) + "/demo.txt";
  ASSERT_EQ(replay(data, {"--clock", "10:30:00", "--seed", "7"}), 0) << err_;

  // The small-font screen, captured while the program waited for its first key.
  const std::vector<std::string> small = read_lines(out_ + "/small.txt");
  ASSERT_GT(small.size(), 3u);
  EXPECT_EQ(small[1], utf8(u8"  ポモリカ  がめんの  ためし  (16)"));
  EXPECT_EQ(small[3], utf8(u8"  ABCDEFG abcdefg 0123456789 ｱｲｳｴｵ"));

  // The name typed into the box (the default edited with Backspace and input-method text) is
  // printed on the large-font screen; the replay ended at the next wait for a key.
  const std::vector<std::string> final_rows = read_lines(out_ + "/final.txt");
  ASSERT_EQ(final_rows.size(), 18u);  // 600 / 33 rows at size 32
  EXPECT_EQ(final_rows[0], utf8(u8" たしざん(1) 3+4=?"));
  EXPECT_EQ(final_rows[6], utf8(u8" こたえ：たはなこ"));
  EXPECT_EQ(final_rows[7], utf8(u8" もういちど？ (Esc でおわり)"));
  for (const char* f : {"small.png", "dialog.png", "edited.png", "final.png"})
    EXPECT_GT(read_file(out_ + "/" + f).size(), 100u) << f;

  // The pi.wav of drive c is missing: the commands are sent all the same.
  EXPECT_EQ(read_lines(out_ + "/sounds.txt"),
            (std::vector<std::string>{"open c:\\pk\\box\\pi.wav alias wave0",
                                      "play wave0 from 0 to 10 notify wait", "close wave0"}));
  EXPECT_EQ(read_lines(out_ + "/events.txt"),
            (std::vector<std::string>{"show_help \"\\help\\pk.hlp\" 2 \"DEMO\""}));
}

TEST_F(ReplayTest, TheProgramEndingByItselfOrByTheCloseBoxIsNoFailure) {
  for (const char* text : {"type x\ntype <Esc>\ntype a\n", "type x\nwait 2.5\nclose\n"}) {
    EXPECT_EQ(replay(script(text)), 0) << text << err_;
    EXPECT_EQ(read_lines(out_ + "/final.txt").at(0), utf8(u8" たしざん(1) 3+4=?")) << text;
  }
}

TEST_F(ReplayTest, AWrongScriptIsRefusedBeforeItRuns) {
  struct Case {
    const char* text;
    const char* says;
  };
  for (const Case& c :
       {Case{"type a\njump 3\n", "line 2: unknown command"},
        Case{"type <Tab>\n", "unknown key <Tab>"}, Case{"click 10\n", "two whole numbers"},
        Case{"wait soon\n", "seconds"}, Case{"shot ../up\n", "a name of"}}) {
    EXPECT_EQ(replay(script(c.text)), 1) << c.text;
    EXPECT_NE(err_.find(c.says), std::string::npos) << err_;
    EXPECT_FALSE(std::ifstream(out_ + "/final.txt").good()) << c.text;
  }
  EXPECT_EQ(replay(root_ + "/no-such-script.txt"), 1);
}

}  // namespace
