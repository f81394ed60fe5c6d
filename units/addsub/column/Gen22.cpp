// GEN22 "大きな数の引算" (subtraction of larger numbers), grade 2.
//
// Three-digit minus two- or three-digit differences worked on the column board
// (column_board.h), ones, then tens, then hundreds, with items of one, ten and a hundred in two
// rows (the minuend's over the subtrahend's) and a frame of ten where a place borrows: [1] 151 -
// 38 borrowing in the ones, [2] 105 - 84 in the tens, [3] 123 - 95 in both; [4] to [7] the same
// with three-digit subtrahends, [4] without a borrow. [8] is list practice of differences of every
// kind until the set's count of them is right; set 33 is the one-minute challenge on the same
// list screen.
//
// Departures from the template:
// - six orders of 1 to 9: Shuffle2 and Shuffle3 from RND0 (9), and four of the unit's own made by
//   RND0's swap rule with a random number for every order; the list screen makes them anew after
//   every ninth question; question 10 of set 28 reads entry 10, which no order fills;
// - the time limit (T0LMT) at every step of a question, not only at its head; the misses of all
//   steps counted together; every typed digit draws its box before it is judged; RetryPrompt left
//   as the last unit set it;
// - row 8 goes on past its count until that many questions are right, then passes;
// - the challenge tests its minute before each step and ends there (IN0SZ shows no countdown).
#include "drill_common/cells.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/addsub/column/column_board.h"
#include "units/addsub/column/column_units.h"

namespace pk {

namespace addsub {

const ColumnBoard kGen22Board{
    .form =
        {
            .width = 8,
            .sign = "－",
            .sign_column = 1,
            .rule_column = 0,  // (56, 227) under the board at (3, 5)
            .rule_rise = 4,
            .blanked_number_cells = 0,
            .blanked_sign_cells = 0,
        },
    .items = {.disc_x = -5, .square_x = -20, .ten_label_x = -1},  // slot n from 14 + 34 (n - 1)
    .list =
        {
            .entry = "###－###=",
            .sum = "###",
            .column_width = 15,
            .columns = 2,
            .list_bottom = 639,
            .frame = {464, 99, 633, 264},
            .inside = {465, 100, 632, 263},
            .score_cells = 3,
            .rate_half_score = false,
        },
};

LargeDifference gen22_digits(Gen22Kind kind, const std::array<int, 6>& orders) {
  const int a = orders[0], b = orders[1], c = orders[2], d = orders[3], e = orders[4];
  const int f = orders[5];
  LargeDifference g;
  switch (kind) {
    case Gen22Kind::DoubleBorrow:
      g.o2 = a % 9 + 1;
      g.o1 = b % g.o2;
      g.t2 = c % 8 + 2;
      g.t1 = d % g.t2 + 1;
      g.h1 = e % 6 + 4;
      g.h2 = f % (g.h1 - 2) + 1;
      break;
    case Gen22Kind::TensBorrow:
      g.o1 = a % 9 + 1;
      g.o2 = b % g.o1;
      g.t2 = c % 8 + 2;
      g.t1 = d % g.t2 + 1;
      g.h1 = e % 6 + 4;
      g.h2 = f % (g.h1 - 2) + 1;
      break;
    case Gen22Kind::OnesBorrow:
      g.o2 = a % 9 + 1;
      g.o1 = b % g.o2;
      g.t1 = c % 8 + 2;
      g.t2 = d % g.t1 + 1;
      g.h1 = e % 7 + 3;
      g.h2 = f % (g.h1 - 1) + 1;
      break;
    case Gen22Kind::NoBorrow:
      g.o1 = a % 9 + 1;
      g.o2 = b % g.o1;
      g.t1 = c % 9 + 1;
      g.t2 = d % g.t1;
      g.h1 = e % 8 + 2;
      g.h2 = f % (g.h1 - 1) + 1;
      break;
  }
  return g;
}

}  // namespace addsub

namespace {

using namespace addsub;

const std::string kCounts = " 5 6 7 8 4 5 6 7 5 6 7 8 5 6 7 8 4 5 6 7 6 7 8 9 4 6 81011121314";
constexpr int kChallengeSupply = 99;
constexpr int kRetryLimit = 2;
constexpr int kUpperRow = 300;  // the minuend's items
constexpr int kLowerRow = 360;  // the subtrahend's

const Cell kBoard{3, 5};
const Cell kListBoard{29, 4};

// The kind of each menu row 1 to 7.
constexpr Gen22Kind kRowKinds[8] = {
    Gen22Kind::NoBorrow, Gen22Kind::OnesBorrow, Gen22Kind::TensBorrow, Gen22Kind::DoubleBorrow,
    Gen22Kind::NoBorrow, Gen22Kind::OnesBorrow, Gen22Kind::TensBorrow, Gen22Kind::DoubleBorrow};

class Gen22Run {
 public:
  Gen22Run() : place_(set_place(shared.Selection)), challenge_(shared.Selection == 33) {}
  void run();

