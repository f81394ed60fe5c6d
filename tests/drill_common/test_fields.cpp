// The answer fields, driven by scripted keys: what the pupil sees in the field at each pause of
// the script, and what TypedText holds.
#include <functional>
#include <vector>

#include "drill_common/cells.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "tests/drill_common/drill_fixture.h"

namespace pk {
namespace {

const std::string kEsc = "\x1b";

// Keys, then what the field shows and TypedText holds once the routine waits again (or, for the
// last step, once it has returned).
struct Step {
  std::string keys;
  std::string shows;
  std::string typed;
};

class Fields : public DrillTest {
 protected:
  // Runs the field over the steps; each step's keys are typed when the field has waited out the
  // previous one. `row`, `column` and `cells` say where the field is read.
  void run_steps(const std::vector<Step>& steps, const std::function<void()>& field, int row,
                 int column, int cells) {
    std::vector<Step> got;
    size_t next = 1;
    session.backend.on_idle = [&] {
      got.push_back({steps[next - 1].keys, seen(row, column, cells), typed()});
      if (next == steps.size()) throw ScriptRanDry();
      type(steps[next++].keys);
    };
    type(steps[0].keys);
    try {
      field();
    } catch (const ScriptRanDry&) {
      ADD_FAILURE() << "the field still waits after " << steps.back().keys;
      return;
    }
    got.push_back({steps.back().keys, seen(row, column, cells), typed()});
    ASSERT_EQ(got.size(), steps.size()) << "the field returned early";
    for (size_t i = 0; i < steps.size(); ++i) {
      EXPECT_TEXT(got[i].shows, steps[i].shows)
          << "after " << steps[i].keys << " (step " << i << ")";
      EXPECT_TEXT(got[i].typed, steps[i].typed)
          << "after " << steps[i].keys << " (step " << i << ")";
    }
  }
};

struct FieldCase {
  const char* name;
  int length;
  const char* unit;
  std::vector<Step> steps;
};

// IN0 at column 5 of row 4.
const FieldCase kIn0Cases[] = {
    {"third key past length 2 drops the entry", 2, "", {{"123", "_", ""}, {"<Esc>", "_", kEsc}}},
    {"division sign takes two bytes and goes whole",
     5,
     "",
     {{"1/2", "1÷2", "1÷2"}, {"<BS>", "1÷", "1÷"}, {"<BS>", "1", "1"}, {"<Enter>", "1", "1"}}},
    {"length test comes before a key is stored",
     2,
     "",
     {{"1/", "1÷", "1÷"}, {"<Enter>", "1÷", "1÷"}}},
    {"any key on a text one byte over the length restarts",
     2,
     "",
     {{"1/", "1÷", "1÷"}, {"3", "_", ""}, {"<Esc>", "_", kEsc}}},
    {"backspace on a full field clears the entry",
     2,
     "",
     {{"12", "12", "12"}, {"<BS>", "_", ""}, {"4<Enter>", "4", "4"}}},
    {"star comma and colon", 4, "", {{"*,:5", "x=:5", "x=:5"}, {"<Enter>", "x=:5", "x=:5"}}},
    {"arrow, space and letters delete; emptied field shows its mark",
     3,
     "",
     {{"12<Left>", "1", "1"}, {" ", "_", ""}, {"78a", "7", "7"}, {"<Enter>", "7", "7"}}},
    {"enter on an empty field keeps waiting", 2, "", {{"<Enter>", "_", ""}, {"<Esc>", "_", kEsc}}},
    {"esc leaves the unit text unprinted", 3, "cm", {{"5<Esc>", "5", kEsc}}},
    {"unit text follows the answer", 3, "cm", {{"12<Enter>", "12cm", "12"}}},
    {"double-byte keys are dropped", 3, "", {{"1あ2", "12", "12"}, {"<Enter>", "12", "12"}}},
};

TEST_F(Fields, IN0Cases) {
  for (const FieldCase& c : kIn0Cases) {
    SCOPED_TRACE(c.name);
    window().reset();
    run_steps(
        c.steps, [&] { IN0(5, 4, c.length, c.unit); }, 4, 5, 12);
  }
}

TEST_F(Fields, IN0ClosesTheInputMethodAndPrintsInTheCurrentColour) {
  set_ime_mode(4);
  set_colour(3);
  type("7<Enter>");
  IN0(5, 4, 2, "");
  EXPECT_EQ(ime_mode(), 2);
  EXPECT_EQ(colour_at(5, 4), 3);
  // The cursor mark was blanked with the first key: nothing of it is left under the "7".
  EXPECT_TRUE(all_colour(16 * 5, 33 * 4 + 29, 16, 4, 0));
}

// IN0Z at column 5 of row 4.
const FieldCase kIn0zCases[] = {
    {"full-width echo, half-width result",
     3,
     "",
     {{"12+", "１２＋", "１２＋"}, {"<Enter>", "１２＋", "12+"}}},
    {"a fourth key clears the field", 3, "", {{"12+3", "＿", ""}, {"<Esc>", "＿", kEsc}}},
    {"times and divide stay full-width",
     4,
     "",
     {{"5*2/", "５×２÷", "５×２÷"}, {"<Enter>", "５×２÷", "5×2÷"}}},
    {"deletion takes a whole character",
     3,
     "",
     {{"12<BS>", "１", "１"}, {"<Right>", "＿", ""}, {"<Esc>", "＿", kEsc}}},
    {"unit text after the typed characters", 3, "こ", {{"4.5<Enter>", "４．５こ", "4.5"}}},
};

TEST_F(Fields, IN0ZCases) {
  for (const FieldCase& c : kIn0zCases) {
    SCOPED_TRACE(c.name);
    window().reset();
    run_steps(
        c.steps, [&] { IN0Z(5, 4, c.length, c.unit); }, 4, 5, 12);
  }
}

TEST_F(Fields, OneKeyFieldsTakeTheFirstDigitAtOnce) {
  struct Case {
    const char* name;
    std::function<void()> field;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      // Every key blanks the cursor mark, also one that is then ignored.
      {"IN0S ignores letters and Enter",
       [] { IN0S(5, 4, "こ"); },
       {{"a<Enter>", "", ""}, {"7", "7", "7"}}},
      {"IN0S takes a colon", [] { IN0S(5, 4, ""); }, {{":", ":", ":"}}},
      {"IN0S Esc", [] { IN0S(5, 4, ""); }, {{"<Esc>", "", kEsc}}},
      {"IN0SZ full-width with its unit", [] { IN0SZ(5, 4, "こ"); }, {{"x4", "４こ", "4"}}},
      // On the grid screens only the mark's line at row 30 is blanked.
      {"IN0SM ignores Backspace and Enter",
       [] { IN0SM(5, 4, ""); },
       {{"<BS><Enter>", "_", ""}, {"9", "9", "9"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window().reset();
    shared.TypedText.clear();
    run_steps(c.steps, c.field, 4, 5, 6);
  }
}

TEST_F(Fields, CursorMarksGoWholeWithTheFirstKey) {
  // Nothing of the mark stays under a "1" typed over it: "_" fills its cell to the right edge,
  // "＿" two cells.
  type("11<Enter>");
  IN0(5, 4, 2, "");
  EXPECT_TRUE(all_colour(16 * 5, 33 * 4 + 29, 16, 4, 0));
  type("1");
  IN0SZ(5, 6, "");
  EXPECT_TRUE(all_colour(16 * 5, 33 * 6 + 30, 32, 3, 0));
}

TEST_F(Fields, IN0SZLeavesTheInputMethodAlone) {
  set_ime_mode(4);
  type("3");
  IN0SZ(5, 4, "");
  EXPECT_EQ(ime_mode(), 4);
  type("3");
  IN0S(5, 4, "");  // closes it
  EXPECT_EQ(ime_mode(), 2);
}

// IN0G, IN0GZ: the last cell is column 20 of row 5, three places; read from column 16.
const FieldCase kPushUp[] = {
    {"digits push in from the right",
     3,
     "",
     {{"1", "    1", ""}, {"2", "   12", ""}, {"3", "  123", ""}, {"<Enter>", "  123", "123"}}},
    {"a fourth digit empties the field", 3, "", {{"1234", "    _", ""}, {"<Esc>", "    _", kEsc}}},
    {"backspace on a full field empties it",
     3,
     "",
     {{"123<BS>", "    _", ""}, {"<Esc>", "    _", kEsc}}},
    {"enter on an empty field is ignored",
     3,
     "",
     {{"<Enter>", "    _", ""}, {"5<Enter>", "    5", "5"}}},
    {"point deletes the last digit", 3, "", {{"12.", "    1", ""}, {"<Enter>", "    1", "1"}}},
    {"unit text after the field", 3, "cm", {{"45<Enter>", "   45cm", "45"}}},
};

TEST_F(Fields, IN0GPushUp) {
  for (const FieldCase& c : kPushUp) {
    SCOPED_TRACE(c.name);
    window().reset();
    shared.TypedText.clear();
    run_steps(
        c.steps, [&] { IN0G(20, 5, c.length, c.unit, "押上"); }, 5, 16, 12);
  }
  // A deletion moves the digits left over blanked cells, never over their neighbours' glyphs.
  EXPECT_EQ(overprints.heard(), 0);
}

TEST_F(Fields, IN0GOnesFirst) {
  run_steps(
      {{"1", "    1", ""},
       {"2", "   21", ""},
       {"<BS>", "    1", ""},
       {"23", "  321", ""},
       {"<Enter>", "  321", "321"}},
      [] { IN0G(20, 5, 3, "", "下位"); }, 5, 16, 8);
  // "下の位から" stands two cells before the message area while the field waits, so that a
  // miss's word reads apart from it, and goes with the field.
  EXPECT_TEXT(seen(0), "");
  std::string waiting;
  session.backend.on_idle = [&] {
    if (!waiting.empty()) return;
    waiting = seen(0);
    type("4<Enter>");
  };
  IN0G(20, 5, 3, "", "下位");
  EXPECT_TEXT(waiting, spaces(18) + "下の位から");
  EXPECT_TEXT(seen(0), "");
}

TEST_F(Fields, IN0GZTakesThePointAndEndsOneColumnRight) {
  run_steps(
      {{"3.", "  ３．", ""},
       {"5", "３．５", ""},
       {"<BS>", "  ３．", ""},
       {"5<Enter>", "３．５", "3.5"}},
      [] { IN0GZ(20, 5, 4, "", "押上"); }, 5, 16, 6);
}

TEST_F(Fields, IN0GMLeavesANavyCellWhereADigitWasDeleted) {
  type("12<BS>");
  bool checked = false;
  session.backend.on_idle = [&] {
    if (checked) throw ScriptRanDry();
    checked = true;
    EXPECT_TEXT(seen(5, 18, 3), "  1");
    // BOX0M of the freed cell: from one pixel left of column 19, one pixel lower, 30 high.
    EXPECT_TRUE(all_colour(16 * 19, 33 * 5 + 1, 15, 31, 2));
    type("3<Enter>");
  };
  IN0GM(20, 5, 3, "", "押上");
  EXPECT_TRUE(checked);
  EXPECT_TEXT(typed(), "13");
  EXPECT_TEXT(seen(5, 18, 3), " 13");
  EXPECT_TRUE(all_colour(16 * 18, 33 * 5 + 1, 15, 31, 0));  // the next digit redrew the field
}

TEST_F(Fields, GridFieldsMarkInsideTheirBoxAndKeepTheGridLineUnderIt) {
  // The grid's line runs along the last pixel row of the field's cell (row 5, column 8), where
  // our font draws "_": the mark stands two rows higher, inside the field's lower box, and the
  // line stays whole before and after the key.
  struct Case {
    const char* name;
    std::function<void()> field;
    const char* keys;
  };
  const Case cases[] = {{"IN0SM", [] { IN0SM(8, 5, ""); }, "7"},
                        {"IN0GM", [] { IN0GM(8, 5, 2, "", "押上"); }, "7<Enter>"}};
  const int x = 16 * 8, line = 33 * 5 + 32;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window().reset();
    draw_line(at(0, line), at(300, line), 14);
    set_colour(5);
    bool waited = false;
    session.backend.on_idle = [&] {
      if (waited) throw ScriptRanDry();
      waited = true;
      EXPECT_TEXT(seen(5, 8, 1), "_");
      EXPECT_TRUE(has_colour(x, line - 2, 16, 1, 11));
      EXPECT_TRUE(all_colour(0, line, 301, 1, 14));
      type(c.keys);
    };
    c.field();
    EXPECT_TRUE(waited);
    EXPECT_TEXT(typed(), "7");
    EXPECT_TRUE(all_colour(0, line, 301, 1, 14));
    EXPECT_FALSE(has_colour(x, line - 2, 16, 1, 11));  // the mark went with the key
  }
}

// IN0C with its display at column 10 of row 6.
class Calculator : public DrillTest {
 protected:
  std::string run(const std::string& keys) {
    type(keys);
    IN0C(10, 6, 0, 0);
    return typed();
  }
};

TEST_F(Calculator, Results) {
  struct Case {
    const char* keys;
    std::string result;
  };
  const Case cases[] = {
      {"12+3<Enter>", " 15"},
      {"12+-3<Enter>", " 9"},                        // the second operator replaces the first
      {"12+<Enter>", " 12"},                         // Enter after an operator computes nothing
      {"7=4+2<Enter>", " 6"},                        // a number after "=" starts a new calculation
      {"5-5<Enter>", " 0"},                          // 0 comes back when Enter itself computes it
      {"<Enter><Esc>", kEsc},                        // Enter at 0 is ignored
      {"10/3<Enter>", " 3.33333"},                   // single precision
      {"1234567890<Enter>", to_text(123456789.0f)},  // a tenth digit is not taken
      {"12<BS>3<Enter>", " 3"},                      // Backspace clears the calculator
      {"2*3<Right>4*<Enter>", " 4"},                 // the arrow is "=": the 4 starts afresh
      {"1.5*2<Enter>", " 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    window().reset();
    EXPECT_TEXT(run(c.keys), c.result);
  }
}

TEST_F(Calculator, DoublePrecisionKeepsEveryDigit) {
  struct Case {
    const char* keys;
    const char* result;
  };
  const Case cases[] = {
      {"729000001<Enter>", " 729000001"},  // a single would give 7.29E+08
      {"99999999*9<Enter>", " 899999991"},
      {"10/3<Enter>", " 3.33333333333333"},
      {"5-9<Enter>", "-4"},
      {"1.5*2<Enter>", " 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    window().reset();
    type(c.keys);
    IN0C_double(10, 6);
    EXPECT_TEXT(typed(), c.result);
  }
  EXPECT_TEXT(seen(6, 10, 12), format_using("#########.##", {3.0}));  // the same display
}

TEST_F(Calculator, ScreenLines) {
  run("12+3<Enter>");
  EXPECT_TEXT(seen(5, 10, 12),
              "×* ÷/ =");  // the key guide replaced the title at the first operator
  EXPECT_TEXT(seen(6, 10, 12), format_using("#########.##", {15.0f}));
  EXPECT_EQ(colour_at(10, 6), 9);
  EXPECT_TEXT(seen(7, 10, 12), "＋");
  EXPECT_EQ(colour_at(10, 7), 7);
  // Frames around "*", "/" and the arrow in silver.
  EXPECT_EQ(window().canvas.get(160 + 28, 198 - 32), 14);
  EXPECT_EQ(window().canvas.get(160 + 92 + 23, 198 - 5), 14);
  EXPECT_EQ(window().canvas.get(160 + 160, 198 - 18), 14);
}

TEST_F(Calculator, TitleBeforeAnyOperator) {
  run("<Esc>");
  EXPECT_TEXT(seen(5, 10, 12), " [ 電  卓 ]");
  EXPECT_EQ(colour_at(11, 5), 8);
  EXPECT_TRUE(all_colour(16 * 10 - 1, 33 * 7, 16 * 12, 33, 2));  // the navy history box
}

// Whatever was typed, the calculator leaves no reversed colour in force: OK0's blanks after it
// leave the message area black, and a number alone leaves the navy history box whole.
TEST_F(Calculator, LeavesNoReversedColourInForce) {
  struct Case {
    const char* keys;
    bool in_double;
    bool history_empty;
  };
  const Case cases[] = {
      {"7<Enter>", false, true},         // a number alone
      {"7<Enter>", true, true},          // the same in double precision
      {"12<BS>34<Enter>", false, true},  // a number after a reset
      {"3+4<Enter>", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.keys << (c.in_double ? " double" : ""));
    window().reset();
    type(c.keys);
    if (c.in_double) {
      IN0C_double(10, 6);
    } else {
      IN0C(10, 6);
    }
    EXPECT_LT(window().text_colour, 8);
    OK0();
    EXPECT_TRUE(all_colour(480, 0, 160, 33, 0));
    if (c.history_empty) {
      EXPECT_TRUE(all_colour(16 * 10 - 1, 33 * 7, 16 * 12, 33, 2));
    }
  }
}

TEST_F(Calculator, DivisionByZeroIsRefusedAndTheNewOperatorTaken) {
  print_at(30, 0, "小さい");  // a miss's hint before
  type("5/0+2<Enter>");
  IN0C(10, 6);
  EXPECT_TRUE(reads_only(28, 0, "できません"));
  EXPECT_EQ(colour_at(28, 0), 2);
  // The refused division kept the accumulator 5; "+" then adds the 2.
  EXPECT_TEXT(typed(), " 7");
  EXPECT_TEXT(seen(7, 10, 12), "÷＋");
}

// A product past the display's nine digits before the point is refused like a division by 0,
// the display keeping the number before; a ninth digit it cannot show (in single precision nine
// 9s are 1E+09) is not taken. Nothing stands past the display's twelve cells, nor past the
// screen's edge with the calculator at column 27.
TEST_F(Calculator, NothingRunsPastTheDisplay) {
  for (const bool double_precision : {false, true}) {
    struct Case {
      const char* keys;
      const char* typed;
      const char* display;
      bool refused;
    };
    // Single precision holds eight 9s as 1E+08.
    const Case cases[] = {{"99999*99999<Enter>", " 99999", "99999.00", true},
                          {"999999999<Enter>", double_precision ? " 999999999" : " 1E+08",
                           double_precision ? "999999999.00" : "100000000.00", false}};
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.keys) + (double_precision ? " double" : " single"));
      clear_screen();
      type(c.keys);
      if (double_precision) {
        IN0C_double(27, 6);
      } else {
        IN0C(27, 6);
      }
      EXPECT_EQ(seen(0, 28, 10) == "できません", c.refused);
      EXPECT_TEXT(typed(), c.typed);
      EXPECT_EQ(trim_text(seen(6, 27, 12)), c.display);
      EXPECT_EQ(seen(6, 39, 11), "");
    }
  }
}

}  // namespace
}  // namespace pk
