// SYOSU51 "小数のたし算ひき算": written addition and subtraction of decimals, grade 5 (the review
// of grade 4's tenths and hundredths).
//
// Each question stands on row 2 ("3.4 ＋ 1.25 ＝") and again on the column board below it with
// the points lined up: equal places one under the other, a number with fewer places leaving its
// last columns blank, each point a dot after the ones. The pupil writes the answer's digits from
// the last place up, the answer's point is put under the operands' points before its ones, and
// then the answer is typed with its point on row 2 (zeros at the end of its places dropped: 3.60
// is answered 3.6, and the board strikes the 0 through). Levels 1 and 2 of the sums show each
// carry as a small blue 1 over its column.
//
// Rows (each four levels), whole parts and places:
// [1] tenths + tenths: 1-8 each, no carry; then a carry out of the tenths; a two-digit first
//     number (10-89), carries; both two-digit (10-59 + 10-39);
// [2] hundredths + hundredths: 1-8 each, no carry; with carries; 0.xx + 0.xx; 10-49 + 1-49;
// [3] different places: x.y + z.wv without a carry; x.yz + w.v with carries; x.yz + a whole
//     number (1-9); xy.z + w.uv;
// [4] sums whose last places are 0: tenths to a whole number (2.4 + 1.6 = 4); hundredths ending in
//     0 (1.25 + 2.35 = 3.6); hundredths to a whole (0.75 + 1.25 = 2); xy.zw + v.uw ending in 0;
// [5] tenths - tenths: no borrowing (3-9 less 1-8); borrowing from the ones; a difference below 1
//     (0.x); two-digit numbers (20-99 less 10-59) with borrowing;
// [6] hundredths - hundredths: no borrowing; borrowing; a difference below 1; 10-99 less 1-49
//     with borrowing;
// [7] different places: x.y - z.wv; a whole number less x.y; a whole number less x.yz;
//     xy.z - w.uv;
// [8] practice: each question one of rows 1 to 7 at the set's level, drawn.
// Every difference is above 0.
//
// Departures from the template:
// - the question and step loop of drill_common/step_run.h: one step a digit (IN0SZ on the answer
//   row, from the last place up), a step that puts the point, and the answer typed with its point
//   (IN0 on row 2, judged exactly as a decimal); the misses of all of a question's steps count
//   together; a typed text that is no decimal (a second point) opens the field again;
// - RetryPrompt 0 at each question head ("大きい", "小さい", "答は ...");
// - after a question a pause of 50 ticks and the board cleared; 30 ticks after the set.
#include <algorithm>
#include <string>
#include <vector>

#include "drill_common/cells.h"
#include "drill_common/column_form.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "drill_common/step_run.h"
#include "platform/events.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/decimals/written/written_kit.h"

