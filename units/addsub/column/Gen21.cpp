// GEN21 "ひき算のひっ算" (column subtraction), grade 2.
//
// Two-digit differences worked on the column board (column_board.h), ones first, the digits of
// the place in hand drawn as items in two rows (the minuend's over the subtrahend's): [1] 35 - 8
// and [2] 72 - 6, without and with a borrow; [3] both mixed; [4] 68 - 23 and [5] 90 - 54, two
// digits each; [6] both mixed; [7] and [8] as [4] and [5], then checked by adding the difference
// and the subtrahend in columns, with ten ones piling up into a ten when they carry. Where the
// ones borrow, the down key (or the right key) at any digit plays the ten breaking into ones.
// Set 33 is the one-minute challenge of differences of every row's kind on the list screen.
//
// Departures from the template:
// - the steps of a question (four, nine in rows 7 and 8) written out by their place step, the
//   misses of all of them counted together; every typed digit draws its box before it is judged;
// - its own one-key reader (no Enter, no timer display), with the borrow offer in place of it for
//   every digit of a borrowing question; both put the input mark on its blanked cells;
// - RunStart is the learning loop's; RetryPrompt is left as the last unit set it;
// - after a question a pause of up to 0.3 s and the message cells blanked;
// - the challenge's minute is tested before each of its three steps: the step that was due is
//   still drawn and the run ends, unless it was the recording step, which finishes its question
//   first.
#include "drill_common/cells.h"
#include "drill_common/keys.h"
#include "drill_common/pkw.h"
#include "drill_common/shapes.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "state/shared_state.h"
#include "units/addsub/column/column_board.h"
#include "units/addsub/column/column_units.h"

namespace pk {

namespace addsub {

const ColumnBoard kGen21Board{
    .form =
        {
            .width = 6,
            .sign = "－",
            .sign_column = 0,
            .rule_column = -1,  // (40, 229) under the board at (3, 5)
            .rule_rise = 2,
            .blanked_number_cells = 0,
            .blanked_sign_cells = 0,
        },
    .items = {.disc_x = 0, .square_x = -18, .ten_label_x = 0},
    .list =
        {
            .entry = "##－##=",
            .sum = "##",
            .column_width = 10,
            .columns = 3,
            .list_bottom = 479,
            .frame = {464, 95, 629, 362},
            .inside = {465, 96, 628, 360},
            .score_cells = 4,
            .rate_half_score = false,
        },
};

const ColumnForm kGen21CheckForm{
    .width = 6,
    .sign = "＋",
    .sign_column = 0,
    .rule_column = -1,
    .rule_rise = 1,  // one pixel lower than the subtraction's
    .blanked_number_cells = 0,
    .blanked_sign_cells = 0,
};

Difference gen21_digits(int row, int s1, int s2, int s3) {
  Difference g;
  const auto two_digit_no_borrow = [&] {
    g.b = s1 % 8 + 2;
    g.d = s2 % (g.b - 1) + 1;
    g.a = s3 % 7 + 3;
    g.c = (s1 + s2 + s3) % (g.a - 2) + 1;
  };
  const auto two_digit_borrow = [&] {
    g.d = s2;
    g.b = s3 % g.d;
    g.a = s1 % 7 + 3;
    g.c = (s1 + s2 + s3) % (g.a - 2) + 1;
  };
  switch (row) {
    case 1:
      g.b = s1;
      g.d = s2 % g.b + 1;
      g.a = s3;
      break;
    case 2:
      g.d = s2;
      g.b = s3 % g.d;
      g.a = 1;
      break;
    case 3:
      g.a = s2;
      g.b = s1;
      g.d = s3 % 8 + 2;
      break;
    case 4:
    case 7:
      two_digit_no_borrow();
      break;
    case 6:
      if (s2 % 2 == 1) {
        two_digit_borrow();
      } else {
        two_digit_no_borrow();
      }
      break;
    default:  // rows 5 and 8
      two_digit_borrow();
      break;
  }
  return g;
}

}  // namespace addsub

namespace {

using namespace addsub;

const std::string kCounts = " 5 6 7 8 4 5 6 7 5 6 7 8 5 6 7 8 4 5 6 7 6 7 8 9 3 4 5 6 2 3 3 4";
constexpr int kChallengeSupply = 99;
constexpr int kRetryLimit = 2;
constexpr int kUpperRow = 300;  // the minuend's items
constexpr int kLowerRow = 360;  // the subtrahend's

const Cell kBoard{3, 5};
const Cell kListBoard{30, 4};
const Carry kCarry{
    .items = kGen21Board.items,
    .reopen_under_record_folder = false,
    .closed_mark = false,
};

// The digit being asked.
enum class Asking { DifferenceOnes, DifferenceTens, SumOnes, SumTens, ListOnes, ListTens };

class Gen21Run {
 public:
  Gen21Run() : place_(set_place(shared.Selection)), challenge_(shared.Selection == 33) {}
  void run();

