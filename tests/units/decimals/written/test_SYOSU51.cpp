// SYOSU51 played through the dispatch: every set by a pupil who reads the question off row 2 and
// writes the answer's digits on the board from the last place up, then the answer with its
// point; the board's points lined up, the carries shown, the zeros the answer drops, and the ways
// a set ends.
#include <set>
#include <string>

#include "tests/units/decimals/written/written_pupils.h"

namespace pk {

namespace {

const std::string kCounts = " 3 3 4 4 3 3 4 4 3 3 4 4 3 3 4 4 3 3 4 4 3 3 4 4 3 3 4 4 4 4 5 5";
constexpr int kAnswerRow = kSyosu51AnswerRow;
constexpr int kLastColumn = kSyosu51LastColumn;

class Syosu51 : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    prepare("SYOSU51");
  }
};

TEST_F(Syosu51, PrepareDescribesTheUnit) {
  expect_prepared(
      " 小数のたし算ひき算",
      {"[1] 2.4＋1.3 -----------", "[2] 2.35＋1.42 ---------", "[3] 3.4＋1.25 ----------",
       "[4] 1.25＋2.35＝3.6 ----", "[5] 5.7－2.3 -----------", "[6] 4.56－1.23 ---------",
       "[7] 5.3－2.45 ----------", "[8] 練　　　　習 -------"},
      "小数のたし算ひき算");
}

// Every set passes, each question asked in turn; what each row promises holds for every question
// the pupil meets.
TEST_F(Syosu51, EverySetPassesAndEachRowAsksWhatItSays) {
  for (int sel = 1; sel <= 32; ++sel) {
    const SetPlace place = set_place(sel);
    run_set(sel, [&](int column, int row) {
      SeenQuestion q;
      if (row == 2 && question_seen(q)) {
        const Decimal r = syosu51_result(q);
        EXPECT_TRUE(q.sign == "＋" || q.sign == "－") << sel;
        if (place.row <= 4) {
          EXPECT_EQ(q.sign, "＋") << sel;
        }
        if (place.row >= 5 && place.row <= 7) {
          EXPECT_EQ(q.sign, "－") << sel;
        }
        EXPECT_GT(r.units, 0) << sel;  // every difference above 0
        if (place.row == 3 || place.row == 7) {
          EXPECT_NE(q.a.places, q.b.places) << sel;
        }
        if (place.row == 4) {
          EXPECT_LT(shortest(r).places, r.places) << sel;
        }
      }
      return syosu51_keys(column, row);
    });
    EXPECT_TEXT(shared.RunResult, kPassed) << sel;
    EXPECT_EQ(shared.EndStatus, "") << sel;
    std::vector<int> all;
    for (int k = 1; k <= table_cell(kCounts, sel); ++k) all.push_back(k);
    EXPECT_EQ(questions, all) << sel;
  }
}

// No set asks a question twice, over ten plays of every set (drawn afresh, a set repeated a
// question up to once in a hundred plays), and the plays meet more questions than one set asks.
TEST_F(Syosu51, NoSetAsksAQuestionTwice) {
  for (int sel = 1; sel <= 32; ++sel) {
    SCOPED_TRACE(sel);
    std::set<std::string> met;
    for (int play = 0; play < 10; ++play) {
      std::set<std::string> in_set;
      run_set(sel, [&](int column, int row) {
        SeenQuestion q;
        if (row == 2 && question_seen(q)) {
          const std::string line = seen(2, 2, 38);
          EXPECT_TRUE(in_set.insert(line).second) << "asked again: " << cp932_to_utf8(line);
          met.insert(line);
        }
        return syosu51_keys(column, row);
      });
      EXPECT_TEXT(shared.RunResult, kPassed);
      EXPECT_EQ(in_set.size(), static_cast<size_t>(table_cell(kCounts, sel)));
    }
    EXPECT_GT(met.size(), static_cast<size_t>(table_cell(kCounts, sel)));
  }
}

// 3.4 + 1.25: the points one under the other on the board, 3.4's hundredths column blank, the
// answer's point put under them.
TEST_F(Syosu51, PointsStandInOneColumnAndCarriesShow) {
  for (const int sel : {9, 10}) {  // row 3, levels 1 and 2
    bool checked = false;
    run_set(sel, [&](int column, int row) {
      SeenQuestion q;
      if (row == 2 && question_seen(q) && header_question() == 1) {
        // The dots at the foot of the gap after the ones (columns 12 and 13), each number's in
        // its own hue (green, cyan, and yellow for the answer's), and nowhere else on the row.
        for (const auto& [row, colour] : {std::pair{5, 9}, {6, 11}, {7, 13}}) {
          EXPECT_EQ(pixel(16 * 14, 33 * row + 26), colour) << sel << " " << row;
          EXPECT_EQ(pixel(16 * 12, 33 * row + 26), 0) << sel << " " << row;
          EXPECT_EQ(pixel(16 * 16, 33 * row + 26), 0) << sel << " " << row;
        }
        // The number with one place leaves the hundredths column blank.
        const int short_line = q.a.places < q.b.places ? 5 : 6;
        EXPECT_EQ(seen(short_line, kLastColumn, 2), "") << sel;
        shot("syosu51_row3_" + std::to_string(sel));
        checked = true;
      }
      return syosu51_keys(column, row);
    });
    EXPECT_TRUE(checked) << sel;
    EXPECT_TEXT(shared.RunResult, kPassed) << sel;
  }
}

