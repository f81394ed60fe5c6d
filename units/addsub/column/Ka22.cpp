// KA22 "大きな数の足算" (column addition of larger numbers), grade 2.
//
// Sums worked on the board (column_board.h), ones, then tens, then hundreds, with discs, "10"
// and "百" squares under it: [1] two digits each without a carry and [2] with a carry from the
// ones, both below 100; [3] three digits each without a carry, [4] with a carry from the ones,
// [5] from the tens, [6] from both. At level 1 a carry shows in advance (" + 1" and a yellow
// block); at every level a digit that leaves the carry out brings "くりあがりは！". [7] and [8]
// are list practice of three-digit sums with a carry from the tens on the challenge screen, until
// the set's count of sums is right; set 33 is the one-minute challenge of the same sums.
//
// Departures from the template:
// - seven orders of 1 to 9: the unit's own shuffle (eight passes, each with a random number of
//   its own), then RND0 (9) for the first three; the list screen makes all seven anew after every
//   ninth question;
// - the question and step loop of the column board: three or four steps, one digit each through
//   IN0SZ, the misses of all steps counted together; RetryPrompt 0 at every question;
// - rows 7 and 8 go on past their count until that many questions are right, then pass; a
//   question given up there does not fail the set;
// - the challenge tests its minute before each step (IN0SZ shows no countdown): the step that was
//   due is still carried out without asking, and the run ends at the next head.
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

const AdditionBoard kKa22Board{
    .board =
        {
            .form =
                {
                    .width = 8,
                    .sign = "＋",
                    .sign_column = 1,
                    .rule_column = 0,  // (56, 227) under the board at (3, 5)
                    .rule_rise = 4,
                    .blanked_number_cells = 0,  // always drawn on a blank screen
                    .blanked_sign_cells = 0,
                },
            .items = {.disc_x = -5, .square_x = -20, .ten_label_x = -1},
            .list =
                {
                    .entry = "###＋###=",
                    .sum = "###",
                    .column_width = 15,
                    .columns = 2,
                    .list_bottom = 479,
                    .frame = {464, 99, 633, 264},
                    .inside = {465, 100, 632, 263},
                    .score_cells = 3,
                    .rate_half_score = false,
                },
        },
    .origin = {3, 5},
    .challenge_origin = {29, 4},
    .strip_blanked_for_discs = false,
    .strip_before_squares = {0, 350, 639, 406},
    .frame_x = 12,
    .frame_y = 350,
    .frame_height = 56,
    .full_ten = FullTen::SolidTenFirst,
};

Addends ka22_addends(int row, const std::array<int, 8>& s) {
  Addends d;
  if (row <= 2) {
    if (row == 1) {
      d.b1 = s[1];
      d.a1 = (s[3] + s[1]) % (10 - d.b1);
      d.b10 = s[2] % 8 + 1;
      d.a10 = s[3] % (9 - d.b10) + 1;
    } else {
      d.a1 = s[1];
      d.b1 = 9 - s[2] % d.a1;
      d.b10 = (s[3] + s[1]) % 7 + 1;
      d.a10 = s[3] % (8 - d.b10) + 1;
    }
    return d;
  }
  if (row == 3 || row == 5) {  // no carry from the ones
    d.a1 = s[2] % 9 + 1;
    d.b1 = s[3] % (10 - d.a1);
  } else {  // a carry from the ones
    d.a1 = s[2];
    d.b1 = 9 - s[3] % d.a1;
  }
  if (row == 3) {  // no carry from the tens
    d.a10 = s[4] % 9 + 1;
    d.b10 = s[5] % (10 - d.a10);
  } else if (row == 4) {  // none with the ones' carry in either
    d.a10 = s[4] % 8 + 1;
    d.b10 = s[5] % (9 - d.a10);
  } else {  // a carry from the tens
    d.a10 = s[4];
    d.b10 = 9 - s[5] % d.a10;
  }
  d.a100 = s[6] % 7 + 1;
  d.b100 = s[7] % (8 - d.a100) + 1;
  return d;
}

}  // namespace addsub

