// The times-table run of QQ21 "九九 (1)" and QQ22 "九九 (2)": twins by design, one run told apart
// by a TimesUnit. Beside it the pieces that QQ23 "九九 (3)" and JYOU31 "かけ算 ３年生" take for
// loops of their own: the order lists, the group picture with the tables' colours, the learn,
// table and split questions, the answer of a step, and the challenge list.
//
// The run: every question starts with the time test, the header and its misses cleared, then
// takes its steps in turn (a step asks one answer, is skipped, or shows the answer and ends the
// question); the misses of all steps count together, and the third ends the question as failed.
// The next question start then ends the set, as it does once the time limit is over.
//
// Departures from the template:
// - no answer_cycle: the message row is blanked from column 16 before X0LMT;
// - RetryPrompt follows the answer mode (0 a number, 1 a typed expression), and the mode stays
//   text for the later steps of a question once a step has asked for an expression;
// - a number is praised with PIPO0 (the challenge PI0), an expression with the unit's praise;
// - question closes: TIMER0(3) instead of the pause, none in the challenge;
// - the challenge's minute is tested before T0LMT, and a failed question ends it (no "RF0S"
//   unless the minute was over by then); its score is shown again when the minute ends.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "drill_common/pkw.h"
#include "platform/bitmap.h"

namespace pk::multiply {

constexpr int kRetryLimit = 2;  // the third miss of a question gives it up

// How a step's answer is judged: by its value ("大きい" / "小さい" after a miss) or as the exact
// text of an expression ("もう いちど"). The value is RetryPrompt's.
enum class AnswerMode { Number = 0, Text = 1 };

// What a step does once it is drawn: asks for an answer in a field, is skipped, or has shown the
// answer itself and ends the question.
struct Step {
  enum class Kind { Asks, Skipped, Shown };
  Kind kind = Kind::Asks;
  AnswerMode mode = AnswerMode::Number;
  double expected = 0;
  std::string expected_text;  // the expression; a number's to_text (" 12")
  int column = 0;
  int row = 0;
  int length = 2;
};
Step number_step(double expected, int column, int row, int length = 2);
Step text_step(const std::string& expected, int column, int row, int length);
Step skipped_step();
Step shown_step();

// The digit of `digit` written `times` times with "+" between ("4+4+4").
std::string repeated_sum(int digit, int times);

// What praises a right answer: OK0, PIPO0 or PI0.
using PraiseRoutine = void (*)();

// How a typed answer is taken: right, wrong (a miss), or neither (the field again, no miss).
enum class Taken { Right, Wrong, Again };
// The usual judgement: the typed value in number mode, the exact text of the expression in text
// mode.
Taken judged_as(const Step& step, AnswerMode mode);

// A step's answer: while the misses are within kRetryLimit, CLE0, the field, Esc, then `take`
// judges TypedText: a right answer gets `praise`, a wrong one NG0 and the field again. Past the
// limit the message row is blanked from column 16 and X0LMT shows the expected text.
Answer ask_step(const Step& step, const std::function<Taken()>& take, PraiseRoutine praise);

// The start of question q of n: in the challenge its minute first (challenge_time_up), then
// T0LMT; false when the run ends there (the minute, the time limit, or a question given up).
// Then the header, no misses, RetryPrompt 0, and in the challenge the countdown (SessionMode).
bool question_start(const SetPlace& place, int q, int n, int score);
// The end of a question: TIMER0(3) and the message cells blanked, except in the challenge.
void question_close(const SetPlace& place);

// The order lists A and B: RND0(9), then A(i) = Shuffle1(i) and B(i) = Shuffle3(i), i = 1 to 9.
// Element 10 of each starts at 0; the table question sets it to element 5.
struct OrderLists {
  std::array<int, 11> a{};
  std::array<int, 11> b{};
};
OrderLists take_orders();

// The scatter lattice of the beans: bean k of question q stands in cell (i, j), i and j 1 to 9,
// i = A(((k + q) MOD 9) + 1) and j = B(((k + k \ 9) MOD 9) + 1). For every N up to 81 the beans
// 1 to N stand in different cells.
struct LatticeCell {
  int i = 0;
  int j = 0;
};
LatticeCell scatter_cell(const OrderLists& orders, int k, int q);

// m groups of t things: a group is a column when q is odd (t rows, m columns), a row when q is
// even (m rows, t columns).
struct GroupLayout {
  int rows = 0;
  int columns = 0;
  bool groups_are_columns = true;
};
GroupLayout group_layout(int t, int m, int q);

// The graphics colour of the circles of table t, 2 to 9; -1 for a table without one.
int table_colour(int t);

// The picture sheet "ZU", loaded for the run, and the pictures made from it.
class Pictures {
 public:
  // Fruit pictures up to question `fruit_until`, coloured circles after it.
  explicit Pictures(int fruit_until);
  // The bean (30 x 28) with its top left at (x, y); taken away by blanking its place.
  void bean(double x, double y) const;
  static void no_bean(double x, double y);
  // The group picture of question q: colour 4 made orange, the silver frame, the things (the
  // fruit of table t, or circles in its colour) and the dotted lines between the groups.
  void groups(int t, int m, int q);
  // The dotted lines between the groups of a layout, or those between the things of each group.
  enum class Lines { BetweenGroups, WithinGroups };
  static void group_lines(const GroupLayout& layout, Lines lines, int colour);
  // The magenta outline around the first s groups.
  static void first_groups(const GroupLayout& layout, int s);

