// The three units as a pupil reaches them: the program started on its settings, the slot chosen
// from the contents menu, a learner and a set entered, the set played to a pass, the record saved.
#include "tests/units/decimals/decimal_pupil.h"
#include "tests/units/from_contents.h"

namespace pk {
namespace {

using Slots = FromContentsTest;

TEST_F(Slots, EachUnitRunsFromTheContentsAndSavesItsRecord) {
  const UnitSlot slots[] = {{4, 71, "SYOSU41", 12}, {4, 72, "SYOSU42", 15}, {5, 83, "SYOSU53", 32}};
  for (const UnitSlot& s : slots) {
    SCOPED_TRACE(s.code);
    EXPECT_EQ(play_slot(s, [](int, int) { return decimals::right_keys(); }), -1);
    EXPECT_EQ(answers, 6);
    expect_saved_pass(s);
  }
}

}  // namespace
}  // namespace pk
