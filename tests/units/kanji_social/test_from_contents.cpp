// The two quizzes as a pupil meets them in the whole program: pk-replay from a first start
// through the contents menu to the unit, sets played to a pass with the answers that a fixed seed
// and clock lead to (the scripts under tests/data/replay/), and their stars on the start screen.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "tests/host_files.h"
#include "tests/units/kanji_social/replay_run.h"

namespace pk {
namespace {

// Runs the script on a fresh drive C in a folder of its own; the last screen's text (UTF-8), or
// "" when it failed.
std::string replay(const std::string& script) {
  const std::string root = make_temp_folder("pk-from-contents");
  if (root.empty() || mkdir((root + "/c").c_str(), 0700) != 0) return "";
  std::string screen;
  if (run_replay(root + "/c", std::string(PK_REPLAY_DATA) + "/" + script, root + "/out", "7"))
    screen = read_host_file(root + "/out/final.txt");
  remove_tree(root);
  return screen;
}

void expect_lines(const std::string& screen, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    EXPECT_NE(screen.find(cp932_to_utf8(line)), std::string::npos)
        << cp932_to_utf8(line) << "\nin\n"
        << screen;
  }
}

TEST(KanjiSocialFromContents, Ken5SetsOneThirteenTwentyTwoAndThirtyPass) {
  const std::string screen = replay("ken5_four_sets.txt");
  ASSERT_FALSE(screen.empty());
  expect_lines(screen,
               {"[1] 県名(東日本)1 -----  ★, 2, 3, 4,", "[4] 県名(西日本)2 -----  ★,14,15,16,",
                "[6] 県庁所在地(西)1 ---  21,★,23,24,", "[8] 県庁所在地(西)2 ---  29,★,31,32,"});
}

TEST(KanjiSocialFromContents, Rekisi6SetsOneAndTwentyNinePass) {
  const std::string screen = replay("rekisi6_two_sets.txt");
  ASSERT_FALSE(screen.empty());
  expect_lines(screen,
               {"[1] まちがいさがし ---   ★, 2, 3, 4,", "[8]  年    表  (2) ---   ★,30,31,32,"});
}

}  // namespace
}  // namespace pk
