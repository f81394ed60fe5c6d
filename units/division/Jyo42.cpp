// JYO42 "わり算の考え方", grade 4: tens and hundreds divided by one digit, thought of as groups
// of ten or of a hundred.
//
// Rows (the divisor d is 2 to 4 at level 1 and 2 to 9 at level 2; levels 3 and 4 ask the
// division alone, d 2 to 5 and 2 to 9; levels 1 and 2 lead to it in steps):
// 1 何十 ÷ 1けた: 60 ÷ 3, fewer than ten tens (steps: 60 は 10 が 6 こ; 6 ÷ 3; then "10 が 2 こで
//   20" before 60 ÷ 3); levels 3 and 4 also one ten a share (40 ÷ 4, shown as "10 が 4 こ ÷ 4")
//   and row 2's divisions (240 ÷ 3; up to 300 at level 3);
// 2 何十 ÷ 1けた (2): 120 ÷ 3, ten tens or more, a quotient of at most 90 (steps as row 1);
// 3 何百 ÷ 1けた: 600 ÷ 3 (steps: 600 は 100 が 6 こ; 6 ÷ 3), levels 3 and 4 as row 1's with
//   hundreds (400 ÷ 4, 2400 ÷ 3);
// 4 何百 ÷ 1けた (2): 1200 ÷ 4, ten hundreds or more (steps as row 3);
// 5 2けた ÷ 1けた: 84 ÷ 4, both digits divisible (steps: 80 ÷ 4; 4 ÷ 4);
// 6 2けた ÷ 1けた (2): 72 ÷ 3, the tens digit not divisible (steps: 60 ÷ 3; 12 ÷ 3), d at most 8;
// 7 何十 ÷ 何十: 80 ÷ 20 as 8 tens by 2 tens, up to 9 tens at level 1 and 81 after
//   (step: 8 ÷ 2);
// 8 まとめ: rows 1 to 7 in turn, one of each, the division alone, d up to 3, 5, 7 and 9 by level.
// Every quotient is whole and, but for rows 1 and 3 at levels 3 and 4, 2 or more (of tens, of
// hundreds): nothing is left over in this unit, and no division of a number of tens by itself.
// Rows 1 and 3 at levels 1 and 2 hold six divisions each (40 ÷ 2, 60 ÷ 2, 80 ÷ 2, 60 ÷ 3, 90 ÷ 3,
// 80 ÷ 4 and their hundreds), whatever the divisors.
// Sets ask 4, 5, 6 and 6 questions by level, drawn without repeating one; row 8 seven.
//
// Departures from the template:
// - a question takes its steps in turn, each line shown when the step before it is right; the
//   misses of a question's steps count together, and the third gives it up;
// - between the steps a short pause (20 ticks); learner 77 (the class together) gets the fixed
//   questions of kEveryoneQuestions instead of drawn ones, and a longer pause (100 ticks) to talk
//   about each step;
// - rows 1 to 4 in steps draw the tens (or hundreds) as bundles below the steps, shared out in
//   coloured groups once the division of the bundles is answered;
// - RetryPrompt 0; OK0 praises.
#include <string>
#include <vector>

#include "drill_common/cells.h"
#include "drill_common/draw_pool.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/painter.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/division/division_units.h"
#include "units/division/line_steps.h"