namespace pk {

namespace {

namespace written = decimals::written;

using decimals::Decimal;
using written::DecimalForm;

// Questions per set (cell = Selection).
const std::string kCounts = " 3 3 4 4 3 3 4 4 3 3 4 4 3 3 4 4 3 3 4 4 3 3 4 4 3 3 4 4 4 4 5 5";
constexpr int kMostSteps = 12;  // digits, the point and the typed answer of the longest question
constexpr int kBoardRow = 5;

// What a question's numbers must show.
// (Carry: the last place both numbers have carries into the next, or borrows from it; in
// x.yz + w.v that is the tenths, since nothing carries out of a lone hundredth.)
enum class Rule { Any, NoCarry, Carry, EndsInZero, Whole, BelowOne };

// What a question asks: the sum or the difference of its two numbers.
enum class Operation { kAddition, kSubtraction };

// A question's form: the operation, each number's whole part (low to high) and places.
struct Shape {
  Operation operation = Operation::kAddition;
  int a_low = 1, a_high = 9, a_places = 1;
  int b_low = 1, b_high = 9, b_places = 1;
  Rule rule = Rule::Any;
};

// Rows 1 to 7, levels 1 to 4.
const Shape kShapes[7][4] = {
    {{Operation::kAddition, 1, 8, 1, 1, 8, 1, Rule::NoCarry},
     {Operation::kAddition, 1, 8, 1, 1, 8, 1, Rule::Carry},
     {Operation::kAddition, 10, 89, 1, 1, 9, 1, Rule::Carry},
     {Operation::kAddition, 10, 59, 1, 10, 39, 1, Rule::Any}},
    {{Operation::kAddition, 1, 8, 2, 1, 8, 2, Rule::NoCarry},
     {Operation::kAddition, 1, 8, 2, 1, 8, 2, Rule::Carry},
     {Operation::kAddition, 0, 0, 2, 0, 0, 2, Rule::Any},
     {Operation::kAddition, 10, 49, 2, 1, 49, 2, Rule::Any}},
    {{Operation::kAddition, 1, 8, 1, 1, 8, 2, Rule::NoCarry},
     {Operation::kAddition, 1, 9, 2, 1, 9, 1, Rule::Carry},
     {Operation::kAddition, 1, 9, 2, 1, 9, 0, Rule::Any},
     {Operation::kAddition, 10, 49, 1, 1, 9, 2, Rule::Any}},
    {{Operation::kAddition, 1, 8, 1, 1, 8, 1, Rule::Whole},
     {Operation::kAddition, 1, 8, 2, 1, 8, 2, Rule::EndsInZero},
     {Operation::kAddition, 0, 4, 2, 0, 4, 2, Rule::Whole},
     {Operation::kAddition, 10, 49, 2, 1, 9, 2, Rule::EndsInZero}},
    {{Operation::kSubtraction, 3, 9, 1, 1, 8, 1, Rule::NoCarry},
     {Operation::kSubtraction, 3, 9, 1, 1, 8, 1, Rule::Carry},
     {Operation::kSubtraction, 1, 9, 1, 1, 9, 1, Rule::BelowOne},
     {Operation::kSubtraction, 20, 99, 1, 10, 59, 1, Rule::Carry}},
    {{Operation::kSubtraction, 3, 9, 2, 1, 8, 2, Rule::NoCarry},
     {Operation::kSubtraction, 3, 9, 2, 1, 8, 2, Rule::Carry},
     {Operation::kSubtraction, 1, 9, 2, 1, 9, 2, Rule::BelowOne},
     {Operation::kSubtraction, 10, 99, 2, 1, 49, 2, Rule::Carry}},
    {{Operation::kSubtraction, 2, 9, 1, 1, 8, 2, Rule::Any},
     {Operation::kSubtraction, 2, 9, 0, 1, 8, 1, Rule::Any},
     {Operation::kSubtraction, 2, 9, 0, 1, 8, 2, Rule::Any},
     {Operation::kSubtraction, 10, 49, 1, 1, 9, 2, Rule::Any}},
};

// The carries of a + b or the borrowings of a - b, place by place from the last at `places`:
// element p is 1 when place p passes one on to place p + 1.
std::vector<int> passed_on(Operation operation, Decimal a, Decimal b, int places) {
  const bool add = operation == Operation::kAddition;
  long long x = at_places(a, places).units;
  long long y = at_places(b, places).units;
  std::vector<int> out;
  int carry = 0;
  while (x > 0 || y > 0) {
    const int dx = static_cast<int>(x % 10), dy = static_cast<int>(y % 10);
    carry = add ? (dx + dy + carry >= 10 ? 1 : 0) : (dx - dy - carry < 0 ? 1 : 0);
    out.push_back(carry);
    x /= 10;
    y /= 10;
  }
  return out;
}

// The sum or the difference, exact in the places of the two numbers.
Decimal result_of(Operation operation, Decimal a, Decimal b) {
  return operation == Operation::kAddition ? a + b : a - b;
}

bool holds(const Shape& s, Decimal a, Decimal b) {
  const int places = std::max(a.places, b.places);
  const Decimal result = result_of(s.operation, a, b);
  if (s.operation == Operation::kSubtraction && !(b < a)) return false;
  const std::vector<int> passed = passed_on(s.operation, a, b, places);
  int count = 0;
  for (const int c : passed) count += c;
  switch (s.rule) {
    case Rule::Any:
      return true;
    case Rule::NoCarry:
      return count == 0;
    case Rule::Carry: {
      const size_t both_have = places - std::min(a.places, b.places);
      return passed.size() > both_have && passed[both_have] == 1;
    }
    case Rule::EndsInZero:
      return result.units % 10 == 0 && shortest(result).places > 0;
    case Rule::Whole:
      return shortest(result).places == 0;
    case Rule::BelowOne:
      return result < Decimal{1, 0};
  }
  return true;
}

// A question of the shape, drawn until its rule holds and it is none the set has asked.
struct Problem {
  Operation operation = Operation::kAddition;
  Decimal a, b, result;
};
bool asked_before(const std::vector<Problem>& asked, const Problem& p) {
  return std::any_of(asked.begin(), asked.end(), [&](const Problem& q) {
    return q.operation == p.operation && q.a == p.a && q.b == p.b;
  });
}
Problem draw_problem(const Shape& s, const std::vector<Problem>& asked) {
  Problem p{s.operation, {}, {}, {}};
  for (int tries = 0; tries < 10000; ++tries) {
    p.a = written::draw_decimal(s.a_low, s.a_high, s.a_places);
    p.b = written::draw_decimal(s.b_low, s.b_high, s.b_places);
    if (holds(s, p.a, p.b) && !asked_before(asked, p)) break;
  }
  p.result = result_of(s.operation, p.a, p.b);
  return p;
}

const Shape& shape_of(const SetPlace& place) {
  const int row = place.row == 8 ? random_below(7) + 1 : place.row;
  return kShapes[row - 1][place.level - 1];
}

class Syosu51Run {
 public:
  Syosu51Run() : place_(set_place(shared.Selection)), n_(table_cell(kCounts, place_.sel)) {}