 private:
  const ColumnForm& form() const { return kGen22Board.form; }
  const ItemPlaces& items() const { return kGen22Board.items; }
  bool listed() const { return challenge_ || place_.row == 8; }  // on the list screen
  int difference() const { return g_.minuend() - g_.subtrahend(); }
  void shuffle_digit_orders();
  LargeDifference digits(Gen22Kind kind, int k) const;
  void ask(int expected, int column, int row);
  void step(int place_step, int q);
  void start_column_question(int q);
  void start_tens_step(int q);
  void start_hundreds_step(int q);
  void frame_of_ten(Item kind) const;
  void draw_answer_box(int v, int place_step) const;
  void show_borrow_hint(int v, int place_step) const;
  void start_list_question(int q);
  void finish_list_question();
  void check_challenge_time();

  const SetPlace place_;
  const bool challenge_;
  int n_ = 0;
  std::array<int, 11> digit_orders_[4] = {};  // DigitOrder1 to DigitOrder4
  LargeDifference g_;
  std::string marker_;
  int expected_ = 0;
  Cell field_;
  int score_ = 0;
  int completed_ = 0;  // list questions finished right
  int entries_ = 0;
  ListPlace entry_;
};

// RND0's swap rule over Shuffle1, once for each of six orders with a random number of its own:
// Shuffle2, Shuffle3 and the unit's four.
void Gen22Run::shuffle_digit_orders() {
  seed_random(timer_seconds());
  for (int i = 1; i <= 9; ++i) shared.Shuffle1[i] = static_cast<int16_t>(i);
  for (int order = 0; order < 6; ++order) {
    swap_pass(shared.Shuffle1, 9, to_text(random_number(1)));
    for (int i = 1; i <= 9; ++i) {
      const int16_t v = shared.Shuffle1[i];
      if (order == 0) shared.Shuffle2[i] = v;
      if (order == 1) shared.Shuffle3[i] = v;
      if (order >= 2) digit_orders_[order - 2][i] = v;
    }
  }
}

LargeDifference Gen22Run::digits(Gen22Kind kind, int k) const {
  return gen22_digits(kind, {shared.Shuffle2[k], shared.Shuffle3[k], digit_orders_[0][k],
                             digit_orders_[1][k], digit_orders_[2][k], digit_orders_[3][k]});
}

void Gen22Run::run() {
  shared.SessionMode = "";
  shuffle_digit_orders();
  n_ = table_cell(kCounts, shared.Selection);
  int q = 1;
  if (challenge_) {
    n_ = kChallengeSupply;
    shared.RunTimeLimit = 60;
  }
  shared.RunStart = static_cast<float>(timer_seconds());
  if (listed()) shared.SessionMode = kSessionChallenge;
  RND0(9);

  for (;;) {
    int place_step = 4;  // 4 ones, 3 tens, 2 hundreds, 1 the question finished
    shared.MissCount = 0;
    for (;;) {
      if (challenge_) check_challenge_time();
      if (marker_ == kEndTimeUp) return;
      if (run_ends_at_head({.failure_ends = !listed()})) return;
      marker_ = "";
      NO0(place_.r, place_.level, q, n_);
      step(place_step, q);
      if (marker_ == kNextQuestion) break;
      // The digit of the step, again after a miss, until it is right or given up.
      const Answer answer = answer_cycle(
          kRetryLimit, to_text(expected_), [this] { IN0SZ(field_.column, field_.row, ""); },
          [&] {
            const Judgement j = judge_number(expected_);
            if (!listed()) draw_answer_box(static_cast<int>(j.given), place_step);
            return j;
          },
          challenge_ ? Praise::PI0 : Praise::PIPO0,
          [&] {
            if (!listed())
              show_borrow_hint(static_cast<int>(to_number(shared.TypedText)), place_step);
          });
      if (answer == Answer::Escaped) return;
      if (answer == Answer::GivenUp) break;
      if (challenge_ && place_step == 2) {
        ++score_;
        shared.MissCount = 0;
      }
      --place_step;
    }

    ++q;
    if (!listed()) wait_ticks(30);
    const bool more = place_.row == 8 && !challenge_ ? completed_ < n_ : q <= n_;
    if (!more) {
      if (listed()) shared.RunResult = kPassed;
      return;
    }
  }
}

void Gen22Run::ask(int expected, int column, int row) {
  expected_ = expected;
  field_ = {column, row};
}

void Gen22Run::step(int place_step, int q) {
  const int tens_digit = difference() / 10 % 10;
  const int hundreds_digit = difference() / 100 % 10;
  switch (place_step) {
    case 4:
      if (listed()) {
        start_list_question(q);
      } else {
        start_column_question(q);
      }
      break;
    case 3:
      if (listed()) {
        ask(tens_digit, place_column(form(), kListBoard, 1), kListBoard.row + 2);
      } else {
        start_tens_step(q);
      }
      break;
    case 2:
      if (listed()) {
        ask(hundreds_digit, place_column(form(), kListBoard, 2), kListBoard.row + 2);
      } else {
        start_hundreds_step(q);
      }
      break;
    default:
      if (listed()) {
        finish_list_question();
      } else {
        marker_ = kNextQuestion;
      }
      break;
  }
}

void Gen22Run::start_column_question(int q) {
  g_ = digits(kRowKinds[place_.row], q);
  if (place_.row <= 3) g_.h2 = 0;  // a two-digit subtrahend
  blank_corners(0, 0, 639, 479);
  NO0(place_.r, place_.level, q, n_);
  set_colour(7);
  print_at(2, 1, repeat_char(12, "="));
  print_at(2, 3, repeat_char(12, "="));
  draw_column_form(form(), kBoard, g_.minuend(), g_.subtrahend());
  // The ones picture.
  if (g_.ones_borrow()) {
    frame_of_ten(Item::Ten);
    draw_items(items(), Item::One, 11, g_.o1, kUpperRow, kFirstItems);
  } else {
    draw_items(items(), Item::One, 1, g_.o1, kUpperRow, kFirstItems);
  }
  draw_items(items(), Item::One, 1, g_.o2, kLowerRow, kSecondItems);
  locate_cursor(3, 2);
  set_colour(4);
  print_using("### ", g_.minuend(), kSemi);
  set_colour(5);
  print_using("－ ### ", g_.subtrahend(), kSemi);
  set_colour(7);
  print_at(18, 2, "一のくらいのこたえ");
  locate_cursor(20, 3);
  set_colour(4);
  print_text(g_.ones_borrow() ? g_.o1 + 10 : g_.o1, kSemi);
  set_colour(5);
  print_text("-", g_.o2, kSemi);
  ask(difference() % 10, 11, 7);
}

// The borrow shown at level 1: " - 1" on a set's first question where the place lent one to the
// place below, "  ?" on every other.
void level_one_borrow(bool lent, int q) {
  set_colour(6);
  print_text(lent && q == 1 ? " - 1" : "  ?", kSemi);
}

void Gen22Run::start_tens_step(int q) {
  filled_box(0, 290, 639, 120, 0);
  if (g_.tens_borrow()) {
    frame_of_ten(Item::Hundred);
    draw_items(items(), Item::Ten, 11, g_.t1, kUpperRow, kFirstItems);
  } else {
    draw_items(items(), Item::Ten, 1, g_.t1, kUpperRow, kFirstItems);
  }
  draw_items(items(), Item::Ten, 1, g_.t2, kLowerRow, kSecondItems);
  if (g_.ones_borrow()) draw_item(items(), Item::Ten, g_.t2 + 1, kLowerRow, kCarriedItem);
  blank_cells(18, 4, 22);
  set_colour(7);
  print_text("十のくらいのこたえ", kSemi);
  locate_cursor(20, 5);
  set_colour(4);
  print_text(to_text(g_.tens_borrow() ? g_.t1 + 10 : g_.t1), kSemi);
  set_colour(5);
  print_text(" -", to_text(g_.t2), kSemi);
  if (place_.level == 1) level_one_borrow(g_.ones_borrow(), q);
  ask(difference() / 10 % 10, 9, 7);
}

void Gen22Run::start_hundreds_step(int q) {
  filled_box(0, 290, 639, 120, 0);
  draw_items(items(), Item::Hundred, 1, g_.h1, kUpperRow, kFirstItems);
  draw_items(items(), Item::Hundred, 1, g_.h2, kLowerRow, kSecondItems);
  if (g_.tens_borrow()) draw_item(items(), Item::Hundred, g_.h2 + 1, kLowerRow, kCarriedItem);
  blank_cells(18, 6, 22);
  set_colour(7);
  print_text("百のくらいのこたえ", kSemi);
  locate_cursor(20, 7);
  set_colour(4);
  print_text(to_text(g_.h1), kSemi);
  set_colour(5);
  if (g_.h2 != 0) print_text(" -", to_text(g_.h2), kSemi);
  if (place_.level == 1) level_one_borrow(g_.tens_borrow(), q);
  ask(difference() / 100 % 10, 7, 7);
}

// The minuend's borrowed ten or hundred: a yellow frame of ten slots with one yellow item in it;
// the minuend's own items then start in slot 11.
void Gen22Run::frame_of_ten(Item kind) const {
  outline_box(14, kUpperRow, 338, 36, kCarriedItem);
  draw_square(items(), kind, 160, kUpperRow, kCarriedItem);
}

// The dotted box after the subtrahend's items of the place, as wide as the typed digit's items.
void Gen22Run::draw_answer_box(int v, int place_step) const {
  int n = g_.o2;
  if (place_step == 3) n = g_.t2 + (g_.ones_borrow() ? 1 : 0);
  if (place_step == 2) n = g_.h2 + (g_.tens_borrow() ? 1 : 0);
  count_frame(14 + 34 * n, kLowerRow, v, 36);
}

// After NG0, in its colour: a digit one too large where the place lent one to the place below.
void Gen22Run::show_borrow_hint(int v, int place_step) const {
  if (place_step == 3 && g_.ones_borrow() && v == expected_ + 1) {
    if (shared.MissCount > 1) print_at(28, 5, "- 1");
    print_at(24, 6, "くりさがりは！");
  } else if (place_step == 2 && g_.tens_borrow() && v == expected_ + 1) {
    if (shared.MissCount > 1) print_at(g_.h2 == 0 ? 23 : 27, 7, "- 1");
    print_at(24, 8, "くりさがりは！");
  }
}

void Gen22Run::start_list_question(int q) {
  const ListChallenge& list = kGen22Board.list;
  seed_random(timer_seconds());
  const int k = q % 9 + 1;
  if (q % 9 == 0) {
    seed_random(timer_seconds());
    shuffle_digit_orders();
  }
  const int kind = random_below(4);
  g_ = digits(static_cast<Gen22Kind>(kind), k);
  draw_challenge_frame(list);
  entry_ = next_list_place(list, ++entries_);
  if (challenge_) show_record_line(list, score_);
  print_list_entry(list, entry_, g_.minuend(), g_.subtrahend());
  draw_column_form(form(), kListBoard, g_.minuend(), g_.subtrahend());
  ask(difference() % 10, place_column(form(), kListBoard, 0), kListBoard.row + 2);
}

void Gen22Run::finish_list_question() {
  print_list_sum(kGen22Board.list, entry_, difference());
  ++completed_;
  marker_ = kNextQuestion;
}

// The minute's test at the head of each challenge step: the score line, and once the minute is
// over "［時間です］", the score kept, and the run's end.
void Gen22Run::check_challenge_time() {
  const ListChallenge& list = kGen22Board.list;
  show_record_line(list, score_);
  if (timer_seconds() - shared.RunStart < shared.RunTimeLimit) return;
  if (shared.UserNumber != kEveryone) show_record_line(list, score_);
  challenge_over(score_);
  shared.SessionMode = kSessionOver;
  marker_ = kEndTimeUp;
}

}  // namespace

void GEN22T() {
  shared.UnitTitle = "  大きな数のひきざん";
  shared.MenuLines[1] = "[1] １５１－  ３８＝ ---";
  shared.MenuLines[2] = "[2] １０５－  ８４＝ ---";
  shared.MenuLines[3] = "[3] １２３－  ９５＝ ---";
  shared.MenuLines[4] = "[4] ７５６－２３４＝ ---";
  shared.MenuLines[5] = "[5] ３５２－１２７＝ ---";
  shared.MenuLines[6] = "[6] ６２９－４３８＝ ---";
  shared.MenuLines[7] = "[7] ４２５－２８６＝ ---";
  shared.MenuLines[8] = "[8] ち ょ う せ ん -----";
  shared.ChallengeMark = "33";
  shared.HelpKey = "大きな数のひきざん";
}

void GEN22M() {
  Gen22Run run;
  run.run();
}

}  // namespace pk
