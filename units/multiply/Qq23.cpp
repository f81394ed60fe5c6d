// QQ23 "九九 (3)", grade 2: the tables of 8 and 9, the rules, and the 9 x 9 chart.
//
// Rows: [1] the table of 8 learnt and [2] tested, [3] and [4] the table of 9, with the learn,
// table and split questions and the group pictures of the times-table run (times_frame.h; the
// test rows mix the tables 2 to 8 and 2 to 9 at levels 3 and 4); [5] the rule of exchange
// (t x m = m x t, the picture read both ways); on the chart: [6] all the answers of one
// multiplier, [7] of one multiplicand (levels 3 and 4 hide the chart's products), [8] all the
// expressions of one answer. Set 33: the one-minute challenge, the product and the multiplier
// asked in turn.
//
// Departures from the template:
// - the step loop of the times-table run, written out here: the message row is blanked from
//   column 20 before every step, a right answer gets PIPO0 (the challenge PI0), RetryPrompt is 1
//   in the steps that take an expression and on the chart;
// - the chart's answers are judged their own way: a product found before shows
//   "もう こたえました" and costs no miss, a found one gets OK0 and T0LMT, which does not stop the
//   question; rows 6 and 7 end the set after their one question (the counts of sets 26 to 28
//   stand in the header only);
// - only whole numbers find a product on the chart (a typed "3.4" is no answer for 3, nor "-3" or
//   ".4" one below the chart), and an expression needs a digit before its "x";
// - the challenge's minute is tested before T0LMT, and a failed question ends it.
#include <array>

#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/multiply/times_frame.h"

namespace pk {

namespace {

using multiply::AnswerMode;
using multiply::OrderLists;
using multiply::Pictures;
using multiply::RowKind;
using multiply::Step;
using multiply::TimesRow;

const std::string kCounts = " 5 9 9 920202020 5 9 9 920202020 3 5 7 9 1 1 1 1 1 2 3 4 1 2 3 4";
const std::string kSteps = " 3 1 1 1 1 1 1 1 3 1 1 1 1 1 1 1 2 2 2 2101010101010101010101010";
constexpr int kFruitUntil = 4;  // circles from question 5

// Rows 1 to 4 are the table rows of the times-table run.
const std::array<TimesRow, 4> kTableRows{{
    {RowKind::Learn, 8},
    {RowKind::Test, 8, 7},
    {RowKind::Learn, 9},
    {RowKind::Test, 9, 8},
}};

const std::string kAnsweredBefore = "もう こたえました";

class ChartRun {
 public:
  ChartRun()
      : place_(set_place(shared.Selection)),
        challenge_(place_.sel == 33),
        pictures_(kFruitUntil),
        questions_(orders_, pictures_) {}
  void run();

 private:
  bool on_chart() const { return !challenge_ && place_.row >= 6; }
  Step draw_step();
  Step exchange_step();
  Step challenge_question();
  void chart() const;
  static void pointer(double v);
  Step one_factor_step();
  Step expression_step();
  multiply::Taken judge_one_factor();
  multiply::Taken judge_expression();

