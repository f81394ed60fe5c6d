// The grid units as a pupil meets them in the whole program: the slot chosen from the contents,
// learner 3, any key at the set prompt starts the first set not passed, and what the records
// keep of the run: a pass with its grid time and the graph on the next start screen, or a
// failure.
#include <algorithm>
#include <functional>
#include <string>

#include "tests/units/from_contents.h"

namespace pk {
namespace {

class GridsProgram : public FromContentsTest {
 protected:
  // Runs the program from the contents into the slot's unit for learner 3 and types the batches
  // at its prompts; whenever the grid's answer field waits, `at_field` says what to do.
  int Play(int grade, int slot, const std::function<void()>& at_field) {
    return play({.grade = grade,
                 .slot = slot,
                 .sounds = true,
                 .pupil =
                     [&](int, int) {
                       at_field();
                       return std::string();
                     },
                 .asks = Asks::kGrid,
                 .at_wait = other_wait});
  }
  // Called at every wait (pauses that read keys, messages).
  std::function<void()> other_wait;

  static int SoundsWith(const std::string& line) {
    int n = 0;
    for (const std::string& s : sound_log()) n += s == line;
    return n;
  }
};

TEST_F(GridsProgram, AFirstFieldWaitedOutIsAPassFiledAtTheLongestTime) {
  enter_set(3, "");  // slot 16 chosen, learner 3, any key: the first set not passed
  keys("3<Enter>");  // learner 3 again after the run
  std::string counter, problem;
  std::vector<int> header;
  int car = -1;
  bool waiting = false;
  const int result = Play(1, 16, [&] {
    ASSERT_FALSE(waiting) << "the run went on after the time frame";
    waiting = true;
    counter = seen(0, 1, 4);
    header = numbers_in(2, 0, 40);
    problem = seen(7, 0, 7);
    for (int x = 40; x < 548 && car < 0; ++x)
      if (!all_colour(x, 376, 1, 30, 0)) car = x - 2;
    // 245 seconds in the first field, then a digit: the frame ended at 241, the digit is not
    // judged.
    session_->backend.queue_at(session_->clock.local_ms() + 245000, key_event("5"));
  });
  EXPECT_EQ(result, -1);
  EXPECT_EQ(main_state.CurrentCode, "M_NARU10");
  EXPECT_TRUE(waiting);
  EXPECT_EQ(counter, "1/40");
  std::sort(header.begin(), header.end());
  EXPECT_EQ(header, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_TEXT(problem, "  10 －");
  EXPECT_EQ(car, 71);
  // The next start screen: set 1 passed, its bar at the graph's full height (240 for 100 cells).
  EXPECT_NE(row(2).find(cp932_to_utf8("★")), std::string::npos) << row(2);
  EXPECT_EQ(window().canvas.get(32, 81), 11);
  EXPECT_NE(window().canvas.get(44, 81), 11);  // set 2
  const std::string times = bytes_of("/c/pk/RFn/M_NARU10.RF3");
  ASSERT_GE(times.size(), 3u * 32);
  EXPECT_EQ(static_cast<unsigned char>(times[2 * 32]), 240);
  EXPECT_EQ(record_of("M_NARU10", 1, 3).passes_and_failures, 1000);  // one pass, no failure
  EXPECT_EQ(SoundsWith("open c:\\pk\\box\\pi.wav alias wave1"), 1);
  EXPECT_EQ(SoundsWith("close wave1"), 1);
}

TEST_F(GridsProgram, EscInTheFirstFieldIsAFailure) {
  struct Case {
    int grade, slot;
    const char* code;
  };
  const Case cases[] = {{1, 13, "M_TOBI2"},  {1, 14, "M_TOBI5"}, {1, 15, "M_NARU5"},
                        {1, 16, "M_NARU10"}, {2, 34, "M_KA1"},   {2, 35, "M_GEN1"},
                        {2, 36, "M_KA2"},    {2, 37, "M_GEN2"},  {3, 54, "M_JYOU1"},
                        {3, 55, "M_JYO1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    TearDown();
    SetUp();
    enter_set(3, "");
    std::string counter;
    EXPECT_EQ(Play(c.grade, c.slot,
                   [&] {
                     counter = seen(0, 1, 4);
                     for (const InputEvent& e : script_keys("<Esc>")) session_->backend.queue(e);
                   }),
              -1);
    EXPECT_EQ(main_state.CurrentCode, c.code);
    EXPECT_EQ(counter, "1/40");
    EXPECT_EQ(record_of(c.code, c.grade, 3).passes_and_failures, 1);  // no pass, one failure
    EXPECT_EQ(SoundsWith("close wave1"), 1);
  }
}

TEST_F(GridsProgram, EverySetPassedNeverReachesTheRun) {
  // Learner 3's record of M_NARU10 with all 32 sets passed.
  std::string file(50 * 10, '\0');
  file.replace(2 * 10 + 6, 4, std::string(4, '\xff'));
  mkdirs("/c/pk/RFn");
  put("/c/pk/RFn/M_NARU10.RF", file);
  keys("0<Enter>");
  keys("3<Enter>");
  bool field = false;
  bool finished = false;
  other_wait = [&] {
    for (int r = 0; r < 13; ++r)
      finished |= row(r).find(cp932_to_utf8("おわりました")) != std::string::npos;
  };
  EXPECT_EQ(Play(1, 16, [&] { field = true; }), -1);
  EXPECT_TRUE(finished);
  EXPECT_FALSE(field);
  EXPECT_EQ(SoundsWith("close wave1"), 0);
  EXPECT_EQ(record_of("M_NARU10", 1, 3).passes_and_failures, 0);  // nothing counted
}

}  // namespace
}  // namespace pk
