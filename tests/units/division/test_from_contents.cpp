// The division units as a pupil reaches them: the program started on its settings, the slot chosen
// from the contents menu, learner 5 and a set entered, the set played to a pass, the record saved.
#include "tests/units/division/division_test.h"
#include "tests/units/division/pupils.h"
#include "tests/units/from_contents.h"

namespace pk {
namespace {

class DivisionSlots : public FromContentsTest {
 protected:
  static long answer(const std::string& code, int column, int row) {
    if (code == "JYO31") return division_pupils::jyo31(column, row);
    if (code == "JYO41") return division_pupils::jyo41(column, row);
    if (code == "JYO32" || code == "JYO43" || code == "JYO44" || code == "JYO4")
      return board_digit(column, row);
    return division_pupils::jyo42(column, row);
  }
};

TEST_F(DivisionSlots, EachUnitRunsFromTheContentsAndSavesItsPass) {
  struct Case {
    UnitSlot slot;
    bool one_key = false;  // the fields take one key, without Enter (the written division)
  };
  const Case cases[] = {{{3, 44, "JYO31", 7}},        {{4, 64, "JYO41", 24}},
                        {{4, 65, "JYO42", 21}},       {{3, 49, "JYO32", 26}, true},
                        {{4, 66, "JYO43", 23}, true}, {{4, 67, "JYO44", 25}, true},
                        {{4, 68, "JYO4", 14}, true}};
  for (const Case& c : cases) {
    const UnitSlot& s = c.slot;
    SCOPED_TRACE(s.code);
    EXPECT_EQ(play_slot(s,
                        [&](int column, int row) {
                          const double v = static_cast<double>(answer(s.code, column, row));
                          return c.one_key ? digits(v) : keys_for(v);
                        }),
              -1);
    EXPECT_GT(answers, 4);
    expect_saved_pass(s);
  }
}

}  // namespace
}  // namespace pk