  const SetPlace place_;
  const bool challenge_;
  OrderLists orders_;
  Pictures pictures_;
  multiply::TableQuestions questions_;
  int q_ = 1;
  int steps_ = 0;
  int steps_left_ = 0;
  int score_ = 0;
  int k_ = 0;  // challenge questions asked
  // The chart: N (rows 6 and 7) or P (row 8), the flags of what was found, the last found.
  int n_ = 0;
  int p_ = 0;
  int pairs_ = 0;
  int found_ = 0;
  std::array<bool, 10> answered_{};
  int last_value_ = 0;
  int last_a_ = 0;
  int last_b_ = 0;
};

// Row 5: t x m = _ x t, then the picture read the other way as well.
Step ChartRun::exchange_step() {
  const int m = orders_.a[q_];
  const int t = orders_.b[q_];
  const multiply::GroupLayout layout = multiply::group_layout(t, m, q_);
  if (steps_left_ == 2) {
    fill_box(at(0, 35), at(639, 479), 0);
    blank_cells(20, 0, 12);
    set_colour(6);
    print_at(10, 1, t, "x", m, "= _ x", t);
    pictures_.groups(t, m, q_);
    return multiply::number_step(m, 19, 1);
  }
  Pictures::group_lines(layout, Pictures::Lines::BetweenGroups, 1);
  Pictures::group_lines(layout, Pictures::Lines::WithinGroups, 15);
  TIMER0(5);
  return multiply::shown_step();
}

// The 9 x 9 chart with its number line from 0 to 100 below.
void ChartRun::chart() const {
  set_colour(2);
  print_at(3, 1, "<かける数>");
  print_at(14, 1, "1  2  3  4  5  6  7  8  9");
  set_colour(6);
  const std::string side = "  かけられる数";
  for (int r = 2; r <= 8; ++r) print_at(8, r, substring(side, 2 * (r - 2) + 1, 2));
  for (int k = 1; k <= 9; ++k) print_using_at(10, k + 1, "##", k);
  set_colour(5);
  for (int k = 1; k <= 9; ++k) {
    for (int c = 1; c <= 9; ++c) print_using_at(3 * c + 10, k + 1, "##", k * c);
  }
  for (int i = 1; i <= 10; ++i) {
    draw_line(at(100 + 40 * i, 370), step(0, 16), 7, kStyleSolid);
    draw_line(at(120 + 40 * i, 370), step(0, 16), 6, kStyleSolid);
  }
  draw_line(at(540, 370), step(0, 16), 7, kStyleSolid);
  set_colour(7);
  print_at(6, 11, "0");
  print_at(36, 11, "100");
}

void ChartRun::pointer(double v) {
  triangle(at(140 + 4 * v, 390), at(128 + 4 * v, 422), at(152 + 4 * v, 422), 5);
}

// Rows 6 and 7: every product of N, as multiplier (row 6) or multiplicand (row 7). Each step
// writes the product found last into the chart; the tenth only writes.
Step ChartRun::one_factor_step() {
  const bool multiplier = place_.row == 6;
  if (steps_left_ == steps_) {
    chart();
    n_ = orders_.a[1];
    answered_.fill(false);
    found_ = 0;
    set_colour(7);
    print_at(0, 3, multiplier ? "かける" : "かけら");
    print_at(0, 4, multiplier ? "   数が" : "れる数が");
    print_at(0, 6, " ", n_, "の");
    print_at(0, 8, "答は");
    print_at(0, 10, 9 * n_ + 1, "未満");
    if (place_.level >= 3) filled_box(224, 68, 424, 290, 1);
  } else {
    const int k = last_value_ / n_;
    set_colour(3);
    if (multiplier) {
      print_using_at(3 * n_ + 10, k + 1, "##", last_value_);
    } else {
      print_using_at(3 * k + 10, n_ + 1, "##", last_value_);
    }
    pointer(last_value_);
    if (found_ == 9) return multiply::shown_step();
  }
  return multiply::text_step("", 5, 8, 2);
}

// Row 8: every expression i x j = P. The field moves a row down after each one found.
Step ChartRun::expression_step() {
  if (steps_left_ == steps_) {
    fill_box(at(0, 33), at(639, 479), 0);
    chart();
    p_ = orders_.a[q_] * orders_.b[q_];
    pairs_ = 0;
    for (int i = 1; i <= 9; ++i)
      for (int j = 1; j <= 9; ++j) pairs_ += i * j == p_ ? 1 : 0;
    set_colour(7);
    print_at(0, 3, "こたえが");
    print_at(0, 4, " ", p_, "の ");
    print_at(0, 5, "しきは");
    answered_.fill(false);
    found_ = 0;
    pointer(p_);
    for (int r = 7; r <= 10; ++r) blank_cells(2, r, 4);
  } else {
    set_colour(3);
    print_using_at(3 * last_b_ + 10, last_a_ + 1, "##", p_);
    if (found_ == pairs_) return multiply::shown_step();
  }
  return multiply::text_step("", 2, 6 + found_, 3);
}

// The chart's answers: a miss costs one of the question's tries, a product found before none.
multiply::Taken ChartRun::judge_one_factor() {
  const double v = to_number(shared.TypedText);
  blank_cells(13, 0, 20);
  // Whole multiples of N from N to 9N find a product.
  if (v != floor(v) || v < n_ || v > 9 * n_ || static_cast<int>(v) % n_ != 0) {
    return multiply::Taken::Wrong;
  }
  const int k = static_cast<int>(v) / n_;
  if (answered_[k]) {
    print_at(14, 0, kAnsweredBefore);
    return multiply::Taken::Again;
  }
  answered_[k] = true;
  last_value_ = static_cast<int>(v);
  ++found_;
  return multiply::Taken::Right;
}

multiply::Taken ChartRun::judge_expression() {
  const std::string& typed = shared.TypedText;
  blank_cells(8, 0, text_length(kAnsweredBefore));
  const int a = static_cast<int>(to_number(left_text(typed, 1)));
  const int b = static_cast<int>(to_number(right_text(typed, 1)));
  if (substring(typed, 2, 1) != "x" || a * b != p_ || a < 1 || a > 9) return multiply::Taken::Wrong;
  if (answered_[a]) {
    print_at(8, 0, kAnsweredBefore);
    return multiply::Taken::Again;
  }
  answered_[a] = true;
  last_a_ = a;
  last_b_ = b;
  ++found_;
  return multiply::Taken::Right;
}

Step ChartRun::draw_step() {
  if (place_.row <= 4) {
    const TimesRow& row = kTableRows[place_.row - 1];
    if (row.kind == RowKind::Test || place_.level == 2) {
      return questions_.table_question(row, place_.level, q_);
    }
    if (place_.level == 1) return questions_.learn(row.table, q_, steps_left_);
    return questions_.split(row.table, q_, place_.level);
  }
  if (place_.row == 5) return exchange_step();
  if (place_.row <= 7) return one_factor_step();
  return expression_step();
}

// The product asked at odd questions, the multiplier at even ones.
Step ChartRun::challenge_question() {
  ++k_;
  const multiply::ChallengeSpot spot = multiply::challenge_spot(k_, orders_);
  if (spot.new_page) fill_box(at(0, 35), at(639, 469), 0);
  show_challenge_line(score_);
  const std::string a = right_text(to_text(spot.first), 1);
  set_colour(7);
  if (k_ % 2 == 1) {
    print_at(spot.column, spot.row, a, "x", right_text(to_text(spot.second), 1), " =");
    return multiply::number_step(spot.first * spot.second, spot.column + 6, spot.row);
  }
  print_at(spot.column, spot.row, a, "x  =", spot.first * spot.second);
  return multiply::number_step(spot.second, spot.column + 2, spot.row);
}

void ChartRun::run() {
  // 1, 2. The sheet (pictures_), the counts.
  shared.SessionMode = "";
  ZU0();
  int n = table_cell(kCounts, place_.sel);
  steps_ = table_cell(kSteps, place_.sel);
  if (challenge_) {
    n = 99;
    steps_ = 1;
    shared.RunTimeLimit = 60;
  }
  // 3. The orders, the clock, a black window.
  orders_ = multiply::take_orders();
  shared.RunStart = timer_seconds();
  fill_box(at(0, 0), at(639, 469), 0);

  for (;;) {
    // 4.1 to 4.4 The question start.
    if (!multiply::question_start(place_, q_, n, score_)) return;
    steps_left_ = steps_;

    // 4.5 The steps.
    while (steps_left_ > 0) {
      blank_cells(20, 0, challenge_ ? 30 : 20);
      const Step step = challenge_ ? challenge_question() : draw_step();
      if (step.kind == Step::Kind::Shown) break;
      if (step.kind == Step::Kind::Asks) {
        Answer answer;
        if (on_chart()) {
          shared.RetryPrompt = 1;
          answer = multiply::ask_step(
              step, [this] { return place_.row == 8 ? judge_expression() : judge_one_factor(); },
              OK0);
          if (answer == Answer::Right) T0LMT();  // it does not stop the question
        } else {
          shared.RetryPrompt = static_cast<float>(step.mode);
          answer = multiply::ask_step(
              step, [&step] { return multiply::judged_as(step, step.mode); },
              step.mode == AnswerMode::Text || !challenge_ ? PIPO0 : PI0);
        }
        if (answer == Answer::Escaped) return;
        if (answer == Answer::GivenUp) break;
        if (challenge_) ++score_;
      }
      --steps_left_;
    }

    // 4.6 The question done; rows 6 and 7 have one question, whatever the header counts.
    multiply::question_close(place_);
    if (++q_ > n || (on_chart() && place_.row <= 7)) return;
  }
}

}  // namespace

void QQ23T() {
  shared.UnitTitle = "    九   九   (3)";
  shared.MenuLines[1] = "[1] ８  の   だ  ん ----";
  shared.MenuLines[2] = "[2] ８のだん(テスト)----";
  shared.MenuLines[3] = "[3] ９  の   だ  ん ----";
  shared.MenuLines[4] = "[4] ９のだん(テスト)----";
  shared.MenuLines[5] = "[5] かけざんのきまり----";
  shared.MenuLines[6] = "[6] 九九のひょう (1)----";
  shared.MenuLines[7] = "[7] 九九のひょう (2)----";
  shared.MenuLines[8] = "[8] 九九のひょう (3)----";
  shared.ChallengeMark = "33";
  shared.HelpKey = "九   九   (3)";
}

void QQ23M() {
  ChartRun run;
  run.run();
}

}  // namespace pk
