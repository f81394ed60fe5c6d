// The column board with each unit's values: the column form and its padding, the items, the
// typed-count frames and their full-ten rules, the list of the challenge screen; and the step loop
// of KA21 and KA22 on steps of the test's own.
#include "tests/units/addsub/column/column_pupil.h"
#include "units/addsub/column/column_units.h"

namespace pk {
namespace {

using namespace addsub;

class ColumnBoardTest : public DrillTest {};

struct BoardCase {
  const char* unit;
  const ColumnBoard& board;
  const ColumnForm& form;
  Cell origin;
  int first, second;
  int rule_x, rule_y;  // where the rule starts
};

// Each unit's column form at its origins, its items and a list entry.
TEST_F(ColumnBoardTest, EachUnitsValuesDraw) {
  const BoardCase cases[] = {
      {"KA21", kKa21Board.board, kKa21Board.board.form, {3, 5}, 27, 5, 40, 230},
      {"KA21 list", kKa21Board.board, kKa21Board.board.form, {30, 3}, 27, 35, 472, 164},
      {"KA22", kKa22Board.board, kKa22Board.board.form, {3, 5}, 248, 86, 56, 227},
      {"KA22 list", kKa22Board.board, kKa22Board.board.form, {29, 4}, 248, 186, 472, 194},
      {"GEN21", kGen21Board, kGen21Board.form, {3, 5}, 62, 8, 40, 229},
      {"GEN21 check", kGen21Board, kGen21CheckForm, {3, 5}, 24, 38, 40, 230},
      {"GEN21 list", kGen21Board, kGen21Board.form, {30, 4}, 62, 38, 472, 196},
      {"GEN22", kGen22Board, kGen22Board.form, {3, 5}, 151, 38, 56, 227},
      {"GEN22 list", kGen22Board, kGen22Board.form, {29, 4}, 425, 286, 472, 194},
  };
  for (const BoardCase& c : cases) {
    SCOPED_TRACE(c.unit);
    clear_screen();
    draw_column_form(c.form, c.origin, c.first, c.second);
    const int ones = c.origin.column + c.form.width;  // the ones digit at C + W and C + W + 1
    EXPECT_TEXT(seen(c.origin.row, ones, 2), to_full_width(std::to_string(c.first % 10)));
    EXPECT_TEXT(seen(c.origin.row + 1, ones, 2), to_full_width(std::to_string(c.second % 10)));
    EXPECT_EQ(colour_at(ones, c.origin.row), 4);
    EXPECT_EQ(colour_at(ones, c.origin.row + 1), 5);
    EXPECT_TEXT(seen(c.origin.row + 1, c.origin.column + c.form.sign_column, 2), c.form.sign);
    EXPECT_EQ(seen_board(c.form, c.origin).result(),
              c.form.sign == "－" ? c.first - c.second : c.first + c.second);
    EXPECT_EQ(pixel(c.rule_x, c.rule_y), 14);
    EXPECT_EQ(pixel(c.rule_x + 152, c.rule_y), 14);
    EXPECT_EQ(pixel(c.rule_x + 153, c.rule_y), 0);
    EXPECT_EQ(pixel(c.rule_x - 1, c.rule_y), 0);
    EXPECT_EQ(place_column(c.form, c.origin, 0), ones);
    EXPECT_EQ(place_column(c.form, c.origin, 1), ones - 2);

    // Items: disc 2 and square 2 of a row at y 360.
    const ItemPlaces& items = c.board.items;
    clear_screen();
    draw_item(items, Item::One, 2, 360, kFirstItems);
    EXPECT_EQ(pixel(68 + items.disc_x, 377 + 14), kFirstItems);  // below the "1"
    EXPECT_EQ(pixel(68 + items.disc_x - 14, 377), kFirstItems);  // the left of radius 14
    EXPECT_EQ(pixel(68 + items.disc_x - 15, 377), 0);
    clear_screen();
    draw_item(items, Item::Ten, 2, 360, kSecondItems);
    const int left = 68 + items.square_x;
    EXPECT_EQ(pixel(left, 395), kSecondItems);
    EXPECT_EQ(pixel(left + 30, 395), kSecondItems);
    EXPECT_EQ(pixel(left - 1, 395), 0);
    EXPECT_EQ(pixel(left + 31, 395), 0);

    // The list: entry 11 tops the second column; its sum right after the "=".
    const ListChallenge& list = c.board.list;
    clear_screen();
    const ListPlace place = next_list_place(list, 11);
    EXPECT_EQ(place.column, list.column_width);
    EXPECT_EQ(place.row, 2);
    print_list_entry(list, place, c.first, c.second);
    shared.AnswerColour = 6;
    print_list_sum(list, place, 99);
    const std::string entry = half_seen(2, place.column, 14);
    const std::string sign = c.board.form.sign == "－" ? "-" : "+";
    EXPECT_NE(entry.find(sign), std::string::npos) << entry;
    EXPECT_EQ(entry.substr(entry.find('=')), list.sum == "##" ? "=99" : "= 99") << entry;
    EXPECT_EQ(colour_at(place.column + text_length(list.entry), 2), 6);
  }
}

// Where the entries stand: rows 2 to 11 by tens; KA21 and GEN21 start again at 31, KA22 and GEN22
// at 21, over a blanked list.
TEST_F(ColumnBoardTest, ListPlaces) {
  struct Case {
    const ListChallenge& list;
    int k, column, row;
    bool blanks;
  };
  const Case cases[] = {
      {kKa21Board.board.list, 1, 0, 2, true},    {kKa21Board.board.list, 10, 0, 11, false},
      {kKa21Board.board.list, 11, 10, 2, false}, {kKa21Board.board.list, 21, 20, 2, false},
      {kKa21Board.board.list, 31, 0, 2, true},   {kKa21Board.board.list, 61, 0, 2, true},
      {kKa22Board.board.list, 11, 15, 2, false}, {kKa22Board.board.list, 21, 0, 2, true},
      {kKa22Board.board.list, 41, 0, 2, true},   {kGen21Board.list, 91, 0, 2, true},
      {kGen22Board.list, 20, 15, 11, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    clear_screen();
    fill_box(at(0, 33), at(463, 479), 9);
    const ListPlace p = next_list_place(c.list, c.k);
    EXPECT_EQ(p.column, c.column);
    EXPECT_EQ(p.row, c.row);
    EXPECT_EQ(pixel(200, 300), c.blanks ? 0 : 9);
  }
}

// KA21 rates half its score against BestScore; the others the score itself.
TEST_F(ColumnBoardTest, NewRecordTests) {
  shared.BestScore = 5;
  EXPECT_FALSE(beats_best(kKa21Board.board.list, 11));
  EXPECT_TRUE(beats_best(kKa21Board.board.list, 12));
  EXPECT_FALSE(beats_best(kKa22Board.board.list, 5));
  EXPECT_TRUE(beats_best(kKa22Board.board.list, 6));
  EXPECT_TRUE(beats_best(kGen21Board.list, 6));
  shared.BestScore = 300;  // from a damaged record: compared as a number, printed wider
  EXPECT_FALSE(beats_best(kGen22Board.list, 99));
  show_record_line(kGen22Board.list, 99);
  EXPECT_NE(half_seen(1, 4, 30).find("%300"), std::string::npos) << half_seen(1, 4, 30);
  EXPECT_EQ(colour_at(28, 1), 7);
}

// The typed-count frames: 34 v wide from the unit's origin; the full-ten rules of both units.
TEST_F(ColumnBoardTest, TypedCountFrames) {
  shared.AnswerColour = 6;  // the second try: yellow, graphics colour 13
  clear_screen();
  typed_count_frame(kKa21Board, 3, PlaceTotal::BelowTen);
  EXPECT_TRUE(has_colour(12, 356, 103, 1, 13));  // (12, 356) to (114, 398), dotted
  EXPECT_TRUE(has_colour(114, 357, 1, 42, 13));
  EXPECT_FALSE(has_colour(116, 350, 200, 60, 13));
  clear_screen();
  typed_count_frame(kKa21Board, 3, PlaceTotal::TenOrMore);  // after the first ten, from x 356
  EXPECT_FALSE(has_colour(0, 340, 350, 70, 13));
  EXPECT_TRUE(has_colour(356, 356, 103, 1, 13));
  clear_screen();
  typed_count_frame(kKa22Board, 2,
                    PlaceTotal::TenOrMore);  // a solid ten and a frame 340 pixels longer
  EXPECT_TRUE(all_colour(12, 350, 341, 1, 13));
  EXPECT_TRUE(has_colour(352 + 68, 351, 1, 56, 13));
  EXPECT_FALSE(has_colour(352 + 70, 340, 100, 70, 13));
  clear_screen();
  typed_count_frame(kKa22Board, 0, PlaceTotal::BelowTen);  // a typed 0: a line at the origin
  EXPECT_TRUE(has_colour(12, 350, 1, 57, 13));
  EXPECT_FALSE(has_colour(13, 340, 300, 70, 13));
}

// The blocks of a place: lime, then cyan, then the carried yellow one; a digit 0 draws none.
TEST_F(ColumnBoardTest, BlocksOfAPlace) {
  clear_screen();
  draw_blocks(kKa21Board, Item::One, 0, 4, CarriedBlock::Shown);
  EXPECT_FALSE(has_colour(0, 360, 640, 37, kFirstItems));
  EXPECT_TRUE(has_colour(34 * 4 - 2 - 10, 370, 20, 10, kSecondItems));  // disc 4
  EXPECT_TRUE(has_colour(34 * 5 - 2 - 10, 370, 20, 10, kCarriedItem));  // disc 5
  clear_screen();
  draw_blocks(kKa22Board, Item::Hundred, 2, 1, CarriedBlock::None);
  EXPECT_EQ(pixel(34 * 2 - 20 + 29, 395), kFirstItems);
  EXPECT_EQ(pixel(34 * 3 - 20 + 29, 395), kSecondItems);
  EXPECT_EQ(pixel(34 * 4 - 20 + 29, 395), 0);
}

// The step loop on steps of the test's own: JUMP passes a step without a digit, the misses of the
// steps count together, the third gives the digit up with " 7", TUGI ends the question, END9 the
// run.
class StepLoop : public ColumnBoardTest {
 protected:
  std::vector<int> counters;
  int typed_calls = 0;
  int missed_calls = 0;
  bool run(int questions, const std::function<Step(int, int)>& step) {
    return run_steps({
        .place = set_place(1),
        .questions = questions,
        .steps = 3,
        .more = [questions](int q) { return q <= questions; },
        .head_ends = [] { return shared.RunResult == "不"; },
        .step =
            [&, step](int counter, int q) {
              counters.push_back(counter);
              return step(counter, q);
            },
        .typed = [this](int, int) { ++typed_calls; },
        .missed = [this](int, int) { ++missed_calls; },
    });
  }
};

TEST_F(StepLoop, JumpMissesAndTheThirdMiss) {
  shared.RunResult = "合";
  // Question 1: step 3 asks 7 (two misses first), step 2 jumps, step 1 asks 4 (one miss): given
  // up there, with the answer " 4".
  type(
      "127"
      "5");
  const bool done = run(2, [](int counter, int) {
    if (counter == 2) return marker_step(kNextStep);
    return Step{.marker = "", .expected = counter == 3 ? 7 : 4, .field = {9, 7}};
  });
  EXPECT_FALSE(done);  // the head of question 2 ends the run on "不"
  EXPECT_EQ(counters, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(shared.MissCount, 3);
  EXPECT_EQ(typed_calls, 4);
  EXPECT_EQ(missed_calls, 3);
  EXPECT_TEXT(seen(0, 30), "答は 4");
  EXPECT_TEXT(shared.RunResult, "不");
}

TEST_F(StepLoop, NextQuestionAndTheEnd) {
  shared.RunResult = "合";
  type("1");
  const bool done = run(3, [](int counter, int q) {
    if (q == 1 && counter == 3) return Step{.marker = "", .expected = 1, .field = {9, 7}};
    if (q == 2) return marker_step(kEndTimeUp);
    return marker_step(kNextQuestion);
  });
  EXPECT_FALSE(done);
  EXPECT_EQ(counters, (std::vector<int>{3, 2, 3}));
  EXPECT_TEXT(seen(0, 1, 11), "[1]2/3");
  EXPECT_TEXT(shared.RunResult, "合");
  counters.clear();
  EXPECT_TRUE(run(2, [](int, int) { return marker_step(kNextQuestion); }));
  EXPECT_EQ(counters, (std::vector<int>{3, 3}));
}

TEST_F(StepLoop, EscEndsTheRun) {
  type("<Esc>");
  EXPECT_FALSE(run(1, [](int, int) { return Step{.marker = "", .expected = 1, .field = {9, 7}}; }));
  EXPECT_EQ(shared.EndStatus, "\x1b");
  EXPECT_EQ(typed_calls, 0);
}

}  // namespace
}  // namespace pk
