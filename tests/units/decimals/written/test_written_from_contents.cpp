// The written decimal units as a pupil reaches them: the program started on its settings, the slot
// chosen from the contents menu, learner 5 and a set entered, the set played to a pass, the record
// saved.
#include "tests/units/decimals/written/written_pupils.h"
#include "tests/units/from_contents.h"

namespace pk {
namespace {

using WrittenDecimalSlots = FromContentsTest;

TEST_F(WrittenDecimalSlots, EachUnitRunsFromTheContentsAndSavesItsPass) {
  const UnitSlot slots[] = {{5, 81, "SYOSU51", 11}, {5, 82, "SYOSU52", 32}};
  for (const UnitSlot& s : slots) {
    SCOPED_TRACE(s.code);
    const std::string code = s.code;
    EXPECT_EQ(play_slot(s,
                        [code](int column, int row) {
                          return code == "SYOSU51" ? syosu51_keys(column, row)
                                                   : syosu52_keys(column, row);
                        }),
              -1);
    EXPECT_GT(answers, 8);
    expect_saved_pass(s);
  }
}

}  // namespace
}  // namespace pk