  void run() {
    start_run(9);
    run_steps({
        .place = place_,
        .questions = n_,
        .steps = kMostSteps,
        .more = [this](int q) { return q <= n_; },
        .head_ends =
            [] {
              shared.RetryPrompt = 0;
              return run_ends_at_head();
            },
        .step = [this](int counter, int) { return step(kMostSteps - counter); },
        .praise = Praise::OK0,  // a right digit takes a miss's hint away
        .after =
            [this] {
              wait_ticks(50);
              blank_cells(30, 0, 16);
              blank_corners(0, 40, 639, 469);
            },
    });
    if (shared.EndStatus.empty() && shared.RunResult == kPassed) wait_ticks(30);
  }

 private:
  bool adds() const { return problem_.operation == Operation::kAddition; }

  // Step k of the question: 0 draws it.
  Step step(int k) {
    if (k == 0) new_question();
    if (k < static_cast<int>(plan_.size())) return plan_[k]();
    return marker_step(kNextQuestion);
  }

  void new_question() {
    problem_ = draw_problem(shape_of(place_), asked_);
    asked_.push_back(problem_);
    const int places = problem_.result.places;
    form_ = {
        .form =
            {
                .width = 10,
                .sign = adds() ? "＋" : "－",
                .sign_column = 0,
                .rule_column = 1,
                .rule_rise = 1,
                .rule_length = 168,
            },
        .origin = {6, kBoardRow},
        .places = places,
    };
    const std::string line = text_with_places(problem_.a) + (adds() ? " ＋ " : " － ") +
                             text_with_places(problem_.b) + " ＝";
    set_colour(7);
    print_at(2, 2, line);
    answer_column_ = 3 + text_length(line);
    written::draw_decimal_form(form_, problem_.a, problem_.b);
    const std::vector<int> carries =
        passed_on(Operation::kAddition, problem_.a, problem_.b, places);

    plan_.clear();
    const int written = written::written_places(form_, problem_.result);
    for (int p = 0; p < written; ++p) {
      if (p == places && places > 0) plan_.push_back([this] { return put_point(); });
      const bool carried = adds() && place_.level <= 2 && p > 0 &&
                           p - 1 < static_cast<int>(carries.size()) && carries[p - 1] == 1;
      plan_.push_back([this, p, carried] { return digit(p, carried); });
    }
    plan_.push_back([this] { return typed_answer(); });
  }

  // The digit of place p on the answer row, the carry into it shown first.
  Step digit(int p, bool carried) const {
    const int column = place_column(form_.form, form_.origin, p);
    if (carried) {
      set_colour(1);
      print_at(column + 1, kBoardRow - 1, "1");
    }
    set_colour(7);
    print_over(3, kBoardRow + 4, 36, written::place_word(p - form_.places));
    Step s;
    s.expected = digit_at(problem_.result, p - form_.places);
    s.field = {column, kBoardRow + 2};
    return s;
  }

  // The answer's point under the operands' points.
  Step put_point() const {
    set_colour(7);
    print_over(3, kBoardRow + 4, 36, "小数点を そろえて うつ");
    written::point_dot(form_, 2, form_.places, 6);
    wait_ticks(20);
    return marker_step(kNextStep);
  }

  // The answer typed with its point on row 2; the zeros it drops struck through on the board.
  Step typed_answer() const {
    set_colour(7);
    print_over(3, kBoardRow + 4, 36, "答えを 書きましょう");
    const Answer a = written::ask_decimal({Entry::Number, answer_column_, 2, 8}, problem_.result);
    if (a == Answer::Escaped) return marker_step(kEndTimeUp);
    if (a == Answer::Right) {
      const int dropped = problem_.result.places - shortest(problem_.result).places;
      for (int p = 0; p < dropped; ++p) written::strike_place(form_, p);
    }
    return marker_step(kNextQuestion);
  }

  const SetPlace place_;
  const int n_;
  Problem problem_;
  std::vector<Problem> asked_;  // this set's questions, none asked twice
  DecimalForm form_;
  int answer_column_ = 0;
  std::vector<std::function<Step()>> plan_;
};

}  // namespace

void SYOSU51T() {
  shared.UnitTitle = " 小数のたし算ひき算";
  shared.MenuLines[1] = "[1] 2.4＋1.3 -----------";
  shared.MenuLines[2] = "[2] 2.35＋1.42 ---------";
  shared.MenuLines[3] = "[3] 3.4＋1.25 ----------";
  shared.MenuLines[4] = "[4] 1.25＋2.35＝3.6 ----";
  shared.MenuLines[5] = "[5] 5.7－2.3 -----------";
  shared.MenuLines[6] = "[6] 4.56－1.23 ---------";
  shared.MenuLines[7] = "[7] 5.3－2.45 ----------";
  shared.MenuLines[8] = "[8] 練　　　　習 -------";
  shared.ChallengeMark = "";
  shared.HelpKey = "小数のたし算ひき算";
}

void SYOSU51M() { Syosu51Run().run(); }

}  // namespace pk