 private:
  const ColumnForm& form() const { return kGen21Board.form; }
  const ItemPlaces& items() const { return kGen21Board.items; }
  void header(int q) const { NO0(place_.r, place_.level, q, n_); }
  void ask(Asking what, int expected, int column, int row);
  void step(int& place_step, int q);
  void start_column_question(int q);
  void ones_calculation() const;
  void start_tens_step(int& place_step);
  void start_check();
  void sum_tens_step(int& place_step);
  void finish_check();
  void start_list_question(int q);
  void start_list_tens();
  void finish_list_question();
  void check_challenge_time();
  Judgement judge_digit();
  bool read_digit(int code = -1);
  bool borrow_prompt();
  void draw_down_key() const;
  void borrow_animation() const;
  void draw_answer_box(int v) const;
  void show_borrowed_ten() const;

  const SetPlace place_;
  const bool challenge_;
  int n_ = 0;
  Difference g_;
  bool borrowing_ = false;  // OnesBorrowed: every digit of the question offers the borrow
  std::string marker_;
  Asking asking_ = Asking::DifferenceOnes;
  int expected_ = 0;
  Cell field_;
  int score_ = 0;
  int entries_ = 0;
  ListPlace entry_;
  int typed_ones_ = 0;
  int typed_tens_ = 0;
};

void Gen21Run::run() {
  shared.SessionMode = "";
  int q = 1;
  const int sel = shared.Selection;
  n_ = table_cell(kCounts, sel);
  int steps = sel < 25 ? 4 : 9;
  if (challenge_) {
    n_ = kChallengeSupply;
    shared.RunTimeLimit = 60;
    steps = 3;  // the challenge's steps: its ones, its tens, its entry in the list
  }
  RND0(9);
  if (challenge_) shared.SessionMode = kSessionChallenge;

  for (;;) {
    // Not the kit's head: the challenge (r 0) runs on past a failed question and the time limit.
    T0LMT();
    if (shared.RunResult == kFailed && place_.r > 0) return;
    shared.MissCount = 0;
    int place_step = steps;
    marker_ = "";
    header(q);
    if (!challenge_) blank_cells(20, 0, 20);

    for (;;) {
      marker_ = "";
      if (challenge_) {
        check_challenge_time();
        header(q);
      } else {
        blank_cells(20, 0, 20);
      }
      step(place_step, q);
      if (marker_ == kNextQuestion) break;
      if (marker_ == kEndTimeUp) return;
      if (marker_ == kNextStep) {
        if (--place_step > 0) continue;
        break;
      }
      // The digit of the step, again after a miss, until it is right or given up.
      const Answer answer = answer_cycle(
          kRetryLimit, to_text(expected_), [this] { borrowing_ ? borrow_prompt() : read_digit(); },
          [this] { return judge_digit(); }, challenge_ ? Praise::PI0 : Praise::PIPO0);
      if (answer == Answer::Escaped) return;
      if (answer == Answer::GivenUp) break;
      if (asking_ == Asking::ListTens) {
        ++score_;
        shared.MissCount = 0;
      }
      --place_step;
    }

    ++q;
    if (!challenge_) {
      TIMER0(3);
      blank_cells(30, 0, 16);
    }
    if (q > n_) return;
  }
}

void Gen21Run::ask(Asking what, int expected, int column, int row) {
  asking_ = what;
  expected_ = expected;
  field_ = {column, row};
}

// The step routine of the place step: rows 1 to 6 run 4 to 1, rows 7 and 8 run 9 to 1 (5 to 1
// the check), the challenge 3 to 1.
void Gen21Run::step(int& place_step, int q) {
  if (challenge_) {
    if (place_step == 3) {
      start_list_question(q);
    } else if (place_step == 2) {
      start_list_tens();
    } else {
      finish_list_question();
    }
    return;
  }
  const bool checking = place_.row >= 7;
  switch (checking ? place_step : place_step + 5) {
    case 9:
      start_column_question(q);
      break;
    case 8:
      start_tens_step(place_step);
      break;
    case 7:
      marker_ = kNextStep;  // a tens digit of a two-digit difference is never above 9
      break;
    case 6:
      show_place_digit(form(), kBoard, 1, g_.a - g_.c - (g_.borrows() ? 1 : 0), 7);
      marker_ = checking ? kNextStep : kNextQuestion;
      break;
    case 5:
      start_check();
      break;
    case 4: {
      const int u = (g_.minuend() - g_.subtrahend()) % 10;
      if (u + g_.d > 9) {
        set_colour(7);
        print_at(18, 3, "十に一くりあがって");
        carry_animation(kCarry);
      }
      marker_ = kNextStep;
      break;
    }
    case 3:
      sum_tens_step(place_step);
      break;
    case 2:
      marker_ = kNextStep;  // the sum's tens, the minuend's, are never above 9
      break;
    default:
      finish_check();
      break;
  }
}

void Gen21Run::start_column_question(int q) {
  g_ = gen21_digits(place_.row, shared.Shuffle1[q], shared.Shuffle2[q], shared.Shuffle3[q]);
  blank_corners(0, 0, 639, 479);
  header(q);
  set_colour(7);
  print_at(2, 1, repeat_char(10, "="));
  print_at(2, 3, repeat_char(10, "="));
  borrowing_ = g_.borrows();
  draw_column_form(form(), kBoard, g_.minuend(), g_.subtrahend());
  draw_items(items(), Item::One, 1, g_.b, kUpperRow, kFirstItems);
  draw_items(items(), Item::One, 1, g_.d, kLowerRow, kSecondItems);
  set_colour(4);
  locate_cursor(2, 2);
  print_using(" ## ", g_.minuend(), kSemi);
  set_colour(5);
  locate_cursor(6, 2);
  print_using("－ ## ", g_.subtrahend(), kSemi);
  set_colour(7);
  print_at(18, 1, "一のくらいのけいさん");
  ones_calculation();
  ask(Asking::DifferenceOnes, borrowing_ ? 10 + g_.b - g_.d : g_.b - g_.d, 9, 7);
}

// The ones' calculation at (17, 2), with the borrowed ten in the minuend's ones.
void Gen21Run::ones_calculation() const {
  locate_cursor(17, 2);
  set_colour(4);
  print_text(borrowing_ ? 10 + g_.b : g_.b, kSemi);
  set_colour(5);
  print_text("-", g_.d, kSemi);
}

void Gen21Run::start_tens_step(int& place_step) {
  show_place_digit(form(), kBoard, 0, (g_.minuend() - g_.subtrahend()) % 10, 7);
  const int borrow = borrowing_ ? 1 : 0;
  // The tens picture.
  filled_box(0, 290, 639, 120, 0);
  draw_items(items(), Item::Ten, 1, g_.a, kUpperRow, kFirstItems);
  draw_items(items(), Item::Ten, 1, g_.c, kLowerRow, kSecondItems);
  if (borrowing_) {
    draw_item(items(), Item::Ten, g_.c + 1, kLowerRow, kCarriedItem);  // the ten that was taken
    if (g_.minuend() - g_.subtrahend() < 10) {
      wait_ticks(50);
      PI0();
      wait_ticks(1);
      marker_ = kNextQuestion;  // a one-digit difference: no tens to type
    }
  }
  set_colour(7);
  print_at(18, 5, "十のくらいのけいさん");
  if ((g_.a == 0 || g_.c == 0) && !borrowing_) {
    --place_step;  // nothing to compute: the tens digit asked directly
    print_at(18, 7, "十のくらいの こたえは");
    ask(Asking::DifferenceTens, g_.a - g_.c, 7, 7);
    return;
  }
  locate_cursor(18, 6);
  set_colour(4);
  print_text(to_text(g_.a), kSemi);
  set_colour(5);
  if (g_.c != 0) print_text(" -", to_text(g_.c), kSemi);
  if (borrowing_) {
    set_colour(6);
    print_text(" - 1", kSemi);
  }
  ask(Asking::DifferenceTens, g_.a - g_.c - borrow, 7, 7);
}

// The check by addition: the difference and the subtrahend added in columns.
void Gen21Run::start_check() {
  const int difference = g_.minuend() - g_.subtrahend();
  const int u = difference % 10;
  blank_corners(0, 35, 639, 479);
  set_colour(7);
  locate_cursor(1, 1);
  print_using("  ## － ## = ## ", g_.minuend(), g_.subtrahend(), difference, kSemi);
  set_colour(6);
  print_at(2, 2, "    ↓     ");
  print_at(18, 7, "たしざんで たしかめ");
  draw_column_form(kGen21CheckForm, kBoard, difference, g_.subtrahend());
  filled_box(0, 340, 639, 108, 0);
  draw_items(items(), Item::One, 1, u, kLowerRow, kFirstItems);
  draw_items(items(), Item::One, u + 1, g_.d, kLowerRow, kSecondItems);
  outline_box(16, 350, 340, 54, kCarriedItem, kStyleDotted);  // slots 1 to 10
  set_colour(4);
  locate_cursor(2, 3);
  print_using(" ## ", difference, kSemi);
  set_colour(5);
  locate_cursor(6, 3);
  print_using("＋ ## ", g_.subtrahend(), kSemi);
  set_colour(7);
  print_at(18, 1, "一のくらいのけいさん");
  locate_cursor(17, 2);
  set_colour(4);
  print_text(u, kSemi);
  set_colour(5);
  print_text("+", g_.d, kSemi);
  ask(Asking::SumOnes, (u + g_.d) % 10, 9, 7);
}

void Gen21Run::sum_tens_step(int& place_step) {
  const int difference = g_.minuend() - g_.subtrahend();
  const int t = difference / 10;
  const int u = difference % 10;
  const bool carry = u + g_.d > 9;
  show_place_digit(kGen21CheckForm, kBoard, 0, (u + g_.d) % 10, 7);
  filled_box(0, 350, 639, 60, 0);
  draw_items(items(), Item::Ten, 1, t, kLowerRow, kFirstItems);
  draw_items(items(), Item::Ten, t + 1, g_.c, kLowerRow, kSecondItems);
  if (carry) draw_item(items(), Item::Ten, t + g_.c + 1, kLowerRow, kCarriedItem);
  blank_cells(18, 4, 22);
  set_colour(7);
  print_at(18, 5, "十のくらいのけいさん");
  if ((t == 0 || g_.c == 0) && !carry) {
    --place_step;
    print_at(18, 7, "十のくらいの こたえは");
    ask(Asking::SumTens, (t + g_.c) % 10, 7, 7);
    return;
  }
  locate_cursor(18, 6);
  set_colour(4);
  if (t != 0) print_text(to_text(t), kSemi);
  set_colour(5);
  if (t != 0 && g_.c != 0) {
    print_text(" +", to_text(g_.c), kSemi);
  } else if (t == 0) {
    print_text(to_text(g_.c), kSemi);
  }
  if (carry) {
    set_colour(6);
    print_text(" + 1", kSemi);
  }
  set_colour(7);
  print_text("  = ", kSemi);
  ask(Asking::SumTens, t + g_.c + (carry ? 1 : 0), 7, 7);
}

void Gen21Run::finish_check() {
  const int difference = g_.minuend() - g_.subtrahend();
  show_place_digit(kGen21CheckForm, kBoard, 1, g_.a, 7);
  set_colour(7);
  locate_cursor(1, 3);
  print_using("  ## ＋ ## = ## ", difference, g_.subtrahend(), g_.minuend(), kSemi);
  beep();
  set_colour(2);
  print_at(16, 8, "ひくすうとこたえをたすと");
  TIMER0(6);
  beep();
  print_at(18, 9, "ひかれるすうになる");
  TIMER0(7);
  marker_ = kNextQuestion;
}

// The minute's test before each challenge step: once it is over, "［時間です］" (over what the
// head's T0LMT may have shown there), the score kept, and the run ends after this step.
void Gen21Run::check_challenge_time() {
  if (timer_seconds() - shared.RunStart < shared.RunTimeLimit) return;
  blank_cells(26, 0, 14);
  challenge_over(score_);
  marker_ = kEndTimeUp;
}

void Gen21Run::start_list_question(int q) {
  const ListChallenge& list = kGen21Board.list;
  const int k = q % 9 + 1;
  if (q % 9 == 0) RND0(9);
  const int row = random_below(8) + 1;
  g_ = gen21_digits(row, shared.Shuffle1[k], shared.Shuffle2[k], shared.Shuffle3[k]);
  draw_challenge_frame(list);
  entry_ = next_list_place(list, ++entries_);
  show_record_line(list, score_);
  print_list_entry(list, entry_, g_.minuend(), g_.subtrahend());
  draw_column_form(form(), kListBoard, g_.minuend(), g_.subtrahend());
  set_colour(6);
  print_at(30, 8, "１のｸﾗｲの");
  print_at(30, 9, " こたえ");
  ask(Asking::ListOnes, g_.borrows() ? 10 + g_.b - g_.d : g_.b - g_.d,
      place_column(form(), kListBoard, 0), kListBoard.row + 2);
}

void Gen21Run::start_list_tens() {
  blank_cells(29, 7, 10);
  show_place_digit(form(), kListBoard, 0, typed_ones_, shared.AnswerColour);
  set_colour(7);
  blank_cells(30, 8, 2);
  print_text("10のｸﾗｲの", kSemi);
  print_at(30, 9, " こたえ");
  ask(Asking::ListTens, g_.a - g_.c - (g_.borrows() ? 1 : 0), place_column(form(), kListBoard, 1),
      kListBoard.row + 2);
}

void Gen21Run::finish_list_question() {
  print_list_sum(kGen21Board.list, entry_, 10 * typed_tens_ + typed_ones_);
  show_place_digit(form(), kListBoard, 1, typed_tens_, shared.AnswerColour);
  marker_ = kNextQuestion;  // also when the minute is over: the question is done
}

// A typed digit: its box drawn first (not in the challenge), and the hint of the challenge's ones
// before NG0.
Judgement Gen21Run::judge_digit() {
  const int v = static_cast<int>(to_number(shared.TypedText));
  if (!challenge_) {
    draw_answer_box(v);
    if (asking_ == Asking::DifferenceOnes && borrowing_) show_borrowed_ten();
  }
  if (asking_ == Asking::ListOnes) typed_ones_ = v;
  if (asking_ == Asking::ListTens) typed_tens_ = v;
  if (v != expected_ && asking_ == Asking::ListOnes && v != g_.a - g_.c) {
    set_colour(2);
    print_at(29, 7, "くりさがり");
  }
  return {v == expected_, static_cast<double>(v), static_cast<double>(expected_)};
}

// One digit key, without Enter: "＿" at the field first unless `code` is a key already read.
// False on Esc.
bool Gen21Run::read_digit(int code) {
  if (code < 0) {
    locate_cursor(field_.column, field_.row);
    BOX0(2, 0);
    print_text("＿", kSemi);
    code = next_key_code();
  }
  for (;; code = next_key_code()) {
    if (code == kKeyEsc) {
      marker_ = kEndTimeUp;
      shared.TypedText = kEscText;
      return false;
    }
    if (code < 48 || code > 58) continue;  // the digits and ":" (which counts as 0)
    const std::string key = char_from_code(code);
    locate_cursor(field_.column, field_.row);
    BOX0(2, 0);
    print_text(to_full_width(key), kSemi);
    shared.TypedText = key;
    return true;
  }
}

// A digit of a borrowing question: the borrow offered beside it; the down or right key plays the
// ten breaking into ones, and the prompt goes with the first key.
bool Gen21Run::borrow_prompt() {
  set_colour(6);
  print_at(20, 4, "(くりさがり   )");
  draw_down_key();
  print_over(field_.column, field_.row, 2, "＿");  // over a wrong digit of the try before
  const int code = next_key_code();
  if (code == kKeyDown || code == kKeyRight) borrow_animation();
  filled_box(288, 132, 352, 33, 0);
  return read_digit(code);
}

void Gen21Run::draw_down_key() const {
  const int colour = attempt_colour();
  draw_polygon(at(508, 132), {at(540, 132), at(540, 164), at(508, 164), at(508, 132)}, colour);
  draw_polygon(at(524, 138), {at(524, 158), at(530, 152), at(524, 158), at(518, 152)}, colour);
}

void Gen21Run::borrow_animation() const {
  set_colour(7);
  print_at(18, 3, "十から一くりさがって");
  draw_square(items(), Item::Ten, 342, 260, kCarriedItem);
  PI0();
  wait_ticks(60);
  for (int k = 1; k <= 10; ++k) {
    filled_box(342, 302 - 4 * k, 31, -5, 0);  // the ten goes from the bottom up
    draw_item(items(), Item::One, g_.b + k, kUpperRow, kCarriedItem);
    PI0();
  }
  draw_polygon(at(138, 146), {at(142, 142), at(142, 160)}, kCarriedItem);  // the borrow's "1"
  wait_ticks(30);
  locate_cursor(17, 2);
  set_colour(4);
  print_text(10 + g_.b, kSemi);
  set_colour(5);
  print_text("-", g_.d, kSemi);
}

// The box after the subtrahend's items that the typed digit's items should fill.
void Gen21Run::draw_answer_box(int v) const {
  switch (asking_) {
    case Asking::DifferenceOnes:
      count_frame(16 + 34 * g_.d, 350, v, 54);
      break;
    case Asking::DifferenceTens: {
      const int x = borrowing_ ? 16 + 34 * (g_.c + 1) : 16 + 34 * g_.c;
      const int y = g_.c == 0 && !borrowing_ ? 290 : 350;
      count_frame(x, y, v, 54, kStyleSolid);
      break;
    }
    case Asking::SumOnes:
      count_frame(356, 350, v, 54);
      break;
    case Asking::SumTens:
      count_frame(16, 350, v, 54);
      break;
    default:
      break;
  }
}

// The borrowed ten shown as ten ones after the minuend's, after every ones digit of a borrowing
// question.
void Gen21Run::show_borrowed_ten() const {
  for (int k = 1; k <= 10; ++k) {
    filled_box(322, 302 - 4 * k, 34, -5, 0);
    draw_item(items(), Item::One, g_.b + k, kUpperRow, kCarriedItem);
  }
  beep();
  wait_ticks(70);
}

}  // namespace

void GEN21T() {
  shared.UnitTitle = " ひきざんのひっさん";
  shared.MenuLines[1] = "[1] ３５－  ８＝  ------";
  shared.MenuLines[2] = "[2] ７２－  ６＝  ------";
  shared.MenuLines[3] = "[3] れんしゅう (1) -----";
  shared.MenuLines[4] = "[4] ６８－２３＝  ------";
  shared.MenuLines[5] = "[5] ９０－５４＝  ------";
  shared.MenuLines[6] = "[6] れんしゅう (2) -----";
  shared.MenuLines[7] = "[7] た し か め   ------";
  shared.MenuLines[8] = "[8] た し か め  -------";
  shared.ChallengeMark = "33";
  shared.HelpKey = " ひきざんのひっさん";
}

void GEN21M() {
  Gen21Run run;
  run.run();
}

}  // namespace pk