TEST_F(Syosu51, CarriesShowAtTheFirstLevels) {
  // A carry into the ones in every question of row 1 level 2 and of row 3 level 2 (x.yz + w.v,
  // whose tenths carry: its hundredths cannot); the ones show it, level 3 not.
  struct CarryCase {
    int sel;
    int places;  // the answer's, which puts the ones two columns a place left of the last
    bool every;
  };
  for (const CarryCase c :
       {CarryCase{2, 1, true}, CarryCase{3, 1, false}, CarryCase{10, 2, true}}) {
    int carries_seen = 0;
    const int ones = kLastColumn - 2 * c.places;
    run_set(c.sel, [&](int column, int row) {
      if (row == kAnswerRow && column == ones) {
        if (seen(kAnswerRow - 3, column + 1, 1) == "1") ++carries_seen;
      }
      return syosu51_keys(column, row);
    });
    EXPECT_EQ(carries_seen, c.every ? table_cell(kCounts, c.sel) : 0) << c.sel;
  }
}

// Row 4: the sums end in 0, and the answer is right with the zero dropped (3.6) or kept (3.60),
// the same value.
TEST_F(Syosu51, ZerosAtTheEndMayBeDropped) {
  for (const bool long_form : {false, true}) {
    run_set(14, [&](int column, int row) {  // row 4, level 2: hundredths ending in 0
      SeenQuestion q;
      if (row == 2 && question_seen(q)) {
        const Decimal r = syosu51_result(q);
        return long_form ? typed_keys(text_with_places(r)) : keys_of(r);
      }
      return syosu51_keys(column, row);
    });
    EXPECT_TEXT(shared.RunResult, kPassed) << long_form;
    EXPECT_EQ(questions, (std::vector<int>{1, 2, 3})) << long_form;
  }
}

// The stroke through a zero the answer drops lies in that digit's cells on the answer row (3.60:
// the hundredths' 0), in red.
TEST_F(Syosu51, TheDroppedZeroIsStruckInItsColumn) {
  const written::DecimalForm f{
      .form = {.width = 10, .sign = "＋", .rule_column = 1, .rule_length = 168},
      .origin = {6, 5},
      .places = 2};
  written::draw_decimal_form(f, {125, 2}, {235, 2});
  written::show_decimal(f, 2, {360, 2}, 5);
  written::strike_place(f, 0);
  const Extent stroke = extent_of(5, 0, 0, 640, 480);
  EXPECT_TRUE(stroke.found);
  EXPECT_GE(stroke.x0, 16 * kLastColumn);
  EXPECT_LT(stroke.x1, 16 * (kLastColumn + 2));
  EXPECT_GE(stroke.y0, 33 * kAnswerRow);
  EXPECT_LT(stroke.y1, 33 * (kAnswerRow + 1));
  EXPECT_EQ(half_seen(kAnswerRow, 12, 6), "360");
  shot("syosu51_struck");
}

// What ends a set: three misses over a question's steps, Esc, the time limit.
TEST_F(Syosu51, SetEnds) {
  // Esc at a digit: broken off at once, the result as it stood.
  run_set(1, [](int, int row) { return row == kAnswerRow ? std::string("<Esc>") : ""; });
  EXPECT_EQ(shared.EndStatus, kEscText);
  EXPECT_TEXT(shared.RunResult, kPassed);
  EXPECT_EQ(fields, 1);

  // Wrong digits: given up at the third miss and the set failed.

  int asked = 0;
  run_set(5, [&](int column, int row) {
    if (row != kAnswerRow) return syosu51_keys(column, row);
    ++asked;
    const std::string r = syosu51_keys(column, row);
    return std::to_string((std::stoi(r) + 1) % 10);
  });
  EXPECT_EQ(asked, 3);
  EXPECT_TEXT(shared.RunResult, kFailed);
  EXPECT_EQ(shared.EndStatus, "");
  EXPECT_EQ(questions, std::vector<int>{1});

  run_set(1, [this](int column, int row) { return after(2, syosu51_keys(column, row)); },
          {.time_limit = 1});
  expect_time_up();
}

// A second point is no answer: the field opens again and no miss is counted; a wrong value is.
TEST_F(Syosu51, TextThatIsNoDecimalIsNoMiss) {
  int at_answer = 0;
  std::vector<int> misses;
  run_set(1, [&](int column, int row) {
    if (row != 2 || header_question() != 1) return syosu51_keys(column, row);
    misses.push_back(shared.MissCount);
    switch (++at_answer) {
      case 1:
        return typed_keys("1..2");
      case 2:
        return typed_keys("99");
      default:
        return syosu51_keys(column, row);
    }
  });
  EXPECT_EQ(misses, (std::vector<int>{0, 0, 1}));
  EXPECT_TEXT(shared.RunResult, kPassed);
}

}  // namespace

}  // namespace pk
