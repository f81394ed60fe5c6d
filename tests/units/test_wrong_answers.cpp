// Every set of every unit played by a pupil who answers wrong in each way: a number too big, one
// too small, a 0, and at a unit's own key loop Enter after an arrow. Each run ends by itself,
// and no message, question or field it shows stands on another one. Played again with tries far
// too long, nothing it shows runs past the window's right edge.
#include <string>
#include <vector>

#include "tests/units/unit_test.h"
#include "units/units.h"

namespace pk {
namespace {

#define PK_CODE_TEXT(code) #code,
const std::vector<std::string> kCodes = {PK_UNITS(PK_CODE_TEXT)};
#undef PK_CODE_TEXT

class WrongAnswers : public UnitTest, public ::testing::WithParamInterface<std::string> {};

// Odd sets try a number too big first, even sets one too small, so that each row meets both
// changes of a hint; two-digit numbers fill the units' pairs of one-digit fields. Where no field
// shows (the calculator, a unit's own key loop) the numbers alternate with the arrows.
TEST_P(WrongAnswers, EverySetEndsAndNoGlyphStandsOnAnother) {
  static const char* const kTyped[2][5] = {
      {"1<Enter>", "999<Enter>", "0<Enter>", "19<Enter>", "91<Enter>"},
      {"999<Enter>", "1<Enter>", "0<Enter>", "91<Enter>", "19<Enter>"}};
  static const char* const kKeys[2][5] = {
      {"1<Enter>", "<Up><Enter>", "999<Enter>", "<Down><Enter>", "0<Enter>"},
      {"999<Enter>", "<Down><Enter>", "1<Enter>", "<Up><Enter>", "0<Enter>"}};
  constexpr int kTries = 10;  // then Esc, for the units that never give a question up
  for (int set = 1; set <= 33; ++set) {
    prepare(GetParam().c_str());
    if (set == 33 && shared.ChallengeMark.empty()) break;
    int k = 0;
    try {
      run_set(set,
              [&k, set](int column, int) {
                const int i = k++;
                if (i >= kTries) return std::string("<Esc>");
                return std::string(column < 0 ? kKeys[set % 2][i % 5] : kTyped[set % 2][i % 5]);
              },
              {.every_wait = true});
    } catch (const ScriptRanDry&) {
      ADD_FAILURE() << "set " << set << " waited on";
    }
  }
  // KA12's and GEN12's answer marks of a step go on purpose where the marks of the step before
  // stand (■ over ◇, ● over ↑).
  const bool marks_over_marks = GetParam() == "KA12" || GetParam() == "GEN12";
  // SU7's and SU10's cursor mark of row 5 stands under the count of the try before.
  const bool mark_under_count = GetParam() == "SU7" || GetParam() == "SU10";
  EXPECT_EQ(overprints.heard() - (marks_over_marks ? overprints.on_row(9) : 0) -
                (mark_under_count ? overprints.marks_on_digits() : 0),
            0)
      << "PK_OVERPRINTS=DIR lists the cells";
}

// Long tries: a run of forty-five digits, a product past nine digits on the calculator, a
// quotient of fifteen places. No field nor what a unit shows of a try runs past the screen's right
// edge (column 40, x = 640): a field takes no more than it can show.
TEST_P(WrongAnswers, NoLongTryRunsPastTheRightEdge) {
  static const std::string kLong[3] = {std::string(45, '1') + "<Enter>",
                                       "999999999*999999999<Enter>", "1/7<Enter>"};
  constexpr int kTries = 8;
  std::vector<std::string> past;
  for (int set = 1; set <= 33; ++set) {
    prepare(GetParam().c_str());
    if (set == 33 && shared.ChallengeMark.empty()) break;
    int k = 0;
    const auto look = [&past, set] {
      for (int row = 0; row < 15; ++row) {
        const std::string off = seen(row, 40, 10);
        if (!off.empty())
          past.push_back("set " + std::to_string(set) + " row " + std::to_string(row) + ": " +
                         cp932_to_utf8(seen(row, 0, 50)));
      }
    };
    try {
      run_set(set,
              [&](int column, int) {
                look();
                const int i = k++;
                if (i >= kTries) return std::string("<Esc>");
                // At a unit's own key loop the arrows too.
                return i % 4 == 3 ? std::string(column < 0 ? "<Up><Enter>" : "9<Enter>")
                                  : kLong[i % 4];
              },
              {.every_wait = true});
    } catch (const ScriptRanDry&) {
      ADD_FAILURE() << "set " << set << " waited on";
    }
    look();
  }
  std::string list;
  for (size_t i = 0; i < past.size() && i < 20; ++i) list += past[i] + "\n";
  EXPECT_TRUE(past.empty()) << past.size() << " rows, the first:\n" << list;
}

INSTANTIATE_TEST_SUITE_P(Units, WrongAnswers, ::testing::ValuesIn(kCodes),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace pk