namespace pk {

namespace {

const std::string kCounts = " 4 5 6 6 4 5 6 6 4 5 6 6 4 5 6 6 4 5 6 6 4 5 6 6 4 5 6 6 7 7 7 7";
constexpr int kRetryLimit = 2;  // given up at the third miss
constexpr int kStepPause = 20;  // ticks between the steps of a question
constexpr int kEveryoneStepPause = 100;
constexpr int kLinkRow = 8;  // under the steps, above the bundles' key

// The questions of learner 77, six a row (dividend, divisor), asked in this order.
using Fixed = division::Division;
const Fixed kEveryoneQuestions[7][6] = {
    {{60, 3}, {80, 4}, {90, 3}, {40, 2}, {60, 2}, {80, 2}},
    {{120, 3}, {150, 5}, {240, 6}, {160, 4}, {210, 7}, {180, 2}},
    {{600, 3}, {800, 4}, {900, 3}, {400, 2}, {600, 2}, {800, 2}},
    {{1200, 3}, {1500, 5}, {2400, 6}, {1600, 4}, {2100, 7}, {1800, 2}},
    {{84, 4}, {69, 3}, {48, 2}, {96, 3}, {88, 4}, {26, 2}},
    {{72, 3}, {52, 4}, {78, 6}, {34, 2}, {96, 8}, {84, 7}},
    {{80, 20}, {60, 30}, {90, 30}, {180, 20}, {240, 60}, {350, 50}},
};

using division::digits_of;
using division::LineStep;

struct Question {
  long dividend = 0;
  long divisor = 0;
  std::string note;             // a line on row 5 before the steps, or none
  std::vector<LineStep> steps;  // the steps before the division itself
  long bundle = 0;              // rows 1 to 4 in steps: the bundles drawn are of 10 or 100
  std::string link{};           // a line on row 8 after the steps, or none
  long quotient() const { return dividend / divisor; }
};

// The bundles of rows 1 to 4 below the steps: one box a ten (or a hundred), thirty a line from
// y 340, coloured in `groups` groups of the same size once the division of the bundles is
// answered (one group: all silver). The key on row 9 says what a box stands for.
void bundles(const Question& qn, long groups) {
  static const int kGroupColours[9] = {11, 13, 9, 7, 10, 12, 5, 3, 14};
  const long count = qn.dividend / qn.bundle;
  edged_box(64, 300, 16, 28, 15, 14);
  set_colour(7);
  print_at(6, 9, "は " + digits_of(qn.bundle) + " の まとまり");
  for (long i = 0; i < count; ++i) {
    const int colour = groups == 1 ? 14 : kGroupColours[i / (count / groups) % 9];
    edged_box(24 + 20 * (i % 30), 340 + 36 * (i / 30), 16, 28, 15, colour);
  }
}

// Every division of `kind` (rows 1 to 7) by the divisors 2 to dmax, each quotient of 2 or more.
std::vector<Fixed> divisions_of_kind(int kind, int dmax, bool many_tens) {
  std::vector<Fixed> pool;
  for (int d = 2; d <= dmax; ++d) {
    switch (kind) {
      case 1:
      case 3:  // fewer than ten tens (hundreds): 60 ÷ 3
        for (int k = 2; d * k <= 9; ++k) pool.push_back({(kind == 1 ? 10 : 100) * d * k, d});
        break;
      case 2:
      case 4:  // ten tens (hundreds) or more: 120 ÷ 3
        for (int k = (10 + d - 1) / d; k <= 9; ++k)
          pool.push_back({(kind == 2 ? 10 : 100) * d * k, d});
        break;
      case 5:  // both digits divisible: 84 ÷ 4
        for (int tens = 1; d * tens <= 9; ++tens)
          for (int ones = 1; d * ones <= 9; ++ones) pool.push_back({10 * d * tens + d * ones, d});
        break;
      case 6:  // the tens leave a remainder brought down with the ones: 72 ÷ 3
        for (int q = 10; d * q <= 99; ++q)
          if ((d * q / 10) % d != 0) pool.push_back({d * q, d});
        break;
      default:  // tens by tens: 80 ÷ 20, and from level 2 more tens than nine (180 ÷ 20)
        for (int k = 2; k <= 9 && (many_tens || d * k <= 9); ++k)
          pool.push_back({10 * d * k, 10 * d});
        break;
    }
  }
  return pool;
}

}  // namespace

std::vector<division::Division> division::jyo42_pool(int row, int level) {
  static const int kRowMax[4] = {4, 9, 5, 9};
  const int dmax = kRowMax[level - 1];
  std::vector<Fixed> pool = divisions_of_kind(row, dmax, level > 1);
  if ((row == 1 || row == 3) && level >= 3) {
    // Fewer than ten tens (hundreds) leave the same six divisions whatever the divisors: levels 3
    // and 4 go further, to one ten (hundred) a share (40 ÷ 4) and to row 2's (4's) 何百何十 ÷
    // 1けた (240 ÷ 3), up to 30 tens (hundreds) at level 3.
    const long unit = row == 1 ? 10 : 100;
    for (int d = 2; d <= dmax; ++d) pool.push_back({static_cast<int>(unit * d), d});
    for (const Fixed& f : divisions_of_kind(row + 1, dmax, true))
      if (level == 4 || f.dividend <= 30 * unit) pool.push_back(f);
  }
  return pool;
}

std::vector<division::Division> division::jyo42_summary_pool(int row, int level) {
  static const int kSummaryMax[4] = {3, 5, 7, 9};
  return divisions_of_kind(row, kSummaryMax[level - 1], level > 1);
}

namespace {

// The divisions of a set: rows 1 to 7 drawn from their pools, row 8 one of each row in turn.
std::vector<Fixed> set_divisions(const SetPlace& p, int n) {
  if (p.row != 8) return draw_distinct(division::jyo42_pool(p.row, p.level), n);
  std::vector<Fixed> set;
  for (int q = 1; q <= n; ++q) {
    for (const Fixed& f : draw_distinct(division::jyo42_summary_pool((q - 1) % 7 + 1, p.level), 1))
      set.push_back(f);
  }
  return set;
}

// The steps that lead to the division at levels 1 and 2.
Question with_steps(int kind, const Fixed& f) {
  Question qn{f.dividend, f.divisor, "", {}};
  const long a = f.dividend, d = f.divisor;
  switch (kind) {
    case 1:
    case 2:
    case 3:
    case 4: {
      const long unit = kind <= 2 ? 10 : 100;
      qn.bundle = unit;
      qn.steps.push_back({.text = digits_of(a) + " は " + digits_of(unit) + " が",
                          .row = 5,
                          .right = a / unit,
                          .unit = "こ"});
      qn.steps.push_back({.text = digits_of(a / unit) + " ÷ " + digits_of(d) + " ＝",
                          .row = 7,
                          .right = a / unit / d});
      // What the bundles' quotient is worth, before the division itself: "10 が 3 こで 30".
      qn.link = digits_of(unit) + " が " + digits_of(a / unit / d) + " こで " + digits_of(a / d);
      break;
    }
    case 5:
    case 6: {
      const long first = a / (10 * d) * 10 * d;  // the tens that d divides
      qn.note =
          digits_of(a) + " を " + digits_of(first) + " と " + digits_of(a - first) + " に わけて";
      qn.steps.push_back(
          {.text = digits_of(first) + " ÷ " + digits_of(d) + " ＝", .row = 7, .right = first / d});
      qn.steps.push_back({.text = digits_of(a - first) + " ÷ " + digits_of(d) + " ＝",
                          .row = 9,
                          .right = (a - first) / d});
      break;
    }
    default:
      qn.note = "10 の まとまりで かんがえると";
      qn.steps.push_back({.text = digits_of(a / 10) + " ÷ " + digits_of(d / 10) + " ＝",
                          .row = 7,
                          .right = a / d});
      break;
  }
  return qn;
}

Question question_for(const SetPlace& p, int q, const std::vector<Fixed>& set) {
  const int kind = p.row == 8 ? (q - 1) % 7 + 1 : p.row;
  const Fixed f = shared.UserNumber == kEveryone ? kEveryoneQuestions[kind - 1][(q - 1) % 6]
                                                 : set[static_cast<size_t>(q - 1) % set.size()];
  if (p.row != 8 && p.level <= 2) return with_steps(kind, f);
  Question qn{f.dividend, f.divisor, "", {}};
  // One ten (hundred) a share is read as the tens (hundreds) shared out: "10 が 4 こ ÷ 4".
  const long unit = kind == 1 ? 10 : 100;
  if ((kind == 1 || kind == 3) && qn.quotient() == unit)
    qn.note = digits_of(unit) + " が " + digits_of(f.divisor) + " こ ÷ " + digits_of(f.divisor);
  return qn;
}

}  // namespace

void JYO42T() {
  shared.UnitTitle = "   わり算の考え方";
  shared.MenuLines[1] = "[1] 何十÷１けた -------";
  shared.MenuLines[2] = "[2] 何十÷１けた(2) ----";
  shared.MenuLines[3] = "[3] 何百÷１けた -------";
  shared.MenuLines[4] = "[4] 何百÷１けた(2) ----";
  shared.MenuLines[5] = "[5] ２けた÷１けた -----";
  shared.MenuLines[6] = "[6] ２けた÷１けた(2) --";
  shared.MenuLines[7] = "[7] 何十÷何十 ---------";
  shared.MenuLines[8] = "[8] まとめ -------------";
  shared.ChallengeMark = "";
  shared.HelpKey = "わり算の考え方";
}

void JYO42M() {
  // 1. Start values; the run's start seeds the generator from the clock, as every unit's.
  int q = 1;
  const int sel = shared.Selection;
  const int n = table_cell(kCounts, sel);
  start_run(9);
  const SetPlace place = set_place(sel);
  const int pause = shared.UserNumber == kEveryone ? kEveryoneStepPause : kStepPause;
  const std::vector<Fixed> set = set_divisions(place, n);

  for (;;) {
    // 6. The question head: the division on row 2 between the rules, its steps below.
    if (run_ends_at_head()) break;
    fill_box(at(0, 33), at(639, 479), 0);
    NO0(place.r, place.level, q, n);
    shared.MissCount = 0;
    shared.RetryPrompt = 0;
    WAKU0(0);
    const Question qn = question_for(place, q, set);
    const std::string division = digits_of(qn.dividend) + " ÷ " + digits_of(qn.divisor) + " ＝";
    set_colour(6);
    print_at(4, 2, division);
    if (!qn.note.empty()) print_at(4, 5, qn.note);
    if (qn.bundle > 0) bundles(qn, 1);

    // 7. The steps, then the division itself; misses count over the whole question.
    Answer answer = Answer::Right;
    for (size_t i = 0; i < qn.steps.size(); ++i) {
      answer = division::ask_step(qn.steps[i], 7);
      if (answer != Answer::Right) break;
      if (i == 1 && qn.bundle > 0) bundles(qn, qn.divisor);  // the bundles shared out
      wait_ticks(pause);
    }
    if (answer == Answer::Right && !qn.link.empty()) {
      set_colour(7);
      print_at(4, kLinkRow, qn.link);
    }
    if (answer == Answer::Right)
      answer = division::ask_step({.text = division, .right = qn.quotient()}, 7,
                                  division::StepLine::AlreadyShown);
    if (answer == Answer::Escaped) break;

    // 8. The next question, or the end of the set after a short pause.
    if (!next_question(q, n)) break;
  }
}

}  // namespace pk