namespace {

using namespace addsub;

const std::string kCounts = " 5 6 7 8 4 5 6 7 5 6 7 8 5 6 7 8 4 5 6 7 6 7 8 9 4 6 81011121314";
const std::string kSteps = " 3 3 3 3 3 3 3 3 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4";
constexpr int kChallengeSupply = 99;
constexpr int kListSteps = 4;  // a new question with its ones, the tens, the hundreds, the record

enum class Asking { Ones, Tens, Hundreds, List };

class Ka22Run {
 public:
  Ka22Run() : place_(set_place(shared.Selection)), challenge_(shared.Selection == 33) {}
  void run();

 private:
  const ColumnForm& form() const { return kKa22Board.board.form; }
  const ListChallenge& list() const { return kKa22Board.board.list; }
  bool listed() const { return challenge_ || place_.row >= 7; }  // on the list screen
  bool two_digits() const { return place_.row <= 2; }
  void shuffle_orders();
  std::array<int, 8> orders_at(int k) const;
  bool head_ends();
  Step step(int counter, int q);
  Step ask(Asking what, int expected, int column, int row);
  Step ones(int q);
  Step tens();
  Step hundreds();
  Step result();
  Step list_step(int counter, int q);
  bool minute_over();
  void typed(int v);
  void missed(int v);

