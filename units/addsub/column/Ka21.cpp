// KA21 "たし算のひっ算" (column addition), grade 2.
//
// A two-digit number and a one- or two-digit number added in columns on the board
// (column_board.h), ones first, with discs of one and squares of ten under it: [1] 23 + 4 and [3]
// 3 + 71 without a carry, [2] 48 + 6 and [4] 4 + 59 with one, [5] 12 + 43 and [6] 27 + 35 two
// digits each, [7] and [8] as [5] and [6], then checked by adding in the other order. A carry is
// acted out: the first ten discs vanish with a click each into a pile that becomes one ten, and a
// small "1" goes over the tens column. Set 33 is the one-minute challenge of two-digit sums on the
// list screen.
//
// Departures from the template:
// - the question and step loop of the column board: five steps a question (ten in rows 7 and 8),
//   one digit at a time through IN0SZ, the misses of all steps counted together; the header
//   again before every step; RetryPrompt left as the last unit set it;
// - after a question a pause of 50 hundredths and the message cells blanked;
// - the challenge asks each question's ones and tens, then records it; its minute is tested
//   before each of those three steps (IN0SZ shows no countdown). At the minute the step that was
//   due is still drawn and the run ends, unless it was the recording step, which finishes its
//   question first; the next head's T0LMT then shows "時間です" before the minute is told again.
//   The score shows magenta once half of it beats BestScore; at the minute only the score is
//   shown again, so the record line keeps the best it showed.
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

const AdditionBoard kKa21Board{
    .board =
        {
            .form =
                {
                    .width = 6,
                    .sign = "＋",
                    .sign_column = 0,
                    .rule_column = -1,  // (40, 230) under the board at (3, 5)
                    .rule_rise = 1,
                    .blanked_number_cells = 8,  // the check draws the board over the sum's
                    .blanked_sign_cells = 4,
                },
            .items = {.disc_x = -2, .square_x = -20, .ten_label_x = -1},
            .list =
                {
                    .entry = "##＋##=",
                    .sum = "##",
                    .column_width = 10,
                    .columns = 3,
                    .list_bottom = 479,
                    .frame = {464, 95, 633, 367},
                    .inside = {465, 96, 632, 362},  // the frame's right edge stays
                    .score_cells = 3,
                    .rate_half_score = true,
                },
        },
    .origin = {3, 5},
    .challenge_origin = {30, 3},
    .strip_blanked_for_discs = true,
    .strip_before_squares = {0, 355, 639, 399},
    .frame_x = 12,
    .frame_y = 356,
    .frame_height = 42,
    .full_ten = FullTen::FrameAfterTen,
};

Addends ka21_addends(int row, int s1, int s2, int s3) {
  Addends d;
  switch (row) {
    case 1:
      d.b1 = s1 % 8 + 1;
      d.a1 = s3 % (9 - d.b1) + 1;
      d.a10 = s2;
      break;
    case 2:
      d.b1 = s1;
      d.a1 = 9 - s2 % d.b1;
      d.a10 = s3 % 8 + 1;
      break;
    case 3:
      d.a1 = s1 % 8 + 1;
      d.b1 = s3 % (9 - d.a1) + 1;
      d.b10 = s2 % 8 + 1;
      break;
    case 4:
      d.a1 = s1;
      d.b1 = 9 - s2 % d.a1;
      d.b10 = s3 % 8 + 1;
      break;
    case 5:
    case 7:
      d.b1 = s1;
      d.a1 = (s3 + s1) % (10 - d.b1);
      d.b10 = s2 % 8 + 1;
      d.a10 = s3 % (9 - d.b10) + 1;
      break;
    default:  // rows 6 and 8
      d.a1 = s1;
      d.b1 = 9 - s2 % d.a1;
      d.b10 = (s3 + s1) % 7 + 1;
      d.a10 = s3 % (8 - d.b10) + 1;
      break;
  }
  return d;
}

}  // namespace addsub