 private:
  Bitmap sheet_;
  int fruit_until_;
  int circle_colour_ = 0;  // the last picture's: a table without a colour takes it
};

// The kinds of menu rows: the bean and group rows of QQ21 and the learn and test rows of a table.
enum class RowKind {
  Beans,             // count the beans, then count them again rearranged
  Groups,            // the size of a group, the number of groups
  GroupsAdded,       // ... then the total as a sum, and the total shown
  GroupsMultiplied,  // ... then the sum, the multiplication, and the total shown
  Learn,             // level 1 learn, level 2 table questions, levels 3 and 4 split questions
  Test,              // table questions; levels 3 and 4 mix the tables
};
struct TimesRow {
  RowKind kind = RowKind::Learn;
  int table = 0;      // t of the learn and test rows
  int mixed_mod = 0;  // test rows, levels 3 and 4: t = ((A(i) + B(i)) MOD mixed_mod) + 2
};

// The learn, table and split questions of the table rows (`orders` and `pictures` are the run's).
class TableQuestions {
 public:
  TableQuestions(OrderLists& orders, Pictures& pictures) : orders_(orders), pictures_(pictures) {}
  // Level 1 of a learn row, m = A(q): steps left 3 the sum (skipped for m = 1), 2 the
  // multiplication, 1 the answer shown.
  Step learn(int t, int q, int steps_left);
  // Questions 1 to 10 ask the product of A(q), 11 to 20 the multiplier B(q - 10); element 10 of
  // the list is element 5. The table is the row's, or mixed at levels 3 and 4 of a test row.
  Step table_question(const TimesRow& row, int level, int q);
  // The product split after its first s groups: level 3 asks the rest as a sum, level 4 the
  // number of groups left.
  Step split(int t, int q, int level);

 private:
  OrderLists& orders_;
  Pictures& pictures_;
};

// The challenge list: question k stands in one of four blocks of ten lines, at (column, row); the
// page is cleared at its first question (1, 41, 81). Its factors are A((k MOD 9) + 1) and
// B(((k + k \ 9) MOD 9) + 1): questions 1 to 81 give every pair of 1 to 9 once.
struct ChallengeSpot {
  int column = 0;  // 1, 11, 21 or 31
  int row = 0;     // 2 to 11
  bool new_page = false;
  int first = 0;
  int second = 0;
};
ChallengeSpot challenge_spot(int k, const OrderLists& orders);
// Once the minute is over: "［時間です］" at (25, 0) in red, over the blanked rest of the row; for
// a learner (not 77) the score shown again, BestScore raised and "RF0S". True when the run is to
// end.
bool challenge_time_up(int score);

// What the challenge asks: the product, or the multiplier of the product shown.
enum class ChallengeAsks { Product, Multiplier };

// What tells QQ21 from QQ22, one field a difference.
struct TimesUnit {
  const char* counts;            // questions per set, 32 two-character cells
  const char* steps;             // steps per question, likewise
  std::array<TimesRow, 8> rows;  // menu rows 1 to 8
  bool sheet_at_start;           // ZU0 once at the start of the run
  int fruit_until;               // the group pictures draw fruit up to this question
  PraiseRoutine text_praise;     // a right expression
  ChallengeAsks challenge;
};
void times_run(const TimesUnit& unit);

}  // namespace pk::multiply