  const SetPlace place_;
  const bool challenge_;
  int n_ = 0;
  int steps_ = 0;
  std::array<int, 11> own_[4] = {};  // Shuffle4 to Shuffle7
  Addends d_;
  Asking asking_ = Asking::Ones;
  int right_ = 0;  // list practice: questions finished right
  int score_ = 0;
  int entries_ = 0;
  ListPlace entry_;
  bool over_ = false;  // the challenge's minute is over
};

// Eight passes of RND0's swap rule over Shuffle1, each with a random number of its own; after
// passes 1 to 6 the order so far is kept as Shuffle2, Shuffle3 and the unit's four.
void Ka22Run::shuffle_orders() {
  seed_random(timer_seconds());
  for (int i = 1; i <= 9; ++i) shared.Shuffle1[i] = static_cast<int16_t>(i);
  for (int pass = 1; pass <= 8; ++pass) {
    swap_pass(shared.Shuffle1, 9, to_text(random_number()));
    for (int i = 1; i <= 9; ++i) {
      if (pass == 1) shared.Shuffle2[i] = shared.Shuffle1[i];
      if (pass == 2) shared.Shuffle3[i] = shared.Shuffle1[i];
      if (pass >= 3 && pass <= 6) own_[pass - 3][i] = shared.Shuffle1[i];
    }
  }
}

std::array<int, 8> Ka22Run::orders_at(int k) const {
  return {0,          shared.Shuffle1[k], shared.Shuffle2[k], shared.Shuffle3[k],
          own_[0][k], own_[1][k],         own_[2][k],         own_[3][k]};
}

void Ka22Run::run() {
  shared.SessionMode = "";
  shuffle_orders();
  RND0(9);
  const int sel = shared.Selection;
  n_ = table_cell(kCounts, sel);
  steps_ = table_cell(kSteps, sel);
  if (challenge_) {
    n_ = kChallengeSupply;
    shared.RunTimeLimit = 60;
    steps_ = kListSteps;
  }
  shared.RunStart = static_cast<float>(timer_seconds());
  if (listed()) shared.SessionMode = kSessionChallenge;
  const bool done = run_steps({
      .place = place_,
      .questions = n_,
      .steps = steps_,
      .more = [this](int q) { return challenge_ || place_.row < 7 ? q <= n_ : right_ < n_; },
      .head_ends = [this] { return head_ends(); },
      .step = [this](int counter, int q) { return step(counter, q); },
      .typed = [this](int v, int) { typed(v); },
      .missed = [this](int v, int) { missed(v); },
      .praise = challenge_ ? Praise::PI0 : Praise::PIPO0,
      .after =
          [this] {
            if (!listed()) wait_ticks(30);
          },
  });
  if (done && listed()) shared.RunResult = kPassed;
}

bool Ka22Run::head_ends() {
  if (over_) return true;
  if (run_ends_at_head({.failure_ends = !listed()})) return true;
  shared.RetryPrompt = 0;
  if (!listed()) blank_corners(0, 0, 639, 469);
  return false;
}

Step Ka22Run::ask(Asking what, int expected, int column, int row) {
  asking_ = what;
  return {.marker = "", .expected = expected, .field = {column, row}};
}

Step Ka22Run::step(int counter, int q) {
  if (listed()) return list_step(counter, q);
  if (counter == 1) return result();
  switch (steps_ - counter) {
    case 0:
      return ones(q);
    case 1:
      return tens();
    default:
      return hundreds();
  }
}

Step Ka22Run::ones(int q) {
  d_ = ka22_addends(place_.row, orders_at(q));
  blank_corners(0, 0, 639, 479);
  NO0(place_.r, place_.level, q, n_);
  set_colour(7);
  print_at(2, 1, repeat_char(12, "="));
  print_at(2, 3, repeat_char(12, "="));
  draw_column_form(form(), kKa22Board.origin, d_.first(), d_.second());
  draw_blocks(kKa22Board, Item::One, d_.a1, d_.b1, CarriedBlock::None);
  locate_cursor(3, 2);
  set_colour(4);
  print_using("### ", d_.first(), kSemi);
  set_colour(5);
  print_using("＋ ### ", d_.second(), kSemi);
  set_colour(7);
  print_at(18, 2, "一のくらいのこたえ");
  locate_cursor(20, 3);
  set_colour(4);
  print_text(d_.a1, kSemi);
  set_colour(5);
  print_text("+", d_.b1, kSemi);
  return ask(Asking::Ones, (d_.a1 + d_.b1) % 10, 11, 7);
}

// A place's sum on its row from column 20, with the carry in advance at level 1.
void place_sum(int row, int first, int second, bool carry_shown) {
  locate_cursor(20, row);
  set_colour(4);
  print_text(to_text(first), kSemi);
  set_colour(5);
  print_text(" +", to_text(second), kSemi);
  if (carry_shown) {
    set_colour(6);
    print_text(" + 1", kSemi);
  }
}

Step Ka22Run::tens() {
  show_place_digit(form(), kKa22Board.origin, 0, (d_.a1 + d_.b1) % 10, 7);
  const bool shown = place_.level == 1 && d_.c1();
  draw_blocks(kKa22Board, Item::Ten, d_.a10, d_.b10,
              shown ? CarriedBlock::Shown : CarriedBlock::None);
  blank_cells(18, 4, 22);
  set_colour(7);
  print_text("十のくらいのこたえ", kSemi);
  place_sum(5, d_.a10, d_.b10, shown);
  return ask(Asking::Tens, (d_.a10 + d_.b10 + d_.c1()) % 10, 9, 7);
}

Step Ka22Run::hundreds() {
  show_place_digit(form(), kKa22Board.origin, 1, (d_.a10 + d_.b10 + d_.c1()) % 10, 7);
  const bool shown = place_.level == 1 && d_.c10();
  draw_blocks(kKa22Board, Item::Hundred, d_.a100, d_.b100,
              shown ? CarriedBlock::Shown : CarriedBlock::None);
  blank_cells(18, 6, 22);
  set_colour(7);
  print_text("百のくらいのこたえ", kSemi);
  place_sum(7, d_.a100, d_.b100, shown);
  return ask(Asking::Hundreds, d_.a100 + d_.b100 + d_.c10(), 7, 7);
}

Step Ka22Run::result() {
  if (two_digits()) {
    show_place_digit(form(), kKa22Board.origin, 1, d_.a10 + d_.b10 + d_.c1(), 7);
  } else {
    show_place_digit(form(), kKa22Board.origin, 2, d_.a100 + d_.b100 + d_.c10(), 7);
  }
  return marker_step(kNextQuestion);
}

// The minute's test before each challenge step.
bool Ka22Run::minute_over() {
  if (timer_seconds() - shared.RunStart < shared.RunTimeLimit) return false;
  if (shared.UserNumber != kEveryone) show_record_line(list(), score_);  // the best of before
  challenge_over(score_);
  over_ = true;
  return true;
}

Step Ka22Run::list_step(int counter, int q) {
  if (counter == 1 && challenge_) ++score_;  // the hundreds were right
  const bool over = challenge_ && minute_over();
  const Cell board = kKa22Board.challenge_origin;
  Step s;
  switch (counter) {
    case 4: {
      seed_random(timer_seconds());
      const int k = q % 9 + 1;
      if (q % 9 == 0) shuffle_orders();  // seeds again
      d_ = ka22_addends(random_number() < 0.5 ? 6 : 5, orders_at(k));
      draw_challenge_frame(list());
      entry_ = next_list_place(list(), ++entries_);
      if (challenge_) show_record_line(list(), score_);
      print_list_entry(list(), entry_, d_.first(), d_.second());
      draw_column_form(form(), board, d_.first(), d_.second());
      s = ask(Asking::List, (d_.a1 + d_.b1) % 10, place_column(form(), board, 0), board.row + 2);
      break;
    }
    case 3:
      s = ask(Asking::List, (d_.a10 + d_.b10 + d_.c1()) % 10, place_column(form(), board, 1),
              board.row + 2);
      break;
    case 2:
      s = ask(Asking::List, d_.a100 + d_.b100 + d_.c10(), place_column(form(), board, 2),
              board.row + 2);
      break;
    default:
      print_list_sum(list(), entry_, d_.first() + d_.second());
      if (!challenge_) ++right_;
      return marker_step(kNextQuestion);  // also when the minute is over
  }
  if (over) s.marker = kEndTimeUp;
  return s;
}

void Ka22Run::typed(int v) {
  const ItemPlaces& items = kKa22Board.board.items;
  switch (asking_) {
    case Asking::Ones:
      typed_count_frame(kKa22Board, v, d_.c1() ? PlaceTotal::TenOrMore : PlaceTotal::BelowTen);
      break;
    case Asking::Tens:
      if (two_digits()) {
        typed_count_frame(kKa22Board, v, PlaceTotal::BelowTen);
        if (d_.c1()) draw_item(items, Item::Ten, d_.a10 + d_.b10 + 1, 360, kCarriedItem);
      } else {
        typed_count_frame(kKa22Board, v, d_.c10() ? PlaceTotal::TenOrMore : PlaceTotal::BelowTen);
      }
      break;
    case Asking::Hundreds:
      typed_count_frame(kKa22Board, v, PlaceTotal::BelowTen);
      if (d_.c10()) draw_item(items, Item::Hundred, d_.a100 + d_.b100 + 1, 360, kCarriedItem);
      break;
    case Asking::List:
      break;
  }
}

// After NG0: a digit that leaves the carry out gets "+ 1" at the end of the place's sum (on
// `sum_row`), "くりあがりは！" under it and the carried block.
void carry_hint(int sum_row, Item kind, int place) {
  set_colour(6);
  print_at(27, sum_row, "+ 1");
  print_at(24, sum_row + 1, "くりあがりは！");
  draw_item(kKa22Board.board.items, kind, place, 360, kCarriedItem);
}

void Ka22Run::missed(int v) {
  if (asking_ == Asking::Tens) {
    const int without = two_digits() ? d_.a10 + d_.b10 : (d_.a10 + d_.b10) % 10;
    if (v == without) carry_hint(5, Item::Ten, d_.a10 + d_.b10 + 1);
  } else if (asking_ == Asking::Hundreds && v == d_.a100 + d_.b100) {
    carry_hint(7, Item::Hundred, d_.a100 + d_.b100 + 1);
  }
}

}  // namespace

void KA22T() {
  shared.UnitTitle = "  大きな数のたしざん";
  shared.MenuLines[1] = "[1]  ７１ ＋ ６８ ＝ ---";
  shared.MenuLines[2] = "[2]  ５８ ＋ ６７ ＝ ---";
  shared.MenuLines[3] = "[3] １６３＋２３４＝ ---";
  shared.MenuLines[4] = "[4] ３１８＋４２７＝ ---";
  shared.MenuLines[5] = "[5] １７４＋３６５＝ ---";
  shared.MenuLines[6] = "[6] ２４８＋１８６＝ ---";
  shared.MenuLines[7] = "[7] ちょうせん（１）----";
  shared.MenuLines[8] = "[8] ちょうせん（２）----";
  shared.ChallengeMark = "33";
  shared.HelpKey = "大きな数のたしざん";
}

void KA22M() {
  Ka22Run run;
  run.run();
}

}  // namespace pk