namespace {

using namespace addsub;

const std::string kCounts = " 5 6 7 8 4 5 6 7 5 6 7 8 5 6 7 8 4 5 6 7 6 7 8 9 2 3 3 4 3 3 4 4";
const std::string kSteps = " 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 51010101010101010";
constexpr int kChallengeSupply = 99;
constexpr int kChallengeSteps = 3;  // the ones, the tens, the record

const Carry kCarry{
    .items = kKa21Board.board.items,
    .reopen_under_record_folder = true,
    .closed_mark = true,
};

// What the digit being asked is, for the frames and hints of its typed value.
enum class Asking { Ones, Tens, ChallengeOnes, ChallengeTens };

class Ka21Run {
 public:
  Ka21Run() : place_(set_place(shared.Selection)), challenge_(shared.Selection == 33) {}
  void run();

 private:
  const ColumnForm& form() const { return kKa21Board.board.form; }
  void header(int q) const { NO0(place_.r, place_.level, q, n_); }
  bool head_ends() const;
  Step step(int counter, int q);
  Step ask(Asking what, int expected, int column, int row);
  Step ones(int sum_row);
  Step carry();
  Step tens();
  Step result();
  Step reverse();
  Step check_result();
  Step challenge_step(int counter, int q);
  bool minute_over();
  void typed(int v, int expected);

