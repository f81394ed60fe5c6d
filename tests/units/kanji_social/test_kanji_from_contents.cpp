// The kanji units as a pupil meets them in the whole program, through pk-replay: the first start
// (the drill folder, grade and class), the unit's slot in the contents, learner 3, one set played
// to a pass with the misses each case names, and the set's mark on the start screen after it. A
// fixed seed and clock make the questions known, so each script answers them in order.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/host_files.h"
#include "tests/units/kanji_social/replay_run.h"

namespace pk {
namespace {

// The replay files are UTF-8; so are the texts here.
std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

struct Case {
  const char* name;
  int grade;
  const char* slot_keys;  // from the contents' first slot of the grade
  int set;
  const char* seed;
  const char8_t* answers;  // script lines after the set is chosen, to the end of the run
  // Shots the answers take, and a text each shows.
  std::vector<std::pair<const char*, const char8_t*>> shows;
};

const std::vector<Case> kCases = {
    {"grade 1 set 1",
     1,
     "<Right><Down>",
     1,
     "5",
     u8"type 1<Enter>\nwait 1\ntype 2<Enter>\nwait 1\ntype 1<Enter>\nwait 1\n",
     {}},
    {"grade 2 set 29",
     2,
     "<Right><Down><Down>",
     29,
     "3",
     u8"ime 当たる\ntype <Enter>\nwait 1\nshot asked\nime こうもん\ntype <Enter>\nwait 1\n"
     u8"shot miss\nime 校門\ntype <Enter>\nwait 1\nime 父\ntype <Enter>\nwait 1\n",
     {{"asked", u8"[ 2 ]  (学校の)こうもん"}, {"miss", u8"もう一度"}}},
    {"grade 3 set 25",
     3,
     "<Right><Down><Down>",
     25,
     "7",
     u8"ime いみ\ntype <Enter>\nwait 1\nime こうしょう\ntype <Enter>\nwait 1\nshot asked\n"
     u8"ime ゆを そそぐ\ntype <Enter>\nwait 1\nshot miss\nime ゆをそそぐ\ntype <Enter>\nwait 1\n",
     {{"asked", u8"[ 3 ]  湯を注ぐ"}, {"miss", u8"もう一度"}}},
    // 径's radical is ぎょうにんべん, shown under 1.
    {"grade 4 set 18",
     4,
     "<Right><Down><Down><Down><Down><Down><Down>",
     18,
     "3",
     u8"type 3<Enter>\nwait 1\ntype 2<Enter>\nwait 1\ntype 1<Enter>\nwait 1\ntype 2<Enter>\n"
     u8"wait 1\nshot asked\ntype 1<Enter>\nwait 1\ntype 2<Enter>\nwait 1\n",
     {{"asked", u8"[ 5 ]  径"}, {"asked", u8"(1)  ぎょうにんべん"}}},
    // 品質 shows しなもの under 2 and 3: 2 is a miss, 1 (ひんしつ) right.
    {"grade 5 set 4",
     5,
     "<Down><Down><Down><Down><Down><Down><Down><Down><Down>",
     4,
     "5",
     u8"type 1<Enter>\nwait 1\ntype 2<Enter>\nwait 1\ntype 1<Enter>\nwait 1\ntype 2<Enter>\n"
     u8"wait 1\nshot asked\ntype 2<Enter>\nwait 1\nshot miss\ntype 1<Enter>\nwait 1\n"
     u8"type 3<Enter>\nwait 1\ntype 2<Enter>\nwait 1\ntype 3<Enter>\nwait 1\ntype 1<Enter>\n"
     u8"wait 1\ntype 2<Enter>\nwait 1\n",
     {{"asked", u8"(1)  ひんしつ"}, {"asked", u8"(3)  しなもの"}, {"miss", u8"もう一度"}}},
    // Block 1 of set 30 drawn: 垂(れ幕) takes た, not たれ.
    {"grade 6 set 30",
     6,
     "<Right><Down><Down><Down>",
     30,
     "1",
     u8"ime せいとう\ntype <Enter>\nwait 1\nime らいほう\ntype <Enter>\nwait 1\n"
     u8"ime あんまく\ntype <Enter>\nwait 1\nshot asked\nime たれ\ntype <Enter>\nwait 1\n"
     u8"shot miss\nime た\ntype <Enter>\nwait 1\n",
     {{"asked", u8"[ 4 ]  垂(れ幕)"}, {"miss", u8"もう一度"}}},
};

// Runs pk-replay on the script from a fresh drive C; true when it ran to its end.
bool replay(const std::string& root, const std::string& script, const char* seed) {
  write_host_file(root + "/script.txt", script);
  mkdir((root + "/c").c_str(), 0777);
  return run_replay(root + "/c", root + "/script.txt", root + "/out", seed);
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST(KanjiFromTheContents, EachGradesSetPlaysToAPass) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string root = make_temp_folder("pk-kanji");
    ASSERT_FALSE(root.empty());
    // The first start takes the drill folder c:\pk, the grade and class 1.
    const std::string script =
        "type <Enter>\ntype " + std::to_string(c.grade) + "<Enter>\ntype 1<Enter>\ntype " +
        c.slot_keys + "<Enter>\ntype 3<Enter>\ntype " + std::to_string(c.set) +
        "<Enter>\nwait 1\n" + utf8(c.answers) + "wait 3\ntype 3<Enter>\nwait 1\nshot start\n";
    ASSERT_TRUE(replay(root, script, c.seed));
    for (const auto& [shot, text] : c.shows) {
      const std::string grid = read_host_file(root + "/out/" + shot + ".txt");
      EXPECT_NE(grid.find(utf8(text)), std::string::npos) << shot << ":\n" << grid;
    }
    // The start screen again: the set's cell holds the pass mark, and no other does.
    const std::vector<std::string> start = lines_of(read_host_file(root + "/out/start.txt"));
    ASSERT_GE(start.size(), 10u);
    for (int row = 1; row <= 8; ++row) {
      const bool marked = start[1 + row].find(utf8(u8"★")) != std::string::npos;
      EXPECT_EQ(marked, row == (c.set - 1) / 4 + 1) << start[1 + row];
    }
    remove_tree(root);
  }
}

}  // namespace
}  // namespace pk
