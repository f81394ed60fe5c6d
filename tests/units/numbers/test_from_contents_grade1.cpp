// The grade-1 number units as a pupil meets them in the whole program: slot 1 to 5 chosen from
// the contents, a learner number, a set, every question answered from what the screen shows,
// and the pass saved in the unit's record file.
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/units/from_contents.h"

namespace pk {
namespace {

// What the pupil types at the open field (unit_test.h's Pupil), read off the screen.
// SU10 and SU7 set 1: the number of the question, with Enter or as one key.
const Pupil kCountInOrder = [](int, int) { return keys_for(header_question()); };
const Pupil kOneKeyInOrder = [](int, int) { return std::to_string(header_question()); };
// BAN1 set 25: five of six numbers counting up; the field's "_" stands in the missing one.
const Pupil kMissingNumber = [](int, int) {
  const std::string r = seen(4);
  int blank = 0, known = 0, value = 0;
  for (int i = 1; i <= 6; ++i) {
    const char c = r.size() > static_cast<size_t>(5 * i + 2) ? r[5 * i + 2] : ' ';
    if (c == '_') blank = i;
    if (isdigit(static_cast<unsigned char>(c))) {
      known = i;
      value = c - '0';
    }
  }
  return std::to_string(value + blank - known) + "<Enter>";
};
// SU100 set 1: the number of the block picture, off its tape (right edge at 10 + 6v).
const Pupil kTapeNumber = [](int, int) {
  int x = 639;
  while (x > 0 && pixel(x, 384) != 13) --x;
  return std::to_string((x - 10) / 6) + "<Enter>";
};
// IKUTU1 set 17: "5 は A と" and the other part typed.
const Pupil kOtherPart = [](int, int) {
  const std::vector<int> s = numbers_in(2, 6, 11);
  return std::to_string(s.at(0) - s.at(1)) + "<Enter>";
};

using NumbersProgram = FromContentsTest;

TEST_F(NumbersProgram, EachSlotRunsASetToASavedPass) {
  struct Case {
    UnitSlot slot;
    Pupil pupil;
    int questions;
  };
  const Case cases[] = {
      {{1, 1, "SU7", 1}, kOneKeyInOrder, 5},   {{1, 2, "SU10", 1}, kCountInOrder, 5},
      {{1, 3, "BAN1", 25}, kMissingNumber, 5}, {{1, 4, "SU100", 1}, kTapeNumber, 9},
      {{1, 5, "IKUTU1", 17}, kOtherPart, 5},
  };
  for (const Case& c : cases) {
    const UnitSlot& s = c.slot;
    SCOPED_TRACE(s.code);
    TearDown();
    SetUp();
    enter_set(3, std::to_string(s.set));
    keys("3<Enter>");  // after the run, learner 3 again
    // The pupil answers at every question the header shows, with the field's mark or without.
    std::vector<int> questions;
    EXPECT_EQ(play({.grade = 1,
                    .slot = s.slot,
                    .sounds = true,
                    .pupil =
                        [&](int column, int row) {
                          questions.push_back(header_question());
                          return c.pupil(column, row);
                        },
                    .asks = Asks::kQuestion}),
              -1);
    EXPECT_EQ(static_cast<int>(questions.size()), c.questions);
    EXPECT_EQ(questions.back(), c.questions);
    expect_saved_pass(s, 3);
    // Back at the learner prompt, with the start screen's title of the unit.
    EXPECT_TRUE(at_prompt());
  }
}

}  // namespace
}  // namespace pk