  const SetPlace place_;
  const bool challenge_;
  int n_ = 0;
  Addends d_;
  Asking asking_ = Asking::Ones;
  int score_ = 0;
  int entries_ = 0;  // k, the entries of the list
  ListPlace entry_;
  int typed_ones_ = 0;
  int typed_tens_ = 0;
};

void Ka21Run::run() {
  shared.SessionMode = "";
  const int sel = shared.Selection;
  n_ = table_cell(kCounts, sel);
  int steps = table_cell(kSteps, sel);
  if (challenge_) {
    n_ = kChallengeSupply;
    shared.RunTimeLimit = 60;
    steps = kChallengeSteps;
  }
  RND0(9);
  shared.RunStart = static_cast<float>(timer_seconds());
  blank_corners(0, 0, 639, 469);
  if (challenge_) shared.SessionMode = kSessionChallenge;
  run_steps({
      .place = place_,
      .questions = n_,
      .steps = steps,
      .more = [this](int q) { return q <= n_; },
      .head_ends = [this] { return head_ends(); },
      .step = [this](int counter, int q) { return step(counter, q); },
      .typed = [this](int v, int expected) { typed(v, expected); },
      .praise = challenge_ ? Praise::PI0 : Praise::PIPO0,
      .after =
          [this] {
            if (challenge_) return;
            wait_ticks(50);
            blank_cells(30, 0, 16);
          },
  });
}

// Not the kit's head: the challenge runs on past the time limit, and a practice set's head
// blanks the header's right half.
bool Ka21Run::head_ends() const {
  T0LMT();
  if (challenge_) return false;
  if (shared.RunResult == kFailed) return true;
  blank_cells(20, 0, 20);
  return false;
}

Step Ka21Run::ask(Asking what, int expected, int column, int row) {
  asking_ = what;
  return {.marker = "", .expected = expected, .field = {column, row}};
}

Step Ka21Run::step(int counter, int q) {
  header(q);
  if (challenge_) return challenge_step(counter, q);
  // Rows 7 and 8 work the sum (10 to 6), then check it in the other order (5 to 1).
  const bool checking = place_.row >= 7 && counter <= 5;
  const int s = place_.row >= 7 && counter > 5 ? counter - 5 : counter;
  switch (s) {
    case 5:
      if (checking) return reverse();
      d_ = ka21_addends(place_.row, shared.Shuffle1[q], shared.Shuffle2[q], shared.Shuffle3[q]);
      blank_corners(0, 0, 639, 479);
      header(q);
      set_colour(7);
      print_at(2, 1, repeat_char(10, "="));
      print_at(2, 3, repeat_char(10, "="));
      return ones(2);
    case 4:
      return carry();
    case 3:
      return tens();
    case 2:
      return marker_step(kNextStep);  // the tens stay below ten
    default:
      return checking ? check_result() : result();
  }
}

// The ones of the sum, from the board on; the sum across row `sum_row`.
Step Ka21Run::ones(int sum_row) {
  draw_column_form(form(), kKa21Board.origin, d_.first(), d_.second());
  draw_blocks(kKa21Board, Item::One, d_.a1, d_.b1, CarriedBlock::None);
  blank_cells(2, sum_row, 4);
  set_colour(4);
  print_using(" ## ", d_.first(), kSemi);
  blank_cells(6, sum_row, 7);
  set_colour(5);
  print_using("＋ ## ", d_.second(), kSemi);
  blank_cells(18, 1, 14);
  set_colour(7);
  print_text("一のくらいのけいさん", kSemi);
  blank_cells(17, 2, 14);
  set_colour(4);
  print_text(d_.a1, kSemi);
  set_colour(5);
  print_text("+", d_.b1, kSemi);
  if (d_.c1()) outline_box(14, 356, 340, 42, kCarriedItem, kStyleDotted);  // the first ten
  return ask(Asking::Ones, (d_.a1 + d_.b1) % 10, 9, 7);
}

Step Ka21Run::carry() {
  if (d_.c1()) {
    set_colour(7);
    print_at(18, 3, "十に一くりあがって");
    carry_animation(kCarry);
  }
  return marker_step(kNextStep);
}

Step Ka21Run::tens() {
  show_place_digit(form(), kKa21Board.origin, 0, (d_.a1 + d_.b1) % 10, 7);
  draw_blocks(kKa21Board, Item::Ten, d_.a10, d_.b10,
              d_.c1() ? CarriedBlock::Shown : CarriedBlock::None);
  blank_cells(18, 4, 22);
  set_colour(7);
  print_at(18, 5, "十のくらいのけいさん");
  if ((d_.a10 == 0 || d_.b10 == 0) && !d_.c1()) {
    print_at(18, 7, "十のくらいの こたえは");  // one tens digit to copy
    return ask(Asking::Tens, d_.a10 + d_.b10, 7, 7);
  }
  locate_cursor(18, 6);
  set_colour(4);
  if (d_.a10 != 0) print_text(to_text(d_.a10), kSemi);
  set_colour(5);
  if (d_.a10 != 0 && d_.b10 != 0) {
    print_text(" +", to_text(d_.b10), kSemi);
  } else if (d_.a10 == 0) {
    print_text(to_text(d_.b10), kSemi);
  }
  if (d_.c1()) {
    set_colour(6);
    print_text(" + 1", kSemi);
  }
  set_colour(7);
  print_text("  = ", kSemi);
  return ask(Asking::Tens, d_.a10 + d_.b10 + d_.c1(), 7, 7);
}

Step Ka21Run::result() {
  show_place_digit(form(), kKa21Board.origin, 1, d_.a10 + d_.b10 + d_.c1(), 7);
  if (place_.row < 7) return marker_step(kNextQuestion);
  // The check follows: the sum written out, then worked in the other order.
  blank_cells(1, 1, 14);
  set_colour(7);
  print_using("  ## ＋ ## = ## ", d_.first(), d_.second(), d_.first() + d_.second(), kSemi);
  blank_cells(2, 2, 14);
  set_colour(6);
  print_text("    ↓     ", kSemi);
  blank_cells(18, 7, 14);
  print_text("たしざんで たしかめ", kSemi);
  return marker_step(kNextStep);
}

Step Ka21Run::reverse() {
  std::swap(d_.a1, d_.b1);
  std::swap(d_.a10, d_.b10);
  blank_cells(2, 7, 12);
  for (int row = 4; row <= 6; ++row) blank_cells(18, row, 20);
  blank_corners(0, 132, 200, 165);  // the carry's "1"
  return ones(3);
}

Step Ka21Run::check_result() {
  blank_cells(5, 7, 4);
  show_place_digit(form(), kKa21Board.origin, 1, d_.a10 + d_.b10 + d_.c1(), 7);
  blank_cells(1, 3, 12);
  set_colour(7);
  print_using("  ## ＋ ## = ## ", d_.first(), d_.second(), d_.first() + d_.second(), kSemi);
  blank_cells(18, 7, 20);
  set_colour(2);
  print_text("さかさでたしてもおなじ", kSemi);
  wait_ticks(80);
  return marker_step(kNextQuestion);
}

// The score alone at (28, 1), rated against BestScore as the record line rates it.
void show_score(int score) {
  const ListChallenge& list = kKa21Board.board.list;
  blank_cells(28, 1, list.score_cells);
  set_colour(beats_best(list, score) ? 3 : 7);
  print_text(score, kSemi);
}

// The minute's test before each challenge step. Earlier messages at the top go first, as the
// head's T0LMT may have shown "時間です" there. Only the score is shown again, rated before and
// after BestScore is raised; the record line stands as the question drew it.
bool Ka21Run::minute_over() {
  if (timer_seconds() - shared.RunStart < shared.RunTimeLimit) return false;
  blank_cells(26, 0, 14);
  if (shared.UserNumber != kEveryone) show_score(score_);
  challenge_over(score_);
  if (shared.UserNumber != kEveryone) show_score(score_);
  return true;
}

Step Ka21Run::challenge_step(int counter, int q) {
  const ListChallenge& list = kKa21Board.board.list;
  const Cell board = kKa21Board.challenge_origin;
  if (counter == 1) {  // the tens were right
    ++score_;
    shared.MissCount = 0;
  }
  const bool over = minute_over();
  Step s;
  if (counter == 3) {
    const int k = q % 9 + 1;
    if (q % 9 == 0) RND0(9);
    const int row = random_number() < 0.5 ? 6 : 5;
    d_ = ka21_addends(row, shared.Shuffle1[k], shared.Shuffle2[k], shared.Shuffle3[k]);
    draw_challenge_frame(list);
    entry_ = next_list_place(list, ++entries_);
    show_record_line(list, score_);
    print_list_entry(list, entry_, d_.first(), d_.second());
    draw_column_form(form(), board, d_.first(), d_.second());
    set_colour(6);
    locate_cursor(31, 7);
    print_using("#＋#", d_.a1, d_.b1, kSemi);
    print_at(30, 9, "１のｸﾗｲの");
    print_at(30, 10, " こたえ");
    s = ask(Asking::ChallengeOnes, (d_.a1 + d_.b1) % 10, place_column(form(), board, 0),
            board.row + 2);
  } else if (counter == 2) {
    show_place_digit(form(), board, 0, typed_ones_, shared.AnswerColour);
    blank_cells(31, 7, 4);
    set_colour(7);
    print_using("#＋#", d_.a10, d_.b10, kSemi);
    blank_cells(30, 9, 9);
    print_text("10のｸﾗｲの", kSemi);
    blank_cells(30, 10, 8);
    print_text(" こたえ", kSemi);
    s = ask(Asking::ChallengeTens, d_.a10 + d_.b10 + d_.c1(), place_column(form(), board, 1),
            board.row + 2);
  } else {
    print_list_sum(list, entry_, 10 * typed_tens_ + typed_ones_);
    show_place_digit(form(), board, 1, typed_tens_, shared.AnswerColour);
    return marker_step(kNextQuestion);  // also when the minute is over: the question is done
  }
  if (over) s.marker = kEndTimeUp;
  return s;
}

void Ka21Run::typed(int v, int expected) {
  switch (asking_) {
    case Asking::Ones:
      typed_count_frame(kKa21Board, v, d_.c1() ? PlaceTotal::TenOrMore : PlaceTotal::BelowTen);
      break;
    case Asking::Tens:
      typed_count_frame(kKa21Board, v, PlaceTotal::BelowTen);
      break;
    case Asking::ChallengeOnes:
      typed_ones_ = v;
      break;
    case Asking::ChallengeTens:
      typed_tens_ = v;
      if (v != expected && v == d_.a10 + d_.b10) {  // the carry left out
        set_colour(2);
        print_at(30, 8, "くりあがり");
      }
      break;
  }
}

}  // namespace

void KA21T() {
  shared.UnitTitle = " たしざんのひっさん";
  shared.MenuLines[1] = "[1] ２３＋  ４＝  ------";
  shared.MenuLines[2] = "[2] ４８＋  ６＝  ------";
  shared.MenuLines[3] = "[3] ３　＋７１＝  ------";
  shared.MenuLines[4] = "[4] ４　＋５９＝  ------";
  shared.MenuLines[5] = "[5] １２＋４３＝  ------";
  shared.MenuLines[6] = "[6] ２７＋３５＝  ------";
  shared.MenuLines[7] = "[7] た し か め   ------";
  shared.MenuLines[8] = "[8] た し か め  -------";
  shared.ChallengeMark = "33";
  shared.HelpKey = "たしざんのひっさん";
}

void KA21M() {
  Ka21Run run;
  run.run();
}

}  // namespace pk
