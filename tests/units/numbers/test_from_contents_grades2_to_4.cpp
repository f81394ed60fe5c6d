// The five units as a pupil reaches them: the program started on its settings, the slot chosen
// from the contents menu, a learner and a set entered, the set played to a pass, the record saved.
#include <map>

#include "tests/units/from_contents.h"
#include "tests/units/numbers/pupils.h"

namespace pk {
namespace {

class Slots : public FromContentsTest {
 protected:
  // The right answer of the unit in play for the field at (column, row).
  std::string answer(const std::string& code, int column, int row) {
    if (code == "SU1000") return keys_for(su1000::answer(column, row, memo_));
    if (code == "SU10000") return keys_for(su10000::answer(column, row, memo_));
    if (code == "SU3") return su3::answer(column, row) + "<Enter>";
    if (code == "SU4") return su4::answer(column, row) + "<Enter>";
    return keys_for(gaisu4::answer(column, row));
  }

  std::map<int, int> memo_;
};

TEST_F(Slots, EachUnitRunsFromTheContentsAndSavesItsRecord) {
  const UnitSlot slots[] = {{2, 21, "SU1000", 21},
                            {2, 26, "SU10000", 21},
                            {3, 45, "SU3", 25},
                            {4, 62, "SU4", 25},
                            {4, 63, "GAISU4", 5}};
  for (const UnitSlot& s : slots) {
    SCOPED_TRACE(s.code);
    memo_.clear();
    EXPECT_EQ(play_slot(s, [&](int column, int row) { return answer(s.code, column, row); }), -1);
    EXPECT_GT(answers, 2);
    expect_saved_pass(s);
  }
}

}  // namespace
}  // namespace pk
